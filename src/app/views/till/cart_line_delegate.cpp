/*
 * Draws cart lines as cards and works out where each part of a card sits. The static geometry
 * functions serve both the painting here and the list view's clicks and tool tips, so a control is
 * found where it was drawn. paint fetches the line from the model and hands it to paintLine, and
 * prepareLine sends a made-up line down the same path into a scratch picture. Cancelled lines have
 * no controls and no amount, and saved lines keep only the end mark as a control. Sizes are in
 * logical pixels, measured from the card's edges.
 */
#include "cart_line_delegate.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "models/cart_item.h"
#include "utils/money_formatter.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/keyboard_focus.h"
#include "views/till/cart_line_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Built on first use and kept, so repainting does not make a new formatter for every amount.
const MoneyFormatter& money() {
    static const MoneyFormatter formatter(0, u"en_IN"_s);
    return formatter;
}

// The cell without the empty strip below it: an 84 pixel cell holds a 76 pixel card. The position
// functions start from this rectangle, so that strip belongs to no control.
QRect cardOf(const QRect& cell) {
    return cell.adjusted(0, 0, 0, -CartLineDelegate::gap);
}

// Whole numbers lose their decimals and others are rounded to one: 10.0 gives "10", 12.5 gives
// "12.5" and 49.96 gives "50.0". The 1e15 limit keeps the cast to qint64 in range, and infinite or
// NaN values never reach it.
QString valueText(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'f', 1);
}

// Draws a small padlock scaled to the box. Pen and brush are saved and restored, so the caller can
// go on drawing with its own.
void drawLock(QPainter& p, const QRectF& box, const QColor& color) {
    p.save();
    p.setPen(QPen(color, 1.4));
    p.setBrush(Qt::NoBrush);
    const QRectF body(box.left() + box.width() * 0.2, box.top() + box.height() * 0.45, box.width() * 0.6,
                      box.height() * 0.45);
    p.drawRoundedRect(body, 1.5, 1.5);
    // Qt counts arc angles in sixteenths of a degree, starting at three o'clock and going
    // counter-clockwise, so 0 to 180 * 16 draws just the upper half.
    p.drawArc(QRectF(box.left() + box.width() * 0.3, box.top() + box.height() * 0.1, box.width() * 0.4,
                     box.height() * 0.7),
              0, 180 * 16);
    p.restore();
}

constexpr int kPad = 12;

// Used for measuring as well as drawing. A different font in either place would cut the name at
// the wrong width.
QFont nameFontOf(const QFont& viewFont, bool cancelled) {
    QFont f = viewFont;
    f.setBold(true);
    f.setPointSizeF(10);
    f.setStrikeOut(cancelled);
    return f;
}

QFont tagFontOf(const QFont& viewFont) {
    QFont f = viewFont;
    f.setPointSizeF(7);
    f.setBold(true);
    return f;
}

QFont quantityFontOf(const QFont& viewFont) {
    QFont f = viewFont;
    f.setPointSizeF(9.5);
    f.setBold(true);
    return f;
}

// The text's width plus 12, which leaves 6 pixels on each side as the text is centred. nameRect
// reserves this width and paintLine draws the tag with it, so both must use this function.
int cancelledTagWidth(const QFont& viewFont) {
    return QFontMetrics(tagFontOf(viewFont)).horizontalAdvance(u"CANCELLED"_s) + 12;
}

// amountLayout measures this text to find where the amount may start, so it must stay the same
// text that paintLine draws.
QString quantityText(const CartItem& line) {
    return u"Qty: "_s + QString::number(line.quantity);
}

} // namespace

CartLineDelegate::CartLineDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Leaves room at the right for what shares the row: the end mark, or the tag on a cancelled line.
// In a 300 pixel cell at x = 0, an uncancelled name gets 300 - 24 - 40 - 6 = 230 pixels and stops
// at 242, clear of the end mark that starts at 267.
QRect CartLineDelegate::nameRect(const QRect& cell, const CartItem& line, const QFont& viewFont) {
    const QRect card = cardOf(cell);
    const int endRoom = line.isCancelled ? 0 : 40;
    const int tagWidth = line.isCancelled ? cancelledTagWidth(viewFont) : 0;
    return QRect(card.left() + kPad, card.top() + 8, card.width() - 2 * kPad - endRoom - tagWidth - 6, 20);
}

// The view compares this result with the full name to tell whether the name was cut, so it must be
// exactly what paintLine draws.
QString CartLineDelegate::shownName(const QRect& cell, const CartItem& line, const QFont& viewFont) {
    const QString name = line.product ? line.product->name : QString();
    return QFontMetrics(nameFontOf(viewFont, line.isCancelled))
        .elidedText(name, Qt::ElideRight, nameRect(cell, line, viewFont).width());
}

