// The dashboard's leaderboards (top products, low stock) and pending lists (draft purchase orders,
// unpaid bills). They show the lists of the dashboard answer as they came: no sorting, filtering
// or cutting.

#include "views/dashboard/dashboard_screen.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "providers/dashboard_provider.h"
#include "views/common/cards/card_parts.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/dashboard/dashboard_parts.h"
#include "views/dashboard/dashboard_rules.h"
#include "views/dashboard/dashboard_split.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using G = ComponentGlyph;
using R = DashboardRules;

namespace {

// A card with its head and the column its rows go in.
struct ListCard {
    QFrame* frame;
    QHBoxLayout* head;
    QVBoxLayout* rows;
};

ListCard listCard(const QString& name, int radius, G glyph, const QColor& accent, const QString& title,
                  const QString& subtitle, QWidget* parent) {
    QFrame* f = dashboard::card(name, radius, parent);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(16);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(dashboard::titleBlock(glyph, accent, title, subtitle, name, f), 1);
    col->addLayout(head);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(10);
    col->addLayout(rows);
    col->addStretch(1);
    return {f, head, rows};
}

// A card's one centred line when its list is empty.
QWidget* emptyLine(const QString& text, const QColor& color, const QString& name, QWidget* parent, bool boxed) {
    const StyleTokens t = StyleTokens::forWidget(parent);
    QWidget* holder = boxed ? static_cast<QWidget*>(dashboard::tintedBox(name + u"Box"_s, parent)) : new QWidget(parent);
    auto* col = new QVBoxLayout(holder);
    col->setContentsMargins(12, 18, 12, 18);
    QLabel* l = textLabel(text, with(t.body, 13, QFont::DemiBold, color), holder, name);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    col->addWidget(l);
    return holder;
}

// An item row of a pending list: number and detail at the left, amount and badge at the right.
QWidget* pendingRow(const QString& name, const QString& number, const QString& detail, const QString& amount,
                    const QColor& amountColor, const QString& badge, const QColor& badgeColor, QWidget* parent) {
    const StyleTokens t = StyleTokens::forWidget(parent);
    QFrame* row = dashboard::tintedBox(name, parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(14, 10, 14, 10);
    line->setSpacing(12);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(textLabel(number, with(t.body, 14, QFont::Bold), row, name + u"Number"_s));
    left->addWidget(dashboard::elided(detail, t.caption, name + u"Detail"_s, row));
    line->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    QLabel* amountLabel = textLabel(amount, with(t.body, 14, QFont::Bold, amountColor), row, name + u"Amount"_s);
    amountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(amountLabel, 0, Qt::AlignRight);
    right->addWidget(dashboard::pill(badge, badgeColor, name + u"Badge"_s, row), 0, Qt::AlignRight);
    line->addLayout(right);
    return row;
}

// A card head's "View All" text button that opens another page.
QPushButton* viewAll(const QString& name, const QString& accessibleName, std::function<void()> open, QWidget* parent) {
    QPushButton* b = kitButton(u"View All"_s, KitButtonVariant::Text, parent);
    b->setObjectName(name);
    b->setAccessibleName(accessibleName);
    QObject::connect(b, &QPushButton::clicked, parent, [open] {
        if (open)
            open();
    });
    return b;
}

// A leaderboard row: its mark, the product tile, the name with a small tag under it, and a column
// at the right for the row's figures.
struct BoardRow {
    QWidget* row;
    QVBoxLayout* right;
};

BoardRow boardRow(const QString& objectName, QWidget* mark, const QString& name, const QString& tag, QWidget* parent) {
    const StyleTokens t = StyleTokens::forWidget(parent);
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    mark->setParent(row);
    line->addWidget(mark);
    line->addWidget(dashboard::iconTile(G::Inventory, t.mutedText, 18, row));
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    col->addWidget(dashboard::elided(name, with(t.body, 14, QFont::Bold), objectName + u"Name"_s, row));
    QLabel* tagLabel = textLabel(tag, with(t.caption, 11, QFont::DemiBold), row, objectName + u"Tag"_s);
    tagLabel->setStyleSheet(tagLabel->styleSheet() +
                            u"background: %1; border-radius: 6px; padding: 1px 6px;"_s.arg(t.surfaceAlt.name()));
    col->addWidget(tagLabel, 0, Qt::AlignLeft);
    line->addLayout(col, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    line->addLayout(right);
    return {row, right};
}

} // namespace

// ---- Leaderboards ----

QWidget* DashboardScreen::_buildLeaderboardsRow(DashboardProvider& provider, bool isDark) {
    auto* row = new DashboardSplit(900, 24, 20);
    row->setObjectName(u"leaderboardsRow"_s);
    row->addWidget(_buildTopProductsCard(provider.data().topProducts, isDark));
    row->addWidget(_buildLowStockCard(provider.data().lowStockProducts, isDark));
    return row;
}

QWidget* DashboardScreen::_rankBadge(int position) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const auto [from, to] = R::rankGradient(position);
    QLabel* l = textLabel(QString::number(position + 1), with(t.body, 13, QFont::Black, QColor(Qt::white)), nullptr,
                          u"rankBadge"_s + QString::number(position));
    l->setFixedSize(28, 28);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(l->styleSheet() +
                     u"background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2); border-radius: 8px;"_s
                         .arg(from.name(), to.name()));
    return l;
}

QWidget* DashboardScreen::_buildTopProductsCard(const std::vector<TopProductItem>& items, bool) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const QColor primary = AppTheme::dynamicPrimary();
    ListCard c = listCard(u"topProductsCard"_s, 24, G::BarChart, t.warning, u"Top Products"_s,
                          u"Best selling items by sales volume"_s, this);
    QLabel* tag = textLabel(u"WEEKLY"_s, with(t.caption, 10, QFont::Bold), c.frame, u"topProductsTag"_s);
    tag->setStyleSheet(tag->styleSheet() +
                       u"background: %1; border-radius: 6px; padding: 2px 8px;"_s.arg(t.surfaceAlt.name()));
    c.head->addWidget(tag, 0, Qt::AlignTop);
    if (items.empty()) {
        c.rows->addWidget(emptyLine(u"No products sold yet. Start billing!"_s, t.mutedText, u"noTopProducts"_s, c.frame,
                                    false));
        return c.frame;
    }
    QList<double> revenues;
    for (const TopProductItem& p : items)
        revenues << p.revenue;
    const double maxRevenue = R::maxRevenueOf(revenues);
    for (size_t i = 0; i < items.size(); ++i) {
        const TopProductItem& p = items[i];
        const QString name = u"topProduct"_s + QString::number(i);
        const BoardRow b = boardRow(name, _rankBadge(int(i)), p.name,
                                    p.category.toUpper() + u" • "_s + QString::number(p.sold) + u" sold"_s, c.frame);
        QWidget* row = b.row;
        QVBoxLayout* right = b.right;
        QLabel* revenue = textLabel(R::groupedAmount(p.revenue), with(t.body, 14, QFont::Bold), row, name + u"Revenue"_s);
        revenue->setAlignment(Qt::AlignRight);
        right->addWidget(revenue);
        QLabel* share = textLabel(QString::number(R::shareOfBest(p.revenue, maxRevenue)) + u"% share"_s,
                                  with(t.caption, 12, QFont::Bold, primary), row, name + u"Share"_s);
        share->setAlignment(Qt::AlignRight);
        right->addWidget(share);
        c.rows->addWidget(row);
    }
    return c.frame;
}

