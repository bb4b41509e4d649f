/*
 * Returns a function that opens the shared selector for one business; the closure keeps the
 * repository's address, so the repository must outlive it.
 */
#include "purchase_product_picker.h"

#include "views/common/dialogs/multi_product_selector_dialog.h"

namespace veskora {

PurchaseProductPicker purchaseProductPicker(DataRepository& repository, qint64 businessId) {
    DataRepository* repo = &repository;
    return [repo, businessId](QWidget* parent, QList<Product> initial) -> QCoro::Task<std::optional<QList<Product>>> {
        return MultiProductSelectorDialog::pick(parent, *repo, businessId, std::move(initial));
    };
}

} // namespace veskora
