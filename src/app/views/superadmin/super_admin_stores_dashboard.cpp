#include "super_admin_stores_dashboard.h"

#include "config/style_tokens.h"
#include "providers/auth_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "utils/app_date_utils.h"
#include "utils/money_formatter.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/store_create_dialog.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/inputs/pill_keyboard.h"
#include "views/common/loaders/modern_spinner.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/tables/record_delegates.h"
#include "views/common/tables/record_table_model.h"
#include "views/superadmin/stores_platform_figures.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

using F = StoresPlatformFigures;

const QColor kEmerald(0x10B981);
const QColor kBlue(0x3B82F6);
const QColor kAmber(0xF59E0B);
const QColor kRed(0xEF4444);
const QColor kSlate(0x94A3B8);
const QColor kBronze(0xB45309);
constexpr int kGap = 16;
constexpr int kColumnMargins = 48; // left and right together

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QString tint(const QColor& c, double alpha) {
    return u"rgba(%1, %2, %3, %4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

} // namespace

SuperAdminStoresDashboard::SuperAdminStoresDashboard(DataRepository& repository, AuthProvider& auth,
                                                     std::function<void()> onOpenStores, QWidget* parent)
    : QWidget(parent), _repository(repository), _auth(auth), _onOpenStores(std::move(onOpenStores)) {
    setObjectName(u"superAdminStoresDashboard"_s);
    _loader = [this]() { return _repository.getBusinesses(); };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _stack = new QStackedWidget(this);
    _stack->addWidget(_buildLoadingView());
    _stack->addWidget(_buildErrorView());
    _stack->addWidget(_buildContent());
    column->addWidget(_stack);
    // A change of the signed-in user (a business picked) changes the store marked as selected.
    connect(&_auth, &AuthProvider::changed, this, &SuperAdminStoresDashboard::_refreshDirectory);
    _restyle();
    _refresh();
    reload();
}

// ---- Load ----

void SuperAdminStoresDashboard::reload() {
    runFor(this, _loadStoresData(), "stores dashboard load");
}

QCoro::Task<> SuperAdminStoresDashboard::loadStoresData() {
    co_await _loadStoresData();
}

QCoro::Task<> SuperAdminStoresDashboard::_loadStoresData() {
    const quint64 generation = ++_generation;
    _isLoading = true;
    _loadError.reset();
    _showView();
    const Loader loader = _loader;
    try {
        std::optional<QList<BusinessModel>> stores = co_await whileAlive(this, loader());
        // Gone, or a newer load has started: this answer is not the page's any more.
        if (!stores || generation != _generation)
            co_return;
        _stores = std::move(*stores);
        _isLoading = false;
        _refresh();
        _showView();
    } catch (const std::exception& e) {
        if (generation != _generation)
            co_return;
        _loadError = ServiceError::describe(e);
        _isLoading = false;
        _showView();
    }
}

SuperAdminStoresDashboard::View SuperAdminStoresDashboard::view() const {
    if (_isLoading)
        return View::Loading;
    return _loadError ? View::Error : View::Content;
}

void SuperAdminStoresDashboard::_showView() {
    if (_loadError)
        _errorText->setText(u"Error: "_s + *_loadError);
    _stack->setCurrentIndex(int(view()));
}

// ---- Views ----

