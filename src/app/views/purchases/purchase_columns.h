#pragma once

#include "app_export.h"
#include "models/purchase_order.h"
#include "models/purchase_receipt.h"
#include "services/record_columns.h"

#include <vector>

namespace veskora {

// The purchase orders list: number, supplier, creator, date, items, total, status and the
// actions a status allows (confirm, edit and cancel a draft; delete anything not confirmed).
VESKORA_APP_EXPORT std::vector<ColumnSpec<PurchaseOrder>> purchaseOrderColumns();
// The purchase receipts list, with its linked order and the "Create PO" action.
VESKORA_APP_EXPORT std::vector<ColumnSpec<PurchaseReceipt>> purchaseReceiptColumns();

// Which order actions ("confirm", "edit", "view", "cancel", "delete") an order's status offers.
VESKORA_APP_EXPORT bool purchaseOrderOffers(const PurchaseOrder& order, const QString& action);
// The status badge's tone.
VESKORA_APP_EXPORT CellTone purchaseStatusTone(const QString& status);

} // namespace veskora
