#pragma once

#include "app_export.h"
#include "config/fixed_colours.h"

#include <QColor>
#include <QString>
#include <optional>
#include <utility>

namespace veskora {

class Bill;

// The accents the dashboard's sections fix that no theme token carries (named in FixedColours);
// the rest (success green, danger red, warning amber, info blue) come from the style tokens.
struct VESKORA_APP_EXPORT DashboardTones {
    static QColor rose() { return QColor(FixedColours::expenses); }         // expenses, low stock
    static QColor roseDeep() { return QColor(FixedColours::lowStockDeep); } // the low-stock mark's gradient end
    static QColor pink() { return QColor(FixedColours::returns); }          // returns
    static QColor sky() { return QColor(FixedColours::productsTile); }      // the products tile
    static QColor violet() { return QColor(FixedColours::ordersTile); }     // the orders tile's tint
    static QColor package() { return QColor(FixedColours::packageItems); }  // package items in the share donut
    static QColor cooked() { return QColor(FixedColours::cookedItems); }    // cooked items
    static QColor badgeText(bool dark) {
        return QColor(dark ? FixedColours::todayBadgeTextDark : FixedColours::todayBadgeTextLight);
    }
    static QColor badgeFill(bool dark) {
        return QColor(dark ? FixedColours::todayBadgeFillDark : FixedColours::todayBadgeFillLight);
    }
    // A chosen pill.
    static QColor raised(bool dark) {
        return QColor(dark ? FixedColours::raisedChoiceDark : FixedColours::raisedChoiceLight);
    }
};

// The dashboard's texts, number forms and layout thresholds, as pure functions so each rule is
// checked on its own. Amount forms differ by section and are kept apart on purpose: the KPI cards
// cut to whole rupees, the operations strip and the pending lists round, the payment lines show
// two decimals, and the recent orders, the top products and the trend total group by thousands.
class VESKORA_APP_EXPORT DashboardRules {
public:
    DashboardRules() = delete;

    // ---- Amounts ----
    static QString kpiAmount(double amount);      // "₹12345", "₹-350": cut toward zero, no grouping
    static QString roundedAmount(double amount);  // "₹1235", "₹-121": halves away from zero, no grouping
    static QString paymentAmount(double amount);  // "₹250.00"
    static QString groupedAmount(double amount);  // "₹1,234,567", "₹-1,500": cut, groups of three

    // ---- Net profit card ----
    struct NetProfit {
        double net = 0;
        bool isProfit = true; // net 0 counts as a profit
        QString margin;       // "75.0", "-20.0"; "0.0" without revenue
    };
    static NetProfit netProfitOf(double revenue, double expenses);

    // ---- Operations strip and pending lists ----
    static QString draftsValue(qint64 count);            // "3 Drafts", "1 Draft"
    static QString draftsNote(double total);             // "Total: ₹4500 awaiting confirm"
    static QString cashDrawerNote(double in, double out); // "+₹1200 in  •  -₹300 out today"
    static QString unpaidBillsNote(qint64 count);        // "7 unpaid bills", "1 unpaid bill"
    static QString returnsNote(qint64 count);            // "1 return processed today"
    static QString pendingPoPill(qsizetype count);       // "1 Drafts": the list's count, always plural
    static QString dueDetailLine(const QString& customer, const std::optional<QString>& phone);

    // ---- Recent orders ----
    static QString ordersCount(qsizetype count);         // "1 orders": no singular
    static QString customerOf(const Bill& bill);         // the name, or "Walk-in Customer" when none
    // "05/03/2025, 02:07 PM"; "-" for a bill the service sent without a readable time.
    static QString billTime(const Bill& bill);

    // ---- Leaderboards ----
    // The revenue's share of the best seller's, cut to a whole percent (divided first, then
    // multiplied); 0 when no revenue is above 0.
    static qint64 shareOfBest(double revenue, double maxRevenue);
    static double maxRevenueOf(const QList<double>& revenues); // from 0.0
    // The rank badge's gradient by zero-based position: gold, silver, bronze, then slate.
    static std::pair<QColor, QColor> rankGradient(int position);

    // ---- Charts ----
    static QString trendTitle(const QString& timeframe);
    static QString trendSubtitle(const QString& timeframe);
    static QString shareSubtitle(const QString& timeframe);
    static QString categorySubtitle(const QString& timeframe);
    static QString shareCaption(const QString& timeframe);              // "Today", "Week", "Month"
    static std::optional<QString> shareBadge(const QString& timeframe); // "Today" for today only
    static QString categoryCaption(const QString& timeframe);           // "Today" or "Total"
    static QColor categoryColor(int position);                         // eight colours in turn

    // ---- Layout thresholds (each measured where its section says) ----
    static bool compactHeader(int windowWidth);          // below 600
    static bool compactSettingsDialog(int windowWidth);  // below 700
    static bool narrowRecentOrders(int windowWidth);     // below 768
    static bool wideRow(int sectionWidth);               // 900 and up: KPI grid, donuts, boards, pending lists
    static int stripColumns(int stripWidth);             // 4 from 900, 2 from 560, else 1
    static bool trendHeadOnOneLine(int innerWidth);      // 650 and up
    static bool donutHeadOnOneLine(int innerWidth);      // 420 and up
    // Where the store settings dialog may stand in a window of this size: its margins and its
    // largest size.
    struct DialogBox {
        int sideMargin = 40;
        int topMargin = 24;
        int maxWidth = 850;
        int maxHeight = 800;
        int radius = 20;
    };
    static DialogBox settingsDialogBox(int windowWidth, int windowHeight);
};

} // namespace veskora