QWidget* SuperAdminStoresDashboard::_buildLoadingView() {
    auto* box = new QWidget(this);
    box->setObjectName(u"storesDashboardLoading"_s);
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    auto* spinner = new ModernSpinner(36, kEmerald, 2.5, box);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    auto* text = plainLabel(u"Loading stores platform dashboard..."_s, box);
    text->setProperty("role", u"muted"_s);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

QWidget* SuperAdminStoresDashboard::_buildErrorView() {
    auto* box = new QWidget(this);
    box->setObjectName(u"storesDashboardError"_s);
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    auto* icon = new QLabel(box);
    icon->setPixmap(glyphPixmap(ComponentGlyph::Info, kRed, 48));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    _errorText = plainLabel(QString(), box);
    _errorText->setObjectName(u"storesDashboardErrorText"_s);
    _errorText->setWordWrap(true);
    _errorText->setAlignment(Qt::AlignCenter);
    column->addWidget(_errorText, 0, Qt::AlignHCenter);
    auto* retry = kitButton(u"Try Again"_s, KitButtonVariant::Filled, box);
    retry->setObjectName(u"storesDashboardRetry"_s);
    retry->setIcon(glyphIcon(ComponentGlyph::Update, Qt::white, 16));
    connect(retry, &QPushButton::clicked, this, &SuperAdminStoresDashboard::reload);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

QWidget* SuperAdminStoresDashboard::_buildContent() {
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(u"storesDashboardContent"_s);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _content = new QWidget;
    _content->setObjectName(u"storesDashboardColumn"_s);
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(kColumnMargins / 2, 24, kColumnMargins / 2, 24);
    column->setSpacing(20);
    column->addWidget(_buildTopHeader());
    column->addWidget(_buildKpiCardsGrid());
    column->addWidget(_buildMiddleAnalyticsRow());
    column->addWidget(_buildStoresDirectorySection());
    column->addStretch(1);
    _scroll->setWidget(_content);
    _scroll->viewport()->installEventFilter(this);
    return _scroll;
}

QFrame* SuperAdminStoresDashboard::_card(const QString& objectName) {
    auto* card = new QFrame;
    card->setObjectName(objectName);
    _cards << card;
    return card;
}

QWidget* SuperAdminStoresDashboard::_buildTopHeader() {
    QFrame* card = _card(u"storesDashboardHeader"_s);
    card->setProperty("accentBorder", true);
    _header = card;
    _headerLayout = new QBoxLayout(QBoxLayout::LeftToRight, card);
    _headerLayout->setContentsMargins(20, 18, 20, 18);
    _headerLayout->setSpacing(14);

    _titleGroup = new QWidget(card);
    takeNoTabStop(_titleGroup);
    auto* titleGroup = new QHBoxLayout(_titleGroup);
    titleGroup->setContentsMargins(0, 0, 0, 0);
    titleGroup->setSpacing(14);
    auto* tile = new QLabel(card);
    tile->setObjectName(u"storesDashboardTile"_s);
    tile->setFixedSize(48, 48);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(glyphPixmap(ComponentGlyph::Storefront, Qt::white, 26));
    tile->setStyleSheet(u"#storesDashboardTile { background: %1; border-radius: 12px; }"_s.arg(kEmerald.name()));
    titleGroup->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto* title = plainLabel(u"Stores Platform Dashboard"_s, card);
    title->setObjectName(u"storesDashboardTitle"_s);
    title->setProperty("role", u"title"_s);
    title->setWordWrap(true);
    _title = title;
    titleRow->addWidget(title);
    auto* badge = plainLabel(u"SUPER ADMIN"_s, card);
    badge->setObjectName(u"storesDashboardBadge"_s);
    badge->setStyleSheet(u"#storesDashboardBadge { background: %1; color: %2; border-radius: 8px; padding: 2px 8px;"
                         " font-weight: 700; }"_s.arg(tint(kEmerald, 0.15), kEmerald.name()));
    titleRow->addWidget(badge, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    _badge = badge;
    texts->addLayout(titleRow);
    auto* subtitle = plainLabel(u"Central multi-tenant store directory, revenue performance, and branch metrics"_s, card);
    subtitle->setWordWrap(true);
    subtitle->setProperty("role", u"muted"_s);
    texts->addWidget(subtitle);
    titleGroup->addLayout(texts, 1);
    _headerLayout->addWidget(_titleGroup, 1);

    _buttonsRow = new QHBoxLayout;
    _buttonsRow->setSpacing(10);
    _buttonsLead = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    _buttonsMiddle = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    auto* refresh = kitButton(u"Refresh Data"_s, KitButtonVariant::Outlined, card);
    refresh->setObjectName(u"storesDashboardRefresh"_s);
    refresh->setIcon(glyphIcon(ComponentGlyph::Update, kEmerald, 16));
    connect(refresh, &QPushButton::clicked, this, &SuperAdminStoresDashboard::reload);
    auto* add = kitButton(u"Add New Store"_s, KitButtonVariant::Filled, card);
    add->setObjectName(u"storesDashboardAddStore"_s);
    add->setIcon(glyphIcon(ComponentGlyph::Add, Qt::white, 16));
    connect(add, &QPushButton::clicked, this, &SuperAdminStoresDashboard::showCreateStoreDialog);
    _buttonsRow->addSpacerItem(_buttonsLead);
    _buttonsRow->addWidget(refresh);
    _buttonsRow->addSpacerItem(_buttonsMiddle);
    _buttonsRow->addWidget(add);
    _buttonsBox = new QWidget(card);
    takeNoTabStop(_buttonsBox);
    _buttonsRow->setContentsMargins(0, 0, 0, 0);
    _buttonsBox->setLayout(_buttonsRow);
    _headerLayout->addWidget(_buttonsBox);
    return card;
}

void SuperAdminStoresDashboard::_arrangeHeader(int width) {
    // The two groups share a line where both fit and wrap onto two lines where they do not; below
    // 700 the buttons spread across the card, one at each end.
    const int titleLine = 48 + 14 + _title->fontMetrics().horizontalAdvance(_title->text()) + 10 +
                          _badge->sizeHint().width();
    const int needed = 40 + titleLine + _headerLayout->spacing() + _buttonsBox->sizeHint().width();
    const bool stacked = width < needed;
    const bool spread = F::headerButtonsSpread(width);
    _spread = spread;
    _headerLayout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (_spreadClass == spread)
        return;
    _spreadClass = spread;
    _buttonsLead->changeSize(0, 0, spread ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Minimum);
    _buttonsMiddle->changeSize(0, 0, spread ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Minimum);
    _buttonsRow->invalidate();
}

QVBoxLayout* SuperAdminStoresDashboard::_cardColumn(QFrame* card, ComponentGlyph glyph, const QString& title,
                                                    int spacing) {
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(spacing);
    auto* titleRow = new QHBoxLayout;
    auto* icon = new QLabel(card);
    icon->setPixmap(glyphPixmap(glyph, kEmerald, 20));
    titleRow->addWidget(icon);
    auto* heading = plainLabel(title, card);
    _headings << heading;
    titleRow->addWidget(heading, 1);
    column->addLayout(titleRow);
    return column;
}

QWidget* SuperAdminStoresDashboard::_buildKpiCardsGrid() {
    _kpi = new SummaryCards(u"storesDashboardFigures"_s);
    _kpi->layout()->setSpacing(kGap);
    _kpi->setColumnRule([](int width, int) { return F::figureColumns(width); });
    _kpi->addCard(u"stores"_s, u"Total Stores / Branches"_s);
    _kpi->addCard(u"revenue"_s, u"Multi-Store Total Revenue"_s);
    _kpi->addCard(u"orders"_s, u"Platform Orders Generated"_s);
    _kpi->addCard(u"users"_s, u"Store Users & Staff"_s);
    _kpi->installEventFilter(this);
    // The first card opens the stores page: a click anywhere on it, or its arrow from the keyboard.
    QFrame* stores = _kpi->card(u"stores"_s);
    stores->setCursor(Qt::PointingHandCursor);
    stores->installEventFilter(this);
    _openStoresArrow = new QToolButton(stores);
    _openStoresArrow->setObjectName(u"storesDashboardOpenStores"_s);
    _openStoresArrow->setAutoRaise(true);
    _openStoresArrow->setIcon(glyphIcon(ComponentGlyph::ChevronRight, kEmerald, 18));
    _openStoresArrow->setToolTip(u"Open Stores"_s);
    _openStoresArrow->setFocusPolicy(Qt::StrongFocus);
    nameForAssistiveTech(_openStoresArrow);
    connect(_openStoresArrow, &QToolButton::clicked, this, [this] {
        if (_onOpenStores)
            _onOpenStores();
    });
    const QList<std::pair<QString, QColor>> accents{
        {u"stores"_s, kEmerald}, {u"revenue"_s, kEmerald}, {u"orders"_s, kBlue}, {u"users"_s, kAmber}};
    for (const auto& [key, accent] : accents) {
        QFrame* card = _kpi->card(key);
        auto* stripe = new QFrame(card);
        stripe->setObjectName(card->objectName() + u"_accent"_s);
        stripe->setFixedSize(4, 28);
        stripe->setStyleSheet(u"background: %1; border-radius: 2px;"_s.arg(accent.name()));
        stripe->move(0, 16);
    }
    return _kpi;
}

void SuperAdminStoresDashboard::_sizeFigureCards(int width) {
    const int columns = F::figureColumns(width);
    const int cardWidth = (width - kGap * (columns - 1)) / columns;
    const int height = std::max(96, int(std::lround(cardWidth / F::figureAspect(width))));
    for (const QString& key : {u"stores"_s, u"revenue"_s, u"orders"_s, u"users"_s})
        _kpi->card(key)->setFixedHeight(height);
    QFrame* stores = _kpi->card(u"stores"_s);
    _openStoresArrow->move(std::max(0, cardWidth - 44), (height - 32) / 2);
    _openStoresArrow->resize(32, 32);
    _openStoresArrow->raise();
    Q_UNUSED(stores);
}

QWidget* SuperAdminStoresDashboard::_buildMiddleAnalyticsRow() {
    _middleHost = new QWidget;
    _middleHost->setObjectName(u"storesDashboardMiddle"_s);
    takeNoTabStop(_middleHost);
    _middle = new QBoxLayout(QBoxLayout::TopToBottom, _middleHost);
    _middle->setContentsMargins(0, 0, 0, 0);
    _middle->setSpacing(20);
    _middle->addWidget(_buildTopStoresLeaderboard(), 60, Qt::AlignTop);
    _middle->addWidget(_buildStorePlatformHealthCard(), 40, Qt::AlignTop);
    return _middleHost;
}

void SuperAdminStoresDashboard::_arrangeMiddle(int width) {
    const bool side = F::analyticsSideBySide(width);
    if (_sideClass == side)
        return;
    _sideClass = side;
    _sideBySide = side;
    _middle->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Stacked, both cards take the full width; side by side they share it 60 : 40.
    _middle->setAlignment(_leaderboard, side ? Qt::AlignTop : Qt::Alignment());
    _middle->setAlignment(_middle->itemAt(1)->widget(), side ? Qt::AlignTop : Qt::Alignment());
}

QFrame* SuperAdminStoresDashboard::_buildTopStoresLeaderboard() {
    _leaderboard = _card(u"storesDashboardLeaderboard"_s);
    QVBoxLayout* column = _cardColumn(_leaderboard, ComponentGlyph::BarChart, u"Top Stores by Revenue"_s, 12);
    auto* titleRow = static_cast<QHBoxLayout*>(column->itemAt(0)->layout());
    _topCount = plainLabel(QString(), _leaderboard);
    _topCount->setObjectName(u"storesDashboardTopCount"_s);
    _topCount->setProperty("role", u"muted"_s);
    titleRow->addWidget(_topCount);
    _topEmpty = plainLabel(u"No store revenue recorded yet."_s, _leaderboard);
    _topEmpty->setObjectName(u"storesDashboardTopEmpty"_s);
    _topEmpty->setProperty("role", u"muted"_s);
    _topEmpty->setAlignment(Qt::AlignCenter);
    _topEmpty->setContentsMargins(0, 20, 0, 20);
    column->addWidget(_topEmpty);
    _topRows = new QVBoxLayout;
    _topRows->setSpacing(12);
    column->addLayout(_topRows);
    return _leaderboard;
}

void SuperAdminStoresDashboard::_fillLeaderboard() {
    while (QLayoutItem* item = _topRows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    _topRowTexts.clear();
    const StoresPlatformTotals totals = StoresPlatformTotals::of(_stores);
    const QList<BusinessModel> top = F::topStores(_stores);
    _topCount->setText(u"Top "_s + QString::number(top.size()) + u" of "_s + QString::number(totals.totalStores));
    _topEmpty->setVisible(top.isEmpty());
    const StyleTokens t = StyleTokens::forWidget(this);
    for (int i = 0; i < top.size(); ++i) {
        const BusinessModel& s = top.at(i);
        const double share = F::revenueShare(s.totalRevenue, totals.revenue);
        auto* row = new QWidget(_leaderboard);
        row->setObjectName(u"storesDashboardTopRow%1"_s.arg(i));
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(6);
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        auto* rank = plainLabel(QString::number(i + 1), row);
        rank->setObjectName(u"storesDashboardRank"_s);
        rank->setFixedSize(26, 26);
        rank->setAlignment(Qt::AlignCenter);
        const QColor fill = i == 0 ? kAmber : i == 1 ? kSlate : i == 2 ? kBronze : t.border;
        const QColor ink = i < 3 ? QColor(Qt::white) : t.textPrimary;
        rank->setStyleSheet(u"#storesDashboardRank { background: %1; color: %2; border-radius: 13px; font-weight: 700; }"_s
                                .arg(fill.name(), ink.name()));
        line->addWidget(rank);
        auto* name = plainLabel(QString(), row);
        name->setMinimumWidth(40);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        name->setText(s.name);
        name->setToolTip(s.name);
        line->addWidget(name, 1);
        const QString orders = QString::number(s.totalBills) + u" orders"_s;
        auto* ordersLabel = plainLabel(orders, row);
        ordersLabel->setProperty("role", u"muted"_s);
        line->addWidget(ordersLabel);
        const QString revenue = MoneyFormatter::wholeRupees(s.totalRevenue);
        auto* revenueLabel = plainLabel(revenue, row);
        QPalette pal = revenueLabel->palette();
        pal.setColor(QPalette::WindowText, kEmerald);
        revenueLabel->setPalette(pal);
        QFont bold = revenueLabel->font();
        bold.setWeight(QFont::Bold);
        revenueLabel->setFont(bold);
        line->addWidget(revenueLabel);
        const QString shareText = F::shareText(share);
        auto* shareLabel = plainLabel(shareText, row);
        shareLabel->setProperty("role", u"muted"_s);
        line->addWidget(shareLabel);
        rowColumn->addLayout(line);
        auto* bar = new QProgressBar(row);
        bar->setObjectName(u"storesDashboardShareBar"_s);
        bar->setRange(0, 1000);
        const int fillThousandths = int(std::lround(share * 10));
        bar->setValue(fillThousandths);
        bar->setTextVisible(false);
        bar->setFixedHeight(6);
        bar->setAccessibleName(s.name + u" revenue share"_s);
        bar->setStyleSheet(u"QProgressBar { background: %1; border: none; border-radius: 3px; }"
                           " QProgressBar::chunk { background: %2; border-radius: 3px; }"_s.arg(t.border.name(),
                                                                                             kEmerald.name()));
        rowColumn->addWidget(bar);
        _topRows->addWidget(row);
        row->show();
        _topRowTexts << QStringList{QString::number(i + 1), s.name, orders, revenue, shareText,
                                    QString::number(fillThousandths)}
                            .join(u'|');
    }
}

QStringList SuperAdminStoresDashboard::leaderboardRows() const {
    return _topRowTexts;
}

QWidget* SuperAdminStoresDashboard::_buildHealthRow(const QColor& colour, const QString& label, QLabel** count) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    auto* dot = new QLabel(row);
    dot->setFixedSize(10, 10);
    dot->setStyleSheet(u"background: %1; border-radius: 5px;"_s.arg(colour.name()));
    line->addWidget(dot);
    line->addWidget(plainLabel(label, row), 1);
    *count = plainLabel(QString(), row);
    QPalette pal = (*count)->palette();
    pal.setColor(QPalette::WindowText, colour);
    (*count)->setPalette(pal);
    QFont bold = (*count)->font();
    bold.setWeight(QFont::Bold);
    (*count)->setFont(bold);
    (*count)->setAccessibleName(label);
    line->addWidget(*count);
    return row;
}

QFrame* SuperAdminStoresDashboard::_buildStorePlatformHealthCard() {
    QFrame* card = _card(u"storesDashboardHealth"_s);
    QVBoxLayout* column = _cardColumn(card, ComponentGlyph::Shield, u"Platform Store Status"_s, 14);

    auto* summary = new QHBoxLayout;
    summary->setSpacing(14);
    _healthCircle = plainLabel(QString(), card);
    _healthCircle->setObjectName(u"storesDashboardHealthPercent"_s);
    _healthCircle->setFixedSize(72, 72);
    _healthCircle->setAlignment(Qt::AlignCenter);
    _healthCircle->setStyleSheet(u"#storesDashboardHealthPercent { background: %1; color: %2; border-radius: 36px;"
                                 " font-weight: 800; font-size: 15pt; }"_s.arg(tint(kEmerald, 0.14), kEmerald.name()));
    _healthCircle->setAccessibleName(u"Store Operational Health"_s);
    summary->addWidget(_healthCircle);
    auto* texts = new QVBoxLayout;
    auto* heading = plainLabel(u"Store Operational Health"_s, card);
    _strong << heading;
    texts->addWidget(heading);
    _healthDetail = plainLabel(QString(), card);
    _healthDetail->setObjectName(u"storesDashboardHealthDetail"_s);
    _healthDetail->setWordWrap(true);
    _healthDetail->setProperty("role", u"muted"_s);
    texts->addWidget(_healthDetail);
    summary->addLayout(texts, 1);
    column->addLayout(summary);
    _divider = new QFrame(card);
    _divider->setObjectName(u"storesDashboardHealthDivider"_s);
    _divider->setFixedHeight(1);
    column->addWidget(_divider);
    column->addWidget(_buildHealthRow(kEmerald, u"Active Stores"_s, &_activeCount));
    column->addWidget(_buildHealthRow(kRed, u"Inactive / Suspended Stores"_s, &_inactiveCount));
    auto* open = kitButton(u"Open Stores Configuration"_s, KitButtonVariant::Outlined, card);
    open->setObjectName(u"storesDashboardOpenConfiguration"_s);
    open->setIcon(glyphIcon(ComponentGlyph::SettingsSuggest, kEmerald, 16));
    connect(open, &QPushButton::clicked, this, [this] {
        if (_onOpenStores)
            _onOpenStores();
    });
    column->addWidget(open);
    return card;
}

ModernFilterPill* SuperAdminStoresDashboard::_buildFilterTab(const QString& key, const QString& label) {
    auto* tab = new ModernFilterPill(label, key == _statusFilter, [this, key] { setStatusFilter(key); }, std::nullopt,
                                     kEmerald, 32, 12, 10);
    tab->setObjectName(u"storesDashboardTab_"_s + key);
    takeKeyboardPresses(tab, label);
    tab->setProperty("tabKey", key);
    return tab;
}

QFrame* SuperAdminStoresDashboard::_buildStoresDirectorySection() {
    _directory = _card(u"storesDashboardDirectory"_s);
    auto* column = new QVBoxLayout(_directory);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(14);

    _directoryHeader = new QBoxLayout(QBoxLayout::LeftToRight);
    _directoryHeader->setSpacing(12);
    _directoryTitle = new QWidget(_directory);
    takeNoTabStop(_directoryTitle);
    auto* titleRow = new QHBoxLayout(_directoryTitle);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(10);
    auto* icon = new QLabel(_directory);
    icon->setPixmap(glyphPixmap(ComponentGlyph::StoreDirectory, kEmerald, 20));
    titleRow->addWidget(icon);
    auto* title = plainLabel(u"Stores Directory"_s, _directory);
    _headings << title;
    titleRow->addWidget(title);
    _foundBadge = plainLabel(QString(), _directory);
    _foundBadge->setObjectName(u"storesDashboardFound"_s);
    _foundBadge->setStyleSheet(u"#storesDashboardFound { background: %1; color: %2; border-radius: 8px;"
                               " padding: 2px 8px; font-weight: 700; }"_s.arg(tint(kEmerald, 0.15), kEmerald.name()));
    titleRow->addWidget(_foundBadge, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    _directoryHeader->addWidget(_directoryTitle, 1);

    _directoryTools = new QWidget(_directory);
    takeNoTabStop(_directoryTools);
    auto* group = new QHBoxLayout(_directoryTools);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(6);
    for (const auto& [key, label] : QList<std::pair<QString, QString>>{
             {u"all"_s, u"All"_s}, {u"active"_s, u"Active"_s}, {u"inactive"_s, u"Inactive"_s}}) {
        ModernFilterPill* tab = _buildFilterTab(key, label);
        _tabs << tab;
        group->addWidget(tab);
    }
    group->addSpacing(8);
    _search = new QLineEdit(_directory);
    _search->setObjectName(u"storesDashboardSearch"_s);
    _search->setPlaceholderText(u"Search stores..."_s);
    _search->setAccessibleName(u"Search stores"_s);
    _search->setFixedHeight(36);
    _search->setFixedWidth(200);
    QAction* searchIcon = _search->addAction(glyphIcon(ComponentGlyph::Search, kSlate, 16), QLineEdit::LeadingPosition);
    searchIcon->setText(u"Search stores"_s);
    _search->setClearButtonEnabled(true);
    // Qt's clear control is an unnamed icon button: give it a name a screen reader can say.
    if (auto* clear = _search->findChild<QAction*>(u"_q_qlineeditclearaction"_s)) {
        clear->setText(u"Clear search"_s);
        clear->setToolTip(u"Clear search"_s);
    }
    // The directory follows every change of the text at once.
    connect(_search, &QLineEdit::textChanged, this, &SuperAdminStoresDashboard::setSearchQuery);
    group->addWidget(_search);
    _directoryHeader->addWidget(_directoryTools);
    column->addLayout(_directoryHeader);

    std::vector<ColumnSpec<BusinessModel>> c;
    ColumnSpec<BusinessModel> store;
    store.header = u"ID & STORE"_s;
    store.text = [this](const BusinessModel& s) {
        const QString name = s.name.isEmpty() ? u"S"_s : s.name;
        return name + (isSelectedStore(s) ? u"   SELECTED"_s : QString()) + u"   ·   Store ID #"_s +
               QString::number(s.id);
    };
    store.card = CardSlot::Title;
    store.stretch = 1;
    c.push_back(store);
    ColumnSpec<BusinessModel> status;
    status.header = u"STATUS"_s;
    status.text = [](const BusinessModel& s) { return s.isActive ? u"ACTIVE"_s : u"INACTIVE"_s; };
    status.kind = CellKind::Badge;
    status.tone = [](const BusinessModel& s) { return s.isActive ? CellTone::Success : CellTone::Danger; };
    status.card = CardSlot::Badge;
    status.width = 120;
    c.push_back(status);
    ColumnSpec<BusinessModel> staff;
    staff.header = u"STAFF"_s;
    staff.text = [](const BusinessModel& s) { return QString::number(s.userCount) + u" staff"_s; };
    staff.width = 90;
    c.push_back(staff);
    ColumnSpec<BusinessModel> products;
    products.header = u"PRODUCTS"_s;
    products.text = [](const BusinessModel& s) { return QString::number(s.productCount) + u" items"_s; };
    products.width = 110;
    c.push_back(products);
    ColumnSpec<BusinessModel> orders;
    orders.header = u"ORDERS"_s;
    orders.text = [](const BusinessModel& s) { return QString::number(s.totalBills); };
    orders.width = 80;
    c.push_back(orders);
    ColumnSpec<BusinessModel> revenue;
    revenue.header = u"REVENUE"_s;
    revenue.text = [](const BusinessModel& s) { return MoneyFormatter::wholeRupees(s.totalRevenue); };
    revenue.kind = CellKind::Amount;
    revenue.tone = [](const BusinessModel&) { return CellTone::Success; };
    revenue.width = 120;
    c.push_back(revenue);
    ColumnSpec<BusinessModel> created;
    created.header = u"CREATED"_s;
    created.text = [](const BusinessModel& s) {
        return s.createdAt ? AppDateUtils::format(*s.createdAt, AppDateUtils::DateForm::Date) : u"N/A"_s;
    };
    created.width = 120;
    c.push_back(created);
    for (auto& spec : c)
        spec.sortable = false;
    _model = RecordTableModel::create(std::move(c), this);

    _tableScroll = new QScrollArea(_directory);
    _tableScroll->setObjectName(u"storesDashboardTableScroll"_s);
    _tableScroll->setWidgetResizable(true);
    _tableScroll->setFrameShape(QFrame::NoFrame);
    _tableScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _tableScroll->setFocusPolicy(Qt::NoFocus);
    _table = new QTableView;
    _table->setObjectName(u"storesDashboardTable"_s);
    _table->setAccessibleName(u"Stores Directory"_s);
    // Set up as the list page sets up its table, but for reading only.
    _table->setModel(_model);
    _table->setItemDelegate(new RecordCellDelegate(_table));
    _table->setFrameShape(QFrame::NoFrame);
    _table->setShowGrid(false);
    _table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _table->setTabKeyNavigation(false);
    _table->verticalHeader()->hide();
    _table->verticalHeader()->setDefaultSectionSize(RecordCellDelegate::rowHeight);
    _table->horizontalHeader()->setHighlightSections(false);
    _table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const RecordColumns& source = _model->source();
    for (int i = 0; i < source.columnCount(); ++i) {
        QHeaderView* h = _table->horizontalHeader();
        h->setSectionResizeMode(i, source.stretch(i) > 0 ? QHeaderView::Stretch : QHeaderView::Fixed);
        if (source.stretch(i) == 0)
            h->resizeSection(i, source.width(i));
    }
    _table->setMinimumWidth(800);
    // For reading only: no row is selected or opened.
    _table->setSelectionMode(QAbstractItemView::NoSelection);
    _table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _table->horizontalHeader()->setFixedHeight(40);
    _tableScroll->setWidget(_table);
    column->addWidget(_tableScroll);

    _directoryEmptyBox = new QWidget(_directory);
    auto* emptyColumn = new QVBoxLayout(_directoryEmptyBox);
    emptyColumn->setContentsMargins(0, 30, 0, 30);
    auto* emptyIcon = new QLabel(_directoryEmptyBox);
    emptyIcon->setPixmap(glyphPixmap(ComponentGlyph::StoreDirectory, kSlate.lighter(120), 56));
    emptyColumn->addWidget(emptyIcon, 0, Qt::AlignHCenter);
    _directoryEmpty = plainLabel(u"No stores match the current filter or search."_s, _directoryEmptyBox);
    _directoryEmpty->setObjectName(u"storesDashboardDirectoryEmpty"_s);
    _directoryEmpty->setProperty("role", u"muted"_s);
    emptyColumn->addWidget(_directoryEmpty, 0, Qt::AlignHCenter);
    column->addWidget(_directoryEmptyBox);
    return _directory;
}

void SuperAdminStoresDashboard::_arrangeDirectoryHeader(int width) {
    _search->setFixedWidth(F::searchWidth(width));
    // Title and tools share a line where they fit; below 650, or where they do not fit, the tools
    // take a line of their own.
    const int needed = 40 + _directoryTitle->sizeHint().width() + _directoryHeader->spacing() +
                       _directoryTools->sizeHint().width();
    const bool narrow = width < 650 || width < needed;
    if (_directoryNarrow == narrow)
        return;
    _directoryNarrow = narrow;
    _directoryHeader->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// ---- State ----

void SuperAdminStoresDashboard::setStatusFilter(const QString& key) {
    _statusFilter = key;
    for (ModernFilterPill* tab : std::as_const(_tabs))
        tab->setSelected(tab->property("tabKey").toString() == key);
    _refreshDirectory();
}

void SuperAdminStoresDashboard::setSearchQuery(const QString& text) {
    _searchQuery = text;
    if (_search->text() != text)
        _search->setText(text);
    _refreshDirectory();
}

QList<BusinessModel> SuperAdminStoresDashboard::filteredStores() const {
    return F::filtered(_stores, _searchQuery, _statusFilter);
}

std::optional<qint64> SuperAdminStoresDashboard::selectedStoreId() const {
    // Without a business of their own the super-admin works in none, so no store is marked.
    return _auth.user().businessId;
}

bool SuperAdminStoresDashboard::isSelectedStore(const BusinessModel& store) const {
    const std::optional<qint64> id = selectedStoreId();
    return id && store.hasReadableId && store.id == *id;
}

void SuperAdminStoresDashboard::_refresh() {
    const StoresPlatformTotals t = StoresPlatformTotals::of(_stores);
    _kpi->setValue(u"stores"_s, QString::number(t.totalStores));
    _kpi->setNote(u"stores"_s, QString::number(t.activeStores) + u" Active · "_s + QString::number(t.inactiveStores) +
                                   u" Inactive"_s);
    _kpi->setValue(u"revenue"_s, MoneyFormatter::wholeRupees(t.revenue));
    _kpi->setNote(u"revenue"_s, u"Across all registered stores"_s);
    _kpi->setValue(u"orders"_s, F::ordersText(t.orders));
    _kpi->setNote(u"orders"_s, u"Across all branches"_s);
    _kpi->setValue(u"users"_s, QString::number(t.users));
    _kpi->setNote(u"users"_s, QString::number(t.products) + u" Products registered"_s);
    _fillLeaderboard();
    _healthCircle->setText(F::healthPercentText(t.activeStores, t.totalStores) + u"%"_s);
    _healthDetail->setText(QString::number(t.activeStores) + u" of "_s + QString::number(t.totalStores) +
                           u" branches actively taking orders and processing POS billing."_s);
    _activeCount->setText(QString::number(t.activeStores));
    _inactiveCount->setText(QString::number(t.inactiveStores));
    _refreshDirectory();
}

void SuperAdminStoresDashboard::_refreshDirectory() {
    const QList<BusinessModel> shown = filteredStores();
    _foundBadge->setText(QString::number(shown.size()) + u" found"_s);
    _model->setRecords<BusinessModel>(std::vector<BusinessModel>(shown.begin(), shown.end()));
    const bool empty = shown.isEmpty();
    _tableScroll->setVisible(!empty);
    _directoryEmptyBox->setVisible(empty);
    // The table is as tall as its rows; the page scrolls, the table does not.
    const int height = _table->horizontalHeader()->height() + int(shown.size()) * RecordCellDelegate::rowHeight + 2;
    _table->setFixedHeight(height);
    _tableScroll->setFixedHeight(height + (_tableScroll->width() < _table->minimumWidth() ? 14 : 0));
}

QString SuperAdminStoresDashboard::healthPercent() const {
    return _healthCircle->text();
}

QString SuperAdminStoresDashboard::healthDetail() const {
    return _healthDetail->text();
}

QString SuperAdminStoresDashboard::activeCount() const {
    return _activeCount->text();
}

QString SuperAdminStoresDashboard::inactiveCount() const {
    return _inactiveCount->text();
}

QString SuperAdminStoresDashboard::directoryBadge() const {
    return _foundBadge->text();
}

// ---- Create ----

void SuperAdminStoresDashboard::showCreateStoreDialog() {
    runFor(this, _showCreateStoreDialog(), "create store");
}

QCoro::Task<> SuperAdminStoresDashboard::_showCreateStoreDialog() {
    StoreCreateWording w;
    w.nameLabel = u"Store &Name *"_s;
    w.nameHint = u"e.g. City Supermarket - Branch 2"_s;
    w.descriptionLabel = u"&Description"_s;
    w.descriptionHint = u"Location, branch code or store notes"_s;
    w.adminHeading = u"Initial Store Admin Credentials (Optional)"_s;
    w.adminNameLabel = u"Admin &Full Name"_s;
    w.adminNameHint = u"Admin Full Name"_s;
    w.adminEmailLabel = u"Admin &Email / Username"_s;
    w.adminEmailHint = u"Admin Email / Username"_s;
    w.adminPasswordLabel = u"Admin &Password"_s;
    w.adminPasswordHint = u"Admin Password"_s;
    w.emptyAsNull = true; // an admin field left empty is sent as null
    QPointer<SuperAdminStoresDashboard> self(this);
    const std::function<void()> reloadPage = [self] {
        if (self)
            self->reload();
    };
    const StateReader readState = [self]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_await self->loadStoresData();
        co_return self && self->view() == View::Content;
    };
    co_await createStoreWithDialog(this, _repository, w, reloadPage, readState);
}

// ---- Layout and look ----

bool SuperAdminStoresDashboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        const int width = static_cast<QResizeEvent*>(event)->size().width();
        if (watched == _kpi) {
            _sizeFigureCards(width);
        } else if (watched == _scroll->viewport()) {
            // What the column gives its sections, measured where the page is shown rather than
            // on a section, whose own width cannot go below what its current arrangement needs.
            const int given = width - kColumnMargins;
            _arrangeHeader(given);
            _arrangeMiddle(given);
            _arrangeDirectoryHeader(given);
            _refreshDirectory();
        }
    } else if (event->type() == QEvent::MouseButtonRelease && _kpi && watched == _kpi->card(u"stores"_s)) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && _onOpenStores)
            _onOpenStores();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool SuperAdminStoresDashboard::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // A theme switched while the page is shown arrives as several palette and style changes;
    // the page takes its tones once they have all been handled.
    // The page hears of its own change before its children have their new palettes.
    const bool paletteChanged =
        event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange;
    if (paletteChanged && !_restylePending) {
        _restylePending = true;
        QTimer::singleShot(0, this, [this] {
            _restylePending = false;
            _restyle();
        });
    }
    return handled;
}

void SuperAdminStoresDashboard::_restyle() {
    const StyleTokens t = StyleTokens::forWidget(this);
    if (_content)
        _content->setStyleSheet(u"#storesDashboardColumn { background: %1; }"_s.arg(t.page.name()));
    for (QFrame* card : std::as_const(_cards)) {
        // The title card carries a faint emerald border; the others the theme's.
        const QString border = card->property("accentBorder").toBool() ? tint(kEmerald, 0.35) : t.border.name();
        card->setStyleSheet(u"#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }"_s.arg(
            card->objectName(), t.surface.name(), border));
    }
    for (QLabel* heading : std::as_const(_headings))
        t.heading.applyTo(heading);
    for (QLabel* label : std::as_const(_strong)) {
        t.body.applyTo(label);
        QFont bold = label->font();
        bold.setWeight(QFont::Bold);
        label->setFont(bold);
    }
    if (_divider)
        _divider->setStyleSheet(u"background: %1; border: none;"_s.arg(t.border.name()));
    if (_table)
        _table->setStyleSheet(
            u"QTableView { background: transparent; border: none; }"
            " QHeaderView::section { background: %1; color: %2; border: none; border-bottom: 1px solid %3;"
            " padding: 0 12px; font-weight: 600; }"_s.arg(t.surfaceAlt.name(), t.mutedText.name(), t.border.name()));
    // New style sheets above the figure cards hand their values back the colours they were
    // polished with: give them the theme's own again.
    if (_kpi)
        for (const QString& key : {u"stores"_s, u"revenue"_s, u"orders"_s, u"users"_s})
            _kpi->setTone(key, CellTone::Normal);
    // The leaderboard's bars and badges take their tones when they are built.
    if (_topRows && !_isLoading)
        _fillLeaderboard();
}

} // namespace veskora
