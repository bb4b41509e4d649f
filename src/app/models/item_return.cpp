/*
 * Converts a customer's return, with its lines, between JSON and the typed object. The lines are
 * converted by ItemReturnLine through the shared list helpers, while the totals are taken from the
 * record as sent and not checked against the lines.
 */
#include "item_return.h"

#include "back_office_json.h"
#include "json_readers.h"
#include "utils/app_date_utils.h"

namespace veskora {

ItemReturn ItemReturn::fromMap(const JsonValue& map) {
    ItemReturn r;
    r.id = json::readInt(map["id"]);
    r.returnNumber = json::readText(map["return_number"]);
    r.customerName = json::readOptText(map["customer_name"]);
    r.userId = json::readOptInt(map["user_id"]);
    r.userName = json::readOptText(map["user_name"]);
    r.returnDate = AppDateUtils::parse(map["return_date"]);
    r.reason = json::readOptText(map["reason"]);
    r.notes = json::readOptText(map["notes"]);
    r.totalAmount = json::readReal(map["total_amount"]);
    r.items = json::readRecordList<ItemReturnLine>(map, "items");
    // Has to follow the reading of the items, whose number is the fallback: three lines and no
    // item_count give 3, but a sent count of 5 stays 5.
    r.itemCount = json::readInt(map["item_count"], qint64(r.items.size()));
    r.totalQuantity = json::readInt(map["total_quantity"]);
    r.storeName = json::readOptText(map["store_name"]);
    return r;
}

// The ordered JSON type keeps keys as inserted, so the order of these assignments is the order in
// the output.
OrderedJson ItemReturn::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = id;
    j["return_number"] = json::text(returnNumber);
    j["customer_name"] = json::orNull(customerName);
    j["user_id"] = json::orNull(userId);
    j["user_name"] = json::orNull(userName);
    j["return_date"] = json::appTimeOrNull(returnDate);
    j["reason"] = json::orNull(reason);
    j["notes"] = json::orNull(notes);
    j["total_amount"] = totalAmount;
    j["item_count"] = itemCount;
    j["total_quantity"] = totalQuantity;
    j["store_name"] = json::orNull(storeName);
    j["items"] = json::recordListJson(items);
    return j;
}

} // namespace veskora
