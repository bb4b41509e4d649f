#pragma once

#include "app_export.h"
#include "models/json_readers.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace veskora {

// One step of the sales trend: a day (or week) with its three figures.
struct ReportTrendPoint {
    QString day;
    double revenue = 0;
    double expenses = 0;
    double netProfit = 0;
    bool operator==(const ReportTrendPoint&) const = default;
};

// A best seller of the period.
struct ReportTopProduct {
    QString name = QStringLiteral("Item");
    QString category = QStringLiteral("General");
    double revenue = 0;
    qint64 sold = 0;
    // "12 units sold".
    QString unitsLabel() const;
};

// One amount of a donut and its colour.
struct DonutSlice {
    double amount = 0;
    QColor color;
};

struct BreakdownItem {
    QString label;
    double amount = 0;
    QString subtitle;
    QColor color;
};

// A sales breakdown as the donut cards show it: the slices and their legend, in the same order.
struct Breakdown {
    double total = 0;
    QList<DonutSlice> slices;
    QList<BreakdownItem> items;
};

struct ReportCategoryRow {
    QString category;
    double totalSales = 0;
    qint64 itemsSold = 0;
};

struct ReportTypeRow {
    QString productType; // lower-cased
    double total = 0;
};

struct ReportPaymentRow {
    QString method; // lower-cased
    double total = 0;
    qint64 count = 0;
};

// Bills and amount of one payment bucket.
struct PaymentBucket {
    qint64 count = 0;
    double amount = 0;
    bool operator==(const PaymentBucket&) const = default;
};

struct PaymentBuckets {
    PaymentBucket cash;
    PaymentBucket card;
    PaymentBucket upi;
};

struct ReportStaffRow {
    QString name = QStringLiteral("Staff");
    qint64 ordersCount = 0;
    double totalSales = 0;
};

struct ReportBillRow {
    QString billNumber = QStringLiteral("-");
    QString customerName = QStringLiteral("Walk-in Customer");
    QString paymentMethod = QStringLiteral("CASH");
    double totalAmount = 0;
    // An app time (Indian wall clock); none when the service gave no readable time.
    std::optional<QDateTime> createdAt;
};

struct ReportProductRow {
    std::optional<QString> name;
    std::optional<QString> category;
    qint64 stock = 0;
    double sold = 0;
    double revenue = 0;
    QString shownName() const { return name.value_or(QStringLiteral("Unknown")); }
    QString shownCategory() const { return category.value_or(QStringLiteral("Uncategorized")); }
};

// The summary figures of the period.
struct ReportSummary {
    double totalRevenue = 0;
    double totalExpenses = 0;
    double netProfit = 0;
    qint64 totalOrders = 0;
    double todayRevenue = 0;
    double todayExpenses = 0;
    qint64 todayOrders = 0;
    double totalReturns = 0;
    qint64 returnsCount = 0;
    std::optional<double> netRevenueGiven;
    double totalGstCollected = 0;
    double totalDiscounts = 0;
    double pendingDuesTotal = 0;
    qint64 pendingDuesCount = 0;
    double totalPurchases = 0;
    qint64 purchaseOrdersCount = 0;
    qint64 draftPoCount = 0;
    double cashDrawerBalance = 0;
    double periodCashIn = 0;
    double periodCashOut = 0;
    double todayPackage = 0;
    double todayCooked = 0;
};

// Which list of a breakdown card: the whole period, this week or today.
enum class BreakdownRange { All, Weekly, Today };

// The reports answer of a period (GET /api/reports), read tolerantly: every key may be missing,
// null or of the wrong kind, and then reads as its default. The reports page and the dashboard's
// charts read the answer only through this record. No answer at all reads as all zero and empty.
class VESKORA_APP_EXPORT ReportData {
public:
    ReportSummary summary;
    QList<ReportStaffRow> staff;
    QList<ReportTrendPoint> trend;
    QList<ReportCategoryRow> categorySales;
    QList<ReportCategoryRow> categorySalesWeekly;
    QList<ReportCategoryRow> categorySalesToday;
    QList<ReportTypeRow> typeRevenueAll;
    QList<ReportTypeRow> typeRevenueWeekly;
    QList<ReportTopProduct> topProducts;
    QList<ReportPaymentRow> paymentMethods;
    QList<ReportBillRow> recentBills;
    QList<ReportProductRow> allProducts;

    static ReportData fromMap(const JsonValue& answer);
    static ReportData fromJson(const std::optional<OrderedJson>& answer);

    // "net_revenue" when the answer holds one, else total revenue less total returns.
    double netRevenue() const;
    // Total revenue per order; 0 with no orders.
    double averageOrderValue() const;
    // Net profit as a share of total revenue with one decimal ("12.5"); "-100.0" when there is no
    // revenue but there are expenses, else "0.0".
    QString profitMarginText() const;
    // Payment rows summed into cash, card and UPI: a method containing "card" is card, else one
    // containing "upi" is UPI, else (split, due, none) cash.
    PaymentBuckets paymentBuckets() const;
    // A bucket's share of total revenue with one decimal; "0.0" without revenue.
    QString shareText(double amount) const;

    Breakdown categoryBreakdown(BreakdownRange range) const;
    // Package against cooked; the cooked slice takes the site colour given.
    Breakdown itemTypeBreakdown(BreakdownRange range, const QColor& cookedColor) const;

    static Breakdown categoryBreakdownOf(const QList<ReportCategoryRow>& rows);
    static Breakdown itemTypeBreakdownOf(const QList<ReportTypeRow>& rows, const QColor& cookedColor);

    // The colours of the category slices, taken in turn.
    static const QList<QColor>& categoryColors();
    static QColor packageColor();

    // The tolerant readers of this answer. A number as it is (an integer cut toward zero), any other
    // value's text parsed (a text holding 12.5 is no integer and gives 0); missing or unreadable 0.
    static double toDouble(const JsonValue& v);
    static qint64 toInt(const JsonValue& v);
    // The rows of the trend, category and product-type lists, read as fromMap reads them; a value
    // that is no list gives none. The dashboard's series read the same lists.
    static QList<ReportTrendPoint> trendOf(const JsonValue& list);
    static QList<ReportCategoryRow> categoryRowsOf(const JsonValue& list);
    static QList<ReportTypeRow> typeRowsOf(const JsonValue& list);
};

} // namespace veskora
