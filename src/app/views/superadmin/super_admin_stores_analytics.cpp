#include "super_admin_stores_dashboard.h"

#include "config/style_tokens.h"
#include "utils/money_formatter.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/superadmin/stores_dashboard_parts.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// The dashboard's figures: the four figure cards, the top stores by revenue and the share of
// active stores.

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using namespace stores_dashboard;

QWidget* SuperAdminStoresDashboard::_buildKpiCardsGrid() {
    _kpi = new SummaryCards(u"storesDashboardFigures"_s);
    _kpi->layout()->setSpacing(gap);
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
    _openStoresArrow->setIcon(glyphIcon(ComponentGlyph::ChevronRight, emerald, 18));
    _openStoresArrow->setToolTip(u"Open Stores"_s);
    _openStoresArrow->setFocusPolicy(Qt::StrongFocus);
    nameForAssistiveTech(_openStoresArrow);
    connect(_openStoresArrow, &QToolButton::clicked, this, [this] {
        if (_onOpenStores)
            _onOpenStores();
    });
    const QList<std::pair<QString, QColor>> accents{
        {u"stores"_s, emerald}, {u"revenue"_s, emerald}, {u"orders"_s, ordersBlue}, {u"users"_s, staffAmber}};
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
    const int cardWidth = (width - gap * (columns - 1)) / columns;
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
        const QColor fill = i == 0   ? QColor(FixedColours::platformRankFirst)
                           : i == 1 ? QColor(FixedColours::platformRankSecond)
                           : i == 2 ? QColor(FixedColours::platformRankThird)
                                    : t.border;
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
        pal.setColor(QPalette::WindowText, emerald);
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
                                                                                             emerald.name()));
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
    auto* dot = new KitLabel(row);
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
                                 " font-weight: 800; font-size: 15pt; }"_s.arg(tint(emerald, 0.14), emerald.name()));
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
    column->addWidget(_buildHealthRow(emerald, u"Active Stores"_s, &_activeCount));
    column->addWidget(_buildHealthRow(inactiveRed, u"Inactive / Suspended Stores"_s, &_inactiveCount));
    auto* open = kitButton(u"Open Stores Configuration"_s, KitButtonVariant::Outlined, card);
    open->setObjectName(u"storesDashboardOpenConfiguration"_s);
    open->setIcon(glyphIcon(ComponentGlyph::SettingsSuggest, emerald, 16));
    connect(open, &QPushButton::clicked, this, [this] {
        if (_onOpenStores)
            _onOpenStores();
    });
    column->addWidget(open);
    return card;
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

} // namespace veskora
