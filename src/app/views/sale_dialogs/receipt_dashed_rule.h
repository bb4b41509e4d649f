#pragma once

#include "config/style_tokens.h"

#include <QColor>
#include <QWidget>

class QPainter;

namespace veskora {

// A dashed rule across the receipt: floor(width / 6) dashes, 3 long and 1 thick, spread evenly
// from edge to edge.
class ReceiptDashedRule : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptDashedRule(QColor color = ConstantTones::get().receipt.rule, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {60, 1}; }
    // The rule drawn across `line` (1 high).
    static void paint(QPainter& painter, const QRectF& line, QColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _color;
};

} // namespace veskora
