#include "dashboard_data.h"

#include "models/json_readers.h"

#include <stdexcept>
#include <string>

namespace veskora {

namespace {

template <class T> std::vector<T> readRows(const JsonValue& map, const char* key) {
    const JsonValue v = map[key];
    std::vector<T> out;
    if (v.isNull())
        return out;
    if (!v.isArray())
        throw std::runtime_error(std::string("FormatException: \"") + key + "\" is not a list");
    for (const JsonValue& e : v.items()) {
        if (!e.isObject())
            throw std::runtime_error(std::string("FormatException: an element of \"") + key +
                                     "\" is not an object");
        out.push_back(T::fromMap(e));
    }
    return out;
}

} // namespace

DashboardData DashboardData::fromMap(const JsonValue& map) {
    if (!map.isObject())
        throw std::runtime_error("FormatException: the dashboard answer is not an object");
    DashboardData d;
    const JsonValue summary = map["summary"];
    if (!summary.isNull()) {
        if (!summary.isObject())
            throw std::runtime_error("FormatException: \"summary\" is not an object");
        d.summary = DashboardSummary::fromMap(summary);
    }
    d.lowStockProducts = readRows<LowStockItem>(map, "lowStockProducts");
    d.topProducts = readRows<TopProductItem>(map, "topProducts");
    d.pendingPurchaseOrders = readRows<PendingPoItem>(map, "pendingPurchaseOrders");
    d.pendingBills = readRows<PendingDueItem>(map, "pendingBills");
    return d;
}

} // namespace veskora
