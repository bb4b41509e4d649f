/*
 * Presents the provider's cart as list rows without copying it: data reads the cart on each call,
 * while _rows holds the row count last announced to the views. refresh must run after a cart
 * change to bring the two together.
 */
#include "cart_line_model.h"

#include "providers/pos_provider.h"

namespace veskora {

CartLineModel::CartLineModel(PosProvider* pos, QObject* parent) : QAbstractListModel(parent), _pos(pos) {
    _rows = int(_pos->cartItems().size());
}

int CartLineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : _rows;
}

// Until refresh has run, the cart can be shorter or longer than _rows, so both limits are checked.
// The pointer leads into the cart itself and must not be kept across a change.
const CartItem* CartLineModel::lineAt(int row) const {
    const auto& lines = _pos->cartItems();
    if (row < 0 || row >= _rows || size_t(row) >= lines.size())
        return nullptr;
    return &lines[size_t(row)];
}

QVariant CartLineModel::data(const QModelIndex& index, int role) const {
    const CartItem* line = lineAt(index.row());
    if (!line)
        return {};
    if (role == Qt::DisplayRole)
        return line->product ? line->product->name : QString();
    if (role == LineRole)
        return QVariant::fromValue(static_cast<const void*>(line));
    return {};
}

// Going from 3 lines to 5 announces rows 3 to 4 as inserted, and from 5 to 2 announces rows 2 to 4
// as removed. Wherever the change really happened, the remaining rows are then reported as
// changed, which corrects their contents.
void CartLineModel::refresh() {
    const int now = int(_pos->cartItems().size());
    if (now > _rows) {
        beginInsertRows(QModelIndex(), _rows, now - 1);
        _rows = now;
        endInsertRows();
    } else if (now < _rows) {
        beginRemoveRows(QModelIndex(), now, _rows - 1);
        _rows = now;
        endRemoveRows();
    }
    if (_rows > 0)
        Q_EMIT dataChanged(index(0), index(_rows - 1));
}

} // namespace veskora
