// The dashboard's first two sections: the four KPI cards and the operations strip.

#include "views/dashboard/dashboard_screen.h"

#include "config/style_tokens.h"
#include "views/common/cards/card_parts.h"
#include "views/common/cards/summary_cards.h"
#include "views/dashboard/dashboard_parts.h"
#include "views/dashboard/dashboard_rules.h"
#include "views/dashboard/dashboard_split.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using G = ComponentGlyph;
using R = DashboardRules;

namespace {

// A white "₹" on a translucent square, or the rupee in a colour on its tint.
QLabel* rupeeBadge(const QColor& text, const QColor& fill, QWidget* parent) {
    const StyleTokens t = StyleTokens::forWidget(parent);
    QLabel* l = textLabel(u"₹"_s, with(t.body, 14, QFont::Black, text), parent);
    l->setFixedSize(28, 28);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(l->styleSheet() + u"background: %1; border-radius: 8px;"_s.arg(fill.name(QColor::HexArgb)));
    return l;
}

// A figure with a pill at its right, on one line while both fit; on a narrower card the pill goes
// under the figure, still at the right, instead of being cut off at the card's edge.
class FigureWithPill : public QWidget {
public:
    explicit FigureWithPill(QWidget* parent) : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    void setParts(QLabel* figure, QLabel* pill) {
        _figure = figure;
        _pill = pill;
        updateGeometry();
    }
    QSize sizeHint() const override {
        const QSize f = _figure->sizeHint();
        const QSize p = _pill->sizeHint();
        return {f.width() + gap + p.width(), std::max(f.height(), p.height())};
    }
    QSize minimumSizeHint() const override {
        const int width = std::max(_figure->minimumSizeHint().width(), _pill->sizeHint().width());
        return {width, heightForWidth(width)};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QSize f = _figure->sizeHint();
        const QSize p = _pill->sizeHint();
        return oneLine(width) ? std::max(f.height(), p.height()) : f.height() + lineGap + p.height();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const QSize f = _figure->sizeHint();
        const QSize p = _pill->sizeHint();
        const int w = width();
        if (oneLine(w)) {
            const int line = std::max(f.height(), p.height());
            _figure->setGeometry(0, (line - f.height()) / 2, w - gap - p.width(), f.height());
            _pill->setGeometry(w - p.width(), (line - p.height()) / 2, p.width(), p.height());
        } else {
            _figure->setGeometry(0, 0, w, f.height());
            _pill->setGeometry(std::max(0, w - p.width()), f.height() + lineGap, std::min(w, p.width()), p.height());
        }
    }

private:
    static constexpr int gap = 8;
    static constexpr int lineGap = 6;
    bool oneLine(int width) const { return _figure->sizeHint().width() + gap + _pill->sizeHint().width() <= width; }

    QLabel* _figure = nullptr;
    QLabel* _pill = nullptr;
};

// A white KPI card and the column its lines go in.
std::pair<QFrame*, QVBoxLayout*> kpiCard(const QString& name, QWidget* parent) {
    QFrame* f = dashboard::card(name, 24, parent);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(10);
    return {f, col};
}

QColor tintOf(QColor c, double alpha) {
    c.setAlphaF(alpha);
    return c;
}

} // namespace

QWidget* DashboardScreen::_buildKpiMetricsGrid(const DashboardSummary& summary, const QColor& primary, bool isDark) {
    auto* grid = new DashboardSplit(900, 16, 14);
    grid->setObjectName(u"kpiMetricsGrid"_s);
    grid->addWidget(_buildTodayRevenueCard(summary, primary, isDark));
    grid->addWidget(_buildTodayExpenseCard(summary, isDark));
    // The other two cards on the next turn: the four at once take longer than a frame.
    _sectionTails.push_back([this, grid = QPointer<DashboardSplit>(grid), summary, primary, isDark] {
        if (!grid)
            return;
        for (QWidget* card : {_buildTodayNetProfitCard(summary, isDark), _buildDualMetricsCard(summary, primary, isDark)}) {
            grid->addWidget(card);
            card->show();
        }
    });
    return grid;
}

QWidget* DashboardScreen::_paymentPill(const QString& label, int glyph, double amount, const QString& name) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* strip = new QFrame;
    strip->setObjectName(name);
    strip->setStyleSheet(u"QFrame#%1 { background: rgba(255,255,255,38); border-radius: 10px; }"_s.arg(name));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(8);
    row->addWidget(iconLabel(G(glyph), t.onPrimary, 14, strip, false));
    row->addWidget(textLabel(label, with(t.caption, 12, QFont::DemiBold, t.onPrimary), strip));
    row->addStretch(1);
    row->addWidget(textLabel(R::paymentAmount(amount), with(t.body, 13, QFont::Bold, t.onPrimary), strip,
                             name + u"Amount"_s));
    return strip;
}

