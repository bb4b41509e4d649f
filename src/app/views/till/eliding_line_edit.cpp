#include "eliding_line_edit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace veskora {

ElidingLineEdit::ElidingLineEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &ElidingLineEdit::_refreshTip);
}

int ElidingLineEdit::textRoom() const {
    // The size hint is room for 17 "x" plus all that is not text.
    const int chrome = sizeHint().width() - 17 * fontMetrics().horizontalAdvance(QLatin1Char('x'));
    return width() - chrome;
}

bool ElidingLineEdit::_cutsText() const {
    return !hasFocus() && !text().isEmpty() && fontMetrics().horizontalAdvance(text()) > textRoom();
}

QString ElidingLineEdit::shownText() const {
    return _cutsText() ? fontMetrics().elidedText(text(), Qt::ElideRight, textRoom()) : text();
}

void ElidingLineEdit::_refreshTip() {
    setToolTip(fontMetrics().horizontalAdvance(text()) > textRoom() ? text() : QString());
}

void ElidingLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!_cutsText())
        return;
    // Drawn as the field draws itself, then its panel again over the text and the shortened
    // text where the text begins (the cursor stands at the start while the field is left).
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const QFontMetrics metrics = fontMetrics();
    const int top = contents.top() + (contents.height() - metrics.height() + 1) / 2;
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(cursorRect().center().x(), top, textRoom(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

void ElidingLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    update();
}

void ElidingLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Left, it shows its text from the start.
    setCursorPosition(0);
    update();
}

void ElidingLineEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    _refreshTip();
}

} // namespace veskora
