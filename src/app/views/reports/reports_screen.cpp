#include "views/reports/reports_screen.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "pdf_printing.h"
#include "platform.h"
#include "providers/auth_provider.h"
#include "providers/settings_provider.h"
#include "services/answer_worker.h"
#include "services/data_repository.h"
#include "utils/app_date_utils.h"
#include "utils/money_formatter.h"
#include "views/common/cards/card_parts.h"
#include "views/common/charts/donut_chart.h"
#include "views/common/charts/top_products_chart.h"
#include "views/common/charts/trend_chart.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/inputs/pill_keyboard.h"
#include "views/common/inputs/segment_track.h"
#include "views/common/loaders/modern_dashboard_skeleton.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/flow_layout.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/notices.h"
#include "views/reports/report_pdf_export.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QPainter>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using G = ComponentGlyph;

namespace {

constexpr int productPageSize = 10;
constexpr int stockWarningAt = 10;
constexpr int billsShown = 10;

QString money(double amount) { return MoneyFormatter::wholeRupees(amount); }
// "₹1234": cut to whole rupees, no grouping, as the chart legends write amounts.
QString bare(double amount) { return MoneyFormatter::plainWholeTruncated(amount); }

QColor methodColor(const QString& method) {
    const QString m = method.toLower();
    if (m.contains(u"card"_s))
        return StyleTokens::current(false).info;
    if (m.contains(u"upi"_s))
        return AppTheme::dynamicPrimary();
    return StyleTokens::current(false).success;
}

BreakdownRange rangeOf(const QString& filter) {
    if (filter == u"Weekly"_s)
        return BreakdownRange::Weekly;
    if (filter == u"Today"_s)
        return BreakdownRange::Today;
    return BreakdownRange::All;
}

} // namespace

const QStringList& ReportsScreen::tabs() {
    static const QStringList list{u"Sales Report"_s, u"Product Report"_s, u"Finance & Operations"_s};
    return list;
}

ReportsScreen::ReportsScreen(Services services, bool, QWidget* parent) : QWidget(parent), _services(services) {
    setObjectName(u"reportsScreen"_s);
    installKitAccessibility();
    _rangePicker = [this](ReportDateRange initial) { return _pickRange(initial); };
    _buildFrame();
    connect(&_services.auth, &AuthProvider::changed, this, [this] { _refresh(); });
    // The first load starts once the first frame is up.
    QTimer::singleShot(0, this, [this] { runFor(this, _loadReports(), "load reports"); });
}

ReportsScreen::~ReportsScreen() = default;

qint64 ReportsScreen::_businessId() const {
    const std::optional<qint64> own = _services.auth.user().businessId;
    return own ? *own : _services.repository.businessIdFor();
}

QString ReportsScreen::periodLabel() const {
    return ReportPeriod::labelFor(_selectedPeriod, AppDateUtils::todayInAppZone(), _customRange);
}

QCoro::Task<> ReportsScreen::loadReports() { co_await _loadReports(); }

QCoro::Task<> ReportsScreen::_loadReports() {
    const quint64 generation = ++_loadGeneration;
    _isLoading = true;
    _error.reset();
    _refresh();
    try {
        const qint64 business = _businessId();
        const ReportPeriodDates dates =
            ReportPeriod::datesFor(_selectedPeriod, AppDateUtils::todayInAppZone(), _customRange);
        auto report = co_await whileAlive(this, _services.repository.fetchReportData(business, dates.start, dates.end));
        if (!report)
            co_return;
        // Only the answer to the latest choice is shown; an older one that comes late is dropped.
        if (generation != _loadGeneration)
            co_return;
        releaseOnAnswerWorker(std::exchange(_reportData, std::move(*report)));
    } catch (const std::exception& e) {
        if (generation != _loadGeneration)
            co_return;
        _error = QString::fromUtf8(e.what());
    }
    _isLoading = false;
    _hasLoaded = true;
    _refresh();
}

void ReportsScreen::choosePeriod(const QString& period) {
    if (period == ReportPeriod::customRange()) {
        runFor(this, _selectCustomRange(), "pick report range");
        return;
    }
    _selectedPeriod = period;
    runFor(this, _loadReports(), "load reports");
}

void ReportsScreen::setActiveReportTab(const QString& tab) {
    _activeReportTab = tab;
    _refresh();
}

QCoro::Task<std::optional<ReportDateRange>> ReportsScreen::_pickRange(ReportDateRange initial) {
    auto* dialog = new FormDialog(u"Select Date Range"_s, u"Apply"_s, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QDate earliest(2020, 1, 1);
    const QDate latest(2030, 1, 1);
    const auto dateField = [&](const QDate& d) {
        auto* e = new QDateEdit(d, dialog);
        e->setCalendarPopup(true);
        e->setDateRange(earliest, latest);
        e->setDisplayFormat(u"dd MMM yyyy"_s);
        return e;
    };
    QDateEdit* from = dateField(initial.first);
    QDateEdit* to = dateField(initial.second);
    dialog->addField(u"from"_s, u"&From"_s, from);
    dialog->addField(u"to"_s, u"&To"_s, to);
    dialog->setValidator([from, to]() {
        QMap<QString, QString> errors;
        if (to->date() < from->date())
            errors.insert(u"to"_s, u"The end date is before the start date."_s);
        return errors;
    });
    std::optional<ReportDateRange> picked;
    dialog->setSubmit([from, to, &picked]() -> QCoro::Task<std::optional<QString>> {
        picked = ReportDateRange{from->date(), to->date()};
        co_return std::nullopt;
    });
    const bool saved = co_await dialog->run();
    if (!saved)
        co_return std::nullopt;
    co_return picked;
}

QCoro::Task<> ReportsScreen::_selectCustomRange() {
    const ReportDateRange initial =
        _customRange ? *_customRange : ReportPeriod::initialPickerRange(AppDateUtils::todayInAppZone());
    const RangePicker picker = _rangePicker;
    auto picked = co_await whileAlive(this, picker(initial));
    if (!picked || !*picked)
        co_return;
    _customRange = **picked;
    _selectedPeriod = ReportPeriod::customRange();
    co_await _loadReports();
}

QCoro::Task<> ReportsScreen::_exportReportPdf(ReportExportFigures figures) {
    const QString storeName = _services.settings.storeSettings().storeName;
    const QString period = _selectedPeriod;
    try {
        engine::PdfPrinting* printing = engine::Platform::pdfPrinting();
        if (!printing)
            throw std::runtime_error("No print service is available.");
        const engine::PdfLayoutCallback layout = [figures, storeName, period](const engine::PdfPageFormat&) {
            return ReportPdfExport::build(figures, storeName, period, AppDateUtils::nowAppTime());
        };
        QWidget* const parent = this;
        const QString jobName = u"Document"_s;
        // False: the dialog was cancelled, which needs no word.
        auto done = co_await whileAlive(this, printing->layoutPdf(jobName, layout, parent));
        Q_UNUSED(done);
    } catch (const std::exception& e) {
        // The print dialog says nothing of a failure itself, so the page does.
        qDebug().noquote() << u"Report export error: "_s + QString::fromUtf8(e.what());
        Notices::show(this, u"Could not export the report: "_s + QString::fromUtf8(e.what()), Notices::failure);
    } catch (...) {
        qDebug().noquote() << u"Report export error: unknown failure"_s;
        Notices::show(this, u"Could not export the report."_s, Notices::failure);
    }
}

// ---- Frame ----

void ReportsScreen::_buildFrame() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _stack = new QStackedWidget(this);
    outer->addWidget(_stack);
    auto* skeleton = new ModernDashboardSkeleton(_stack);
    skeleton->setObjectName(u"reportsSkeleton"_s);
    _stack->addWidget(skeleton);
    _scroll = new QScrollArea(_stack);
    _scroll->setObjectName(u"reportsScroll"_s);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    takeNoTabStop(_scroll);
    _content = new QWidget;
    _content->setObjectName(u"reportsContent"_s);
    _column = new QVBoxLayout(_content);
    _column->setSpacing(16);
    _scroll->setWidget(_content);
    _stack->addWidget(_scroll);
    _buildReportTabsBar(_column);
    _buildHeader(_column);
    _buildErrorBanner(_column);
    _buildPeriodPanel(_column);
    _buildFilterBar(_column);
    _column->addStretch(1);
    _refresh();
}