QWidget* DashboardScreen::_buildTodayRevenueCard(const DashboardSummary& s, const QColor& primary, bool) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* f = new QFrame;
    f->setObjectName(u"todayRevenueCard"_s);
    f->setStyleSheet(
        u"QFrame#todayRevenueCard { border-radius: 24px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2); }"_s
            .arg(primary.name(), tintOf(primary, 0.85).name(QColor::HexArgb)));
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(rupeeBadge(t.onPrimary, QColor(255, 255, 255, 50), f));
    top->addWidget(textLabel(u"TODAY REVENUE"_s, with(t.caption, 12, QFont::Bold, t.onPrimary), f));
    top->addStretch(1);
    col->addLayout(top);
    QLabel* value = textLabel(R::kpiAmount(s.todayRevenue), with(t.amountText, 28, QFont::Black, t.onPrimary), f,
                              u"todayRevenueValue"_s);
    readAsFigure(f, u"TODAY REVENUE"_s, value);
    col->addWidget(value);
    col->addWidget(_paymentPill(u"UPI"_s, int(G::QrCode), s.todayUpi, u"upiLine"_s));
    col->addWidget(_paymentPill(u"Card"_s, int(G::CreditCard), s.todayCard, u"cardLine"_s));
    col->addWidget(_paymentPill(u"Cash"_s, int(G::Banknotes), s.todayCash, u"cashLine"_s));
    col->addStretch(1);
    return f;
}

QWidget* DashboardScreen::_buildTodayExpenseCard(const DashboardSummary& s, bool) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const auto [f, col] = kpiCard(u"todayExpenseCard"_s, this);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(rupeeBadge(DashboardTones::rose(), tintOf(DashboardTones::rose(), 0.12), f));
    top->addWidget(textLabel(u"TODAY EXPENSE"_s, with(t.caption, 12, QFont::Bold), f));
    top->addStretch(1);
    col->addLayout(top);
    QLabel* value = textLabel(R::kpiAmount(s.todayExpenses), with(t.amountText, 28, QFont::Black, t.textPrimary), f,
                              u"todayExpenseValue"_s);
    readAsFigure(f, u"TODAY EXPENSE"_s, value);
    col->addWidget(value);
    if (s.todayExpenses == 0) {
        QLabel* none = textLabel(u"No expenses today"_s, t.caption, f, u"noExpensesToday"_s);
        none->setAlignment(Qt::AlignCenter);
        col->addStretch(1);
        col->addWidget(none);
    }
    col->addStretch(1);
    return f;
}

QWidget* DashboardScreen::_buildTodayNetProfitCard(const DashboardSummary& s, bool) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const R::NetProfit n = R::netProfitOf(s.todayRevenue, s.todayExpenses);
    const QColor tone = n.isProfit ? t.success : t.danger;
    const auto [f, col] = kpiCard(u"todayNetProfitCard"_s, this);
    // The caption, the arrow and the badge share one line even on a quarter of a 1280 window.
    col->setContentsMargins(16, 18, 16, 18);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    QLabel* arrow = dashboard::trendArrow(n.isProfit, tone, 18, f);
    arrow->setObjectName(n.isProfit ? u"profitArrow"_s : u"lossArrow"_s);
    top->addWidget(arrow);
    top->addWidget(dashboard::elided(u"TODAY NET PROFIT"_s, with(t.caption, 11, QFont::Bold), u"netProfitCaption"_s, f),
                   1);
    // The badge's pale green stays for a loss too; only its text turns red.
    QLabel* badge = textLabel(n.isProfit ? u"Profit"_s : u"Loss"_s, with(t.caption, 11, QFont::Bold, tone), f,
                              u"profitBadge"_s);
    badge->setStyleSheet(u"QLabel { background: %1; color: %2; border-radius: 9px; padding: 2px 8px; }"_s.arg(
        tintOf(t.success, 0.14).name(QColor::HexArgb), tone.name()));
    top->addWidget(badge);
    col->addLayout(top);
    auto* figure = new FigureWithPill(f);
    QLabel* value = textLabel(R::kpiAmount(n.net), with(t.amountText, 28, QFont::Black, t.textPrimary), figure,
                              u"todayNetProfitValue"_s);
    readAsFigure(f, u"TODAY NET PROFIT"_s, value);
    figure->setParts(value, dashboard::pill(n.margin + u"% margin"_s, t.success, u"marginPill"_s, figure));
    col->addWidget(figure);
    const auto line = [&](const QString& label, double amount, const QColor& color, const QString& name) {
        auto* row = new QHBoxLayout;
        row->addWidget(textLabel(label, with(t.caption, 12, QFont::DemiBold, color), f));
        row->addStretch(1);
        row->addWidget(textLabel(R::kpiAmount(amount), with(t.body, 13, QFont::Bold, color), f, name));
        col->addLayout(row);
    };
    line(u"Today Revenue"_s, s.todayRevenue, t.success, u"netRevenueRow"_s);
    line(u"Today Expense"_s, s.todayExpenses, DashboardTones::rose(), u"netExpenseRow"_s);
    col->addStretch(1);
    return f;
}

