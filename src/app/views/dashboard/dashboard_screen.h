#pragma once

#include "app_export.h"
#include "models/bill.h"
#include "models/dashboard_data.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace veskora {

class AuthProvider;
class DashboardProvider;
class ModernDashboardSkeleton;
class ModernSpinner;
class PosProvider;

// The shop dashboard: today's figures and operations strip, the sales trend and the two donuts,
// the leaderboards, the pending lists and the latest bills. Everything it shows is the shared
// DashboardProvider's, which outlives the page, so a return shows the last figures at once while
// a new load runs. The sections are built by the methods named after them; their code is spread
// over dashboard_screen.cpp (frame, header), dashboard_figures.cpp, dashboard_charts.cpp,
// dashboard_lists.cpp and dashboard_recent_orders.cpp.
class VESKORA_APP_EXPORT DashboardScreen : public QWidget {
    Q_OBJECT
public:
    struct Services {
        DashboardProvider& dashboard;
        AuthProvider& auth;
        PosProvider& pos;
    };
    // What the "Store Settings" dialog shows: the store settings page in its dialog mode, made
    // for the dialog given. A content with a closeRequested() signal closes the dialog by it.
    using SettingsContent = std::function<QWidget*(QWidget* parent)>;

    DashboardScreen(Services services, std::function<void()> onOpenPendingDues,
                    std::function<void()> onOpenPurchaseOrders, SettingsContent storeSettings,
                    QWidget* parent = nullptr);
    ~DashboardScreen() override;

    // The pull-to-refresh of a touch screen, as a Refresh button and F5: the dashboard, then the
    // till's pending-dues figures.
    QCoro::Task<> refresh();

    // What the page shows, for its tests.
    bool isShowingSkeleton() const;
    bool isHeaderCompact() const { return _headerCompact; }
    bool isRecentOrdersNarrow() const { return _ordersNarrow; }
    bool isRefreshing() const { return _refreshing; }
    // The line that says the last dashboard answer could not be had or read.
    bool isShowingFailure() const;
    QDialog* settingsDialog() const { return _settingsDialog; }
    QWidget* content() const { return _content; }
    // Sections still to be built or rebuilt: they come one per turn of the event loop, so that no
    // turn holds the window for long.
    bool isBuildingSections() const { return _pendingSections != 0 || !_sectionTails.empty() || _showingSections; }
    // The wait before each of those turns (none by default), for tests that need to act between
    // them.
    void setSectionStepDelay(int ms) { _sectionStepDelay = ms; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _buildFrame();
    void _buildHeader(QVBoxLayout* column);
    void _arrangeHeader();
    void _refresh();
    void _queueSections(unsigned sections);
    void _buildNextSection();
    void _buildSection(int slot);
    void _placeSection(int slot, QWidget* section);
    QString _chartsKey() const;
    void _openStoreSettingsModal();

    // Figures (dashboard_figures.cpp).
    QWidget* _buildKpiMetricsGrid(const DashboardSummary& summary, const QColor& primary, bool isDark);
    QWidget* _buildTodayRevenueCard(const DashboardSummary& summary, const QColor& primary, bool isDark);
    QWidget* _buildTodayExpenseCard(const DashboardSummary& summary, bool isDark);
    QWidget* _buildTodayNetProfitCard(const DashboardSummary& summary, bool isDark);
    QWidget* _buildDualMetricsCard(const DashboardSummary& summary, const QColor& primary, bool isDark);
    QWidget* _paymentPill(const QString& label, int glyph, double amount, const QString& name);
    QWidget* _buildOperationsQuickStrip(const DashboardSummary& summary, const QColor& primary, bool isDark);

    // Charts (dashboard_charts.cpp).
    QWidget* _buildSalesTrendSection(DashboardProvider& provider, const QColor& primary, bool isDark);
    QWidget* _seriesToggle(const QColor& color, bool shown, bool isDark, const QString& label,
                           std::function<void()> onTap);
    QWidget* _buildMiddleDonutsRow(DashboardProvider& provider, bool isDark);
    QWidget* _buildProductTypeShareCard(DashboardProvider& provider, bool isDark);
    QWidget* _buildCategorySalesCard(DashboardProvider& provider, bool isDark);
    QWidget* _buildTimeframeSegment(const QString& selected, bool isDark, std::function<void(const QString&)> onChoose,
                                    const QString& name);
    QWidget* _donutLegendRow(const QString& label, const QColor& color, const QString& amount, bool isDark,
                             const QString& name);

    // Leaderboards and pending lists (dashboard_lists.cpp).
    QWidget* _buildLeaderboardsRow(DashboardProvider& provider, bool isDark);
    QWidget* _buildTopProductsCard(const std::vector<TopProductItem>& items, bool isDark);
    QWidget* _buildLowStockCard(const std::vector<LowStockItem>& items, bool isDark);
    QWidget* _rankBadge(int position);
    QWidget* _buildPendingListsRow(const DashboardData& data, bool isDark);
    QWidget* _buildPendingPoCard(const std::vector<PendingPoItem>& items, bool isDark);
    QWidget* _buildPendingDuesCard(const std::vector<PendingDueItem>& items, bool isDark);

    // Recent orders (dashboard_recent_orders.cpp).
    QWidget* _buildRecentOrdersTable(const QList<Bill>& bills, bool isDark);

    Services _services;
    std::function<void()> _onOpenPendingDues;
    std::function<void()> _onOpenPurchaseOrders;
    SettingsContent _storeSettings;

    QScrollArea* _scroll = nullptr;
    QWidget* _content = nullptr;
    QWidget* _header = nullptr;
    QGridLayout* _headerGrid = nullptr;
    QLabel* _title = nullptr;
    QLabel* _subtitle = nullptr;
    ModernSpinner* _spinner = nullptr;
    QPushButton* _refreshButton = nullptr;
    QPushButton* _settingsButton = nullptr;
    QLabel* _failureBanner = nullptr;
    ModernDashboardSkeleton* _skeleton = nullptr;
    QWidget* _sections = nullptr;
    QVBoxLayout* _sectionColumn = nullptr;
    QList<QPointer<QWidget>> _slots;
    QPointer<QDialog> _settingsDialog;

    bool _headerCompact = false;
    bool _ordersNarrow = false;
    bool _refreshing = false;
    bool _built = false;
    // The first load starts on the turn after the page is made; until then it counts as loading.
    bool _loadStarting = true;
    quint64 _shownGeneration = 0;
    QString _shownChartsKey;
    unsigned _pendingSections = 0;
    // The sections have all come in once since the skeleton was last shown.
    bool _sectionsReady = false;
    // The turn that shows the sections built is queued.
    bool _showingSections = false;
    // Last parts of sections, each built on a turn of its own after its section and before the
    // next one: the trend chart (its first painting costs as much as the rest of its card) and the
    // second half of the figure cards.
    std::vector<std::function<void()>> _sectionTails;
    bool _stepQueued = false;
    int _sectionStepDelay = 0;
};

} // namespace veskora