void ReportsScreen::_buildReportTabsBar(QVBoxLayout* column) {
    auto* bar = new QWidget(_content);
    bar->setObjectName(u"reportTabsBar"_s);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const G glyphs[] = {G::PointOfSale, G::Inventory, G::Banknotes};
    for (int i = 0; i < tabs().size(); ++i) {
        // "&" would read as a mnemonic marker in a button's text.
        QString shown = tabs()[i];
        auto* b = kitButton(shown.replace(u'&', u"&&"_s), KitButtonVariant::Outlined, bar);
        b->setAccessibleName(tabs()[i]);
        b->setObjectName(u"reportTab"_s + QString::number(i));
        b->setProperty("glyph", int(glyphs[i]));
        connect(b, &QPushButton::clicked, this, [this, i] { setActiveReportTab(tabs()[i]); });
        row->addWidget(b);
        _tabButtons << b;
    }
    row->addStretch(1);
    column->addWidget(bar);
}

void ReportsScreen::_buildHeader(QVBoxLayout* column) {
    _header = new QWidget(_content);
    _header->setObjectName(u"reportsHeader"_s);
    _headerGrid = new QGridLayout(_header);
    _headerGrid->setContentsMargins(0, 0, 0, 0);
    _title = new QLabel(u"Reports & Intelligence"_s, _header);
    _title->setObjectName(u"reportsTitle"_s);
    _badge = new QLabel(_header);
    _badge->setObjectName(u"liveBadge"_s);
    _subtitle = new QLabel(_header);
    _subtitle->setObjectName(u"reportsSubtitle"_s);
    _subtitle->setWordWrap(true);
    _exportButton = kitButton(u"Export PDF"_s, KitButtonVariant::Filled, _header);
    _exportButton->setObjectName(u"exportPdfButton"_s);
    _refreshButton = kitButton(QString(), KitButtonVariant::Outlined, _header);
    _refreshButton->setObjectName(u"refreshReportsButton"_s);
    _refreshButton->setToolTip(u"Refresh"_s);
    _refreshButton->setAccessibleName(u"Refresh"_s);
    connect(_exportButton, &QPushButton::clicked, this,
            [this] { runFor(this, _exportReportPdf(ReportExportFigures::of(_reportData)), "export report"); });
    connect(_refreshButton, &QPushButton::clicked, this, [this] { runFor(this, _loadReports(), "load reports"); });
    column->addWidget(_header);
}

void ReportsScreen::_arrangeHeader() {
    while (_headerGrid->count() > 0)
        _headerGrid->takeAt(0);
    _badge->setText(_compact ? u"Live"_s : u"Live Data"_s);
    _subtitle->setText(_compact ? u"Real-time financial metrics, net profit trends & sales analytics"_s
                                : u"Real-time financial metrics, net profit trends, product analytics & payment breakdown"_s);
    if (_compact) {
        _headerGrid->addWidget(_title, 0, 0);
        _headerGrid->addWidget(_badge, 0, 1);
        _headerGrid->addWidget(_exportButton, 0, 2);
        _headerGrid->addWidget(_refreshButton, 0, 3);
        _headerGrid->addWidget(_subtitle, 1, 0, 1, 4);
        _headerGrid->setColumnStretch(0, 1);
        _headerGrid->setColumnStretch(2, 0);
    } else {
        _headerGrid->addWidget(_title, 0, 0);
        _headerGrid->addWidget(_badge, 0, 1);
        _headerGrid->addWidget(_subtitle, 1, 0, 1, 3);
        _headerGrid->addWidget(_exportButton, 0, 3, 2, 1, Qt::AlignVCenter);
        _headerGrid->addWidget(_refreshButton, 0, 4, 2, 1, Qt::AlignVCenter);
        _headerGrid->setColumnStretch(0, 0);
        _headerGrid->setColumnStretch(2, 1);
    }
}

void ReportsScreen::_buildErrorBanner(QVBoxLayout* column) {
    _errorBanner = new QFrame(_content);
    _errorBanner->setObjectName(u"reportsErrorBanner"_s);
    auto* row = new QHBoxLayout(_errorBanner);
    auto* icon = new QLabel(_errorBanner);
    icon->setObjectName(u"errorIcon"_s);
    row->addWidget(icon);
    _errorText = new QLabel(_errorBanner);
    _errorText->setObjectName(u"reportsErrorText"_s);
    _errorText->setTextFormat(Qt::PlainText);
    _errorText->setWordWrap(true);
    row->addWidget(_errorText, 1);
    auto* retry = kitButton(u"Retry"_s, KitButtonVariant::Text, _errorBanner);
    retry->setObjectName(u"reportsRetry"_s);
    connect(retry, &QPushButton::clicked, this, [this] { runFor(this, _loadReports(), "load reports"); });
    row->addWidget(retry);
    column->addWidget(_errorBanner);
}

void ReportsScreen::_buildPeriodPanel(QVBoxLayout* column) {
    auto* panel = new QFrame(_content);
    panel->setObjectName(u"activePeriodPanel"_s);
    auto* row = new QHBoxLayout(panel);
    auto* icon = new QLabel(panel);
    icon->setObjectName(u"periodIcon"_s);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    auto* caption = new QLabel(u"ACTIVE FILTER PERIOD"_s, panel);
    caption->setObjectName(u"activePeriodCaption"_s);
    texts->addWidget(caption);
    _periodLabel = new QLabel(panel);
    _periodLabel->setObjectName(u"activePeriodLabel"_s);
    _periodLabel->setTextFormat(Qt::PlainText);
    texts->addWidget(_periodLabel);
    row->addLayout(texts, 1);
    column->addWidget(panel);
}

