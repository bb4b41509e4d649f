#include "views/dashboard/dashboard_screen.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "providers/auth_provider.h"
#include "providers/dashboard_provider.h"
#include "providers/pos_provider.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/loaders/modern_dashboard_skeleton.h"
#include "views/common/loaders/modern_spinner.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/keyboard_focus.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/dashboard/dashboard_parts.h"
#include "views/dashboard/dashboard_rules.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using G = ComponentGlyph;

namespace {

// The sections in their order, and the gap under each.
enum Slot { KpiGrid, OperationsStrip, SalesTrend, MiddleDonuts, Leaderboards, PendingLists, RecentOrders, SlotCount };
constexpr int gapAfter[SlotCount] = {16, 24, 24, 24, 24, 24, 0};
constexpr unsigned bit(int slot) { return 1u << slot; }
// What the dashboard answer and the bills fill, and what the chart choices and the series fill.
constexpr unsigned figureSlots = bit(KpiGrid) | bit(OperationsStrip) | bit(Leaderboards) | bit(PendingLists) |
                                 bit(RecentOrders);
constexpr unsigned chartSlots = bit(SalesTrend) | bit(MiddleDonuts);

// The store settings page in a frameless dialog with rounded corners.
class StoreSettingsDialog : public QDialog {
public:
    StoreSettingsDialog(QWidget* parent, int radius) : QDialog(parent), _radius(radius) {
        setWindowFlag(Qt::FramelessWindowHint);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QDialog::resizeEvent(event);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), _radius, _radius);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }

private:
    int _radius;
};

} // namespace

DashboardScreen::DashboardScreen(Services services, std::function<void()> onOpenPendingDues,
                                 std::function<void()> onOpenPurchaseOrders, SettingsContent storeSettings,
                                 QWidget* parent)
    : QWidget(parent), _services(services), _onOpenPendingDues(std::move(onOpenPendingDues)),
      _onOpenPurchaseOrders(std::move(onOpenPurchaseOrders)), _storeSettings(std::move(storeSettings)) {
    setObjectName(u"dashboardScreen"_s);
    installKitAccessibility();
    _buildFrame();
    connect(&_services.dashboard, &DashboardProvider::changed, this, [this] { _refresh(); });
    connect(&_services.auth, &AuthProvider::changed, this, [this] { _refresh(); });
    auto* f5 = new QShortcut(QKeySequence::Refresh, this);
    connect(f5, &QShortcut::activated, this, [this] {
        if (!_refreshing)
            runFor(this, refresh(), "refresh dashboard");
    });
    _refresh();
    // Once the first frame is up: the dashboard's load, and the till's pending-dues figures
    // alongside it (the dashboard's first request is out before the dues request starts).
    QTimer::singleShot(0, this, [this] {
        DashboardProvider& dashboard = _services.dashboard;
        PosProvider& pos = _services.pos;
        _loadStarting = false;
        runFor(&dashboard, dashboard.loadDashboard(), "load dashboard");
        runFor(&pos, pos.loadPendingDues(), "load pending dues");
    });
}

DashboardScreen::~DashboardScreen() = default;

bool DashboardScreen::isShowingSkeleton() const { return _skeleton && !_skeleton->isHidden(); }

bool DashboardScreen::isShowingFailure() const { return _failureBanner && !_failureBanner->isHidden(); }

QCoro::Task<> DashboardScreen::refresh() {
    _refreshing = true;
    _refresh();
    DashboardProvider& dashboard = _services.dashboard;
    PosProvider& pos = _services.pos;
    const bool shown = co_await whileAlive(this, dashboard.loadDashboard(), "refresh dashboard");
    if (!shown) {
        // The till's figures are refreshed all the same.
        runFor(&pos, pos.loadPendingDues(), "refresh pending dues");
        co_return;
    }
    const bool stillShown = co_await whileAlive(this, pos.loadPendingDues(), "refresh pending dues");
    if (!stillShown)
        co_return;
    _refreshing = false;
    _refresh();
}

// ---- Frame ----

