// The reports page's figure cards: the revenue card and the four figures of the sales tab, the
// operations strip of the finance tab and the payment methods row both tabs show.

#include "views/reports/reports_screen.h"

#include "config/app_theme.h"
#include "config/fixed_colours.h"
#include "config/style_tokens.h"
#include "utils/money_formatter.h"
#include "views/common/cards/card_parts.h"
#include "views/common/look/component_glyph.h"
#include "views/reports/reports_parts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using G = ComponentGlyph;
using reports::money;

// Both amounts arrive as finished text. The card is built from a plain frame instead of _card
// because it paints its own gradient, and it has no parent until the caller adds it to a layout.
QWidget* ReportsScreen::_buildRevenueHeroCard(const QString& total, const QString& today) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* f = new QFrame;
    f->setObjectName(u"revenueHeroCard"_s);
    // The object name in the selector must match the one set above. It keeps the gradient off the
    // labels inside, which are QFrames too and would otherwise each paint their own. The gradient
    // runs from the top left corner to the bottom right.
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
    // Added to the label's existing sheet, since setting a new one would discard it. A radius of
    // 14 on a side of 28 gives a round badge.
    rupee->setStyleSheet(rupee->styleSheet() + u"background: rgba(255,255,255,40); border-radius: 14px;"_s);
    top->addWidget(rupee);
    col->addLayout(top);
    QLabel* value = textLabel(total, with(t.amountText, 26, QFont::Black, t.onPrimary), f, u"totalRevenueValue"_s);
    readAsFigure(f, u"TOTAL REVENUE"_s, value);
    col->addWidget(value);
    col->addWidget(textLabel(u"Today: "_s + today, with(t.caption, 12, QFont::DemiBold, t.onPrimary), f,
                             u"todayRevenueValue"_s));
    return f;
}

// Shared by the summary row and the operations strip. `key` names the card and prefixes its
// labels: "gstCard" gives "gstCardTitle", "gstCardValue" and "gstCardNote". The glyph travels as
// an int and is cast back below, so callers must pass a ComponentGlyph value.
QWidget* ReportsScreen::_buildMetricCard(const QString& key, const QString& title, const QString& value,
                                         const QString& sub, int glyph, const QColor& accent) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* f = _card(key);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(16, 14, 16, 14);
    auto* top = new QHBoxLayout;
    auto* caption = textLabel(title, with(t.caption, 11, QFont::Bold), f, key + u"Title"_s);
    // Without wrapping, a long title such as "GST / TAX COLLECTED" would set the card's minimum
    // width and keep a narrow column from shrinking.
    caption->setWordWrap(true);
    top->addWidget(caption, 1);
    top->addWidget(iconLabel(G(glyph), accent, 16, f));
    col->addLayout(top);
    auto* v = textLabel(value, with(t.amountText, 22, QFont::Black, t.textPrimary), f, key + u"Value"_s);
    readAsFigure(f, title, v);
    col->addWidget(v);
    auto* s = textLabel(sub, with(t.caption, 12, QFont::Normal), f, key + u"Note"_s);
    s->setWordWrap(true);
    col->addWidget(s);
    return f;
}

