#include "receipt_dashed_rule.h"

#include <QPainter>

namespace veskora {

ReceiptDashedRule::ReceiptDashedRule(QColor color, QWidget* parent) : QWidget(parent), _color(color) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ReceiptDashedRule::paintEvent(QPaintEvent*) {
    constexpr double dash = 3;
    const int count = width() / 6;
    if (count <= 0)
        return;
    QPainter p(this);
    const double step = count > 1 ? (width() - dash) / (count - 1) : 0;
    for (int i = 0; i < count; ++i)
        p.fillRect(QRectF(i * step, 0, dash, 1), _color);
}

} // namespace veskora
