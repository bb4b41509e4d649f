#include "models/report_data.h"

#include "utils/app_date_utils.h"

#include <QHash>
#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

QString oneDecimal(double value) {
    // Written by hand so "-0.0" never shows for a tiny negative share.
    const double rounded = std::round(value * 10.0) / 10.0;
    // A share of -0.04 becomes -0.4, rounds to -0.0 and compares equal to 0.0, so the plain 0.0 is
    // printed. 12.34 gives "12.3".
    return QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', 1);
}

QString textOr(const JsonValue& v, const QString& fallback) {
    return v.isNull() ? fallback : v.textForm();
}

// A service time, or none when it is missing or no time can be read from it: such a bill shows
// "-" rather than the moment it was read.
std::optional<QDateTime> billTime(const JsonValue& v) {
    if (v.isNull())
        return std::nullopt;
    const QString text = v.textForm().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The second form tried: "yyyy-MM-dd hh:mm:ss" becomes "yyyy-MM-ddThh:mm:ssZ". It serves the
    // check only.
    QString asUtc = text;
    asUtc.replace(u' ', u'T');
    if (!AppDateUtils::parseIso(text) && !AppDateUtils::parseIso(asUtc + u'Z'))
        return std::nullopt;
    // Converts the trimmed original, not asUtc. The check above has to come first, as it decides
    // whether there is a time to convert at all.
    return AppDateUtils::toAppTime(text);
}

} // namespace

QString ReportTopProduct::unitsLabel() const {
    return QString::number(sold) + u" units sold"_s;
}

double ReportData::toDouble(const JsonValue& v) {
    if (v.isNull())
        return 0;
    if (auto n = v.numberValue())
        return *n;
    return json::parseDecimal(v.textForm()).value_or(0);
}

qint64 ReportData::toInt(const JsonValue& v) {
    if (v.isNull())
        return 0;
    if (auto n = v.numberValue()) {
        // Cuts toward zero: 12.9 gives 12 and -12.9 gives -12. The limit below sits just under the
        // largest qint64, about 9.22e18, because converting a double outside that range is
        // undefined behaviour. NaN needs the isfinite test, since a comparison with it is false.
        const double t = std::trunc(*n);
        // A figure no integer holds is unreadable, not a guess.
        if (!std::isfinite(t) || std::abs(t) > 9.2e18)
            return 0;
        return qint64(t);
    }
    return json::parseWholeNumber(v.textForm()).value_or(0);
}

QList<ReportTrendPoint> ReportData::trendOf(const JsonValue& list) {
    QList<ReportTrendPoint> out;
    for (const JsonValue& row : list.items())
        out << ReportTrendPoint{textOr(row["day"], {}), toDouble(row["revenue"]), toDouble(row["expenses"]),
                                toDouble(row["netprofit"])};
    return out;
}

QList<ReportCategoryRow> ReportData::categoryRowsOf(const JsonValue& list) {
    QList<ReportCategoryRow> out;
    for (const JsonValue& row : list.items()) {
        // Drops the row, where trendOf and typeRowsOf keep such a row with default fields. Without
        // this it would show up as an "Uncategorized" entry with no sales.
        if (!row.isObject())
            continue;
        ReportCategoryRow r;
        // categoryBreakdownOf groups by the exact name, so trimming here lets "Snacks " and
        // "Snacks" fall together. Case still counts: "snacks" stays a group apart.
        r.category = textOr(row["category"], {}).trimmed();
        if (r.category.isEmpty())
            r.category = u"Uncategorized"_s;
        r.totalSales = toDouble(row["total_sales"]);
        r.itemsSold = toInt(row["items_sold"]);
        out << r;
    }
    return out;
}

QList<ReportTypeRow> ReportData::typeRowsOf(const JsonValue& list) {
    QList<ReportTypeRow> out;
    // Lower-casing lets itemTypeBreakdownOf find "Cooked" with its exact comparison to "cooked".
    for (const JsonValue& row : list.items())
        out << ReportTypeRow{textOr(row["product_type"], {}).toLower(), toDouble(row["total"])};
    return out;
}

