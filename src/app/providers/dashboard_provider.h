#pragma once

#include "app_export.h"
#include "models/bill.h"
#include "models/dashboard_data.h"
#include "models/dashboard_series.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

namespace veskora {

class DataRepository;

// The shop dashboard's state, kept for the whole run so a return to the dashboard shows the last
// figures at once. Notifies through changed().
//
// A load reads the dashboard answer and then the ten latest bills, and then the reports answers of
// the last 7 and the last 30 days, both at once. The reports answers fill the trend, product-type
// and category series (the dashboard answer carries none), so a change of timeframe sends
// nothing. They are read off the UI thread (a large shop's answer has a row for every product),
// and of them only the series are kept.
// Loads may overlap (a refresh during the first load): only the newest one's answers are kept.
class VESKORA_APP_EXPORT DashboardProvider : public QObject {
    Q_OBJECT
public:
    // Sends nothing; every request goes through this repository.
    explicit DashboardProvider(DataRepository& repository, QObject* parent = nullptr);

    DataRepository& repository() const { return _repository; }
    const DashboardData& data() const { return _data; }
    const QList<Bill>& recentBills() const { return _recentBills; }
    // A load runs (the newest one; an overtaken load no longer counts).
    bool isLoading() const { return _isLoading; }
    // Grows each time a load's figures are taken, so a page can tell new figures from a change of
    // a view choice.
    quint64 dataGeneration() const { return _dataGeneration; }
    // Grows only when the dashboard answer and the bills are taken (not when the series come), so
    // a page rebuilds its figures and lists only for those.
    quint64 figuresGeneration() const { return _figuresGeneration; }

    // The view choices; they live as long as the application and a load does not reset them.
    QString trendTimeframe() const { return _trendTimeframe; }       // "weekly" or "monthly"
    QString shareTimeframe() const { return _shareTimeframe; }       // "today", "weekly" or "monthly"
    QString categoryTimeframe() const { return _categoryTimeframe; } // the same three
    bool showRevenue() const { return _showRevenue; }
    bool showExpenses() const { return _showExpenses; }
    bool showNetProfit() const { return _showNetProfit; }

    // The dashboard answer, the ten latest bills and the two reports answers.
    QCoro::Task<> loadDashboard();
    // Back to the state of a new run, for the next session: no figures, the first view choices.
    // A load still out is dropped when it answers.
    void reset();

    // Each stores its value unchecked and notifies once; none sends a request.
    void setTrendTimeframe(const QString& timeframe);
    void setShareTimeframe(const QString& timeframe);
    void setCategoryTimeframe(const QString& timeframe);
    void toggleRevenue();
    void toggleExpenses();
    void toggleNetProfit();

    // The series of the chosen timeframes.
    const std::vector<TrendDataPoint>& activeTrendPoints() const;
    const std::vector<ProductShareItem>& activeProductShare() const;
    const std::vector<CategorySalesItem>& activeCategorySales() const;
    // The revenue of the active trend points added up.
    double activeTrendTotal() const;

    // Why the series of a timeframe are missing: the reports answer they come from could not be
    // read. "today" and "weekly" come from the last 7 days' answer, anything else from the last
    // 30 days'. None when it was read (or before the first load).
    std::optional<QString> seriesFailure(const QString& timeframe) const;

    static QString reportFailureText();

Q_SIGNALS:
    void changed();

private:
    DataRepository& _repository;
    DashboardData _data;
    // The series of the last reports answers of the week and the month, given to each new
    // dashboard answer until the next ones come.
    DashboardSeries _weeklySeries;
    DashboardSeries _monthlySeries;
    QList<Bill> _recentBills;
    bool _isLoading = false;
    quint64 _loadGeneration = 0;
    quint64 _dataGeneration = 0;
    quint64 _figuresGeneration = 0;
    bool _weeklyFailed = false;
    bool _monthlyFailed = false;
    QString _trendTimeframe = QStringLiteral("weekly");
    QString _shareTimeframe = QStringLiteral("today");
    QString _categoryTimeframe = QStringLiteral("today");
    bool _showRevenue = true;
    bool _showExpenses = true;
    bool _showNetProfit = true;
};

} // namespace veskora