QWidget* DashboardScreen::_buildLowStockCard(const std::vector<LowStockItem>& items, bool) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const QColor rose = DashboardTones::rose();
    ListCard c = listCard(u"lowStockCard"_s, 24, G::Info, rose, u"Low Stock Warning"_s,
                          u"Items requiring inventory restock"_s, this);
    if (items.empty()) {
        c.rows->addWidget(emptyLine(u"All products are well stocked!"_s, t.mutedText, u"noLowStock"_s, c.frame, false));
        return c.frame;
    }
    // Every listed item is marked alike: the service decides what runs low.
    for (size_t i = 0; i < items.size(); ++i) {
        const LowStockItem& p = items[i];
        const QString name = u"lowStock"_s + QString::number(i);
        auto* mark = new KitLabel;
        mark->setPixmap(glyphPixmap(G::Info, QColor(Qt::white), 16));
        mark->setFixedSize(28, 28);
        mark->setAlignment(Qt::AlignCenter);
        mark->setStyleSheet(u"background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2); border-radius: 8px;"_s
                                .arg(rose.name(), DashboardTones::roseDeep().name()));
        const BoardRow b = boardRow(name, mark, p.name, p.category.toUpper() + u" • "_s + R::kpiAmount(p.price), c.frame);
        QWidget* row = b.row;
        QVBoxLayout* right = b.right;
        right->addWidget(dashboard::pill(QString::number(p.stock) + u" left"_s, rose, name + u"Left"_s, row), 0,
                         Qt::AlignRight);
        QLabel* caption = textLabel(u"Critical Stock"_s, t.caption, row, name + u"Caption"_s);
        caption->setAlignment(Qt::AlignRight);
        right->addWidget(caption);
        c.rows->addWidget(row);
    }
    return c.frame;
}

