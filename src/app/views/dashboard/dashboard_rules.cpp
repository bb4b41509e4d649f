/*
 * Turns the dashboard's raw numbers, bills, timeframe names and widths into the texts, colours and
 * layout choices its sections show. The functions are static and depend on their arguments; the
 * one thing kept between calls is the colour list in categoryColor, built on first use. Money
 * forms are delegated to MoneyFormatter, and the notes build on those forms. maxRevenueOf supplies
 * the divisor for shareOfBest, and settingsDialogBox relies on compactSettingsDialog for its first
 * choice.
 */
#include "views/dashboard/dashboard_rules.h"

#include "models/bill.h"
#include "models/report_data.h"
#include "utils/app_date_utils.h"
#include "utils/money_formatter.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Both word forms bring their own leading space. Only exactly 1 is singular, so 0 gives "0
// Drafts".
QString plural(qint64 count, const QString& singular, const QString& pluralForm) {
    return QString::number(count) + (count == 1 ? singular : pluralForm);
}

} // namespace

QString DashboardRules::kpiAmount(double amount) { return MoneyFormatter::plainWholeTruncated(amount); }
QString DashboardRules::roundedAmount(double amount) { return MoneyFormatter::plainWholeRounded(amount); }
QString DashboardRules::paymentAmount(double amount) { return MoneyFormatter::plainTwoDecimals(amount); }
QString DashboardRules::groupedAmount(double amount) { return MoneyFormatter::thousandsTruncated(amount); }

// Revenue 200 and expenses 50 give net 150 and margin "75.0". Without revenue there is nothing to
// divide by: revenue 0 and expenses 500 give net -500, a loss, with margin "0.0".
DashboardRules::NetProfit DashboardRules::netProfitOf(double revenue, double expenses) {
    NetProfit n;
    n.net = revenue - expenses;
    n.isProfit = n.net >= 0;
    if (revenue > 0) {
        const double margin = n.net / revenue * 100.0;
        // A margin that rounds to nothing reads 0.0, never -0.0.
        const double shown = std::round(margin * 10.0) / 10.0;
        // -0.0 equals 0.0, so the test swaps it for a plain zero. Revenue 100000 and expenses
        // 100010 give a margin of -0.01, shown as "0.0", while isProfit stays false because it
        // comes from the unrounded net.
        n.margin = QString::number(shown == 0.0 ? 0.0 : shown, 'f', 1);
    } else {
        n.margin = u"0.0"_s;
    }
    return n;
}

QString DashboardRules::draftsValue(qint64 count) { return plural(count, u" Draft"_s, u" Drafts"_s); }

QString DashboardRules::draftsNote(double total) {
    return u"Total: "_s + roundedAmount(total) + u" awaiting confirm"_s;
}

QString DashboardRules::cashDrawerNote(double in, double out) {
    // The amounts' own signs follow the "+" and "-" as the service sent them.
    return u"+"_s + roundedAmount(in) + u" in  •  -"_s + roundedAmount(out) + u" out today"_s;
}

QString DashboardRules::unpaidBillsNote(qint64 count) {
    return plural(count, u" unpaid bill"_s, u" unpaid bills"_s);
}

QString DashboardRules::returnsNote(qint64 count) {
    return plural(count, u" return"_s, u" returns"_s) + u" processed today"_s;
}

QString DashboardRules::pendingPoPill(qsizetype count) { return QString::number(count) + u" Drafts"_s; }

QString DashboardRules::dueDetailLine(const QString& customer, const std::optional<QString>& phone) {
    // A missing phone and an empty one are treated alike, so no bullet is left dangling.
    if (phone && !phone->isEmpty())
        return customer + u" • "_s + *phone;
    return customer;
}

QString DashboardRules::ordersCount(qsizetype count) { return QString::number(count) + u" orders"_s; }

QString DashboardRules::customerOf(const Bill& bill) {
    return bill.customerName.value_or(u"Walk-in Customer"_s);
}

QString DashboardRules::billTime(const Bill& bill) {
    if (!bill.createdAtKnown)
        return u"-"_s;
    return AppDateUtils::format(bill.createdAt, AppDateUtils::DateForm::NumericDateTime);
}

qint64 DashboardRules::shareOfBest(double revenue, double maxRevenue) {
    // Written as !(x > 0) so that a NaN maximum also ends here. A revenue that is not finite is
    // stopped too, since converting it to an integer is undefined.
    if (!(maxRevenue > 0) || !std::isfinite(revenue))
        return 0;
    // Cuts instead of rounding: 2 of 3 is 66.67 and gives 66, so only a revenue that reaches the
    // best shows 100.
    return qint64(std::trunc(revenue / maxRevenue * 100.0));
}

