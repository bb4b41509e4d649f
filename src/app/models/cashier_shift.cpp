/*
 * Reads and writes one cashier shift, with its sales split by payment method and its cash count.
 * The totals are carried over as sent, with no sum or difference worked out here. What may be
 * unknown while a shift is open, such as the counted cash, stays optional through both directions.
 */
#include "cashier_shift.h"

#include "back_office_json.h"
#include "json_readers.h"
#include "utils/app_date_utils.h"

namespace veskora {

CashierShift CashierShift::fromMap(const JsonValue& map) {
    CashierShift r;
    r.id = json::readInt(map["id"]);
    // A shift sent without a status is taken as open, so isOpen() is then true.
    r.status = json::readText(map["status"], QStringLiteral("open"));
    r.expectedCash = json::readReal(map["expected_cash"]);
    r.actualCash = json::readOptReal(map["actual_cash"]);
    // Read on its own, not derived from the actual and expected cash, so a change to either leaves
    // it as it was.
    r.cashDifference = json::readOptReal(map["cash_difference"]);
    r.totalSales = json::readReal(map["total_sales"]);
    r.cashSales = json::readReal(map["cash_sales"]);
    r.cardSales = json::readReal(map["card_sales"]);
    r.upiSales = json::readReal(map["upi_sales"]);
    r.totalReturns = json::readReal(map["total_returns"]);
    r.totalExpenses = json::readReal(map["total_expenses"]);
    r.totalCashIn = json::readReal(map["total_cash_in"]);
    r.totalCashOut = json::readReal(map["total_cash_out"]);
    r.closedByName = json::readOptText(map["closed_by_name"]);
    r.closedAt = AppDateUtils::parse(map["closed_at"]);
    return r;
}

OrderedJson CashierShift::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = id;
    j["status"] = json::text(status);
    j["expected_cash"] = expectedCash;
    j["actual_cash"] = json::orNull(actualCash);
    j["cash_difference"] = json::orNull(cashDifference);
    j["total_sales"] = totalSales;
    j["cash_sales"] = cashSales;
    j["card_sales"] = cardSales;
    j["upi_sales"] = upiSales;
    j["total_returns"] = totalReturns;
    j["total_expenses"] = totalExpenses;
    j["total_cash_in"] = totalCashIn;
    j["total_cash_out"] = totalCashOut;
    j["closed_by_name"] = json::orNull(closedByName);
    // Converts app time back to UTC; a shift without a closing time gets null.
    j["closed_at"] = json::appTimeOrNull(closedAt);
    return j;
}

} // namespace veskora
