#pragma once

#include "app_export.h"
#include "models/category_sales_item.h"
#include "models/dashboard_summary.h"
#include "models/low_stock_item.h"
#include "models/pending_due_item.h"
#include "models/pending_po_item.h"
#include "models/product_share_item.h"
#include "models/top_product_item.h"
#include "models/trend_data_point.h"

#include <vector>

namespace veskora {

class JsonValue;

// One dashboard answer. A default-constructed record is the empty dashboard: all figures 0 and
// every list empty. The dashboard answer carries no series: DashboardProvider fills them from the
// reports answers of the last 7 and the last 30 days.
class VESKORA_APP_EXPORT DashboardData {
public:
    DashboardSummary summary;
    std::vector<TrendDataPoint> trendWeekly;
    std::vector<TrendDataPoint> trendMonthly;
    std::vector<ProductShareItem> productShareToday;
    std::vector<ProductShareItem> productShareWeekly;
    std::vector<ProductShareItem> productShareMonthly;
    std::vector<CategorySalesItem> categorySalesToday;
    std::vector<CategorySalesItem> categorySalesWeekly;
    std::vector<CategorySalesItem> categorySalesMonthly;
    std::vector<TopProductItem> topProducts;
    std::vector<LowStockItem> lowStockProducts;
    std::vector<PendingPoItem> pendingPurchaseOrders;
    std::vector<PendingDueItem> pendingBills;
    // True for the all-zero record given in place of an answer that could not be had or read, so
    // a page can say that the figures were not loaded rather than show them as the shop's.
    bool readFailed = false;

    // Strict: throws on a "summary" that is no object, a list that is no array, a row that is no
    // object, or a figure, "id" or "stock" that is no number.
    static DashboardData fromMap(const JsonValue& map);
};

} // namespace veskora
