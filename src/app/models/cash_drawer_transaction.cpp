/*
 * Reads and writes one ledger row of the cash drawer under the same keys. Absent optional values
 * are written as null rather than left out, so the written object has the same keys for every row.
 */
#include "cash_drawer_transaction.h"

#include "back_office_json.h"
#include "json_readers.h"
#include "utils/app_date_utils.h"

namespace veskora {

CashDrawerTransaction CashDrawerTransaction::fromMap(const JsonValue& map) {
    CashDrawerTransaction r;
    r.id = json::readInt(map["id"]);
    r.userId = json::readOptInt(map["user_id"]);
    r.userName = json::readOptText(map["user_name"]);
    r.type = json::readText(map["type"], QStringLiteral("cash_in"));
    r.amount = json::readReal(map["amount"]);
    // Taken from the answer; nothing here checks it against the amount or type.
    r.balanceAfter = json::readReal(map["balance_after"]);
    r.source = json::readText(map["source"], QStringLiteral("manual"));
    r.referenceNumber = json::readOptText(map["reference_number"]);
    r.notes = json::readOptText(map["notes"]);
    r.createdAt = AppDateUtils::parse(map["created_at"]);
    return r;
}

OrderedJson CashDrawerTransaction::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = id;
    j["user_id"] = json::orNull(userId);
    j["user_name"] = json::orNull(userName);
    j["type"] = json::text(type);
    j["amount"] = amount;
    j["balance_after"] = balanceAfter;
    j["source"] = json::text(source);
    j["reference_number"] = json::orNull(referenceNumber);
    j["notes"] = json::orNull(notes);
    // appTimeOrNull subtracts the app's offset, so createdAt must hold app time as
    // AppDateUtils::parse gives it, not UTC or machine time.
    j["created_at"] = json::appTimeOrNull(createdAt);
    return j;
}

} // namespace veskora
