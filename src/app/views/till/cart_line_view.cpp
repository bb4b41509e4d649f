/*
 * Turns clicks, keys and accessibility actions on painted cart lines into signals that carry a row
 * number, and changes nothing in the cart itself. Since the controls are not widgets, each
 * position is checked against CartLineDelegate's geometry, applied to the row's rectangle in the
 * viewport. Keys and accessibility actions share doPaintedAction, while mouse releases emit the
 * same signals directly. Lines are looked up in the model for each event and not stored.
 */
#include "cart_line_view.h"

#include "models/product.h"
#include "utils/money_formatter.h"
#include "views/common/look/keyboard_focus.h"
#include "views/till/cart_line_delegate.h"
#include "views/till/cart_line_model.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace veskora {

// These strings are both the names offered to accessibility and the keys that doPaintedAction
// compares, so each must stay different from the others.
const QString CartLineView::increaseAction = QStringLiteral("Increase");
const QString CartLineView::decreaseAction = QStringLiteral("Decrease");
const QString CartLineView::removeAction = QStringLiteral("Remove");
const QString CartLineView::discountAction = QStringLiteral("Discount");
const QString CartLineView::cancelSavedAction = QStringLiteral("Cancel this saved item");

// Paints a sample line through the delegate with this view's own font and pixel ratio. Without a
// CartLineDelegate or a positive width it does nothing.
void CartLineView::prepareFirstLine(int width) {
    auto* delegate = qobject_cast<CartLineDelegate*>(itemDelegate());
    if (!delegate || width <= 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = QRect(0, 0, width, CartLineDelegate::cardHeight + CartLineDelegate::gap);
    delegate->prepareLine(option, devicePixelRatioF());
}

CartLineView::CartLineView(CartLineModel* model, QWidget* parent) : QListView(parent), _model(model) {
    setObjectName(QStringLiteral("cartLines"));
    setModel(model);
    setItemDelegate(new CartLineDelegate(this));
    // Lets the list measure one row and use that size for all, which holds because the delegate's
    // sizeHint has a fixed height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Reachable with Tab; a click on a line's controls does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    // Tab then moves on to the next widget instead of stepping through the rows.
    setTabKeyNavigation(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, move events arrive only while a button is held, and the hand cursor would
    // not appear on hover.
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    viewport()->setAutoFillBackground(false);
    setAccessibleName(QStringLiteral("Cart lines"));
    installPaintedItemsAccessibility();
    trackKeyboardFocus();
}

int CartLineView::paintedItemCount() const {
    return _model->rowCount();
}

// Describes one row for accessibility, for example "Quantity 2, Cancelled". The actions must match
// what the keys and controls allow for the same line state. A row without a line gives a default
// item.
PaintedItem CartLineView::paintedItem(int index) const {
    PaintedItem item;
    const CartItem* line = _model->lineAt(index);
    if (!line)
        return item;
    item.name = line->product ? line->product->name : QString();
    // The texts the line shows: a cancelled line has no amount, only its mark.
    QStringList parts{QStringLiteral("Quantity %1").arg(line->quantity)};
    if (line->isCancelled)
        parts << QStringLiteral("Cancelled");
    else
        parts << MoneyFormatter::wholeRupees(line->subtotal());
    if (!line->isCancelled && line->isSavedInBill)
        parts << QStringLiteral("Saved in the bill");
    item.description = parts.join(QStringLiteral(", "));
    item.rect = visualRect(_model->index(index));
    if (line->isCancelled)
        item.actions = {};
    else if (line->isSavedInBill)
        item.actions = {cancelSavedAction};
    else
        item.actions = {increaseAction, decreaseAction, removeAction, discountAction};
    return item;
}

// Remove and cancel both emit endClicked with just the row, so the receiver has to look at the
// line to tell them apart. An unknown action is ignored.
void CartLineView::doPaintedAction(int index, const QString& action) {
    if (action == increaseAction)
        Q_EMIT stepClicked(index, +1);
    else if (action == decreaseAction)
        Q_EMIT stepClicked(index, -1);
    else if (action == removeAction || action == cancelSavedAction)
        Q_EMIT endClicked(index);
    else if (action == discountAction)
        Q_EMIT discountClicked(index);
}

// The result is in viewport coordinates, and empty when the row has no line or the line has no
// such control.
QRect CartLineView::zoneRect(int row, CartLineDelegate::Zone zone) const {
    const CartItem* line = _model->lineAt(row);
    if (!line)
        return QRect();
    return CartLineDelegate::zoneRect(visualRect(_model->index(row)), *line, zone);
}

// Tries the end mark first, then a cut amount, then a cut name. Text that fits gives no tip. The
// area returned with the text is the part it belongs to, and font() has to match the font used for
// painting, or the test for cut text would be wrong.
CartLineView::Tip CartLineView::_tipAt(const QPoint& at) const {
    const QModelIndex index = indexAt(at);
    const CartItem* line = index.isValid() ? _model->lineAt(index.row()) : nullptr;
    if (!line)
        return {};
    const QRect cell = visualRect(index);
    if (CartLineDelegate::zoneAt(cell, *line, at) == CartLineDelegate::Zone::End)
        return {line->isSavedInBill ? QStringLiteral("Cancel this saved item") : QStringLiteral("Remove"),
                CartLineDelegate::zoneRect(cell, *line, CartLineDelegate::Zone::End)};
    // A name or an amount the card had to cut is said whole where it is drawn.
    const CartLineDelegate::AmountLayout amount = CartLineDelegate::amountLayout(cell, *line, font());
    if (amount.rect.contains(at) && amount.text != amount.wholeText)
        return {amount.wholeText, amount.rect};
    const QRect name = CartLineDelegate::nameRect(cell, *line, font());
    if (name.contains(at) && line->product && CartLineDelegate::shownName(cell, *line, font()) != line->product->name)
        return {line->product->name, name};
    return {};
}

QString CartLineView::toolTipAt(const QPoint& at) const {
    return _tipAt(at).text;
}

bool CartLineView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const Tip tip = _tipAt(help->pos());
        // An empty tip hides one still showing from another part. Otherwise the area makes Qt hide
        // the tip once the pointer leaves that part.
        if (tip.text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip.text, viewport(), tip.area);
        return true;
    }
    return QListView::viewportEvent(event);
}