void DashboardScreen::_buildFrame() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(u"dashboardScroll"_s);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    takeNoTabStop(_scroll);
    outer->addWidget(_scroll);
    _content = new QWidget;
    _content->setObjectName(u"dashboardContent"_s);
    auto* column = new QVBoxLayout(_content);
    column->setSpacing(0);
    _buildHeader(column);
    column->addSpacing(20);
    // The figures of a failed read are all zero; this line says they are not the shop's.
    _failureBanner = new KitLabel(u"Could not load the dashboard figures. Refresh to try again."_s, _content);
    _failureBanner->setObjectName(u"dashboardFailure"_s);
    _failureBanner->setTextFormat(Qt::PlainText);
    _failureBanner->setWordWrap(true);
    _failureBanner->hide();
    column->addWidget(_failureBanner);
    _skeleton = new ModernDashboardSkeleton(_content);
    _skeleton->setObjectName(u"dashboardSkeleton"_s);
    _skeleton->setAccessibleName(u"Loading"_s);
    column->addWidget(_skeleton);
    _sections = new QWidget(_content);
    _sections->setObjectName(u"dashboardSections"_s);
    takeNoTabStop(_sections);
    _sectionColumn = new QVBoxLayout(_sections);
    _sectionColumn->setContentsMargins(0, 0, 0, 0);
    _sectionColumn->setSpacing(0);
    for (int i = 0; i < SlotCount; ++i) {
        auto* host = new QWidget(_sections);
        takeNoTabStop(host);
        auto* hostColumn = new QVBoxLayout(host);
        hostColumn->setContentsMargins(0, 0, 0, 0);
        _sectionColumn->addWidget(host);
        if (gapAfter[i] > 0)
            _sectionColumn->addSpacing(gapAfter[i]);
        _slots << QPointer<QWidget>(host);
    }
    column->addWidget(_sections);
    column->addSpacing(40);
    column->addStretch(1);
    _scroll->setWidget(_content);
}

void DashboardScreen::_buildHeader(QVBoxLayout* column) {
    _header = new QWidget(_content);
    _header->setObjectName(u"dashboardHeader"_s);
    _headerGrid = new QGridLayout(_header);
    _headerGrid->setContentsMargins(0, 0, 0, 0);
    _headerGrid->setHorizontalSpacing(12);
    _headerGrid->setVerticalSpacing(4);
    _title = new KitLabel(u"Dashboard Overview"_s, _header);
    _title->setObjectName(u"dashboardTitle"_s);
    _subtitle = new KitLabel(u"Welcome back! Your store performance overview"_s, _header);
    _subtitle->setObjectName(u"dashboardSubtitle"_s);
    _subtitle->setWordWrap(true);
    _spinner = new ModernSpinner(18, std::nullopt, 2.5, _header);
    _spinner->setObjectName(u"dashboardSpinner"_s);
    _spinner->setAccessibleName(u"Loading"_s);
    _refreshButton = kitButton(u"Refresh"_s, KitButtonVariant::Outlined, _header);
    _refreshButton->setObjectName(u"dashboardRefresh"_s);
    _refreshButton->setToolTip(u"Refresh the dashboard (F5)"_s);
    connect(_refreshButton, &QPushButton::clicked, this, [this] { runFor(this, refresh(), "refresh dashboard"); });
    _settingsButton = kitButton(u"Store Settings"_s, KitButtonVariant::Filled, _header);
    _settingsButton->setObjectName(u"storeSettingsButton"_s);
    connect(_settingsButton, &QPushButton::clicked, this, [this] { _openStoreSettingsModal(); });
    auto* actions = new QWidget(_header);
    actions->setObjectName(u"dashboardHeaderActions"_s);
    takeNoTabStop(actions);
    auto* buttons = new QHBoxLayout(actions);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    buttons->addWidget(_refreshButton);
    buttons->addWidget(_settingsButton);
    buttons->addStretch(1);
    column->addWidget(_header);
    _arrangeHeader();
}