QWidget* DashboardScreen::_buildDualMetricsCard(const DashboardSummary& s, const QColor& primary, bool isDark) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* f = dashboard::card(u"dualMetricsCard"_s, 24);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(12);
    const auto tile = [&](const QString& caption, qint64 count, G glyph, const QColor& iconColor,
                          const QColor& tint, const QString& name) {
        auto* box = new QFrame(f);
        box->setObjectName(name);
        box->setStyleSheet(u"QFrame#%1 { background: %2; border-radius: 16px; }"_s.arg(
            name, tintOf(tint, isDark ? 0.16 : 0.08).name(QColor::HexArgb)));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(12);
        row->addWidget(dashboard::iconTile(glyph, iconColor, 18, box));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(textLabel(caption, with(t.caption, 11, QFont::Bold), box));
        QLabel* value = textLabel(QString::number(count), with(t.amountText, 22, QFont::Black, t.textPrimary), box,
                                  name + u"Value"_s);
        readAsFigure(box, caption, value);
        texts->addWidget(value);
        row->addLayout(texts, 1);
        col->addWidget(box);
    };
    tile(u"TODAY ORDERS"_s, s.todayOrders, G::ShoppingBag, primary, DashboardTones::violet(), u"todayOrdersTile"_s);
    tile(u"TOTAL PRODUCTS"_s, s.totalProducts, G::Inventory, DashboardTones::sky(), DashboardTones::sky(),
         u"totalProductsTile"_s);
    col->addStretch(1);
    return f;
}

QWidget* DashboardScreen::_buildOperationsQuickStrip(const DashboardSummary& s, const QColor& primary, bool) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* strip = new SummaryCards(u"operationsStrip"_s);
    strip->setSpacing(16);
    strip->setColumnRule([](int width, int) { return R::stripColumns(width); });
    strip->addCard(u"cashDrawer"_s, u"CASH DRAWER"_s);
    strip->addCard(u"draftPos"_s, u"PENDING POs (DRAFT)"_s);
    strip->addCard(u"pendingDues"_s, u"PENDING DUES"_s);
    strip->addCard(u"todayReturns"_s, u"TODAY RETURNS"_s);
    strip->setGlyph(u"cashDrawer"_s, G::PointOfSale, primary);
    strip->setGlyph(u"draftPos"_s, G::Assignment, t.info);
    strip->setGlyph(u"pendingDues"_s, G::Clock, t.danger);
    strip->setGlyph(u"todayReturns"_s, G::AssignmentReturn, DashboardTones::pink());
    strip->setValue(u"cashDrawer"_s, R::roundedAmount(s.cashDrawerBalance));
    strip->setNote(u"cashDrawer"_s, R::cashDrawerNote(s.todayCashIn, s.todayCashOut));
    strip->setValue(u"draftPos"_s, R::draftsValue(s.draftPoCount));
    strip->setNote(u"draftPos"_s, R::draftsNote(s.draftPoTotal));
    strip->setValue(u"pendingDues"_s, R::roundedAmount(s.pendingDuesTotal));
    strip->setNote(u"pendingDues"_s, R::unpaidBillsNote(s.pendingDuesCount));
    strip->setValue(u"todayReturns"_s, R::roundedAmount(s.todayReturnsTotal));
    strip->setNote(u"todayReturns"_s, R::returnsNote(s.todayReturnsCount));
    // Only the dues card leads somewhere.
    strip->setAction(u"pendingDues"_s, [this] {
        if (_onOpenPendingDues)
            _onOpenPendingDues();
    });
    return strip;
}

} // namespace veskora