void ReportsScreen::_buildFilterBar(QVBoxLayout* column) {
    auto* bar = new QFrame(_content);
    bar->setObjectName(u"periodFilterBar"_s);
    auto* flow = new FlowLayout(bar, 8);
    flow->setContentsMargins(10, 8, 10, 8);
    auto* icon = new QLabel(bar);
    icon->setObjectName(u"filterIcon"_s);
    flow->addWidget(icon);
    auto* caption = new QLabel(u"FILTER:"_s, bar);
    caption->setObjectName(u"filterCaption"_s);
    flow->addWidget(caption);
    for (const QString& option : ReportPeriod::options()) {
        auto* pill = new ModernFilterPill(option, option == _selectedPeriod, [this, option] { choosePeriod(option); },
                                          std::nullopt, std::nullopt, 30, 11, 18, bar);
        pill->setObjectName(u"periodPill_"_s + option);
        takeKeyboardPresses(pill, option);
        flow->addWidget(pill);
        _periodPills << pill;
    }
    column->addWidget(bar);
}

int ReportsScreen::_contentWidth() const {
    const int margin = _compact ? 12 : 24;
    return std::max(0, width() - 2 * margin - 14);
}

int ReportsScreen::_widthClass() const {
    const int w = _contentWidth();
    int cls = 0;
    for (int threshold : {560, 650, 900, 950, 1100})
        if (w >= threshold)
            ++cls;
    return cls;
}

void ReportsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool compact = window()->width() < compactBelow;
    if (compact != _compact || _widthClass() != _builtWidthClass) {
        _compact = compact;
        _refresh();
    }
}

void ReportsScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        QTimer::singleShot(0, this, [this] { _refresh(); });
}

// Restyles the frame and rebuilds the tab's cards from the answer held.
void ReportsScreen::_refresh() {
    if (!_stack)
        return;
    _stack->setCurrentIndex(_isLoading ? 0 : 1);
    const StyleTokens t = StyleTokens::forWidget(this);
    const QColor primary = AppTheme::dynamicPrimary();
    const int margin = _compact ? 12 : 24;
    _column->setContentsMargins(margin, margin, margin, margin);
    _content->setStyleSheet(u"QWidget#reportsContent { background: %1; }"_s.arg(t.page.name()));

    for (int i = 0; i < _tabButtons.size(); ++i) {
        QPushButton* b = _tabButtons[i];
        const bool active = tabs()[i] == _activeReportTab;
        const QColor fg = active ? t.onPrimary : t.textPrimary;
        b->setIcon(glyphIcon(G(b->property("glyph").toInt()), fg, 18));
        b->setStyleSheet(
            u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px; padding: 8px 14px; font-weight: %4; }"
            "QPushButton:focus { border: 2px solid %5; }"_s.arg(active ? primary.name() : t.surface.name(), fg.name(),
                                                                active ? primary.name() : t.border.name(),
                                                                active ? u"700"_s : u"500"_s, t.textPrimary.name()));
        b->setAccessibleDescription(active ? u"Selected"_s : QString());
    }

    _arrangeHeader();
    with(t.title, _compact ? 18 : 24, QFont::ExtraBold).applyTo(_title);
    with(t.subtitle, _compact ? 12 : 14, QFont::Normal).applyTo(_subtitle);
    _badge->setStyleSheet(pillCss(t.success, 0.14));
    _exportButton->setIcon(glyphIcon(G::Download, t.onPrimary, 16));
    _refreshButton->setIcon(glyphIcon(G::Update, t.textPrimary, 18));

    _errorBanner->setVisible(_error.has_value());
    if (_error) {
        _errorText->setText(*_error);
        QColor tint = t.danger;
        tint.setAlphaF(0.1);
        _errorBanner->setStyleSheet(u"QFrame#reportsErrorBanner { background: %1; border-radius: 12px; }"_s.arg(
            tint.name(QColor::HexArgb)));
        _errorText->setStyleSheet(u"color: %1;"_s.arg(t.danger.name()));
        _errorBanner->findChild<QLabel*>(u"errorIcon"_s)->setPixmap(glyphPixmap(G::Info, t.danger, 20));
    }

    auto* panel = _content->findChild<QFrame*>(u"activePeriodPanel"_s);
    QColor tint = primary;
    tint.setAlphaF(t.dark ? 0.16 : 0.08);
    panel->setStyleSheet(u"QFrame#activePeriodPanel { background: %1; border-radius: 12px; }"_s.arg(
        tint.name(QColor::HexArgb)));
    panel->findChild<QLabel*>(u"periodIcon"_s)->setPixmap(glyphPixmap(G::Clock, primary, 22));
    with(t.caption, 11, QFont::Bold).applyTo(panel->findChild<QLabel*>(u"activePeriodCaption"_s));
    with(t.body, 15, QFont::Bold).applyTo(_periodLabel);
    _periodLabel->setText(periodLabel());

    auto* bar = _content->findChild<QFrame*>(u"periodFilterBar"_s);
    bar->setStyleSheet(u"QFrame#periodFilterBar { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
        t.surface.name(), t.border.name()));
    bar->findChild<QLabel*>(u"filterIcon"_s)->setPixmap(glyphPixmap(G::Clock, t.mutedText, 16));
    with(t.caption, 11, QFont::Bold).applyTo(bar->findChild<QLabel*>(u"filterCaption"_s));
    for (ModernFilterPill* pill : _periodPills)
        pill->setSelected(pill->label() == _selectedPeriod);

    _rebuildBody();
}

QFrame* ReportsScreen::_card(const QString& objectName) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* f = new QFrame;
    f->setObjectName(objectName);
    f->setStyleSheet(u"QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }"_s.arg(
        objectName, t.surface.name(), t.border.name()));
    return f;
}