CartLineDelegate::AmountLayout CartLineDelegate::amountLayout(const QRect& cell, const CartItem& line,
                                                              const QFont& viewFont) {
    AmountLayout layout;
    // The empty rectangle contains no point, so hit tests on a cancelled line's amount fail
    // without a special case.
    if (line.isCancelled)
        return layout;
    const QRect card = cardOf(cell);
    // A saved line has no buttons, so its amount starts 10 pixels after the measured quantity
    // text. Otherwise it starts after the plus button: in a 300 pixel cell at x = 0 that button's
    // right() is 171, so the amount starts at 180 and is 299 - 12 - 180 = 107 wide.
    const int left = line.isSavedInBill
                         ? card.left() + 86 + QFontMetrics(quantityFontOf(viewFont)).horizontalAdvance(quantityText(line)) + 10
                         : zoneRect(cell, line, Zone::Plus).right() + 9;
    layout.rect = QRect(left, card.bottom() - 30, qMax(0, card.right() - kPad - left), 24);
    layout.wholeText = money().format(line.subtotal());
    // Large sums take smaller type before they lose digits.
    QFont font = viewFont;
    font.setBold(true);
    font.setPointSizeF(10.5);
    // Goes from 10.5 points down to 8 in half-point steps and stops at the first size that fits.
    // The lower limit also ends the loop when there is no room at all, and the text is then cut.
    while (QFontMetrics(font).horizontalAdvance(layout.wholeText) > layout.rect.width() && font.pointSizeF() > 8.0)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    layout.font = font;
    layout.text = QFontMetrics(font).elidedText(layout.wholeText, Qt::ElideRight, layout.rect.width());
    return layout;
}

// The same height for every row. The list view is set to uniform item sizes and relies on this.
QSize CartLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), cardHeight + gap);
}

// Written as a negated comparison so that zero, negative and NaN values all give "Disc". A type
// other than "percentage" is shown as a rupee amount.
QString CartLineDelegate::badgeText(const CartItem& line) {
    if (!(line.discountValue > 0))
        return u"Disc"_s;
    if (line.discountType == u"percentage"_s)
        return u"-"_s + valueText(line.discountValue) + u"%"_s;
    return u"-₹"_s + valueText(line.discountValue);
}

// The controls stand in the card's bottom row, except the end mark at the top right. With the
// cell's top at 0 and its height 84, card.bottom() is 75, so the bottom row starts at 45 and is 24
// high. A saved line answers only for End.
QRect CartLineDelegate::zoneRect(const QRect& cell, const CartItem& line, Zone zone) {
    if (line.isCancelled)
        return QRect();
    const QRect card = cardOf(cell);
    const int bottomY = card.bottom() - 30;
    switch (zone) {
    case Zone::Discount:
        return line.isSavedInBill ? QRect() : QRect(card.left() + 12, bottomY, 64, 24);
    case Zone::Minus:
        return line.isSavedInBill ? QRect() : QRect(card.left() + 86, bottomY, 26, 24);
    case Zone::Plus:
        // 86 is where the minus button starts, 26 is its width and 34 is the room for the number
        // between the buttons. paintLine centres the quantity in that room.
        return line.isSavedInBill ? QRect() : QRect(card.left() + 86 + 26 + 34, bottomY, 26, 24);
    case Zone::End:
        return QRect(card.right() - 32, card.top() + 8, 24, 24);
    case Zone::None:
        break;
    }
    return QRect();
}

// A control the line lacks has an empty rectangle, which contains no point, so it is passed over
// without a check of the line's state.
CartLineDelegate::Zone CartLineDelegate::zoneAt(const QRect& cell, const CartItem& line, const QPoint& point) {
    for (Zone z : {Zone::Discount, Zone::Minus, Zone::Plus, Zone::End}) {
        if (zoneRect(cell, line, z).contains(point))
            return z;
    }
    return Zone::None;
}

// The model hands over the address of the cart's own line, so it is used at once and not kept. A
// row without a line or without a product paints nothing.
void CartLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* line = static_cast<const CartItem*>(index.data(CartLineModel::LineRole).value<const void*>());
    if (line && line->product)
        paintLine(painter, option, *line);
}

