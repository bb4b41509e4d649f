/*
 * Draws a thin dashed line, either as a widget of its own or onto a caller's painter.
 */
#include "receipt_dashed_rule.h"

#include <QPainter>

namespace veskora {

ReceiptDashedRule::ReceiptDashedRule(QColor color, QWidget* parent) : QWidget(parent), _color(color) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ReceiptDashedRule::paint(QPainter& painter, const QRectF& line, QColor color) {
    constexpr double dash = 3;
    const int count = int(line.width()) / 6;
    if (count <= 0)
        return;
    // Places the last dash against the right edge: width 60 gives 10 dashes and a step of 57 / 9 =
    // 6.33.
    const double step = count > 1 ? (line.width() - dash) / (count - 1) : 0;
    for (int i = 0; i < count; ++i)
        painter.fillRect(QRectF(line.x() + i * step, line.y(), dash, 1), color);
}

void ReceiptDashedRule::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, QRectF(0, 0, width(), 1), _color);
}

} // namespace veskora
