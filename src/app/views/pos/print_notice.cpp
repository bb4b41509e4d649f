#include "print_notice.h"

#include <QTimer>

namespace veskora {

const QColor PrintNotice::success(0x4CAF50);
const QColor PrintNotice::failure(0xF44336);

PrintNotice::PrintNotice(QWidget* parent) : QLabel(parent), _timer(new QTimer(this)) {
    setObjectName(QStringLiteral("notice"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMargin(12);
    hide();
    _timer->setSingleShot(true);
    connect(_timer, &QTimer::timeout, this, &QWidget::hide);
}

void PrintNotice::showNotice(const QString& text, std::optional<QColor> color, int durationMs) {
    const QColor fill = color.value_or(QColor(0x323232));
    setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: white; border-radius: 8px; }").arg(fill.name()));
    setText(text);
    show();
    raise();
    _timer->start(durationMs);
}

} // namespace veskora
