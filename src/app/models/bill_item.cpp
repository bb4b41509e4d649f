/*
 * Reads one bill row into a BillItem, taking the amounts as the service sent them and working out
 * none of them here.
 */
#include "bill_item.h"

#include "models/json_readers.h"
#include "utils/app_date_utils.h"

namespace veskora {

using namespace json;

BillItem BillItem::fromMap(const JsonValue& map) {
    BillItem i;
    i.id = readInt(map["id"], 0);
    i.productId = readInt(map["product_id"], 0);
    i.productName = readText(map["product_name"], i.productName);
    i.priceUsed = readReal(map["price_used"], 0);
    // A row without a readable quantity counts as one piece.
    i.quantity = readInt(map["quantity"], 1);
    i.discountType = readText(map["discount_type"], i.discountType);
    i.discountValue = readReal(map["discount_value"], 0);
    i.discountAmount = readReal(map["discount_amount"], 0);
    i.totalPrice = readReal(map["total_price"], 0);
    // Kept optional so that a missing GST amount stays distinct from a saved 0.
    i.gstAmount = readOptReal(map["gst_amount"]);
    i.isCancelled = readFlag(map["is_cancelled"]);
    // The service spells the line's cancellation time with one "l".
    i.canceledAt = AppDateUtils::parse(map["canceled_at"]);
    return i;
}

} // namespace veskora
