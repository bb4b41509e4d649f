// The dashboard requests: the shop's dashboard and the reports of a period.

#include "api_service.h"

#include "api_service_common.h"

#include "models/dashboard_data.h"
#include "models/dashboard_series.h"
#include "models/report_data.h"

namespace veskora {

using namespace Qt::StringLiterals;
using namespace requests;

// The fallback is marked with readFailed before the request goes out, so a caller can tell a
// failed read from a shop whose figures are all zero.
QCoro::Task<DashboardData> ApiService::fetchDashboardData(qint64 businessId) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    DashboardData empty;
    empty.readFailed = true;
    co_return co_await fallbackRead(
        u"fetchDashboardData"_s, ApiRequest::get(u"/api/dashboard"_s + q.toString()).forBusiness(businessId),
        empty, [](const ApiAnswer& a) -> std::optional<DashboardData> {
            if (!a.isOk())
                return std::nullopt;
            return recordOf<DashboardData>(objectOf(a));
        });
}

namespace {

// getReports and fetchReportsAnswer both build their request here, so they ask for the same thing.
// A missing date and an empty one give the same query, because value_or turns the first into the
// second.
ApiRequest reportsRequest(qint64 businessId, const std::optional<QString>& startDate,
                          const std::optional<QString>& endDate) {
    QueryString q;
    q.add(u"business_id"_s, businessId)
        .addIfNotEmpty(u"startDate"_s, startDate.value_or(QString()))
        .addIfNotEmpty(u"endDate"_s, endDate.value_or(QString()));
    return ApiRequest::get(u"/api/reports"_s + q.toString()).forBusiness(businessId);
}

// T needs a static fromMap that takes the answer's object. A refused answer gives nullopt and its
// body is not looked at.
template <class T> std::optional<T> readReportsAs(const ApiAnswer& a) {
    if (!a.isOk())
        return std::nullopt;
    return T::fromMap(objectOf(a));
}

} // namespace

// In the reader's return type the outer optional says whether the answer could be read, and the
// inner one is the value the caller gets.
QCoro::Task<std::optional<OrderedJson>>
ApiService::getReports(qint64 businessId, std::optional<QString> startDate, std::optional<QString> endDate) {
    co_return co_await fallbackRead(
        u"getReports"_s, reportsRequest(businessId, startDate, endDate), std::optional<OrderedJson>{},
        [](const ApiAnswer& a) -> std::optional<std::optional<OrderedJson>> {
            if (!a.isOk())
                return std::nullopt;
            return std::optional<OrderedJson>(objectOf(a).toJson());
        });
}

// Hands back the answer itself, so that one request can feed both readReports and
// readReportSeries.
QCoro::Task<std::optional<ApiAnswer>> ApiService::fetchReportsAnswer(qint64 businessId,
                                                                     std::optional<QString> startDate,
                                                                     std::optional<QString> endDate) {
    // Built outside the awaited expression (GCC 12 would destroy the temporary twice).
    const std::optional<ApiAnswer> noAnswer;
    // The status is not looked at here, so a refused answer such as a 500 is kept as well; the two
    // readers turn it into nullopt later.
    const auto keep = [](const ApiAnswer& a) -> std::optional<std::optional<ApiAnswer>> {
        return std::optional<ApiAnswer>(a);
    };
    co_return co_await fallbackRead(u"getReports"_s, reportsRequest(businessId, startDate, endDate), noAnswer,
                                    keep);
}

std::optional<ReportData> ApiService::readReports(const ApiAnswer& answer) {
    return readReportsAs<ReportData>(answer);
}

std::optional<DashboardSeries> ApiService::readReportSeries(const ApiAnswer& answer) {
    return readReportsAs<DashboardSeries>(answer);
}

} // namespace veskora
