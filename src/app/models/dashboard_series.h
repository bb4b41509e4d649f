#pragma once

#include "app_export.h"
#include "models/category_sales_item.h"
#include "models/product_share_item.h"
#include "models/trend_data_point.h"

#include <vector>

namespace veskora {

class JsonValue;

// What the dashboard's charts draw of one reports answer: the sales trend, the revenue by product
// type, the category sales and today's split. The answer's product, bill and staff rows are not
// read: a large shop's answer has a row for every product, and the dashboard shows none of them.
// Read as ReportData reads the same keys.
class VESKORA_APP_EXPORT DashboardSeries {
public:
    std::vector<TrendDataPoint> trend;                  // "sales_trend"
    std::vector<ProductShareItem> productShare;         // "type_revenue_all": the period's
    std::vector<ProductShareItem> productShareToday;    // package and cooked, today's whatever the period
    std::vector<CategorySalesItem> categorySales;       // "category_sales": the period's
    std::vector<CategorySalesItem> categorySalesToday;  // "category_sales_today"

    static DashboardSeries fromMap(const JsonValue& answer);
};

} // namespace veskora