ReportData ReportData::fromMap(const JsonValue& answer) {
    ReportData d;
    const JsonValue s = answer["summary"];
    ReportSummary& m = d.summary;
    m.totalRevenue = toDouble(s["total_revenue"]);
    m.totalExpenses = toDouble(s["total_expenses"]);
    m.netProfit = toDouble(s["net_profit"]);
    m.totalOrders = toInt(s["total_orders"]);
    m.todayRevenue = toDouble(s["today_revenue"]);
    m.todayExpenses = toDouble(s["today_expenses"]);
    m.todayOrders = toInt(s["today_orders"]);
    m.totalReturns = toDouble(s["total_returns"]);
    m.returnsCount = toInt(s["returns_count"]);
    if (!s["net_revenue"].isNull())
        m.netRevenueGiven = toDouble(s["net_revenue"]);
    m.totalGstCollected = toDouble(s["total_gst_collected"]);
    m.totalDiscounts = toDouble(s["total_discounts"]);
    m.pendingDuesTotal = toDouble(s["pending_dues_total"]);
    m.pendingDuesCount = toInt(s["pending_dues_count"]);
    m.totalPurchases = toDouble(s["total_purchases"]);
    m.purchaseOrdersCount = toInt(s["purchase_orders_count"]);
    m.draftPoCount = toInt(s["draft_po_count"]);
    m.cashDrawerBalance = toDouble(s["cash_drawer_balance"]);
    m.periodCashIn = toDouble(s["period_cash_in"]);
    m.periodCashOut = toDouble(s["period_cash_out"]);
    const JsonValue share = s["today_product_share"];
    m.todayPackage = toDouble(share["package"]);
    m.todayCooked = toDouble(share["cooked"]);

    // A list key that holds no list, and a row that is no object, read as nothing there: every
    // field of such a row takes its default.
    for (const JsonValue& row : answer["staff_performance"].items())
        d.staff << ReportStaffRow{textOr(row["staff_name"], u"Staff"_s), toInt(row["orders_count"]),
                                  toDouble(row["total_sales"])};
    d.trend = trendOf(answer["sales_trend"]);
    d.categorySales = categoryRowsOf(answer["category_sales"]);
    d.categorySalesWeekly = categoryRowsOf(answer["category_sales_weekly"]);
    d.categorySalesToday = categoryRowsOf(answer["category_sales_today"]);
    d.typeRevenueAll = typeRowsOf(answer["type_revenue_all"]);
    d.typeRevenueWeekly = typeRowsOf(answer["type_revenue_weekly"]);
    for (const JsonValue& row : answer["top_products"].items())
        d.topProducts << ReportTopProduct{textOr(row["name"], u"Item"_s), textOr(row["category"], u"General"_s),
                                          toDouble(row["revenue"]), toInt(row["sold"])};
    // paymentBuckets() searches the method case-sensitively and depends on this lower-casing. The
    // recent bills below keep the method's own case, as it is not matched there.
    for (const JsonValue& row : answer["payment_methods"].items())
        d.paymentMethods << ReportPaymentRow{textOr(row["payment_method"], {}).toLower(), toDouble(row["total"]),
                                             toInt(row["count"])};
    for (const JsonValue& row : answer["recent_bills"].items())
        d.recentBills << ReportBillRow{textOr(row["bill_number"], u"-"_s),
                                       textOr(row["customer_name"], u"Walk-in Customer"_s),
                                       textOr(row["payment_method"], u"CASH"_s), toDouble(row["total_amount"]),
                                       billTime(row["created_at"])};
    for (const JsonValue& row : answer["all_products_sales"].items()) {
        ReportProductRow p;
        // Stays unset when null, so that shownName() supplies "Unknown"; an empty text counts as a
        // name and is shown empty. The category works the same way.
        if (!row["name"].isNull())
            p.name = row["name"].textForm();
        if (!row["category"].isNull())
            p.category = row["category"].textForm();
        // Goes through the text even for a number, so nothing is cut to an integer as toInt would
        // do: the text "12.5" gives 0. Sold is read as a decimal, which keeps a fractional
        // quantity such as 1.5.
        p.stock = json::parseWholeNumber(textOr(row["stock"], u"0"_s)).value_or(0);
        p.sold = json::parseDecimal(textOr(row["sold"], u"0"_s)).value_or(0);
        p.revenue = json::parseDecimal(textOr(row["revenue"], u"0"_s)).value_or(0);
        d.allProducts << p;
    }
    return d;
}

ReportData ReportData::fromJson(const std::optional<OrderedJson>& answer) {
    if (!answer || !answer->is_object())
        return {};
    // The record keeps plain fields and no JsonValue, so the document is needed only until fromMap
    // returns.
    const JsonDocument doc = JsonDocument::fromJson(*answer);
    return fromMap(doc.root());
}

double ReportData::netRevenue() const {
    return summary.netRevenueGiven.value_or(summary.totalRevenue - summary.totalReturns);
}

double ReportData::averageOrderValue() const {
    // The guard keeps a count of 0 from dividing, and a negative count gives 0 as well. Revenue
    // 1000 over 4 orders gives 250.
    return summary.totalOrders < 1 ? 0.0 : summary.totalRevenue / double(summary.totalOrders);
}

QString ReportData::profitMarginText() const {
    // Not limited to -100: a loss of 250 on revenue of 100 reads "-250.0". Zero or negative
    // revenue never reaches the division.
    if (summary.totalRevenue > 0)
        return oneDecimal(summary.netProfit / summary.totalRevenue * 100.0);
    return summary.totalExpenses > 0 ? u"-100.0"_s : u"0.0"_s;
}

