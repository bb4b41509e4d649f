/*
 * Picks the chart data out of one reports answer, handing each key to a ReportData reader and
 * copying the lists that come back into vectors.
 */
#include "dashboard_series.h"

#include "models/json_readers.h"

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {
template <typename T> std::vector<T> vectorOf(const QList<T>& list) { return {list.begin(), list.end()}; }
} // namespace

DashboardSeries DashboardSeries::fromMap(const JsonValue& answer) {
    DashboardSeries s;
    s.trend = vectorOf(ReportData::trendOf(answer["sales_trend"]));
    s.productShare = vectorOf(ReportData::typeRowsOf(answer["type_revenue_all"]));
    // A lookup on a value that is not an object gives an empty value, so an answer without a
    // summary does not stop the lookups below.
    const JsonValue today = answer["summary"]["today_product_share"];
    s.productShareToday = {{u"package"_s, ReportData::toDouble(today["package"])},
                           {u"cooked"_s, ReportData::toDouble(today["cooked"])}};
    s.categorySales = vectorOf(ReportData::categoryRowsOf(answer["category_sales"]));
    s.categorySalesToday = vectorOf(ReportData::categoryRowsOf(answer["category_sales_today"]));
    return s;
}

} // namespace veskora