// ---- Pending lists ----

QWidget* DashboardScreen::_buildPendingListsRow(const DashboardData& data, bool isDark) {
    auto* row = new DashboardSplit(900, 20, 18);
    row->setObjectName(u"pendingListsRow"_s);
    row->addWidget(_buildPendingPoCard(data.pendingPurchaseOrders, isDark));
    row->addWidget(_buildPendingDuesCard(data.pendingBills, isDark));
    return row;
}

QWidget* DashboardScreen::_buildPendingPoCard(const std::vector<PendingPoItem>& items, bool) {
    const StyleTokens t = StyleTokens::forWidget(this);
    ListCard c = listCard(u"pendingPoCard"_s, 20, G::Assignment, t.info, u"Pending Purchase Orders"_s,
                          u"Draft POs awaiting confirmation & stock-in"_s, this);
    // The list's own count, always plural; the strip counts the summary's figure instead.
    c.head->addWidget(dashboard::pill(R::pendingPoPill(qsizetype(items.size())), t.info, u"pendingPoCount"_s, c.frame), 0,
                      Qt::AlignTop);
    if (_onOpenPurchaseOrders)
        c.head->addWidget(viewAll(u"pendingPoViewAll"_s, u"View all purchase orders"_s, _onOpenPurchaseOrders, c.frame),
                          0, Qt::AlignTop);
    if (items.empty()) {
        c.rows->addWidget(emptyLine(u"No pending draft purchase orders"_s, t.mutedText, u"noPendingPos"_s, c.frame, true));
        return c.frame;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const PendingPoItem& po = items[i];
        c.rows->addWidget(pendingRow(u"pendingPo"_s + QString::number(i), po.poNumber, po.supplierName,
                                     R::roundedAmount(po.totalAmount), t.textPrimary, u"DRAFT"_s, t.warning, c.frame));
    }
    return c.frame;
}

QWidget* DashboardScreen::_buildPendingDuesCard(const std::vector<PendingDueItem>& items, bool) {
    const StyleTokens t = StyleTokens::forWidget(this);
    ListCard c = listCard(u"pendingDuesCard"_s, 20, G::Clock, t.danger, u"Pending Customer Dues"_s,
                          u"Recent unpaid bills waiting for settlement"_s, this);
    // Always shown and enabled, also with no dues listed.
    c.head->addWidget(viewAll(u"pendingDuesViewAll"_s, u"View all pending dues"_s, _onOpenPendingDues, c.frame), 0,
                      Qt::AlignTop);
    if (items.empty()) {
        c.rows->addWidget(emptyLine(u"All customer bills are settled!"_s, t.success, u"noPendingDues"_s, c.frame, true));
        return c.frame;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const PendingDueItem& due = items[i];
        c.rows->addWidget(pendingRow(u"pendingDue"_s + QString::number(i), due.billNumber,
                                     R::dueDetailLine(due.customerName, due.customerPhone),
                                     R::roundedAmount(due.totalAmount), t.danger, u"UNPAID"_s, t.danger, c.frame));
    }
    return c.frame;
}

} // namespace veskora