// An empty rectangle is turned away first, since a pixmap of no size cannot be painted on. The
// sample carries letters, digits, a large price and a 12.5 percent discount, so the badge text
// comes out as "-12.5%".
void CartLineDelegate::prepareLine(const QStyleOptionViewItem& option, qreal devicePixelRatio) const {
    if (option.rect.isEmpty())
        return;
    auto product = std::make_shared<Product>();
    product->id = -1;
    product->name = u"Abcdefghijklmnopqrstuvwxyz 0123456789"_s;
    CartItem sample(product, 12, 1234567.5);
    sample.discountType = u"percentage"_s;
    sample.discountValue = 12.5;
    // Sized in device pixels and then given the ratio, so paintLine works in the same logical
    // coordinates as on screen and glyphs are made at the screen's scale.
    QPixmap scratch(option.rect.size() * devicePixelRatio);
    scratch.setDevicePixelRatio(devicePixelRatio);
    scratch.fill(Qt::transparent);
    QPainter p(&scratch);
    QStyleOptionViewItem at = option;
    at.rect = QRect(QPoint(0, 0), option.rect.size());
    // Without the focus flag, the dashed ring at the end of paintLine is left out of the sample.
    at.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    paintLine(&p, at, sample);
}

// Draws from the back to the front: card, name, price, controls and amount, then the focus ring on
// top. The save at the start and the restore at the end leave the view's painter as it was, so
// keep any new early return outside that pair.
void CartLineDelegate::paintLine(QPainter* painter, const QStyleOptionViewItem& option, const CartItem& item) const {
    const CartItem* line = &item;
    // The application palette: the view's own is blanked by its transparent style sheet.
    const QPalette pal = QApplication::palette();
    const bool dark = AppStyle::isDark(pal);
    const StyleTokens t = StyleTokens::current(dark);
    const QColor primary = AppTheme::dynamicPrimary();
    const QColor muted = pal.color(QPalette::PlaceholderText);
    const QColor red = t.danger;
    const QRect card = cardOf(option.rect);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The inset is half of the widest border, 1.5 pixels, so the stroke stays inside the card.
    path.addRoundedRect(QRectF(card).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
    QColor fill = pal.color(QPalette::Base);
    QPen border(pal.color(QPalette::Mid), 1);
    // Cancelled is tested before saved, so a line that is both gets the cancelled colours.
    if (line->isCancelled) {
        fill = t.dangerSurface;
        border = QPen(t.dangerBorder, 1);
    } else if (line->isSavedInBill) {
        fill = t.warningSurface;
        border = QPen(t.warningBorder, 1.5);
    }
    painter->fillPath(path, fill);
    painter->setPen(border);
    painter->drawPath(path);

    const bool cancelled = line->isCancelled;
    // Name (and the cancelled tag).
    painter->setFont(nameFontOf(option.font, cancelled));
    const QRect nameBox = nameRect(option.rect, *line, option.font);
    const QString name = shownName(option.rect, *line, option.font);
    painter->setPen(cancelled ? t.dangerOnSurface : pal.color(QPalette::Text));
    painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, name);
    if (cancelled) {
        // Must be measured while the name's font is still set, before the switch to the tag font.
        // The tag follows the name as drawn, and after a name of full width it ends exactly at the
        // card's right padding.
        const int x = nameBox.left() + painter->fontMetrics().horizontalAdvance(name) + 6;
        painter->setFont(tagFontOf(option.font));
        const QRect tag(x, nameBox.top() + 2, cancelledTagWidth(option.font), 16);
        painter->setPen(Qt::NoPen);
        painter->setBrush(red);
        painter->drawRoundedRect(tag, 4, 4);
        painter->setPen(t.onDanger);
        painter->drawText(tag, Qt::AlignCenter, u"CANCELLED"_s);
    }

    // Unit price.
    QFont small = option.font;
    small.setPointSizeF(8.5);
    small.setStrikeOut(cancelled);
    painter->setFont(small);
    painter->setPen(muted);
    const QRect priceBox(card.left() + kPad, card.top() + 28, card.width() / 2, 16);
    painter->drawText(priceBox, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(money().format(line->priceUsed) + u" each"_s, Qt::ElideRight,
                                                        priceBox.width()));

    if (!cancelled) {
        // Discount badge.
        const QRect badge = line->isSavedInBill ? QRect(card.left() + 12, card.bottom() - 30, 64, 24)
                                                : zoneRect(option.rect, *line, Zone::Discount);
        const bool discounted = line->discountValue > 0;
        QColor badgeFill = discounted ? primary : muted;
        badgeFill.setAlphaF(line->isSavedInBill ? 0.10 : (discounted ? 0.14 : 0.12));
        painter->setPen(Qt::NoPen);
        painter->setBrush(badgeFill);
        painter->drawRoundedRect(badge, 8, 8);
        QFont badgeFont = option.font;
        badgeFont.setPointSizeF(8);
        badgeFont.setBold(true);
        painter->setFont(badgeFont);
        QColor badgeText = discounted && !line->isSavedInBill ? primary : muted;
        painter->setPen(badgeText);
        QRect textBox = badge;
        if (line->isSavedInBill) {
            drawLock(*painter, QRectF(badge.left() + 6, badge.top() + 5, 13, 13), muted);
            // Moves the text's left edge past most of the padlock, and the text is centred in what
            // remains.
            textBox.setLeft(badge.left() + 18);
        }
        painter->drawText(textBox, Qt::AlignCenter, CartLineDelegate::badgeText(*line));

        // Quantity.
        painter->setFont(quantityFontOf(option.font));
        if (line->isSavedInBill) {
            painter->setPen(pal.color(QPalette::Text));
            painter->drawText(QRect(card.left() + 86, card.bottom() - 30, 90, 24), Qt::AlignLeft | Qt::AlignVCenter,
                              quantityText(*line));
        } else {
            const QRect minus = zoneRect(option.rect, *line, Zone::Minus);
            const QRect plus = zoneRect(option.rect, *line, Zone::Plus);
            for (const QRect& b : {minus, plus}) {
                painter->setPen(QPen(pal.color(QPalette::Mid), 1));
                painter->setBrush(pal.color(QPalette::AlternateBase));
                painter->drawRoundedRect(b, 7, 7);
            }
            painter->setPen(QPen(pal.color(QPalette::Text), 1.6, Qt::SolidLine, Qt::RoundCap));
            painter->drawLine(QPointF(minus.center().x() - 4.5, minus.center().y() + 0.5),
                              QPointF(minus.center().x() + 4.5, minus.center().y() + 0.5));
            painter->drawLine(QPointF(plus.center().x() - 4.5, plus.center().y() + 0.5),
                              QPointF(plus.center().x() + 4.5, plus.center().y() + 0.5));
            painter->drawLine(QPointF(plus.center().x() + 0.5, plus.center().y() - 4),
                              QPointF(plus.center().x() + 0.5, plus.center().y() + 5));
            // The box fills the gap between the buttons. With the card at x = 0, minus.right() is
            // 111 and plus.left() is 146, so it is 146 - 111 - 1 = 34 wide.
            painter->drawText(QRect(minus.right() + 1, minus.top(), plus.left() - minus.right() - 1, 24), Qt::AlignCenter,
                              QString::number(line->quantity));
        }

        // Amount, and the undiscounted amount struck through above it.
        const AmountLayout amount = amountLayout(option.rect, *line, option.font);
        painter->setFont(amount.font);
        painter->setPen(pal.color(QPalette::Text));
        painter->drawText(amount.rect, Qt::AlignRight | Qt::AlignVCenter, amount.text);
        if (line->discountValue > 0) {
            QFont struck = small;
            struck.setStrikeOut(true);
            painter->setFont(struck);
            painter->setPen(muted);
            // Starts at the amount's left edge or 8 pixels after the price box, whichever is
            // further right, so it cannot run into the unit price. In a 300 pixel cell, an unsaved
            // line gives the larger of 180 and 161 + 8 = 169, so 180. The 32 taken off the width
            // below keeps it clear of the end mark.
            const int left = qMax(amount.rect.left(), priceBox.right() + 8);
            const QRect struckBox(left, card.top() + 30, card.right() - kPad - 32 - left, 16);
            painter->drawText(struckBox, Qt::AlignRight | Qt::AlignVCenter,
                              painter->fontMetrics().elidedText(money().format(line->priceUsed * line->quantity),
                                                                Qt::ElideRight, struckBox.width()));
        }

        // End mark: remove, or cancel a saved line.
        const QRect end = zoneRect(option.rect, *line, Zone::End);
        // The same mark stands for two actions: red on a tinted disc cancels a saved line, and
        // muted without a disc removes an unsaved one.
        const QColor endColor = line->isSavedInBill ? red : muted;
        if (line->isSavedInBill) {
            QColor tint = red;
            tint.setAlphaF(0.12);
            painter->setPen(Qt::NoPen);
            painter->setBrush(tint);
            painter->drawEllipse(end);
        }
        paintGlyph(*painter, ComponentGlyph::Close, QRectF(end).adjusted(5, 5, -5, -5), endColor);
    }
    // The line the keys act on, while the list has keyboard focus.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // The ring is drawn 1.5 pixels outside the card, so it does not cover the card's own border.
    if (option.state & QStyle::State_HasFocus && showsKeyboardFocus(view)) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(primary, 1.5, Qt::DashLine));
        painter->drawRoundedRect(QRectF(card).adjusted(-1.5, -1.5, 1.5, 1.5), 13, 13);
    }
    painter->restore();
}

} // namespace veskora
