// The dashboard's rules on their own: each section's amount form, the net profit and its margin,
// the counts with their plurals, the leaderboard shares and badges, the chart titles by timeframe,
// the layout thresholds at their edges, the bill time with "-" for a missing one, and the arcs of
// the dashboard's donut ring. Expected values are worked out by hand.

#include "test_records.h"

#include "models/bill.h"
#include "views/common/charts/donut_geometry.h"
#include "views/dashboard/dashboard_rules.h"

#include <QTest>
#include <functional>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;
using R = DashboardRules;

namespace {

using Form = std::function<QString(double)>;

// Writes each arc as start+sweep with four decimals and joins the arcs with blanks, so a whole
// ring compares as one string and differences past the fourth decimal don't count. An empty list
// gives an empty string, which is how the rows without arcs are expected.
QString arcsText(const QList<charts::DonutArc>& arcs) {
    QStringList parts;
    for (const charts::DonutArc& a : arcs)
        parts << QString::number(a.start, 'f', 4) + u'+' + QString::number(a.sweep, 'f', 4);
    return parts.join(u' ');
}

// The dashboard's ring: each slice gives up 0.03 at both ends, at least 0.01 is drawn.
constexpr charts::DonutSpacing dashboardRing{0.03, 0.01};

} // namespace

// Qt Test runs the private slots and feeds a slot such as amounts() once per row from the slot of
// the same name ending in _data. A column's name and type must match the QFETCH that reads it, so
// change both together. Slots without a _data partner run once.
class TestDashboardRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The form column is a key into the table in amounts(). The kpi and grouped forms cut towards
    // zero, the rounded form goes to the nearest rupee, and payment keeps two decimals. A minus
    // sign stands between the rupee sign and the digits.
    void amounts_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("kpi cuts the fraction") << u"kpi"_s << 12345.9 << u"₹12345"_s;
        QTest::newRow("kpi negative keeps its sign after the rupee") << u"kpi"_s << -350.7 << u"₹-350"_s;
        QTest::newRow("kpi half is cut") << u"kpi"_s << 1234.5 << u"₹1234"_s;
        // Cutting -0.4 leaves zero, and the sign has to go with the fraction: the expected text is
        // ₹0, not ₹-0.
        QTest::newRow("kpi loss under a rupee") << u"kpi"_s << -0.4 << u"₹0"_s;
        QTest::newRow("kpi no grouping") << u"kpi"_s << 1234567.0 << u"₹1234567"_s;
        QTest::newRow("strip rounds half up") << u"rounded"_s << 1234.5 << u"₹1235"_s;
        QTest::newRow("strip negative balance") << u"rounded"_s << -120.6 << u"₹-121"_s;
        // The carry runs through all the digits: 1999.5 goes up to 2000.
        QTest::newRow("pending 1999.5") << u"rounded"_s << 1999.5 << u"₹2000"_s;
        QTest::newRow("pending 0.4") << u"rounded"_s << 0.4 << u"₹0"_s;
        QTest::newRow("payment two decimals") << u"payment"_s << 250.0 << u"₹250.00"_s;
        QTest::newRow("payment rounds to cents") << u"payment"_s << 99.999 << u"₹100.00"_s;
        // Commas fall every three digits, giving 1,234,567 rather than the Indian 12,34,567, and
        // the .80 is cut instead of rounding up to 568.
        QTest::newRow("grouped in threes") << u"grouped"_s << 1234567.80 << u"₹1,234,567"_s;
        QTest::newRow("grouped under a thousand") << u"grouped"_s << 999.99 << u"₹999"_s;
        QTest::newRow("grouped at a thousand") << u"grouped"_s << 1000.0 << u"₹1,000"_s;
        QTest::newRow("grouped cuts 99.99") << u"grouped"_s << 99.99 << u"₹99"_s;
        // The cut goes towards zero for negatives too: -1500.50 becomes -1,500, where rounding
        // down would give -1,501.
        QTest::newRow("grouped negative") << u"grouped"_s << -1500.50 << u"₹-1,500"_s;
        QTest::newRow("grouped zero") << u"grouped"_s << 0.0 << u"₹0"_s;
    }
    void amounts() {
        QFETCH(QString, form);
        QFETCH(double, amount);
        QFETCH(QString, text);
        // A new form needs an entry here as well as its rows. value() returns an empty function
        // for an unknown key, and calling that throws std::bad_function_call instead of failing a
        // comparison.
        const QHash<QString, Form> forms{{u"kpi"_s, &R::kpiAmount},
                                         {u"rounded"_s, &R::roundedAmount},
                                         {u"payment"_s, &R::paymentAmount},
                                         {u"grouped"_s, &R::groupedAmount}};
        QCOMPARE(forms.value(form)(amount), text);
    }

    // The margin is the net as a percentage of revenue with one decimal: 200 less 50 is 150, and
    // 150 / 200 gives 75.0. Without revenue there is nothing to divide by, and 0.0 is expected
    // even when there is a loss.
    void netProfit_data() {
        QTest::addColumn<double>("revenue");
        QTest::addColumn<double>("expenses");
        QTest::addColumn<QString>("net");
        QTest::addColumn<bool>("profit");
        QTest::addColumn<QString>("margin");
        QTest::newRow("200 less 50") << 200.0 << 50.0 << u"₹150"_s << true << u"75.0"_s;
        QTest::newRow("expenses without revenue") << 0.0 << 50.0 << u"₹-50"_s << false << u"0.0"_s;
        QTest::newRow("break even counts as profit") << 100.0 << 100.0 << u"₹0"_s << true << u"0.0"_s;
        QTest::newRow("loss keeps a negative margin") << 100.0 << 120.0 << u"₹-20"_s << false << u"-20.0"_s;
        // The net is -0.5, which the kpi form shows as ₹0, yet the profit flag must be false. The
        // flag therefore has to come from the exact net and not from the amount as displayed.
        QTest::newRow("loss under a rupee") << 100.0 << 100.5 << u"₹0"_s << false << u"-0.5"_s;
        QTest::newRow("a third") << 3.0 << 2.0 << u"₹1"_s << true << u"33.3"_s;
        // The net of -0.01 on 10000 is a margin of -0.0001 percent. Formatted directly with one
        // decimal it would read -0.0, so the sign must be dropped once the value rounds to zero,
        // while the loss flag stays.
        QTest::newRow("tiny loss margin is not -0.0") << 10000.0 << 10000.01 << u"₹0"_s << false << u"0.0"_s;
        QTest::newRow("nothing at all") << 0.0 << 0.0 << u"₹0"_s << true << u"0.0"_s;
    }
    void netProfit() {
        QFETCH(double, revenue);
        QFETCH(double, expenses);
        QFETCH(QString, net);
        QFETCH(bool, profit);
        QFETCH(QString, margin);
        // The net comes back as a number and the margin as finished text, so the net goes through
        // kpiAmount before it is compared.
        const R::NetProfit n = R::netProfitOf(revenue, expenses);
        QCOMPARE(R::kpiAmount(n.net), net);
        QCOMPARE(n.isProfit, profit);
        QCOMPARE(n.margin, margin);
    }

    void counts_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        // Only the first element names std::pair; that fixes the list's type, and the bare braces
        // after it convert to it. The count is an int here and is cast to qint64 when streamed,
        // because Qt Test rejects data whose type differs from the column's.
        for (const auto& [count, drafts] : {std::pair{0, "0 Drafts"}, {1, "1 Draft"}, {2, "2 Drafts"}, {3, "3 Drafts"}})
            QTest::addRow("drafts %d", count) << u"drafts"_s << qint64(count) << QString::fromUtf8(drafts);
        for (const auto& [count, bills] : {std::pair{0, "0 unpaid bills"}, {1, "1 unpaid bill"}, {7, "7 unpaid bills"}})
            QTest::addRow("unpaid %d", count) << u"unpaid"_s << qint64(count) << QString::fromUtf8(bills);
        for (const auto& [count, returns] : {std::pair{0, "0 returns processed today"},
                                             {1, "1 return processed today"},
                                             {2, "2 returns processed today"}})
            QTest::addRow("returns %d", count) << u"returns"_s << qint64(count) << QString::fromUtf8(returns);
        // The pending orders' pill and the recent orders' count have no singular.
        QTest::newRow("po pill 0") << u"poPill"_s << qint64(0) << u"0 Drafts"_s;
        // Here 1 keeps the plural, "1 Drafts", while the drafts rule above gives "1 Draft". The
        // two rules can't share one pluralising helper without breaking a row.
        QTest::newRow("po pill 1") << u"poPill"_s << qint64(1) << u"1 Drafts"_s;
        QTest::newRow("orders 1") << u"orders"_s << qint64(1) << u"1 orders"_s;
        QTest::newRow("orders 10") << u"orders"_s << qint64(10) << u"10 orders"_s;
    }
    void counts() {
        QFETCH(QString, rule);
        QFETCH(qint64, count);
        QFETCH(QString, text);
        // The last two rules take their count as a qsizetype, so small lambdas convert the fetched
        // qint64 and let the whole table share one signature.
        const QHash<QString, std::function<QString(qint64)>> rules{
            {u"drafts"_s, &R::draftsValue},
            {u"unpaid"_s, &R::unpaidBillsNote},
            {u"returns"_s, &R::returnsNote},
            {u"poPill"_s, [](qint64 n) { return R::pendingPoPill(qsizetype(n)); }},
            {u"orders"_s, [](qint64 n) { return R::ordersCount(qsizetype(n)); }}};
        QCOMPARE(rules.value(rule)(count), text);
    }

    void notes() {
        QCOMPARE(R::cashDrawerNote(1200, 300), u"+₹1200 in  •  -₹300 out today"_s);
        // These amounts are rounded, not cut: 0.5 becomes 1 and 99.4 becomes 99. The minus of the
        // outgoing part is fixed text before the rupee sign, unlike the sign of a negative amount.
        QCOMPARE(R::cashDrawerNote(0.5, 99.4), u"+₹1 in  •  -₹99 out today"_s);
        QCOMPARE(R::draftsNote(4500), u"Total: ₹4500 awaiting confirm"_s);
        // A missing phone and an empty one are treated alike: the name stands alone, with no
        // dangling bullet.
        QCOMPARE(R::dueDetailLine(u"Asha"_s, std::nullopt), u"Asha"_s);
        QCOMPARE(R::dueDetailLine(u"Asha"_s, u""_s), u"Asha"_s);
        QCOMPARE(R::dueDetailLine(u"Asha"_s, u"9876543210"_s), u"Asha • 9876543210"_s);
    }

    // A share is the revenue as a whole percentage of the largest one, cut towards zero: 200 of
    // 300 is 66.67 and gives 66. The best seller itself gets 100 wherever it stands in the list.
    void shares_data() {
        QTest::addColumn<QList<double>>("revenues");
        QTest::addColumn<QList<qint64>>("shares");
        QTest::newRow("halves") << QList<double>{500, 250, 125} << QList<qint64>{100, 50, 25};
        QTest::newRow("cut, not rounded") << QList<double>{300, 200} << QList<qint64>{100, 66};
        QTest::newRow("the best seller need not come first") << QList<double>{200, 300} << QList<qint64>{66, 100};
        // The largest revenue is 0 here, so the share must be settled as 0 without dividing by it.
        QTest::newRow("single product without revenue") << QList<double>{0} << QList<qint64>{0};
        // Dividing by a negative best would turn the order round: -10 / -5 would be 200 percent.
        // With no positive best, the expected shares are 0.
        QTest::newRow("largest revenue negative") << QList<double>{-5, -10} << QList<qint64>{0, 0};
        QTest::newRow("a negative share") << QList<double>{100, -50} << QList<qint64>{100, -50};
        // With no revenues the loop in shares() never runs, so this row only requires that
        // maxRevenueOf copes with an empty list; the value it returns isn't checked.
        QTest::newRow("none") << QList<double>{} << QList<qint64>{};
    }
    void shares() {
        QFETCH(QList<double>, revenues);
        QFETCH(QList<qint64>, shares);
        // The best is taken over the whole list before any share is worked out, since it may come
        // last.
        const double best = R::maxRevenueOf(revenues);
        QList<qint64> got;
        for (double r : revenues)
            got << R::shareOfBest(r, best);
        QCOMPARE(got, shares);
    }

    // Positions count from 0. The first three have gradients of their own and the positions tried
    // after them share one. Each pair is ordered, so swapping its two colours fails, and QColor
    // built from a plain RGB number is fully opaque.
    void rankBadges() {
        QCOMPARE(R::rankGradient(0), std::pair(QColor(0xF59E0B), QColor(0xD97706)));
        QCOMPARE(R::rankGradient(1), std::pair(QColor(0x94A3B8), QColor(0x64748B)));
        QCOMPARE(R::rankGradient(2), std::pair(QColor(0xB45309), QColor(0x92400E)));
        for (int position : {3, 4, 5})
            QCOMPARE(R::rankGradient(position), std::pair(QColor(0x64748B), QColor(0x475569)));
    }

    void chartTexts_data() {
        QTest::addColumn<QString>("timeframe");
        QTest::addColumn<QStringList>("texts");
        // trend title, trend subtitle, share subtitle, category subtitle, share caption, badge,
        // category caption
        QTest::newRow("today") << u"today"_s
                               << QStringList{u"Monthly Financial Performance"_s,
                                              u"Month-by-month revenue, expense & net profit comparison"_s,
                                              u"Today's package vs cooked sales"_s, u"Today's sales by category"_s,
                                              u"Today"_s, u"Today"_s, u"Today"_s};
        QTest::newRow("weekly") << u"weekly"_s
                                << QStringList{u"Sales & Financial Trend"_s,
                                               u"Revenue, expenses & net profit breakdown for current week"_s,
                                               u"This week package vs cooked"_s, u"This week by category"_s,
                                               u"Week"_s, u"<none>"_s, u"Total"_s};
        QTest::newRow("monthly") << u"monthly"_s
                                 << QStringList{u"Monthly Financial Performance"_s,
                                                u"Month-by-month revenue, expense & net profit comparison"_s,
                                                u"This month package vs cooked"_s, u"This month by category"_s,
                                                u"Month"_s, u"<none>"_s, u"Total"_s};
        // A timeframe the rules don't know must get the same seven texts as monthly, not empty
        // ones.
        QTest::newRow("unknown value") << u"yearly"_s
                                       << QStringList{u"Monthly Financial Performance"_s,
                                                      u"Month-by-month revenue, expense & net profit comparison"_s,
                                                      u"This month package vs cooked"_s, u"This month by category"_s,
                                                      u"Month"_s, u"<none>"_s, u"Total"_s};
    }
    void chartTexts() {
        QFETCH(QString, timeframe);
        QFETCH(QStringList, texts);
        // The order here must follow the order of the texts in the rows, as the lists are compared
        // element by element. value_or turns a missing badge into the marker so that it fits in a
        // list of strings.
        const QStringList got{R::trendTitle(timeframe),      R::trendSubtitle(timeframe),
                              R::shareSubtitle(timeframe),   R::categorySubtitle(timeframe),
                              R::shareCaption(timeframe),    R::shareBadge(timeframe).value_or(u"<none>"_s),
                              R::categoryCaption(timeframe)};
        QCOMPARE(got, texts);
    }

    // The palette has eight colours and then repeats: index 11 gives the colour of index 3. The
    // set drops duplicates, so a size of 8 proves that no two of the first eight are equal.
    void categoryColours() {
        QCOMPARE(R::categoryColor(0), R::categoryColor(8));
        QCOMPARE(R::categoryColor(3), R::categoryColor(11));
        QSet<QRgb> distinct;
        for (int i = 0; i < 8; ++i)
            distinct << R::categoryColor(i).rgb();
        QCOMPARE(distinct.size(), 8);
    }

    // Each edge is tried one pixel below and exactly on it, so a < changed to <= fails. The result
    // is an int for all rules: 0 or 1 for the yes/no ones, the number of columns for the strip.
    void thresholds_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("result");
        QTest::newRow("header 599 compact") << u"header"_s << 599 << 1;
        QTest::newRow("header 600 wide") << u"header"_s << 600 << 0;
        QTest::newRow("dialog 699 compact") << u"dialog"_s << 699 << 1;
        QTest::newRow("dialog 700 wide") << u"dialog"_s << 700 << 0;
        QTest::newRow("orders 767 rows") << u"orders"_s << 767 << 1;
        QTest::newRow("orders 768 table") << u"orders"_s << 768 << 0;
        // From here the yes/no rules turn true at the edge and above, whereas header, dialog and
        // orders are true below it.
        QTest::newRow("row 899 stacked") << u"row"_s << 899 << 0;
        QTest::newRow("row 900 side by side") << u"row"_s << 900 << 1;
        QTest::newRow("strip 559 one column") << u"strip"_s << 559 << 1;
        QTest::newRow("strip 560 two") << u"strip"_s << 560 << 2;
        QTest::newRow("strip 899 two") << u"strip"_s << 899 << 2;
        QTest::newRow("strip 900 four") << u"strip"_s << 900 << 4;
        QTest::newRow("trend head 649 stacked") << u"trendHead"_s << 649 << 0;
        QTest::newRow("trend head 650 one line") << u"trendHead"_s << 650 << 1;
        QTest::newRow("donut head 419 stacked") << u"donutHead"_s << 419 << 0;
        QTest::newRow("donut head 420 one line") << u"donutHead"_s << 420 << 1;
    }
    void thresholds() {
        QFETCH(QString, rule);
        QFETCH(int, width);
        QFETCH(int, result);
        const QHash<QString, std::function<int(int)>> rules{
            {u"header"_s, [](int w) { return int(R::compactHeader(w)); }},
            {u"dialog"_s, [](int w) { return int(R::compactSettingsDialog(w)); }},
            {u"orders"_s, [](int w) { return int(R::narrowRecentOrders(w)); }},
            {u"row"_s, [](int w) { return int(R::wideRow(w)); }},
            {u"strip"_s, &R::stripColumns},
            {u"trendHead"_s, [](int w) { return int(R::trendHeadOnOneLine(w)); }},
            {u"donutHead"_s, [](int w) { return int(R::donutHeadOnOneLine(w)); }}};
        QCOMPARE(rules.value(rule)(width), result);
    }

    void settingsDialogBox_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QList<int>>("box"); // side, top, max width, max height, radius
        QTest::newRow("compact 699") << QSize(699, 900) << QList<int>{10, 12, 679, 828, 16};
        // 700 less 40 on both sides leaves 620. In height, 900 less 24 twice would leave 852, but
        // 800 is expected.
        QTest::newRow("wide 700") << QSize(700, 900) << QList<int>{40, 24, 620, 800, 20};
        // 1440 less the side margins would be 1360, but the width stops at 850.
        QTest::newRow("large window") << QSize(1440, 900) << QList<int>{40, 24, 850, 800, 20};
        // Below the height limit the window decides: 600 less 24 twice is 552, while the width
        // still stops at 850.
        QTest::newRow("short wide window") << QSize(1200, 600) << QList<int>{40, 24, 850, 552, 20};
    }
    void settingsDialogBox() {
        QFETCH(QSize, window);
        QFETCH(QList<int>, box);
        const R::DialogBox b = R::settingsDialogBox(window.width(), window.height());
        // The extra parentheses keep the commas inside the braces from splitting the list into
        // several macro arguments.
        QCOMPARE((QList<int>{b.sideMargin, b.topMargin, b.maxWidth, b.maxHeight, b.radius}), box);
    }

    void billTime_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("customer");
        // A time without a zone is read as UTC and shown at +05:30: 08:37 becomes 14:07, or 02:07
        // PM. The next row names that same instant with its offset and must show the same text.
        QTest::newRow("service form, UTC") << QByteArray(R"({"created_at":"2025-03-05 08:37:00","customer_name":"Ravi"})")
                                           << u"05/03/2025, 02:07 PM"_s << u"Ravi"_s;
        QTest::newRow("with a zone") << QByteArray(R"({"created_at":"2025-03-05T14:07:00+05:30"})")
                                     << u"05/03/2025, 02:07 PM"_s << u"Walk-in Customer"_s;
        // The customer's name separates empty from missing: an empty name stays empty, while the
        // rows without the key show "Walk-in Customer".
        QTest::newRow("missing time") << QByteArray(R"({"customer_name":""})") << u"-"_s << u""_s;
        QTest::newRow("null time") << QByteArray(R"({"created_at":null})") << u"-"_s << u"Walk-in Customer"_s;
        QTest::newRow("empty time") << QByteArray(R"({"created_at":""})") << u"-"_s << u"Walk-in Customer"_s;
        QTest::newRow("unreadable time") << QByteArray(R"({"created_at":"not a time"})") << u"-"_s
                                         << u"Walk-in Customer"_s;
    }
    void billTime() {
        QFETCH(QByteArray, json);
        QFETCH(QString, shown);
        QFETCH(QString, customer);
        const Bill bill = test::recordFrom<Bill>(json);
        QCOMPARE(R::billTime(bill), shown);
        QCOMPARE(R::customerOf(bill), customer);
    }

    // Angles are in radians from -π/2, and the slices share a full turn by value. A share of 5 in
    // 5.05 is 6.2210 and draws 6.1610 after its two gaps. The remaining 0.0622 would leave 0.0022,
    // so 0.01 is drawn, centred in the share. Without a positive value there are no arcs at all.
    void donutArcs_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("arcs");
        QTest::newRow("no slices") << QList<double>{} << QString();
        QTest::newRow("slices of nothing") << QList<double>{0, 0} << QString();
        QTest::newRow("negative only") << QList<double>{-3} << QString();
        // A single slice still gives up both gaps: it starts at -1.5708 + 0.03 and sweeps 6.2832 -
        // 0.06, so the ring stays open at the top.
        QTest::newRow("one slice") << QList<double>{5} << u"-1.5408+6.2232"_s;
        // The 3 takes three quarters, 4.7124 less 0.06. The 1 begins where that share ends, at
        // 3.1416, plus its own gap of 0.03.
        QTest::newRow("3 and 1") << QList<double>{3, 1} << u"-1.5408+4.6524 3.1716+1.5108"_s;
        // A zero slice produces no arc and takes no gap, so its neighbours stand exactly as in the
        // row before. The result can thus hold fewer arcs than there were slices.
        QTest::newRow("3, 0 and 1") << QList<double>{3, 0, 1} << u"-1.5408+4.6524 3.1716+1.5108"_s;
        QTest::newRow("two halves") << QList<double>{2, 2} << u"-1.5408+3.0816 1.6008+3.0816"_s;
        // Too small for its gaps: drawn 0.01 long in the middle of its own share.
        QTest::newRow("a sliver") << QList<double>{5, 0.05} << u"-1.5408+6.1610 4.6763+0.0100"_s;
        // Narrower than 0.01 even: drawn as wide as its share, never over a neighbour.
        QTest::newRow("thinner than the minimum") << QList<double>{1000, 1} << u"-1.5408+6.2169 4.7061+0.0063"_s;
    }
    void donutArcs() {
        QFETCH(QList<double>, values);
        QFETCH(QString, arcs);
        // The colour is only there to fill the slice; arcsText prints start and sweep alone.
        QList<DonutSlice> slices;
        for (double v : values)
            slices << DonutSlice{v, Qt::red};
        QCOMPARE(arcsText(charts::donutArcs(slices, dashboardRing)), arcs);
    }
};

// The generated main runs the slots above. As the Q_OBJECT class is defined in a .cpp, its moc
// output has to be included after the class, or the meta-object code is left undefined at link
// time.
QTEST_MAIN(TestDashboardRules)
#include "tst_dashboard_rules.moc"
