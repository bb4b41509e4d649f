/*
 * Builds the dashboard record from one answer, all or nothing: a throw at any step discards the
 * local record, so the caller gets no half-filled one.
 */
#include "dashboard_data.h"

#include "models/json_readers.h"

#include <stdexcept>
#include <string>

namespace veskora {

DashboardData DashboardData::fromMap(const JsonValue& map) {
    if (!map.isObject())
        throw std::runtime_error("FormatException: the dashboard answer is not an object");
    DashboardData d;
    const JsonValue summary = map["summary"];
    // A missing or null summary is allowed and leaves the default figures; only a value of another
    // kind throws.
    if (!summary.isNull()) {
        if (!summary.isObject())
            throw std::runtime_error("FormatException: \"summary\" is not an object");
        d.summary = DashboardSummary::fromMap(summary);
    }
    d.lowStockProducts = json::readRecordList<LowStockItem>(map, "lowStockProducts");
    d.topProducts = json::readRecordList<TopProductItem>(map, "topProducts");
    d.pendingPurchaseOrders = json::readRecordList<PendingPoItem>(map, "pendingPurchaseOrders");
    d.pendingBills = json::readRecordList<PendingDueItem>(map, "pendingBills");
    return d;
}

} // namespace veskora
