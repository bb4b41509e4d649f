#include "purchase_product_picker.h"

#include "views/common/notices.h"

namespace veskora {

using namespace Qt::Literals::StringLiterals;

PurchaseProductPicker purchaseProductPicker(DataRepository& repository, qint64 businessId) {
    Q_UNUSED(repository);
    Q_UNUSED(businessId);
    // Until the shared selector is in this build, the editors say so instead of opening it.
    return [](QWidget* parent, QList<Product>) -> QCoro::Task<std::optional<QList<Product>>> {
        Notices::show(parent, u"The product selector is not available in this build."_s);
        co_return std::nullopt;
    };
}

} // namespace veskora
