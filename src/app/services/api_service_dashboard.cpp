// The dashboard requests: the shop's dashboard and the reports of a period.

#include "api_service.h"

#include "api_service_common.h"

#include "models/dashboard_data.h"

namespace veskora {

using namespace Qt::StringLiterals;
using namespace requests;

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

QCoro::Task<std::optional<OrderedJson>>
ApiService::getReports(qint64 businessId, std::optional<QString> startDate, std::optional<QString> endDate) {
    QueryString q;
    q.add(u"business_id"_s, businessId)
        .addIfNotEmpty(u"startDate"_s, startDate.value_or(QString()))
        .addIfNotEmpty(u"endDate"_s, endDate.value_or(QString()));
    co_return co_await fallbackRead(
        u"getReports"_s, ApiRequest::get(u"/api/reports"_s + q.toString()).forBusiness(businessId),
        std::optional<OrderedJson>{}, [](const ApiAnswer& a) -> std::optional<std::optional<OrderedJson>> {
            if (!a.isOk())
                return std::nullopt;
            return std::optional<OrderedJson>(objectOf(a).toJson());
        });
}

} // namespace veskora