PaymentBuckets ReportData::paymentBuckets() const {
    PaymentBuckets b;
    for (const ReportPaymentRow& row : paymentMethods) {
        // Binds a reference into b, so the additions below land in the result. Card is tested
        // first, so "card+upi" counts once, as card; an empty method falls to cash.
        PaymentBucket& bucket = row.method.contains(u"card"_s) ? b.card
                                : row.method.contains(u"upi"_s) ? b.upi
                                                                 : b.cash;
        bucket.amount += row.total;
        bucket.count += row.count;
    }
    return b;
}

QString ReportData::shareText(double amount) const {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // revenue. An amount of 250 out of 1000 gives "25.0".
    if (!(summary.totalRevenue > 0))
        return u"0.0"_s;
    return oneDecimal(amount / summary.totalRevenue * 100.0);
}

const QList<QColor>& ReportData::categoryColors() {
    static const QList<QColor> colors{QColor(0x10B981), QColor(0x3B82F6), QColor(0x8B5CF6),
                                      QColor(0xF59E0B), QColor(0xEF4444), QColor(0x14B8A6)};
    return colors;
}

// Equal to the first of categoryColors() but a constant of its own; changing one leaves the other
// as it is.
QColor ReportData::packageColor() { return QColor(0x10B981); }

// Merges rows of the same category, keeping the order of first appearance. Snacks 100, Drinks 50
// and Snacks 30 give Snacks 130 and Drinks 50, with a total of 180. No rows give no slices and a
// total of 0.
Breakdown ReportData::categoryBreakdownOf(const QList<ReportCategoryRow>& rows) {
    struct Group {
        QString name;
        double amount = 0;
        qint64 units = 0;
    };
    QList<Group> groups;
    // Maps a name to its position in groups; a position stays valid when the list grows, where a
    // pointer to an element might not.
    QHash<QString, qsizetype> index;
    for (const ReportCategoryRow& row : rows) {
        auto it = index.constFind(row.category);
        if (it == index.constEnd()) {
            index.insert(row.category, groups.size());
            groups << Group{row.category, row.totalSales, row.itemsSold};
        } else {
            groups[*it].amount += row.totalSales;
            groups[*it].units += row.itemsSold;
        }
    }
    Breakdown out;
    const QList<QColor>& colors = categoryColors();
    for (qsizetype i = 0; i < groups.size(); ++i) {
        // The seventh group, at i = 6, takes the first of the six colours again. Slice and legend
        // entry share c, so they always match.
        const QColor c = colors.at(i % colors.size());
        out.slices << DonutSlice{groups[i].amount, c};
        out.items << BreakdownItem{groups[i].name, groups[i].amount,
                                   QString::number(groups[i].units) + u" units sold"_s, c};
        out.total += groups[i].amount;
    }
    return out;
}

Breakdown ReportData::itemTypeBreakdownOf(const QList<ReportTypeRow>& rows, const QColor& cookedColor) {
    double package = 0;
    double cooked = 0;
    // Whatever is not exactly "cooked" adds to package, an empty or unknown type included, so no
    // amount is lost from the total.
    for (const ReportTypeRow& row : rows)
        (row.productType == u"cooked"_s ? cooked : package) += row.total;
    Breakdown out;
    out.total = package + cooked;
    // With no sales neither type has a share: both read 0 %, not 100 % for one of them.
    const auto share = [&](double amount) {
        // The share is of these rows' own total, not of summary.totalRevenue: package 300 and
        // cooked 100 read "75.0% of revenue" and "25.0% of revenue".
        return out.total > 0 ? oneDecimal(amount / out.total * 100.0) + u"% of revenue"_s : u"0% of revenue"_s;
    };
    // Both entries are present even at 0, package first.
    out.slices << DonutSlice{package, packageColor()} << DonutSlice{cooked, cookedColor};
    out.items << BreakdownItem{u"Package Items"_s, package, share(package), packageColor()}
              << BreakdownItem{u"Cooked Items"_s, cooked, share(cooked), cookedColor};
    return out;
}

Breakdown ReportData::categoryBreakdown(BreakdownRange range) const {
    switch (range) {
    case BreakdownRange::Today: return categoryBreakdownOf(categorySalesToday);
    case BreakdownRange::Weekly: return categoryBreakdownOf(categorySalesWeekly);
    // Leaves the switch for the return below, so the function has a result for a value outside the
    // enum too.
    case BreakdownRange::All: break;
    }
    return categoryBreakdownOf(categorySales);
}

Breakdown ReportData::itemTypeBreakdown(BreakdownRange range, const QColor& cookedColor) const {
    switch (range) {
    case BreakdownRange::Weekly: return itemTypeBreakdownOf(typeRevenueWeekly, cookedColor);
    case BreakdownRange::Today:
        // Today has no list of type rows, so the two summary figures are wrapped as rows and take
        // the same path as the others.
        return itemTypeBreakdownOf({{u"package"_s, summary.todayPackage}, {u"cooked"_s, summary.todayCooked}},
                                   cookedColor);
    case BreakdownRange::All: break;
    }
    return itemTypeBreakdownOf(typeRevenueAll, cookedColor);
}

} // namespace veskora