void ReportsScreen::_rebuildBody() {
    // Keep the keyboard's place when a control in the cards is rebuilt under it.
    QString focusName;
    if (QWidget* f = QApplication::focusWidget(); f && _body && _body->isAncestorOf(f))
        focusName = f->objectName();
    if (_body) {
        _column->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
        _body = nullptr;
    }
    _builtWidthClass = _widthClass();
    if (_isLoading)
        return;
    const int w = _contentWidth();
    _body = new QWidget(_content);
    _body->setObjectName(u"reportsBody"_s);
    auto* col = new QVBoxLayout(_body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(16);
    const ReportData& d = _reportData;
    if (_activeReportTab == tabs()[0]) {
        col->addWidget(_buildSummaryRow(d, w));
        col->addWidget(_buildPaymentMethodsRow(d, w));
        col->addWidget(_buildTrendCard(d));
        if (!d.staff.isEmpty())
            col->addWidget(_buildStaffPerformanceCard(d));
        col->addWidget(_buildRecentTransactionsCard(d, w));
    } else if (_activeReportTab == tabs()[1]) {
        const QColor primary = AppTheme::dynamicPrimary();
        auto* donuts = new QWidget(_body);
        QBoxLayout* box = w >= 950 ? static_cast<QBoxLayout*>(new QHBoxLayout(donuts))
                                   : static_cast<QBoxLayout*>(new QVBoxLayout(donuts));
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(16);
        box->addWidget(_buildDonutCard(u"categoryCard"_s, u"Revenue by Category"_s,
                                       u"All bill line items grouped by category"_s, u"CATEGORY SALES"_s,
                                       d.categoryBreakdown(rangeOf(_categoryFilter)), &_categoryFilter),
                       1);
        box->addWidget(_buildDonutCard(u"itemTypeCard"_s, u"Revenue by Item Type"_s, u"All bills packaged vs cooked"_s,
                                       u"ITEM TYPE SALES"_s, d.itemTypeBreakdown(rangeOf(_itemTypeFilter), primary),
                                       &_itemTypeFilter),
                       1);
        col->addWidget(donuts);
        col->addWidget(_buildTopProductsCard(d));
        col->addWidget(_buildAllProductsSalesCard(d));
    } else {
        col->addWidget(_buildOperationsStrip(d, w));
        col->addWidget(_buildPaymentMethodsRow(d, w));
        if (!d.staff.isEmpty())
            col->addWidget(_buildStaffPerformanceCard(d));
    }
    _column->insertWidget(_column->count() - 1, _body);
    if (!focusName.isEmpty())
        if (auto* again = _body->findChild<QWidget*>(focusName))
            again->setFocus();
}

// ---- Summary cards ----

QWidget* ReportsScreen::_buildRevenueHeroCard(const QString& total, const QString& today) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* f = new QFrame;
    f->setObjectName(u"revenueHeroCard"_s);
    f->setStyleSheet(
        u"QFrame#revenueHeroCard { border-radius: 16px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2); }"_s
            .arg(AppTheme::dynamicPrimary().name(), AppTheme::dynamicPrimaryDark().name()));
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(18, 16, 18, 16);
    auto* top = new QHBoxLayout;
    QColor faded = t.onPrimary;
    faded.setAlphaF(0.7);
    top->addWidget(textLabel(u"TOTAL REVENUE"_s, with(t.caption, 11, QFont::Bold, faded), f));
    top->addStretch(1);
    auto* rupee = textLabel(MoneyFormatter::symbol, with(t.body, 14, QFont::Bold, t.onPrimary), f);
    rupee->setFixedSize(28, 28);
    rupee->setAlignment(Qt::AlignCenter);
    rupee->setStyleSheet(rupee->styleSheet() + u"background: rgba(255,255,255,40); border-radius: 14px;"_s);
    top->addWidget(rupee);
    col->addLayout(top);
    col->addWidget(textLabel(total, with(t.amountText, 26, QFont::Black, t.onPrimary), f, u"totalRevenueValue"_s));
    col->addWidget(textLabel(u"Today: "_s + today, with(t.caption, 12, QFont::DemiBold, t.onPrimary), f,
                             u"todayRevenueValue"_s));
    return f;
}

QWidget* ReportsScreen::_buildMetricCard(const QString& key, const QString& title, const QString& value,
                                         const QString& sub, int glyph, const QColor& accent) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* f = _card(key);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(16, 14, 16, 14);
    auto* top = new QHBoxLayout;
    auto* caption = textLabel(title, with(t.caption, 11, QFont::Bold), f, key + u"Title"_s);
    caption->setWordWrap(true);
    top->addWidget(caption, 1);
    top->addWidget(iconLabel(G(glyph), accent, 16, f));
    col->addLayout(top);
    auto* v = textLabel(value, with(t.amountText, 22, QFont::Black, t.textPrimary), f, key + u"Value"_s);
    v->setAccessibleName(title);
    col->addWidget(v);
    auto* s = textLabel(sub, with(t.caption, 12, QFont::Normal), f, key + u"Note"_s);
    s->setWordWrap(true);
    col->addWidget(s);
    return f;
}

QWidget* ReportsScreen::_buildSummaryRow(const ReportData& d, int width) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const ReportSummary& s = d.summary;
    const bool wide = width >= 900;
    auto* row = new QWidget;
    row->setObjectName(u"summaryRow"_s);
    QWidget* hero = _buildRevenueHeroCard(money(s.totalRevenue), money(s.todayRevenue));
    QWidget* cards[] = {
        _buildMetricCard(u"netProfitCard"_s, u"NET PROFIT"_s, money(s.netProfit),
                         d.profitMarginText() + u"% Profit Margin"_s, int(G::ArrowForward), t.success),
        _buildMetricCard(u"totalExpensesCard"_s, u"TOTAL EXPENSES"_s, money(s.totalExpenses),
                         u"Today: "_s + money(s.todayExpenses), int(G::Receipt), t.danger),
        _buildMetricCard(u"totalOrdersCard"_s, u"TOTAL ORDERS"_s, QString::number(s.totalOrders),
                         u"Today: "_s + QString::number(s.todayOrders) + u" orders"_s, int(G::ShoppingBag),
                         AppTheme::dynamicPrimary()),
        _buildMetricCard(u"avgOrderCard"_s, u"AVG ORDER VALUE"_s, money(d.averageOrderValue()),
                         wide ? u"Per transaction average"_s : u"Per order avg"_s, int(G::Update), t.warning),
    };
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(14);
    if (wide) {
        grid->addWidget(hero, 0, 0);
        grid->setColumnStretch(0, 22);
        for (int i = 0; i < 4; ++i) {
            grid->addWidget(cards[i], 0, i + 1);
            grid->setColumnStretch(i + 1, 19);
        }
    } else {
        grid->addWidget(hero, 0, 0, 1, 2);
        for (int i = 0; i < 4; ++i)
            grid->addWidget(cards[i], 1 + i / 2, i % 2);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
    }
    return row;
}

QWidget* ReportsScreen::_buildOperationsStrip(const ReportData& d, int width) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const ReportSummary& s = d.summary;
    auto* strip = new QWidget;
    strip->setObjectName(u"operationsStrip"_s);
    QWidget* cards[] = {
        _buildMetricCard(u"cashCounterCard"_s, u"CASH COUNTER"_s, money(s.cashDrawerBalance),
                         u"+"_s + money(s.periodCashIn) + u" in  •  -"_s + money(s.periodCashOut) + u" out"_s,
                         int(G::PointOfSale), AppTheme::dynamicPrimary()),
        _buildMetricCard(u"returnsCard"_s, u"RETURNS & NET SALES"_s, money(d.netRevenue()),
                         QString::number(s.returnsCount) + u" returns (-"_s + money(s.totalReturns) + u')',
                         int(G::AssignmentReturn), QColor(0xEC4899)),
        _buildMetricCard(u"purchasesCard"_s, u"PURCHASES (PO)"_s, money(s.totalPurchases),
                         QString::number(s.purchaseOrdersCount) + u" confirmed  •  "_s +
                             QString::number(s.draftPoCount) + u" drafts"_s,
                         int(G::Assignment), t.info),
        _buildMetricCard(u"gstCard"_s, u"GST / TAX COLLECTED"_s, money(s.totalGstCollected),
                         u"Discounts: "_s + money(s.totalDiscounts), int(G::Storefront), t.warning),
        _buildMetricCard(u"pendingDuesCard"_s, u"PENDING DUES"_s, money(s.pendingDuesTotal),
                         QString::number(s.pendingDuesCount) + u" unpaid bill"_s +
                             (s.pendingDuesCount == 1 ? QString() : u"s"_s),
                         int(G::Clock), t.danger),
    };
    const int columns = width >= 1100 ? 5 : width >= 560 ? 2 : 1;
    strip->setProperty("columns", columns);
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(columns == 5 ? 14 : 12);
    for (int i = 0; i < 5; ++i)
        grid->addWidget(cards[i], i / columns, i % columns);
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    return strip;
}

