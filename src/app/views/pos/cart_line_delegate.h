#pragma once

#include "app_export.h"

#include <QRect>
#include <QStyledItemDelegate>

namespace veskora {

class CartItem;

// Paints one cart line as a card: unsaved lines with their discount badge, quantity buttons,
// amount and remove mark; saved lines of an edited bill in yellow with a locked badge, "Qty: n"
// and a cancel mark; cancelled lines struck through with a "CANCELLED" tag.
class VESKORA_APP_EXPORT CartLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int cardHeight = 76;
    static constexpr int gap = 8;

    enum class Zone { None, Discount, Minus, Plus, End };

    explicit CartLineDelegate(QObject* parent = nullptr);

    // Where a control sits in a line's cell; an empty rect when that line has no such control.
    static QRect zoneRect(const QRect& cell, const CartItem& line, Zone zone);
    static Zone zoneAt(const QRect& cell, const CartItem& line, const QPoint& point);

    // "-10%", "-12.5%", "-₹50", "-₹49.5", or "Disc" without a discount.
    static QString badgeText(const CartItem& line);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace veskora
