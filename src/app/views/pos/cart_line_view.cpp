#include "cart_line_view.h"

#include "cart_line_model.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace veskora {

CartLineView::CartLineView(CartLineModel* model, QWidget* parent) : QListView(parent), _model(model) {
    setObjectName(QStringLiteral("cartLines"));
    setModel(model);
    setItemDelegate(new CartLineDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    viewport()->setAutoFillBackground(false);
}

QRect CartLineView::zoneRect(int row, CartLineDelegate::Zone zone) const {
    const CartItem* line = _model->lineAt(row);
    if (!line)
        return QRect();
    return CartLineDelegate::zoneRect(visualRect(_model->index(row)), *line, zone);
}

QString CartLineView::toolTipAt(const QPoint& at) const {
    const QModelIndex index = indexAt(at);
    const CartItem* line = index.isValid() ? _model->lineAt(index.row()) : nullptr;
    if (!line || CartLineDelegate::zoneAt(visualRect(index), *line, at) != CartLineDelegate::Zone::End)
        return QString();
    return line->isSavedInBill ? QStringLiteral("Cancel this saved item") : QStringLiteral("Remove");
}

bool CartLineView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport(), zoneRect(indexAt(help->pos()).row(),
                                                                             CartLineDelegate::Zone::End));
        return true;
    }
    return QListView::viewportEvent(event);
}

void CartLineView::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const CartItem* line = index.isValid() ? _model->lineAt(index.row()) : nullptr;
    const bool onControl = line && CartLineDelegate::zoneAt(visualRect(index), *line, event->position().toPoint()) !=
                                       CartLineDelegate::Zone::None;
    viewport()->setCursor(onControl ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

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
