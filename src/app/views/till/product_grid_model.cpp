/*
 * Lays a flat run of shown products over table cells as row * columns + column, then maps each
 * shown position to a catalogue position, directly or through the filtered index list. The refresh
 * compares a key of filter and catalogue with the last one, then either resets the grid or reports
 * changed badges. Cart units and saved marks are gathered per product id on each refresh, so a
 * tile's data is a lookup and not a walk over the cart.
 */
#include "product_grid_model.h"

#include "providers/pos_provider.h"

namespace veskora {

using namespace Qt::Literals::StringLiterals;

ProductGridModel::ProductGridModel(PosProvider* pos, QObject* parent) : QAbstractTableModel(parent), _pos(pos) {
    refresh();
}

int ProductGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || _count == 0)
        return 0;
    // Rounds up so a part-filled last row counts: 9 products in 4 columns give (9 + 3) / 4 = 3
    // rows.
    return (_count + _columns - 1) / _columns;
}

int ProductGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : _columns;
}

int ProductGridModel::_position(const QModelIndex& index) const {
    if (!index.isValid())
        return -1;
    // With 9 products in 4 columns, row 2 column 0 is position 8 and holds a product, while column
    // 1 gives 9 and is an empty cell.
    const qint64 n = qint64(index.row()) * _columns + index.column();
    return n < _count ? int(n) : -1;
}

std::shared_ptr<const Product> ProductGridModel::productAt(const QModelIndex& index) const {
    const int n = _position(index);
    if (n < 0)
        return nullptr;
    const int at = _catalogueIndexOf(n);
    // The position dates from the last refresh but the catalogue is read live, so the range is
    // checked again.
    if (at < 0 || at >= _pos->catalogue().size())
        return nullptr;
    return _pos->catalogue().at(at);
}

QModelIndex ProductGridModel::indexOfProduct(int n) const {
    if (n < 0 || n >= _count)
        return QModelIndex();
    return index(n / _columns, n % _columns);
}

Qt::ItemFlags ProductGridModel::flags(const QModelIndex& index) const {
    return _position(index) < 0 ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant ProductGridModel::data(const QModelIndex& index, int role) const {
    // Read from the catalogue's columns: only the record itself is made on request.
    const int n = _position(index);
    if (n < 0)
        return {};
    const int at = _catalogueIndexOf(n);
    const CatalogueIndex& catalogue = _pos->catalogue();
    if (at < 0 || at >= catalogue.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return catalogue.nameAt(at);
    case ProductRole: {
        // Kept until the grid is reset, so the pointer outlives this call.
        std::shared_ptr<const Product> product = catalogue.at(at);
        _handedOut.push_back(product);
        return QVariant::fromValue(static_cast<const void*>(product.get()));
    }
    case CartQuantityRole:
        return _cartQuantity.value(catalogue.idAt(at), 0);
    case SavedInBillRole:
        return _savedInBill.value(catalogue.idAt(at), false);
    case CategoryNameRole: {
        const std::optional<qint64> category = catalogue.categoryIdAt(at);
        if (!category)
            return u"UNCATEGORIZED"_s;
        auto it = _categoryNames.constFind(*category);
        return it == _categoryNames.constEnd() ? u"UNCATEGORIZED"_s : *it;
    }
    default:
        return {};
    }
}

void ProductGridModel::setColumns(int columns) {
    // At least one column, as the row count and the cell of a product both divide by it.
    columns = qMax(1, columns);
    if (columns == _columns)
        return;
    beginResetModel();
    _columns = columns;
    endResetModel();
}

void ProductGridModel::_refreshCart() {
    _cartQuantity.clear();
    _savedInBill.clear();
    for (const CartItem& line : _pos->cartItems()) {
        if (!line.product)
            continue;
        if (!line.isCancelled) {
            // Lines of one product add up: 2 and 3 units on two lines give a badge of 5.
            _cartQuantity[line.product->id] += line.quantity;
            if (line.isSavedInBill)
                _savedInBill[line.product->id] = true;
        }
    }
}

void ProductGridModel::_refreshCategories() {
    const QList<Category>& categories = _pos->categories();
    // The list's buffer address and size stand for its contents, which saves upper-casing the
    // names on each cart change. The count starts at -1, so the first call gets past this.
    if (categories.constData() == _categoriesSeen && categories.size() == _categoriesCount)
        return;
    _categoriesSeen = categories.constData();
    _categoriesCount = categories.size();
    _categoryNames.clear();
    for (const Category& c : categories)
        _categoryNames.insert(c.id, c.name.toUpper());
}

void ProductGridModel::refresh() {
    // Comes before the key check because both outcomes need it: the views read these values again
    // after either signal.
    _refreshCart();
    const FilterKey key{_pos->searchQuery(), _pos->typeFilter(), _pos->selectedCategoryId(),
                        _pos->catalogue().serial(), size_t(_pos->catalogue().size())};
    const bool categoriesBefore = _categoriesSeen == _pos->categories().constData();
    _refreshCategories();
    if (_key && *_key == key) {
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, _columns - 1),
                               {CartQuantityRole, SavedInBillRole, CategoryNameRole});
        Q_UNUSED(categoriesBefore);
        return;
    }
    // The key, the index list and the count change together inside the reset, so a view cannot
    // pair an old count with new positions.
    beginResetModel();
    _key = key;
    _unfiltered = key.query.isEmpty() && key.type == QLatin1String("all") && !key.category;
    if (_unfiltered) {
        _indices = {};
        _count = int(key.size);
    } else {
        _indices = _pos->filteredIndices();
        _count = int(_indices.size());
    }
    _handedOut.clear();
    endResetModel();
}

} // namespace veskora