QWidget* ReportsScreen::_buildPaymentCard(const QString& key, const QString& title, const PaymentBucket& bucket,
                                          const QString& share, int glyph, const QColor& accent) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* f = _card(key);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(16, 14, 16, 14);
    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel(G(glyph), accent, 18, f));
    top->addStretch(1);
    auto* pill = textLabel(share + u"% of total"_s, with(t.caption, 11, QFont::Bold), f, key + u"Share"_s);
    pill->setStyleSheet(pillCss(accent, 0.10));
    top->addWidget(pill);
    col->addLayout(top);
    col->addWidget(textLabel(title, with(t.caption, 11, QFont::Bold), f));
    auto* v = textLabel(money(bucket.amount), with(t.amountText, 22, QFont::Black, t.textPrimary), f, key + u"Value"_s);
    v->setAccessibleName(title);
    col->addWidget(v);
    col->addWidget(textLabel(QString::number(bucket.count) + u" total bills"_s, with(t.caption, 12, QFont::Normal), f,
                             key + u"Note"_s));
    return f;
}

QWidget* ReportsScreen::_buildPaymentMethodsRow(const ReportData& d, int width) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const PaymentBuckets b = d.paymentBuckets();
    auto* row = new QWidget;
    row->setObjectName(u"paymentMethodsRow"_s);
    auto* col = new QVBoxLayout(row);
    col->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(iconLabel(G::CreditCard, AppTheme::dynamicPrimary(), 16, row, false));
    head->addWidget(textLabel(u"Payment Methods Breakdown"_s, t.heading, row));
    head->addStretch(1);
    col->addLayout(head);
    QWidget* cash = _buildPaymentCard(u"cashCard"_s, u"CASH REVENUE"_s, b.cash, d.shareText(b.cash.amount),
                                      int(G::Banknotes), t.success);
    QWidget* card = _buildPaymentCard(u"cardCard"_s, u"CARD REVENUE"_s, b.card, d.shareText(b.card.amount),
                                      int(G::CreditCard), t.info);
    QWidget* upi = _buildPaymentCard(u"upiCard"_s, u"UPI REVENUE"_s, b.upi, d.shareText(b.upi.amount),
                                     int(G::QrCode), AppTheme::dynamicPrimary());
    auto* grid = new QGridLayout;
    const bool across = width >= 650;
    row->setProperty("across", across);
    grid->setSpacing(across ? 14 : 10);
    if (across) {
        grid->addWidget(cash, 0, 0);
        grid->addWidget(card, 0, 1);
        grid->addWidget(upi, 0, 2);
        grid->setColumnStretch(2, 1);
    } else {
        grid->addWidget(cash, 0, 0, 1, 2);
        grid->addWidget(card, 1, 0);
        grid->addWidget(upi, 1, 1);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    col->addLayout(grid);
    return row;
}

// ---- Trend card ----

QWidget* ReportsScreen::_buildLegendItem(const QString& label, const QColor& color, bool* flag) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* b = new QPushButton(label);
    b->setObjectName(u"legend_"_s + label);
    b->setCheckable(true);
    b->setChecked(*flag);
    b->setCursor(Qt::PointingHandCursor);
    b->setAccessibleName(label);
    QPixmap dot(16, 16);
    dot.fill(Qt::transparent);
    {
        QPainter p(&dot);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = color;
        if (!*flag)
            c.setAlphaF(0.4);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QRectF(4, 4, 8, 8));
    }
    b->setIcon(QIcon(dot));
    QColor text = t.textPrimary;
    if (!*flag)
        text.setAlphaF(0.4);
    b->setStyleSheet(u"QPushButton { border: none; background: transparent; color: %1; font-weight: 700; "
                     "text-decoration: %2; padding: 4px 6px; } QPushButton:focus { border: 1px solid %3; border-radius: 6px; }"_s
                         .arg(text.name(QColor::HexArgb), *flag ? u"none"_s : u"line-through"_s, t.primary.name()));
    connect(b, &QPushButton::clicked, this, [this, flag] {
        *flag = !*flag;
        _refresh();
    });
    return b;
}

QWidget* ReportsScreen::_buildViewToggle() {
    return segmentTrack({u"Area"_s, u"Bar"_s}, _chartView, u"chartView"_s,
                        [this](const QString& c) {
                            if (c == _chartView)
                                return;
                            _chartView = c;
                            _refresh();
                        },
                        this);
}

QWidget* ReportsScreen::_buildTrendCard(const ReportData& d) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* f = _card(u"trendCard"_s);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(18, 16, 18, 16);
    auto* titleBlock = new QVBoxLayout;
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(iconLabel(G::BarChart, AppTheme::dynamicPrimary(), 16, f, false));
    titleRow->addWidget(textLabel(u"Financial Performance Trends"_s, t.heading, f));
    titleRow->addStretch(1);
    titleBlock->addLayout(titleRow);
    titleBlock->addWidget(textLabel(_compact ? u"Daily Revenue, Expenses & Net Profit"_s
                                             : u"Daily Revenue, Expenses & Net Profit Comparison"_s,
                                    t.caption, f));
    auto* legend = new QHBoxLayout;
    legend->setSpacing(4);
    legend->addWidget(_buildLegendItem(u"Revenue"_s, AppTheme::dynamicPrimary(), &_showRevenue));
    legend->addWidget(_buildLegendItem(u"Expenses"_s, TrendChart::expensesColor(), &_showExpenses));
    legend->addWidget(_buildLegendItem(u"Net Profit"_s, TrendChart::netProfitColor(), &_showNetProfit));
    QWidget* toggle = _buildViewToggle();
    if (_compact) {
        auto* head = new QHBoxLayout;
        head->addLayout(titleBlock, 1);
        head->addWidget(toggle, 0, Qt::AlignTop);
        col->addLayout(head);
        legend->addStretch(1);
        col->addLayout(legend);
    } else {
        auto* head = new QHBoxLayout;
        head->addLayout(titleBlock, 1);
        head->addLayout(legend);
        head->addSpacing(8);
        head->addWidget(toggle, 0, Qt::AlignVCenter);
        col->addLayout(head);
    }
    auto* chart = new TrendChart(f);
    chart->setObjectName(u"trendChart"_s);
    chart->setAccessibleName(u"Financial Performance Trends"_s);
    chart->setFixedHeight(_compact ? 210 : 260);
    chart->setPoints(d.trend);
    chart->setAreaMode(_chartView == u"Area"_s);
    chart->setSeries({_showRevenue, _showExpenses, _showNetProfit});
    col->addWidget(chart);
    return f;
}

// ---- Product cards ----