QWidget* ReportsScreen::_buildSummaryRow(const ReportData& d, int width) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const ReportSummary& s = d.summary;
    // From 900 up all five cards share one row; below that they stack. The same test picks the
    // shorter note for the average order card.
    const bool wide = width >= 900;
    auto* row = new QWidget;
    row->setObjectName(u"summaryRow"_s);
    QWidget* hero = _buildRevenueHeroCard(money(s.totalRevenue), money(s.todayRevenue));
    // The position in this array decides the place in the grid, so reordering the entries moves
    // the cards on screen. The cards have no parent until the grid takes them in.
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
        // The stretches add up to 22 + 4 × 19 = 98, which makes the revenue card slightly wider
        // than the others. At a width of 1000, less four gaps of 14, 944 remain: about 212 for it
        // and 183 for each other card, if their minimum widths allow it.
        grid->setColumnStretch(0, 22);
        for (int i = 0; i < 4; ++i) {
            grid->addWidget(cards[i], 0, i + 1);
            grid->setColumnStretch(i + 1, 19);
        }
    } else {
        // The revenue card spans both columns of row 0 and the others fill two by two beneath it:
        // index 0 goes to row 1, column 0, and index 3 to row 2, column 1.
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
    // The array order is the reading order. The plus and minus signs in the notes are fixed text,
    // so cash out and returns are expected as positive amounts. The dues note drops the plural "s"
    // for a count of exactly 1: "1 unpaid bill", but "0 unpaid bills".
    QWidget* cards[] = {
        _buildMetricCard(u"cashCounterCard"_s, u"CASH COUNTER"_s, money(s.cashDrawerBalance),
                         u"+"_s + money(s.periodCashIn) + u" in  •  -"_s + money(s.periodCashOut) + u" out"_s,
                         int(G::PointOfSale), AppTheme::dynamicPrimary()),
        _buildMetricCard(u"returnsCard"_s, u"RETURNS & NET SALES"_s, money(d.netRevenue()),
                         QString::number(s.returnsCount) + u" returns (-"_s + money(s.totalReturns) + u')',
                         int(G::AssignmentReturn), QColor(FixedColours::returns)),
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
    // Five columns from 1100, two from 560, otherwise one. At a width of 800 the fifth card has
    // index 4 and lands at row 4 / 2 = 2, column 4 % 2 = 0, alone on the last row.
    const int columns = width >= 1100 ? 5 : width >= 560 ? 2 : 1;
    // Records the chosen column count as a dynamic property, so it can be read from the widget
    // without examining the grid.
    strip->setProperty("columns", columns);
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(columns == 5 ? 14 : 12);
    for (int i = 0; i < 5; ++i)
        grid->addWidget(cards[i], i / columns, i % columns);
    // Equal stretches keep the columns the same width whatever the length of the amounts in them.
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    return strip;
}

// The share arrives as finished text and gets nothing but "% of total" added, so the caller must
// work it out from the same bucket that is passed here. As in _buildMetricCard, `key` prefixes the
// label names and the glyph is cast back from an int.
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
    // This replaces the label's own sheet instead of adding to it as the rupee badge does, so any
    // style the pill should have from a sheet must come from pillCss.
    pill->setStyleSheet(pillCss(accent, 0.10));
    top->addWidget(pill);
    col->addLayout(top);
    col->addWidget(textLabel(title, with(t.caption, 11, QFont::Bold), f));
    auto* v = textLabel(money(bucket.amount), with(t.amountText, 22, QFont::Black, t.textPrimary), f, key + u"Value"_s);
    readAsFigure(f, title, v);
    col->addWidget(v);
    col->addWidget(textLabel(QString::number(bucket.count) + u" total bills"_s, with(t.caption, 12, QFont::Normal), f,
                             key + u"Note"_s));
    return f;
}

QWidget* ReportsScreen::_buildPaymentMethodsRow(const ReportData& d, int width) {
    const StyleTokens t = StyleTokens::forWidget(this);
    // The buckets are fetched once, so each card's amount, bill count and share all come from the
    // same values.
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
    // Exposes the layout choice on the widget, like "columns" on the operations strip.
    row->setProperty("across", across);
    grid->setSpacing(across ? 14 : 10);
    // From 650 up the three cards stand side by side. Below that cash takes the full first row,
    // with card and UPI sharing the second.
    if (across) {
        grid->addWidget(cash, 0, 0);
        grid->addWidget(card, 0, 1);
        grid->addWidget(upi, 0, 2);
        // The third column gets its stretch in this branch alone; in the two-column form it would
        // reserve empty space beside the cards.
        grid->setColumnStretch(2, 1);
    } else {
        grid->addWidget(cash, 0, 0, 1, 2);
        grid->addWidget(card, 1, 0);
        grid->addWidget(upi, 1, 1);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The grid belongs to no widget until this point. Joining the row's layout is what makes the
    // three cards children of `row`, which then owns them.
    col->addLayout(grid);
    return row;
}

} // namespace veskora
