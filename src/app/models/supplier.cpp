/*
 * Turns a vendor record into a Supplier and back, using the same eight keys in both directions.
 */
#include "supplier.h"

#include "json_readers.h"

namespace veskora {

Supplier Supplier::fromMap(const JsonValue& map) {
    Supplier r;
    r.id = json::readInt(map["id"]);
    // A record without a shop falls back to 1, the value the field also starts with.
    r.businessId = json::readInt(map["business_id"], 1);
    r.name = json::readText(map["name"]);
    r.phone = json::readOptText(map["phone"]);
    r.email = json::readOptText(map["email"]);
    r.description = json::readOptText(map["description"]);
    r.expenseCount = json::readInt(map["expense_count"]);
    r.totalSpent = json::readReal(map["total_spent"]);
    return r;
}

OrderedJson Supplier::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = id;
    j["business_id"] = businessId;
    j["name"] = json::text(name);
    // The optional texts below keep their keys when they hold nothing and go out as null.
    j["phone"] = json::orNull(phone);
    j["email"] = json::orNull(email);
    j["description"] = json::orNull(description);
    j["expense_count"] = expenseCount;
    j["total_spent"] = totalSpent;
    return j;
}

} // namespace veskora
