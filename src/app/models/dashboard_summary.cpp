/*
 * Turns the service's summary object into typed figures, reading money with strictReal and counts
 * with strictWhole. The keys are checked one after another, so the first wrong figure ends the
 * read by an exception and the caller gets no half-filled summary.
 */
#include "dashboard_summary.h"

#include "models/dashboard_numbers.h"

namespace veskora {

using namespace json;

DashboardSummary DashboardSummary::fromMap(const JsonValue& map) {
    DashboardSummary s;
    s.totalRevenue = strictReal(map, "totalRevenue");
    s.totalProducts = strictWhole(map, "totalProducts");
    s.todayRevenue = strictReal(map, "todayRevenue");
    s.todayOrders = strictWhole(map, "todayOrders");
    s.todayExpenses = strictReal(map, "todayExpenses");
    s.todayUpi = strictReal(map, "todayUpi");
    s.todayCard = strictReal(map, "todayCard");
    s.todayCash = strictReal(map, "todayCash");
    s.pendingDuesTotal = strictReal(map, "pendingDuesTotal");
    s.pendingDuesCount = strictWhole(map, "pendingDuesCount");
    s.cashDrawerBalance = strictReal(map, "cashDrawerBalance");
    s.todayCashIn = strictReal(map, "todayCashIn");
    s.todayCashOut = strictReal(map, "todayCashOut");
    s.draftPoCount = strictWhole(map, "draftPoCount");
    s.draftPoTotal = strictReal(map, "draftPoTotal");
    s.todayReturnsCount = strictWhole(map, "todayReturnsCount");
    s.todayReturnsTotal = strictReal(map, "todayReturnsTotal");
    // Sent by the service but not shown; still checked, so a wrong value fails the answer alike.
    strictWhole(map, "totalOrders");
    // Only the exception matters here: if this call were removed as unused, an answer whose
    // totalExpenses is a text would be accepted.
    strictReal(map, "totalExpenses");
    return s;
}

} // namespace veskora
