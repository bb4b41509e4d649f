/*
 * Builds a dashboard row from parsed JSON; a missing supplier name keeps the member's default, a
 * missing order number gives empty text.
 */
#include "pending_po_item.h"

#include "models/dashboard_numbers.h"

namespace veskora {

using namespace json;

PendingPoItem PendingPoItem::fromMap(const JsonValue& map) {
    PendingPoItem p;
    p.id = strictWhole(map, "id");
    p.poNumber = readText(map["po_number"]);
    p.supplierName = readText(map["supplier_name"], p.supplierName);
    p.totalAmount = readReal(map["total_amount"], 0);
    return p;
}

} // namespace veskora
