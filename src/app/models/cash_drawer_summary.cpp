/*
 * Reads and writes the cash drawer answer, handing each ledger row and shift to its own record
 * type. The balance and the day's totals are copied as sent, not summed from the transactions, so
 * changing the list does not change them.
 */
#include "cash_drawer_summary.h"

#include "back_office_json.h"
#include "json_readers.h"

namespace veskora {

CashDrawerSummary CashDrawerSummary::fromMap(const JsonValue& map) {
    CashDrawerSummary r;
    r.currentBalance = json::readReal(map["current_balance"]);
    r.todayCashIn = json::readReal(map["today_cash_in"]);
    r.todayCashOut = json::readReal(map["today_cash_out"]);
    r.transactions = json::readRecordList<CashDrawerTransaction>(map, "transactions");
    // Anything but an object means no shift is open.
    const JsonValue shift = map["active_shift"];
    if (shift.isObject())
        r.activeShift = CashierShift::fromMap(shift);
    r.recentShifts = json::readRecordList<CashierShift>(map, "recent_shifts");
    return r;
}

OrderedJson CashDrawerSummary::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["current_balance"] = currentBalance;
    j["today_cash_in"] = todayCashIn;
    j["today_cash_out"] = todayCashOut;
    j["transactions"] = json::recordListJson(transactions);
    // nullptr is wrapped so that both branches have one type; fromMap reads the null back as no
    // open shift.
    j["active_shift"] = activeShift ? activeShift->toMap() : OrderedJson(nullptr);
    j["recent_shifts"] = json::recordListJson(recentShifts);
    return j;
}

} // namespace veskora
