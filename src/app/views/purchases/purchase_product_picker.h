#pragma once

#include "app_export.h"
#include "views/purchases/purchase_editor_dialog.h"

namespace veskora {

class DataRepository;

// How the purchase editors choose products in the program: the shared multi-product selector
// over the business's products.
VESKORA_APP_EXPORT PurchaseProductPicker purchaseProductPicker(DataRepository& repository, qint64 businessId);

} // namespace veskora