QWidget* ReportsScreen::_buildDonutCard(const QString& key, const QString& title, const QString& subtitle,
                                        const QString& caption, const Breakdown& breakdown, QString* filter) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* f = _card(key);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(18, 16, 18, 16);
    col->setSpacing(12);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(iconLabel(G::Layers, t.info, 16, f, false));
    titleRow->addWidget(textLabel(title, t.heading, f));
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    titles->addWidget(textLabel(subtitle, t.caption, f));
    head->addLayout(titles, 1);
    head->addWidget(segmentTrack({u"All"_s, u"Weekly"_s, u"Today"_s}, *filter, key + u"_"_s,
                                 [this, filter](const QString& c) {
                                     *filter = c;
                                     _refresh();
                                 },
                                 this),
                    0, Qt::AlignTop);
    col->addLayout(head);
    auto* donut = new DonutChart(f);
    donut->setObjectName(key + u"Donut"_s);
    donut->setFixedSize(170, 170);
    donut->setSlices(breakdown.slices);
    donut->setCenterTexts(caption, bare(breakdown.total));
    col->addWidget(donut, 0, Qt::AlignHCenter);
    if (breakdown.items.isEmpty()) {
        auto* none = textLabel(u"No items recorded for this period"_s, t.caption, f, key + u"Empty"_s);
        none->setAlignment(Qt::AlignCenter);
        col->addWidget(none);
    }
    for (int i = 0; i < breakdown.items.size(); ++i) {
        const BreakdownItem& item = breakdown.items[i];
        auto* line = new QHBoxLayout;
        auto* dot = new QLabel(f);
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(u"background: %1; border-radius: 4px;"_s.arg(item.color.name()));
        line->addWidget(dot);
        line->addWidget(textLabel(item.label, with(t.body, 13, QFont::Bold), f, key + u"Label"_s + QString::number(i)));
        line->addStretch(1);
        auto* right = new QVBoxLayout;
        auto* amount = textLabel(bare(item.amount), with(t.body, 13, QFont::Bold), f, key + u"Amount"_s + QString::number(i));
        amount->setAlignment(Qt::AlignRight);
        right->addWidget(amount);
        auto* sub = textLabel(item.subtitle, t.caption, f, key + u"Subtitle"_s + QString::number(i));
        sub->setAlignment(Qt::AlignRight);
        right->addWidget(sub);
        line->addLayout(right);
        col->addLayout(line);
    }
    col->addStretch(1);
    return f;
}

QWidget* ReportsScreen::_buildTopProductsCard(const ReportData& d) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* f = _card(u"topProductsCard"_s);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(18, 16, 18, 16);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(iconLabel(G::BarChart, t.warning, 16, f, false));
    titleRow->addWidget(textLabel(u"Top Products by Revenue"_s, t.heading, f));
    titleRow->addStretch(1);
    col->addLayout(titleRow);
    col->addWidget(textLabel(u"Highest grossing items in inventory"_s, t.caption, f));
    double maxRevenue = 1000;
    if (!d.topProducts.isEmpty()) {
        maxRevenue = d.topProducts.first().revenue;
        for (const ReportTopProduct& p : d.topProducts)
            maxRevenue = std::max(maxRevenue, p.revenue);
    }
    auto* chart = new TopProductsChart(f);
    chart->setObjectName(u"topProductsChart"_s);
    chart->setFormat([](double v) { return money(v); });
    chart->setItems(d.topProducts, maxRevenue);
    col->addWidget(chart);
    auto* rule = new QFrame(f);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(u"color: %1;"_s.arg(t.border.name()));
    col->addWidget(rule);
    col->addWidget(textLabel(u"Product Performance Leaderboard"_s, t.heading, f));
    for (int i = 0; i < d.topProducts.size(); ++i) {
        const ReportTopProduct& p = d.topProducts[i];
        auto* panel = new QFrame(f);
        panel->setObjectName(u"leaderRow"_s + QString::number(i));
        panel->setStyleSheet(u"QFrame#%1 { background: %2; border-radius: 10px; }"_s.arg(panel->objectName(),
                                                                                          t.surfaceAlt.name()));
        auto* row = new QHBoxLayout(panel);
        auto* rank = textLabel(u"#"_s + QString::number(i + 1), with(t.caption, 12, QFont::Bold, AppTheme::dynamicPrimary()), panel);
        rank->setFixedSize(28, 28);
        rank->setAlignment(Qt::AlignCenter);
        QColor tint = AppTheme::dynamicPrimary();
        tint.setAlphaF(0.12);
        rank->setStyleSheet(rank->styleSheet() + u"background: %1; border-radius: 8px;"_s.arg(tint.name(QColor::HexArgb)));
        row->addWidget(rank);
        auto* names = new QVBoxLayout;
        names->addWidget(textLabel(p.name, with(t.body, 14, QFont::Bold), panel));
        names->addWidget(textLabel(p.category + u"  •  "_s + p.unitsLabel(), t.caption, panel));
        row->addLayout(names, 1);
        auto* right = new QVBoxLayout;
        auto* cap = textLabel(u"Total Sales"_s, t.caption, panel);
        cap->setAlignment(Qt::AlignRight);
        right->addWidget(cap);
        auto* amount = textLabel(money(p.revenue), with(t.body, 14, QFont::Bold), panel);
        amount->setAlignment(Qt::AlignRight);
        right->addWidget(amount);
        row->addLayout(right);
        col->addWidget(panel);
    }
    return f;
}

namespace {
QList<ReportProductRow> keptProducts(const QList<ReportProductRow>& rows, const QString& search) {
    const QString query = search.trimmed().toLower();
    if (query.isEmpty())
        return rows;
    QList<ReportProductRow> out;
    for (const ReportProductRow& r : rows)
        if (r.name.value_or(QString()).toLower().contains(query) ||
            r.category.value_or(QString()).toLower().contains(query))
            out << r;
    return out;
}
} // namespace

QWidget* ReportsScreen::_buildAllProductsSalesCard(const ReportData&) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* f = _card(u"allProductsCard"_s);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(18, 16, 18, 16);
    // Title and search share a line when there is room for both.
    QBoxLayout* head = _contentWidth() >= 620 ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                               : static_cast<QBoxLayout*>(new QVBoxLayout);
    head->setSpacing(12);
    auto* left = new QWidget(f);
    auto* leftRow = new QHBoxLayout(left);
    leftRow->setContentsMargins(0, 0, 0, 0);
    leftRow->addWidget(iconLabel(G::Inventory, AppTheme::dynamicPrimary(), 16, left));
    auto* titles = new QVBoxLayout;
    titles->addWidget(textLabel(u"All Products Sales List"_s, t.heading, left));
    _productHeaderLine = textLabel(QString(), t.caption, left, u"productsHeaderLine"_s);
    titles->addWidget(_productHeaderLine);
    leftRow->addLayout(titles);
    head->addWidget(left);
    head->addStretch(1);
    auto* search = new QLineEdit(f);
    search->setObjectName(u"productSearchField"_s);
    search->setPlaceholderText(u"Search product or category..."_s);
    search->setAccessibleName(u"Search product or category"_s);
    search->setClearButtonEnabled(true);
    QAction* lens = search->addAction(glyphIcon(G::Search, t.mutedText, 16), QLineEdit::LeadingPosition);
    lens->setText(u"Search"_s);
    if (auto* clear = search->findChild<QAction*>(u"_q_qlineeditclearaction"_s))
        clear->setText(u"Clear search"_s);
    search->setFixedWidth(280);
    search->setText(_productSearch);
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        _productSearch = text;
        _productPage = 1;
        _fillProductTable();
    });
    head->addWidget(search);
    col->addLayout(head);
    _productTableHost = new QWidget(f);
    _productTableHost->setObjectName(u"productTableHost"_s);
    new QVBoxLayout(_productTableHost);
    _productTableHost->layout()->setContentsMargins(0, 0, 0, 0);
    col->addWidget(_productTableHost);
    _fillProductTable();
    return f;
}

