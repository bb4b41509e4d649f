#include "dashboard_provider.h"

#include "models/report_period.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "utils/app_date_utils.h"

#include <QDebug>
#include <QPointer>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename T> std::vector<T> vectorOf(const QList<T>& list) { return {list.begin(), list.end()}; }

// A new dashboard answer keeps the series of the last reports answers until new ones come, so
// the charts do not blank out between the two reads.
void keepSeries(DashboardData& to, DashboardData& from) {
    to.trendWeekly = std::move(from.trendWeekly);
    to.trendMonthly = std::move(from.trendMonthly);
    to.productShareToday = std::move(from.productShareToday);
    to.productShareWeekly = std::move(from.productShareWeekly);
    to.productShareMonthly = std::move(from.productShareMonthly);
    to.categorySalesToday = std::move(from.categorySalesToday);
    to.categorySalesWeekly = std::move(from.categorySalesWeekly);
    to.categorySalesMonthly = std::move(from.categorySalesMonthly);
}

} // namespace

DashboardProvider::DashboardProvider(DataRepository& repository, QObject* parent)
    : QObject(parent), _repository(repository) {}

QString DashboardProvider::reportFailureText() {
    return u"Could not load the sales figures for this period. Refresh to try again."_s;
}

QCoro::Task<> DashboardProvider::loadDashboard() {
    QPointer self(this);
    const quint64 generation = ++_loadGeneration;
    _isLoading = true;
    Q_EMIT changed();
    try {
        DashboardData data = co_await _repository.fetchDashboardData();
        // A load that a newer one has overtaken leaves everything to the newer one.
        if (!self || generation != _loadGeneration)
            co_return;
        QList<Bill> recent = co_await _repository.fetchBills();
        if (!self || generation != _loadGeneration)
            co_return;
        keepSeries(data, _data);
        _data = std::move(data);
        _recentBills = std::move(recent);
        ++_dataGeneration;
        Q_EMIT changed();

        const QDate today = AppDateUtils::todayInAppZone();
        const ReportPeriodDates week = ReportPeriod::datesFor(u"Last 7 Days"_s, today, std::nullopt);
        const ReportPeriodDates month = ReportPeriod::datesFor(u"Last 30 Days"_s, today, std::nullopt);
        std::optional<OrderedJson> weekAnswer = co_await _repository.fetchReports(std::nullopt, week.start, week.end);
        if (!self)
            co_return;
        std::optional<OrderedJson> monthAnswer =
            co_await _repository.fetchReports(std::nullopt, month.start, month.end);
        if (!self)
            co_return;
        if (generation != _loadGeneration)
            co_return;
        _weeklyFailed = !weekAnswer || !weekAnswer->is_object();
        _monthlyFailed = !monthAnswer || !monthAnswer->is_object();
        const ReportData weekly = ReportData::fromJson(weekAnswer);
        const ReportData monthly = ReportData::fromJson(monthAnswer);
        _data.trendWeekly = vectorOf(weekly.trend);
        _data.trendMonthly = vectorOf(monthly.trend);
        // Today's split comes with every reports answer, whatever its period.
        _data.productShareToday = {{u"package"_s, weekly.summary.todayPackage},
                                   {u"cooked"_s, weekly.summary.todayCooked}};
        _data.productShareWeekly = vectorOf(weekly.typeRevenueAll);
        _data.productShareMonthly = vectorOf(monthly.typeRevenueAll);
        _data.categorySalesToday = vectorOf(weekly.categorySalesToday);
        _data.categorySalesWeekly = vectorOf(weekly.categorySales);
        _data.categorySalesMonthly = vectorOf(monthly.categorySales);
        ++_dataGeneration;
    } catch (const std::exception& e) {
        qDebug().noquote() << u"Error loading dashboard: "_s + ServiceError::describe(e);
    } catch (...) {
        qDebug().noquote() << u"Error loading dashboard: unknown error"_s;
    }
    if (!self || generation != _loadGeneration)
        co_return;
    _isLoading = false;
    Q_EMIT changed();
}

void DashboardProvider::reset() {
    ++_loadGeneration; // an answer still out belongs to the session that ended
    _data = DashboardData{};
    _recentBills.clear();
    _isLoading = false;
    ++_dataGeneration;
    _weeklyFailed = false;
    _monthlyFailed = false;
    _trendTimeframe = u"weekly"_s;
    _shareTimeframe = u"today"_s;
    _categoryTimeframe = u"today"_s;
    _showRevenue = true;
    _showExpenses = true;
    _showNetProfit = true;
    Q_EMIT changed();
}

void DashboardProvider::setTrendTimeframe(const QString& timeframe) {
    _trendTimeframe = timeframe;
    Q_EMIT changed();
}

void DashboardProvider::setShareTimeframe(const QString& timeframe) {
    _shareTimeframe = timeframe;
    Q_EMIT changed();
}

void DashboardProvider::setCategoryTimeframe(const QString& timeframe) {
    _categoryTimeframe = timeframe;
    Q_EMIT changed();
}

void DashboardProvider::toggleRevenue() {
    _showRevenue = !_showRevenue;
    Q_EMIT changed();
}

void DashboardProvider::toggleExpenses() {
    _showExpenses = !_showExpenses;
    Q_EMIT changed();
}

void DashboardProvider::toggleNetProfit() {
    _showNetProfit = !_showNetProfit;
    Q_EMIT changed();
}

const std::vector<TrendDataPoint>& DashboardProvider::activeTrendPoints() const {
    return _trendTimeframe == u"weekly"_s ? _data.trendWeekly : _data.trendMonthly;
}

const std::vector<ProductShareItem>& DashboardProvider::activeProductShare() const {
    if (_shareTimeframe == u"today"_s)
        return _data.productShareToday;
    return _shareTimeframe == u"weekly"_s ? _data.productShareWeekly : _data.productShareMonthly;
}

const std::vector<CategorySalesItem>& DashboardProvider::activeCategorySales() const {
    if (_categoryTimeframe == u"today"_s)
        return _data.categorySalesToday;
    return _categoryTimeframe == u"weekly"_s ? _data.categorySalesWeekly : _data.categorySalesMonthly;
}

double DashboardProvider::activeTrendTotal() const {
    double total = 0.0;
    for (const TrendDataPoint& p : activeTrendPoints())
        total += p.revenue;
    return total;
}

std::optional<QString> DashboardProvider::seriesFailure(const QString& timeframe) const {
    const bool failed = timeframe == u"today"_s || timeframe == u"weekly"_s ? _weeklyFailed : _monthlyFailed;
    if (!failed)
        return std::nullopt;
    return reportFailureText();
}

} // namespace veskora
