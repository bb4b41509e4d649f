/*
 * Feeds the shared product card through two lookups, one finding the product of a tile and one
 * filling its look, both asked of the grid model by index alone.
 */
#include "product_card_delegate.h"

#include "models/category.h"
#include "views/till/product_grid_model.h"

#include <QAbstractItemView>

namespace veskora {

using namespace Qt::StringLiterals;

namespace {

ProductGridModel* gridModel(const QModelIndex& index) {
    // An index gives its model as const, so the const is taken off to name the type. A foreign or
    // missing model gives null, which the product lookup turns into no product.
    return qobject_cast<ProductGridModel*>(const_cast<QAbstractItemModel*>(index.model()));
}

} // namespace

ProductCardDelegate::ProductCardDelegate(QAbstractItemView* view)
    : ProductCard(
          nullptr,
          [](const QModelIndex& index) -> std::shared_ptr<const Product> {
              ProductGridModel* model = gridModel(index);
              return model ? model->productAt(index) : nullptr;
          },
          view, nullptr,
          [](const QModelIndex& index, const Product& product) {
              Look look;
              look.inCartQuantity = index.data(ProductGridModel::CartQuantityRole).toInt();
              look.inCart = look.inCartQuantity > 0;
              look.saved = index.data(ProductGridModel::SavedInBillRole).toBool();
              fillFixedParts(look, product, {});
              look.categoryLabel = index.data(ProductGridModel::CategoryNameRole).toString();
              return look;
          }) {}

QSize ProductCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The view's headers set the cell size, so the hint repeats the rectangle it is given.
    return option.rect.size();
}

} // namespace veskora