void DashboardScreen::_arrangeHeader() {
    while (_headerGrid->count() > 0)
        _headerGrid->takeAt(0);
    for (int c = 0; c < 4; ++c)
        _headerGrid->setColumnStretch(c, 0);
    QWidget* actions = _header->findChild<QWidget*>(u"dashboardHeaderActions"_s);
    if (_headerCompact) {
        _headerGrid->addWidget(_title, 0, 0);
        _headerGrid->addWidget(_spinner, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
        _headerGrid->addWidget(_subtitle, 1, 0, 1, 2);
        _headerGrid->addWidget(actions, 2, 0, 1, 2);
        _headerGrid->setColumnStretch(0, 1);
    } else {
        _headerGrid->addWidget(_title, 0, 0);
        _headerGrid->addWidget(_subtitle, 1, 0);
        _headerGrid->addWidget(_spinner, 0, 1, 2, 1, Qt::AlignVCenter);
        _headerGrid->addWidget(actions, 0, 2, 2, 1, Qt::AlignVCenter | Qt::AlignRight);
        _headerGrid->setColumnStretch(0, 1);
    }
}

QString DashboardScreen::_chartsKey() const {
    const DashboardProvider& p = _services.dashboard;
    return QStringList{p.trendTimeframe(), p.shareTimeframe(), p.categoryTimeframe(),
                       QString::number(int(p.showRevenue()) * 4 + int(p.showExpenses()) * 2 + int(p.showNetProfit())),
                       QString::number(p.dataGeneration()), AppTheme::dynamicPrimary().name()}
        .join(u'|');
}

// What a notice of the provider or of the signed-in user changes: the spinner, the settings
// button, the skeleton, and the sections whose inputs changed.
void DashboardScreen::_refresh() {
    const DashboardProvider& p = _services.dashboard;
    const StyleTokens t = StyleTokens::forWidget(this);
    const QColor primary = AppTheme::dynamicPrimary();
    const int margin = _headerCompact ? 12 : 24;
    _content->layout()->setContentsMargins(margin, margin, margin, margin);
    dashboard::restyle(_content, u"QWidget#dashboardContent { background: %1; }"_s.arg(t.page.name()));
    TextStyle title = t.title;
    title.pixelSize = _headerCompact ? 20 : 26;
    title.weight = QFont::ExtraBold;
    title.applyTo(_title);
    t.subtitle.applyTo(_subtitle);
    _spinner->setColor(primary);
    _spinner->setVisible(p.isLoading());
    _refreshButton->setEnabled(!_refreshing);
    _refreshButton->setIcon(glyphIcon(G::Update, _refreshing ? t.inactive : t.textPrimary, 16));
    _settingsButton->setIcon(glyphIcon(G::SettingsSuggest, t.onPrimary, 16));
    dashboard::restyle(_settingsButton,
        u"QPushButton { background: %1; color: %2; border: none; border-radius: 10px; padding: 8px 14px; font-weight: 700; }"
        "QPushButton:focus { border: 2px solid %3; }"_s.arg(primary.name(), t.onPrimary.name(), t.textPrimary.name()));
    // The same rule that guards the store settings page.
    _settingsButton->setVisible(_services.auth.user().isAdmin());

    QColor tint = t.danger;
    tint.setAlphaF(0.1);
    dashboard::restyle(_failureBanner,
        u"QLabel { background: %1; color: %2; border-radius: 12px; padding: 10px 14px; font-weight: 600; margin-bottom: 16px; }"_s
            .arg(tint.name(QColor::HexArgb), t.danger.name()));
    _failureBanner->setVisible(p.data().readFailed);

    // A shop with nothing to show yet gets the skeleton while it loads, never a row of zeros.
    const bool loading = p.isLoading() || _loadStarting;
    const bool skeleton = loading && p.data().summary.totalRevenue == 0.0 && p.recentBills().isEmpty();
    // The skeleton also stays until the sections that replace it have all come in.
    _skeleton->setVisible(skeleton || !_sectionsReady);
    _sections->setVisible(!skeleton);
    if (skeleton) {
        _sectionsReady = false;
        return;
    }
    // The series alone change only the charts; the figures and lists stay as they are.
    const bool data = !_built || p.figuresGeneration() != _shownGeneration;
    const bool charts = data || _chartsKey() != _shownChartsKey;
    unsigned wanted = 0;
    if (data) {
        wanted |= figureSlots;
        _shownGeneration = p.figuresGeneration();
    }
    if (charts) {
        wanted |= chartSlots;
        _shownChartsKey = _chartsKey();
    }
    _built = true;
    _queueSections(wanted);
}

void DashboardScreen::_placeSection(int slot, QWidget* section) {
    QWidget* host = _slots.value(slot);
    if (!host)
        return;
    QLayout* layout = host->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    section->setParent(host);
    layout->addWidget(section);
    // Shown now, not at the layout's next pass, so the keyboard's place can move onto it.
    if (host->isVisible())
        section->show();
    // Tab goes through the sections as they stand, not in the order their data came.
    QList<QWidget*> hosts;
    for (const QPointer<QWidget>& h : std::as_const(_slots))
        hosts << h.data();
    tabThroughInOrder(hosts);
}

// Each section is built on a turn of its own, in the page's order, from what the provider holds
// when its turn comes: a newer answer that lands in between marks the sections built from the
// older one again.
void DashboardScreen::_queueSections(unsigned sections) {
    _pendingSections |= sections;
    if (_pendingSections == 0 && _sectionTails.empty())
        return;
    if (_stepQueued || _showingSections)
        return;
    _stepQueued = true;
    const auto step = [this] {
        _stepQueued = false;
        _buildNextSection();
    };
    // Not a posted call or a zero timer: a chain of those runs on without letting the due timers
    // in between, which is one long freeze again.
    QTimer::singleShot(std::max(1, _sectionStepDelay), Qt::PreciseTimer, this, step);
}

void DashboardScreen::_buildNextSection() {
    // The sections are painted once they have all come in, not at every step: each new one moves
    // those under it, and the page painted anew at every step took as long as the step again.
    // Until then the page shows what it showed before.
    if (_sections->updatesEnabled())
        _sections->setUpdatesEnabled(false);
    if (!_sectionTails.empty()) {
        const std::function<void()> tail = std::move(_sectionTails.front());
        _sectionTails.erase(_sectionTails.begin());
        tail();
        _queueSections(0);
        return;
    }
    for (int slot = 0; slot < SlotCount; ++slot)
        if (_pendingSections & bit(slot)) {
            _pendingSections &= ~bit(slot);
            _buildSection(slot);
            break;
        }
    if (_pendingSections != 0 || !_sectionTails.empty()) {
        _queueSections(0);
        return;
    }
    // Painted on a turn of its own, after the last section's.
    _showingSections = true;
    QTimer::singleShot(1, Qt::PreciseTimer, this, [this] {
        _showingSections = false;
        if (isBuildingSections())
            return _queueSections(0);
        _sections->setUpdatesEnabled(true);
        if (!_sectionsReady) {
            _sectionsReady = true;
            _skeleton->hide();
        }
    });
}

void DashboardScreen::_buildSection(int slot) {
    QWidget* host = _slots.value(slot);
    if (!host)
        return;
    // Keep the keyboard's place when the control under it is rebuilt.
    QString focusName;
    if (QWidget* f = QApplication::focusWidget(); f && host->isAncestorOf(f))
        focusName = f->objectName();
    DashboardProvider& p = _services.dashboard;
    const bool isDark = StyleTokens::forWidget(this).dark;
    const QColor primary = AppTheme::dynamicPrimary();
    QWidget* section = nullptr;
    switch (slot) {
    case KpiGrid: section = _buildKpiMetricsGrid(p.data().summary, primary, isDark); break;
    case OperationsStrip: section = _buildOperationsQuickStrip(p.data().summary, primary, isDark); break;
    case SalesTrend: section = _buildSalesTrendSection(p, primary, isDark); break;
    case MiddleDonuts: section = _buildMiddleDonutsRow(p, isDark); break;
    case Leaderboards: section = _buildLeaderboardsRow(p, isDark); break;
    case PendingLists: section = _buildPendingListsRow(p.data(), isDark); break;
    default: section = _buildRecentOrdersTable(p.recentBills(), isDark); break;
    }
    _placeSection(slot, section);
    // The old section is hidden until it goes; the new one's control of that name takes the focus.
    if (!focusName.isEmpty())
        for (QWidget* again : section->findChildren<QWidget*>(focusName))
            if (again->isVisible()) {
                again->setFocus();
                break;
            }
}

void DashboardScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The header and the recent orders follow the window's width, not the page's.
    const int windowWidth = window()->width();
    const bool compact = DashboardRules::compactHeader(windowWidth);
    if (compact != _headerCompact) {
        _headerCompact = compact;
        _arrangeHeader();
        _refresh();
    }
    const bool narrow = DashboardRules::narrowRecentOrders(windowWidth);
    if (narrow != _ordersNarrow) {
        _ordersNarrow = narrow;
        if (_built)
            _queueSections(bit(RecentOrders));
    }
}

void DashboardScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        QTimer::singleShot(0, this, [this] {
            _built = false;
            _refresh();
        });
}

// ---- Store settings ----

void DashboardScreen::_openStoreSettingsModal() {
    if (!_storeSettings || _settingsDialog)
        return;
    QWidget* win = window();
    const DashboardRules::DialogBox box = DashboardRules::settingsDialogBox(win->width(), win->height());
    auto* dialog = new StoreSettingsDialog(this, box.radius);
    dialog->setObjectName(u"storeSettingsDialog"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(u"Store Settings"_s);
    dialog->setModal(true);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 0);
    QWidget* content = _storeSettings(dialog);
    if (content) {
        column->addWidget(content);
        // The settings page closes the dialog it stands in with its own close control.
        if (content->metaObject()->indexOfSignal("closeRequested()") >= 0)
            connect(content, SIGNAL(closeRequested()), dialog, SLOT(reject()));
    }
    dialog->setMaximumSize(box.maxWidth, box.maxHeight);
    dialog->resize(box.maxWidth, box.maxHeight);
    const QPoint topLeft = win->mapToGlobal(
        QPoint((win->width() - box.maxWidth) / 2, std::max(box.topMargin, (win->height() - box.maxHeight) / 2)));
    dialog->move(topLeft);
    _settingsDialog = dialog;
    // Nothing waits for the dialog, and nothing reloads when it closes.
    dialog->open();
}

} // namespace veskora
