/*
 * Converts an expense between its JSON record and the typed object. Both directions use the same
 * ten keys, so a key renamed in one must be renamed in the other.
 */
#include "expense.h"

#include "back_office_json.h"
#include "json_readers.h"
#include "utils/app_date_utils.h"

namespace veskora {

Expense Expense::fromMap(const JsonValue& map) {
    Expense r;
    r.id = json::readInt(map["id"]);
    // A number sent as text is accepted: "7" gives 7, while 7.5 or "abc" gives the fallback 1.
    r.businessId = json::readInt(map["business_id"], 1);
    r.title = json::readText(map["title"]);
    r.amount = json::readReal(map["amount"]);
    r.expenseType = json::readText(map["expense_type"]).trimmed();
    // Null gives no value, but an empty text gives a present, empty name; callers have to tell the
    // two apart.
    r.productName = json::readOptText(map["product_name"]);
    r.quantityAdded = json::readInt(map["quantity_added"]);
    r.notes = json::readOptText(map["notes"]);
    r.supplierName = json::readOptText(map["supplier_name"]);
    r.createdAt = AppDateUtils::parse(map["created_at"]);
    return r;
}

OrderedJson Expense::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = id;
    j["business_id"] = businessId;
    j["title"] = json::text(title);
    j["amount"] = amount;
    j["expense_type"] = json::text(expenseType);
    j["product_name"] = json::orNull(productName);
    j["quantity_added"] = quantityAdded;
    j["notes"] = json::orNull(notes);
    j["supplier_name"] = json::orNull(supplierName);
    j["created_at"] = json::appTimeOrNull(createdAt);
    return j;
}

} // namespace veskora