void CartLineView::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const CartItem* line = index.isValid() ? _model->lineAt(index.row()) : nullptr;
    // zoneAt gives None everywhere on a cancelled line, so the arrow stays there.
    const bool onControl = line && CartLineDelegate::zoneAt(visualRect(index), *line, event->position().toPoint()) !=
                                       CartLineDelegate::Zone::None;
    viewport()->setCursor(onControl ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CartLineView::keyPressEvent(QKeyEvent* event) {
    // With no current row, the first key press selects row 0 and then acts on it. In an empty cart
    // the row stays -1, lineAt returns null and the key goes to the base class.
    if (!currentIndex().isValid() && _model->rowCount() > 0)
        setCurrentIndex(_model->index(0));
    const int row = currentIndex().row();
    const CartItem* line = _model->lineAt(row);
    // Picks the action the line's state allows. A saved line answers only to Delete and Backspace,
    // and a cancelled line to no key. An empty result leaves keys such as the arrows to the list.
    // Equal counts as plus because many keyboards have both on one key.
    const QString action = [&] {
        if (!line || line->isCancelled)
            return QString();
        switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: return line->isSavedInBill ? QString() : increaseAction;
        case Qt::Key_Minus: return line->isSavedInBill ? QString() : decreaseAction;
        case Qt::Key_Delete:
        case Qt::Key_Backspace: return line->isSavedInBill ? cancelSavedAction : removeAction;
        case Qt::Key_Return:
        case Qt::Key_Enter: return line->isSavedInBill ? QString() : discountAction;
        default: return QString();
        }
    }();
    if (action.isEmpty()) {
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
    doPaintedAction(row, action);
}

// The zone under the pointer at release decides. The signal is the last thing done: a receiver may
// change the cart, after which line could no longer be used.
void CartLineView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (!index.isValid())
        return;
    const CartItem* line = _model->lineAt(index.row());
    if (!line)
        return;
    const int row = index.row();
    switch (CartLineDelegate::zoneAt(visualRect(index), *line, at)) {
    case CartLineDelegate::Zone::Discount: Q_EMIT discountClicked(row); break;
    case CartLineDelegate::Zone::Minus: Q_EMIT stepClicked(row, -1); break;
    case CartLineDelegate::Zone::Plus: Q_EMIT stepClicked(row, +1); break;
    case CartLineDelegate::Zone::End: Q_EMIT endClicked(row); break;
    case CartLineDelegate::Zone::None: break;
    }
}

} // namespace veskora
