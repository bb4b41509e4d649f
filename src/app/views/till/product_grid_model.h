#pragma once

#include "app_export.h"
#include "models/product.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace veskora {

class PosProvider;

// The till's filtered catalogue laid out as a grid of `columns` tiles per row, in catalogue order.
// It keeps only the positions of the shown products (none while no filter is set), so a search over a
// large shop costs one copy of an index list, and it follows the cart for the tiles' quantity badges.
class VESKORA_APP_EXPORT ProductGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        ProductRole = Qt::UserRole + 1, // const Product*, valid until the grid is reset
        CartQuantityRole,               // int: units in the cart, cancelled lines not counted
        SavedInBillRole,                // bool: a line of this product is saved in the edited bill
        CategoryNameRole,               // QString: upper case, or "UNCATEGORIZED"
    };

    explicit ProductGridModel(PosProvider* pos, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int columns() const { return _columns; }
    void setColumns(int columns);
    int productCount() const { return _count; }
    // The tile of the n-th shown product.
    QModelIndex indexOfProduct(int n) const;
    // The shown product at a tile, or null for an empty tile at the end of the last row.
    std::shared_ptr<const Product> productAt(const QModelIndex& index) const;

    // Takes the till's current state: a new filter result resets the grid, a cart change only
    // repaints the badges.
    void refresh();

private:
    int _position(const QModelIndex& index) const;
    // The catalogue position of the n-th shown product.
    int _catalogueIndexOf(int n) const { return _unfiltered ? n : _indices[size_t(n)]; }
    void _refreshCart();
    void _refreshCategories();

    PosProvider* _pos;
    // With no filter set every product shows in catalogue order: the positions are not listed, so
    // taking in a new catalogue does no work per product.
    bool _unfiltered = true;
    std::vector<int> _indices;
    int _count = 0;
    int _columns = 4;

    struct FilterKey {
        QString query;
        QString type;
        std::optional<qint64> category;
        quint64 catalogue = 0;
        size_t size = 0;
        bool operator==(const FilterKey&) const = default;
    };
    std::optional<FilterKey> _key;
    mutable std::vector<std::shared_ptr<const Product>> _handedOut;
    QHash<qint64, int> _cartQuantity;
    QHash<qint64, bool> _savedInBill;
    QHash<qint64, QString> _categoryNames;
    const void* _categoriesSeen = nullptr;
    qsizetype _categoriesCount = -1;
};

} // namespace veskora