void ReportsScreen::_fillProductTable() {
    if (!_productTableHost)
        return;
    const StyleTokens t = StyleTokens::forWidget(this);
    QString focusName;
    if (QWidget* fw = QApplication::focusWidget(); fw && _productTableHost->isAncestorOf(fw))
        focusName = fw->objectName();
    QLayout* host = _productTableHost->layout();
    while (QLayoutItem* item = host->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const QList<ReportProductRow> kept = keptProducts(_reportData.allProducts, _productSearch);
    const int n = int(kept.size());
    double units = 0;
    for (const ReportProductRow& r : kept)
        units += r.sold;
    _productHeaderLine->setText(QString::number(n) + u" products • "_s + QString::number(qint64(std::trunc(units))) +
                                u" total units sold"_s);
    const int pages = n == 0 ? 1 : (n + productPageSize - 1) / productPageSize;
    const int p = std::clamp(_productPage, 1, pages);
    const int s = (p - 1) * productPageSize;
    const int e = std::min(p * productPageSize, n);
    auto* box = new QWidget(_productTableHost);
    box->setObjectName(u"productTable"_s);
    host->addWidget(box);
    if (s >= e) {
        auto* empty = new QFrame(box);
        empty->setObjectName(u"productsEmpty"_s);
        empty->setStyleSheet(u"QFrame#productsEmpty { background: %1; border-radius: 12px; }"_s.arg(t.surfaceAlt.name()));
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(empty);
        auto* el = new QVBoxLayout(empty);
        auto* icon = iconLabel(G::Search, t.mutedText, 22, empty, false);
        el->addWidget(icon, 0, Qt::AlignHCenter);
        auto* text = textLabel(_productSearch.isEmpty() ? u"No products found for this store"_s
                                                        : u"No products match \""_s + _productSearch + u'"',
                               t.subtitle, empty, u"productsEmptyText"_s);
        text->setAlignment(Qt::AlignCenter);
        el->addWidget(text);
        return;
    }
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    const QStringList headers{u"#"_s, u"PRODUCT"_s, u"CATEGORY"_s, u"STOCK"_s, u"ITEMS SOLD"_s, u"REVENUE"_s};
    for (int c = 0; c < headers.size(); ++c) {
        auto* h = textLabel(headers[c], with(t.caption, 11, QFont::Bold), box);
        h->setAlignment(c >= 3 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(h, 0, c);
    }
    grid->setColumnMinimumWidth(0, 36);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    grid->setColumnMinimumWidth(3, 70);
    grid->setColumnMinimumWidth(4, 90);
    grid->setColumnMinimumWidth(5, 110);
    for (int i = s; i < e; ++i) {
        const ReportProductRow& r = kept[i];
        const int row = 1 + (i - s);
        const QString prefix = u"productRow"_s + QString::number(i - s) + u"_"_s;
        grid->addWidget(textLabel(QString::number(i + 1), t.caption, box, prefix + u"index"_s), row, 0);
        auto* name = textLabel(r.shownName(), with(t.body, 13, QFont::Bold), box, prefix + u"name"_s);
        name->setMinimumWidth(40);
        grid->addWidget(name, row, 1);
        auto* cat = textLabel(r.shownCategory(), t.caption, box, prefix + u"category"_s);
        cat->setMinimumWidth(30);
        grid->addWidget(cat, row, 2);
        auto* stock = textLabel(QString::number(r.stock),
                                with(t.body, 13, QFont::DemiBold, r.stock <= stockWarningAt ? t.danger : t.textPrimary),
                                box, prefix + u"stock"_s);
        stock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(stock, row, 3);
        const qint64 sold = qint64(std::trunc(r.sold));
        auto* soldPill = textLabel(QString::number(sold) + u" sold"_s, t.caption, box, prefix + u"sold"_s);
        soldPill->setStyleSheet(sold >= 1 ? pillCss(t.success, 0.12)
                                          : u"QLabel { background: %1; color: %2; border-radius: 9px; padding: 2px 8px; }"_s.arg(
                                                t.surfaceAlt.name(), t.mutedText.name()));
        grid->addWidget(soldPill, row, 4, Qt::AlignRight);
        auto* revenue = textLabel(money(r.revenue), with(t.body, 13, QFont::Bold), box, prefix + u"revenue"_s);
        revenue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(revenue, row, 5);
    }
    const int footerRow = 1 + (e - s);
    auto* footer = new QHBoxLayout;
    footer->addWidget(textLabel(u"Showing "_s + QString::number(s + 1) + u"–"_s + QString::number(e) + u" of "_s +
                                    QString::number(n) + u" products"_s,
                                t.caption, box, u"productsShowing"_s));
    footer->addStretch(1);
    const auto pageButton = [&](G glyph, bool enabled, const QString& name, const QString& tip, int target) {
        auto* b = new QPushButton(box);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setEnabled(enabled);
        b->setFixedSize(32, 32);
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(glyphIcon(glyph, enabled ? t.textPrimary : t.border, 16));
        connect(b, &QPushButton::clicked, this, [this, target] {
            _productPage = target;
            _fillProductTable();
        });
        return b;
    };
    footer->addWidget(pageButton(G::ChevronLeft, p > 1, u"productsPrevious"_s, u"Previous page"_s, p - 1));
    auto* pageText = textLabel(u"Page "_s + QString::number(p) + u" of "_s + QString::number(pages), t.caption, box,
                               u"productsPage"_s);
    pageText->setStyleSheet(pageText->styleSheet() +
                            u"border: 1px solid %1; border-radius: 8px; padding: 4px 8px;"_s.arg(t.border.name()));
    footer->addWidget(pageText);
    footer->addWidget(pageButton(G::ChevronRight, p < pages, u"productsNext"_s, u"Next page"_s, p + 1));
    grid->addLayout(footer, footerRow, 0, 1, 6);
    if (!focusName.isEmpty())
        if (auto* again = box->findChild<QWidget*>(focusName); again && again->isEnabled())
            again->setFocus();
}

// ---- Staff and transactions ----

QWidget* ReportsScreen::_buildStaffPerformanceCard(const ReportData& d) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const QColor primary = AppTheme::dynamicPrimary();
    QFrame* f = _card(u"staffCard"_s);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(18, 16, 18, 16);
    col->setSpacing(8);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(iconLabel(G::People, primary, 16, f, false));
    titleRow->addWidget(textLabel(u"Staff / Cashier Performance"_s, t.heading, f));
    titleRow->addStretch(1);
    col->addLayout(titleRow);
    const double gross = d.summary.totalRevenue;
    for (int i = 0; i < d.staff.size(); ++i) {
        const ReportStaffRow& r = d.staff[i];
        const QString prefix = u"staffRow"_s + QString::number(i) + u"_"_s;
        const double share = gross > 0 ? std::clamp(r.totalSales / gross, 0.0, 1.0) : 0.0;
        auto* line = new QHBoxLayout;
        line->addWidget(textLabel(r.name + u" ("_s + QString::number(r.ordersCount) + u" orders)"_s,
                                  with(t.body, 14, QFont::Bold), f, prefix + u"name"_s));
        line->addStretch(1);
        line->addWidget(textLabel(money(r.totalSales), with(t.body, 14, QFont::Bold, primary), f, prefix + u"sales"_s));
        col->addLayout(line);
        auto* bar = new QProgressBar(f);
        bar->setObjectName(prefix + u"bar"_s);
        bar->setRange(0, 1000);
        bar->setValue(int(std::lround(share * 1000)));
        bar->setTextVisible(false);
        bar->setFixedHeight(7);
        bar->setAccessibleName(r.name + u" share of gross revenue"_s);
        bar->setStyleSheet(u"QProgressBar { background: %1; border: none; border-radius: 3px; }"
                           "QProgressBar::chunk { background: %2; border-radius: 3px; }"_s.arg(t.surfaceAlt.name(),
                                                                                                primary.name()));
        col->addWidget(bar);
        const double pct = std::round(share * 1000.0) / 10.0;
        col->addWidget(textLabel(QString::number(pct, 'f', 1) + u"% of gross revenue"_s, t.caption, f,
                                 prefix + u"share"_s));
    }
    return f;
}

QWidget* ReportsScreen::_buildRecentTransactionsCard(const ReportData& d, int width) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const QColor primary = AppTheme::dynamicPrimary();
    const bool narrow = width < 650;
    QFrame* f = _card(u"transactionsCard"_s);
    f->setProperty("narrow", narrow);
    auto* col = new QVBoxLayout(f);
    const int pad = narrow ? 14 : 18;
    col->setContentsMargins(pad, pad, pad, pad);
    auto* head = new QHBoxLayout;
    head->addWidget(iconLabel(G::Receipt, primary, 16, f, false));
    head->addWidget(textLabel(u"Recent Transactions"_s, with(t.heading, narrow ? 14 : 15, QFont::Bold), f));
    head->addStretch(1);
    auto* pill = textLabel(u"Last 10 Orders"_s, t.caption, f);
    pill->setStyleSheet(u"QLabel { background: %1; color: %2; border-radius: 9px; padding: 2px 8px; }"_s.arg(
        t.surfaceAlt.name(), t.mutedText.name()));
    head->addWidget(pill);
    col->addLayout(head);
    col->addWidget(textLabel(u"Latest customer orders & payment receipts"_s, t.caption, f));
    if (d.recentBills.isEmpty()) {
        auto* none = textLabel(u"No recent orders found"_s, t.subtitle, f, u"noRecentOrders"_s);
        none->setAlignment(Qt::AlignCenter);
        col->addWidget(none);
        return f;
    }
    const auto methodPill = [&](const QString& method, QWidget* parent, const QString& name) {
        auto* l = textLabel(method.toUpper(), t.caption, parent, name);
        l->setStyleSheet(pillCss(methodColor(method), 0.12));
        return l;
    };
    const auto dateText = [](const ReportBillRow& b) {
        return b.createdAt ? AppDateUtils::format(*b.createdAt, AppDateUtils::DateForm::DateTime) : u"-"_s;
    };
    const int shown = std::min(int(d.recentBills.size()), billsShown);
    if (!narrow) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(10);
        const QStringList headers{u"BILL NUMBER"_s, u"CUSTOMER"_s, u"PAYMENT METHOD"_s, u"DATE"_s, u"TOTAL AMOUNT"_s};
        const int stretch[] = {22, 20, 14, 20, 14};
        for (int c = 0; c < headers.size(); ++c) {
            auto* h = textLabel(headers[c], with(t.caption, 11, QFont::Bold), f);
            if (c == 4)
                h->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(h, 0, c);
            grid->setColumnStretch(c, stretch[c]);
        }
        for (int i = 0; i < shown; ++i) {
            const ReportBillRow& b = d.recentBills[i];
            const QString prefix = u"billRow"_s + QString::number(i) + u"_"_s;
            grid->addWidget(textLabel(b.billNumber, with(t.body, 13, QFont::Bold), f, prefix + u"number"_s), i + 1, 0);
            grid->addWidget(textLabel(b.customerName, with(t.body, 13, QFont::Normal, t.mutedText), f,
                                      prefix + u"customer"_s),
                            i + 1, 1);
            grid->addWidget(methodPill(b.paymentMethod, f, prefix + u"method"_s), i + 1, 2, Qt::AlignLeft);
            grid->addWidget(textLabel(dateText(b), with(t.caption, 12, QFont::Normal, t.inactive), f, prefix + u"date"_s),
                            i + 1, 3);
            auto* amount = textLabel(money(b.totalAmount), with(t.body, 13, QFont::Bold), f, prefix + u"amount"_s);
            amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(amount, i + 1, 4);
        }
        col->addLayout(grid);
        return f;
    }
    for (int i = 0; i < shown; ++i) {
        const ReportBillRow& b = d.recentBills[i];
        const QString prefix = u"billRow"_s + QString::number(i) + u"_"_s;
        auto* panel = new QFrame(f);
        panel->setObjectName(prefix + u"panel"_s);
        panel->setStyleSheet(u"QFrame#%1 { background: %2; border-radius: 10px; }"_s.arg(panel->objectName(),
                                                                                          t.surfaceAlt.name()));
        auto* pc = new QVBoxLayout(panel);
        auto* l1 = new QHBoxLayout;
        l1->addWidget(textLabel(b.billNumber, with(t.body, 13, QFont::Bold), panel, prefix + u"number"_s));
        l1->addStretch(1);
        l1->addWidget(textLabel(money(b.totalAmount), with(t.body, 15, QFont::Bold), panel, prefix + u"amount"_s));
        pc->addLayout(l1);
        auto* l2 = new QHBoxLayout;
        l2->addWidget(textLabel(b.customerName, with(t.body, 13, QFont::Normal, t.mutedText), panel,
                                prefix + u"customer"_s),
                      1);
        l2->addWidget(methodPill(b.paymentMethod, panel, prefix + u"method"_s));
        pc->addLayout(l2);
        pc->addWidget(textLabel(dateText(b), with(t.caption, 12, QFont::Normal, t.inactive), panel, prefix + u"date"_s));
        col->addWidget(panel);
    }
    return f;
}

} // namespace veskora
