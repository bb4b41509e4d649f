#pragma once

#include "app_export.h"

#include <QFont>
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

    // Where a line's amount is drawn, in which font and as what text: right of the quantity
    // controls, in smaller type when the room is short, and ended with "…" only when even that
    // does not fit. A cancelled line has none (an empty text).
    struct AmountLayout {
        QRect rect;
        QFont font;
        QString text;
        QString wholeText;
    };
    static AmountLayout amountLayout(const QRect& cell, const CartItem& line, const QFont& viewFont);
    // The product name as the card draws it (ended with "…" when the card is too narrow).
    static QString shownName(const QRect& cell, const CartItem& line, const QFont& viewFont);
    static QRect nameRect(const QRect& cell, const CartItem& line, const QFont& viewFont);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paintLine(QPainter* painter, const QStyleOptionViewItem& option, const CartItem& line) const;
    // Draws a sample line of the option's size into a picture of its own, so the cart's first
    // line finds its fonts' glyphs and marks ready.
    void prepareLine(const QStyleOptionViewItem& option, qreal devicePixelRatio) const;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace veskora
