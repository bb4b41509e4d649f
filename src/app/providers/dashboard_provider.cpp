#include "dashboard_provider.h"

#include "models/json_readers.h"
#include "models/report_period.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "utils/app_date_utils.h"

#include <QDebug>
#include <QPointer>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// The series of the last 7 and the last 30 days' answers. Today's come with every reports answer,
// whatever its period; they are taken from the week's.
void copySeries(DashboardData& to, const DashboardSeries& weekly, const DashboardSeries& monthly) {
    to.trendWeekly = weekly.trend;
    to.trendMonthly = monthly.trend;
    to.productShareToday = weekly.productShareToday;
    to.productShareWeekly = weekly.productShare;
    to.productShareMonthly = monthly.productShare;
    to.categorySalesToday = weekly.categorySalesToday;
    to.categorySalesWeekly = weekly.categorySales;
    to.categorySalesMonthly = monthly.categorySales;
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
        // The series of the last reports answers stay until new ones come, so the charts do not
        // blank out between the two reads.
        _data = std::move(data);
        copySeries(_data, _weeklySeries, _monthlySeries);
        _recentBills = std::move(recent);
        ++_dataGeneration;
        ++_figuresGeneration;
        Q_EMIT changed();

        // Both periods are asked for at once; each answer is read on the answer worker, and only
        // the series the charts draw come back from it.
        const QDate today = AppDateUtils::todayInAppZone();
        const ReportPeriodDates week = ReportPeriod::datesFor(u"Last 7 Days"_s, today, std::nullopt);
        const ReportPeriodDates month = ReportPeriod::datesFor(u"Last 30 Days"_s, today, std::nullopt);
        auto weekTask = _repository.fetchReportSeries(week.start, week.end);
        auto monthTask = _repository.fetchReportSeries(month.start, month.end);
        std::optional<DashboardSeries> weekly = co_await weekTask;
        std::optional<DashboardSeries> monthly = co_await monthTask;
        if (!self || generation != _loadGeneration)
            co_return;
        _weeklyFailed = !weekly;
        _monthlyFailed = !monthly;
        // An answer that could not be read gives what an empty one gives (today's split at 0).
        const DashboardSeries unread = DashboardSeries::fromMap(JsonValue());
        _weeklySeries = std::move(weekly).value_or(unread);
        _monthlySeries = std::move(monthly).value_or(unread);
        copySeries(_data, _weeklySeries, _monthlySeries);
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
    _weeklySeries = DashboardSeries{};
    _monthlySeries = DashboardSeries{};
    _recentBills.clear();
    _isLoading = false;
    ++_dataGeneration;
    ++_figuresGeneration;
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
