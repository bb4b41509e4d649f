#pragma once

#include "app_export.h"
#include "models/report_data.h"
#include "models/report_period.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace veskora {

class AuthProvider;
class DataRepository;
class ModernFilterPill;
class SettingsProvider;
class TopProductsChart;
struct ReportExportFigures;

// The reports page: a shop's sales, products, staff and finance figures over a chosen period, in
// three tabs, with charts and a printable summary. It keeps nothing between visits: each visit
// starts from the defaults and loads the answer anew. Its code is spread by job over
// reports_screen.cpp (state, loading, range picker, export), reports_frame.cpp (tabs, header,
// period bar, rebuild), reports_figures.cpp, reports_charts.cpp and reports_tables.cpp.
class VESKORA_APP_EXPORT ReportsScreen : public QWidget {
    Q_OBJECT
public:
    struct Services {
        DataRepository& repository;
        AuthProvider& auth;
        SettingsProvider& settings;
    };
    // Gives the picked range, or none when the picker was dismissed.
    using RangePicker = std::function<QCoro::Task<std::optional<ReportDateRange>>(ReportDateRange initial)>;

    static constexpr int compactBelow = 700;

    ReportsScreen(Services services, bool embedded, QWidget* parent = nullptr);
    ~ReportsScreen() override;

    // What the page shows, for its tests.
    bool isLoading() const { return _isLoading; }
    bool hasLoaded() const { return _hasLoaded; }
    std::optional<QString> error() const { return _error; }
    const ReportData& reportData() const { return _reportData; }
    QString selectedPeriod() const { return _selectedPeriod; }
    QString activeReportTab() const { return _activeReportTab; }
    QString periodLabel() const;
    bool isCompact() const { return _compact; }
    QWidget* body() const { return _body; }
    // Cards of the tab still to be built: they come one per turn of the event loop, so that no
    // turn holds the window for long.
    bool isBuildingBody() const { return !_pendingCards.empty(); }
    // The wait before each of those turns (none by default), for tests that need to act between
    // them.
    void setCardStepDelay(int ms) { _cardStepDelay = ms; }

    // The user's choices, as the controls make them.
    void choosePeriod(const QString& period);
    void setActiveReportTab(const QString& tab);
    void setRangePicker(RangePicker picker) { _rangePicker = std::move(picker); }

    QCoro::Task<> loadReports();

    static const QStringList& tabs();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<> _loadReports();
    QCoro::Task<> _selectCustomRange();
    QCoro::Task<> _exportReportPdf(ReportExportFigures figures);
    QCoro::Task<std::optional<ReportDateRange>> _pickRange(ReportDateRange initial);
    qint64 _businessId() const;

    // The frame (reports_frame.cpp).
    void _buildFrame();
    void _buildReportTabsBar(QVBoxLayout* column);
    void _buildHeader(QVBoxLayout* column);
    void _buildErrorBanner(QVBoxLayout* column);
    void _buildPeriodPanel(QVBoxLayout* column);
    void _buildFilterBar(QVBoxLayout* column);
    void _arrangeHeader();
    void _refresh();
    void _rebuildBody();
    void _queueCard();
    void _buildNextCard();
    int _contentWidth() const;
    int _widthClass() const;
    QFrame* _card(const QString& objectName);

    // Figure cards (reports_figures.cpp).
    QWidget* _buildSummaryRow(const ReportData& d, int width);
    QWidget* _buildRevenueHeroCard(const QString& total, const QString& today);
    QWidget* _buildMetricCard(const QString& key, const QString& title, const QString& value, const QString& sub,
                              int glyph, const QColor& accent);
    QWidget* _buildOperationsStrip(const ReportData& d, int width);
    QWidget* _buildPaymentMethodsRow(const ReportData& d, int width);
    QWidget* _buildPaymentCard(const QString& key, const QString& title, const PaymentBucket& bucket,
                               const QString& share, int glyph, const QColor& accent);

    // Charts (reports_charts.cpp).
    QWidget* _buildTrendCard(const ReportData& d);
    QWidget* _buildLegendItem(const QString& label, const QColor& color, bool* flag);
    QWidget* _buildViewToggle();
    QWidget* _buildDonutCard(const QString& key, const QString& title, const QString& subtitle,
                             const QString& caption, const Breakdown& breakdown, QString* filter);
    QWidget* _buildTopProductsCard(const ReportData& d);

    // Tables (reports_tables.cpp).
    QWidget* _buildAllProductsSalesCard(const ReportData& d);
    void _fillProductTable();
    QWidget* _buildStaffPerformanceCard(const ReportData& d);
    QWidget* _buildRecentTransactionsCard(const ReportData& d, int width);

    Services _services;
    // State of one visit.
    QString _selectedPeriod = ReportPeriod::defaultPeriod();
    std::optional<ReportDateRange> _customRange;
    QString _chartView = QStringLiteral("Area");
    bool _showRevenue = true;
    bool _showExpenses = true;
    bool _showNetProfit = true;
    QString _activeReportTab = QStringLiteral("Sales Report");
    QString _categoryFilter = QStringLiteral("All");
    QString _itemTypeFilter = QStringLiteral("All");
    bool _isLoading = true;
    bool _hasLoaded = false;
    std::optional<QString> _error;
    ReportData _reportData;
    QString _productSearch;
    int _productPage = 1;
    quint64 _loadGeneration = 0;
    RangePicker _rangePicker;

    // The frame.
    QStackedWidget* _stack = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _content = nullptr;
    QVBoxLayout* _column = nullptr;
    QList<QPushButton*> _tabButtons;
    QWidget* _header = nullptr;
    QGridLayout* _headerGrid = nullptr;
    QLabel* _title = nullptr;
    QLabel* _badge = nullptr;
    QLabel* _subtitle = nullptr;
    QPushButton* _exportButton = nullptr;
    QPushButton* _refreshButton = nullptr;
    QFrame* _errorBanner = nullptr;
    QLabel* _errorText = nullptr;
    QLabel* _periodLabel = nullptr;
    QList<ModernFilterPill*> _periodPills;
    QWidget* _body = nullptr;
    // Inside the body while it stands.
    QPointer<QWidget> _productTableHost;
    QPointer<QLabel> _productHeaderLine;
    bool _compact = false;
    int _builtWidthClass = -1;
    // The body's cards in their order, built one a turn (kept until the body is shown); a rebuild
    // drops those of the old body.
    std::vector<std::function<QWidget*()>> _pendingCards;
    size_t _nextCard = 0;
    quint64 _bodyGeneration = 0;
    QString _pendingFocus;
    int _cardStepDelay = 0;
};

} // namespace veskora
