/*
 * Shortens the text to the current width at each paint, without touching the stored text, and
 * reports a small minimum width so that layouts can squeeze the label.
 */
#include "elided_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace veskora {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    // Eliding counts markup as ordinary characters and could cut through a tag, so the text is
    // kept plain.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const {
    // Room for the first letter and the ellipsis; the rest may give way.
    const QSize full = QLabel::minimumSizeHint();
    const QMargins m = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("M…")) + m.left() + m.right(), full.height());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, option.palette,
                          isEnabled(), shownText(), foregroundRole());
}

} // namespace veskora
