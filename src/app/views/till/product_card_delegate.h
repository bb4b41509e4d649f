#pragma once

#include "app_export.h"
#include "views/till/product_card.h"

class QAbstractItemView;

namespace veskora {

// The till grid's tile: the product card reading its look from the grid model (units in the
// cart, the saved-bill mark, the category label), so a cart change repaints only the badges.
class VESKORA_APP_EXPORT ProductCardDelegate : public ProductCard {
    Q_OBJECT
public:
    // The view's model must be a ProductGridModel.
    explicit ProductCardDelegate(QAbstractItemView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace veskora