double DashboardRules::maxRevenueOf(const QList<double>& revenues) {
    // Starting from 0.0 means an empty list, or one with only negative values, gives 0, for which
    // shareOfBest returns 0. A NaN entry never replaces best, because comparisons with it are
    // false.
    double best = 0.0;
    for (double r : revenues)
        best = std::max(best, r);
    return best;
}

std::pair<QColor, QColor> DashboardRules::rankGradient(int position) {
    const auto pair = [](const FixedColours::Gradient& g) { return std::pair(QColor(g.from), QColor(g.to)); };
    switch (position) {
    case 0: return pair(FixedColours::rankGold);
    case 1: return pair(FixedColours::rankSilver);
    case 2: return pair(FixedColours::rankBronze);
    default: return pair(FixedColours::rankSlate);
    }
}

QString DashboardRules::trendTitle(const QString& timeframe) {
    // Only "weekly" is told apart here; any other timeframe gets the monthly wording.
    return timeframe == u"weekly"_s ? u"Sales & Financial Trend"_s : u"Monthly Financial Performance"_s;
}

QString DashboardRules::trendSubtitle(const QString& timeframe) {
    return timeframe == u"weekly"_s ? u"Revenue, expenses & net profit breakdown for current week"_s
                                    : u"Month-by-month revenue, expense & net profit comparison"_s;
}

QString DashboardRules::shareSubtitle(const QString& timeframe) {
    if (timeframe == u"today"_s)
        return u"Today's package vs cooked sales"_s;
    // Anything other than "today" and "weekly" falls through to the month's text, as in
    // categorySubtitle and shareCaption.
    return timeframe == u"weekly"_s ? u"This week package vs cooked"_s : u"This month package vs cooked"_s;
}

QString DashboardRules::categorySubtitle(const QString& timeframe) {
    if (timeframe == u"today"_s)
        return u"Today's sales by category"_s;
    return timeframe == u"weekly"_s ? u"This week by category"_s : u"This month by category"_s;
}

QString DashboardRules::shareCaption(const QString& timeframe) {
    if (timeframe == u"today"_s)
        return u"Today"_s;
    return timeframe == u"weekly"_s ? u"Week"_s : u"Month"_s;
}

std::optional<QString> DashboardRules::shareBadge(const QString& timeframe) {
    if (timeframe == u"today"_s)
        return u"Today"_s;
    return std::nullopt;
}

QString DashboardRules::categoryCaption(const QString& timeframe) {
    return timeframe == u"today"_s ? u"Today"_s : u"Total"_s;
}

QColor DashboardRules::categoryColor(int position) {
    // The reports page's category colours first, so a category tends to keep its colour there.
    static const QList<QColor> colours = [] {
        QList<QColor> list = ReportData::categoryColors();
        list << QColor(FixedColours::categorySeventh) << QColor(FixedColours::categoryEighth);
        return list;
    }();
    // Position 8 starts again at the first colour. The 8 must match the length of the list above,
    // and position must not be negative.
    return colours.at(position % 8);
}

// The three window checks exclude their limit: 599 is compact, 600 is not.
bool DashboardRules::compactHeader(int windowWidth) { return windowWidth < 600; }
bool DashboardRules::compactSettingsDialog(int windowWidth) { return windowWidth < 700; }
bool DashboardRules::narrowRecentOrders(int windowWidth) { return windowWidth < 768; }
bool DashboardRules::wideRow(int sectionWidth) { return sectionWidth >= 900; }

int DashboardRules::stripColumns(int stripWidth) {
    // 900 gives 4 columns, 899 and 560 give 2, and 559 gives 1.
    if (stripWidth >= 900)
        return 4;
    return stripWidth >= 560 ? 2 : 1;
}

bool DashboardRules::trendHeadOnOneLine(int innerWidth) { return innerWidth >= 650; }
bool DashboardRules::donutHeadOnOneLine(int innerWidth) { return innerWidth >= 420; }

DashboardRules::DialogBox DashboardRules::settingsDialogBox(int windowWidth, int windowHeight) {
    DialogBox box;
    // The compact values must be set before the limits below, which use the margins. A wide window
    // keeps the defaults from DialogBox.
    if (compactSettingsDialog(windowWidth)) {
        box.sideMargin = 10;
        box.topMargin = 12;
        box.maxHeight = int(windowHeight * 0.92);
        box.radius = 16;
    }
    box.maxWidth = std::min(850, std::max(0, windowWidth - 2 * box.sideMargin));
    // The margins also cap the height. A window of 1000 by 700 gets 850 wide and 700 - 48 = 652
    // high; a compact one 100 high gets 76, not 92. The inner max keeps a tiny window from giving
    // a negative size.
    box.maxHeight = std::min(box.maxHeight, std::max(0, windowHeight - 2 * box.topMargin));
    return box;
}

} // namespace veskora
