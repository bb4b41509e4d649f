/*
 * Builds a dashboard row from parsed JSON; a missing phone stays an empty optional, while a
 * missing customer name keeps the member's "Walk-in Customer".
 */
#include "pending_due_item.h"

#include "models/dashboard_numbers.h"

namespace veskora {

using namespace json;

PendingDueItem PendingDueItem::fromMap(const JsonValue& map) {
    PendingDueItem p;
    p.id = strictWhole(map, "id");
    p.billNumber = readText(map["bill_number"]);
    p.customerName = readText(map["customer_name"], p.customerName);
    p.customerPhone = readOptText(map["customer_phone"]);
    p.totalAmount = readReal(map["total_amount"], 0);
    return p;
}

} // namespace veskora
