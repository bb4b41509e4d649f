// The reports answer as the page reads it: periods against request dates and labels on the
// Indian calendar, the tolerant readers, derived figures, payment buckets, both breakdowns, the
// rows of bills and products, and the printed summary read back from its PDF.

#include "pdf_text.h"

#include "models/report_data.h"
#include "models/report_period.h"
#include "utils/app_clock.h"
#include "utils/app_date_utils.h"
#include "views/reports/report_pdf_export.h"

#include <QTest>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Turns a JSON literal into ReportData the way the cases below need it. Malformed text ends the
// whole run through qFatal, because QVERIFY returns without a value and so can't be used in a
// function that returns a ReportData.
ReportData answer(const QByteArray& json) {
    auto doc = JsonDocument::parse(json);
    if (!doc)
        qFatal("bad test JSON");
    return ReportData::fromMap(doc->root());
}

// Flattens a breakdown to "label|amount|subtitle|#rrggbb" entries joined by "; ", so one string
// comparison covers order, grouping, text and colour. Amounts go through QString::number with its
// default six significant digits: 150.5 stays "150.5", but 1234567 would come out as
// "1.23457e+06", so keep test amounts short. An empty breakdown gives an empty string.
QString describe(const Breakdown& b) {
    QStringList parts;
    for (const BreakdownItem& i : b.items)
        parts << i.label + u'|' + QString::number(i.amount) + u'|' + i.subtitle + u'|' + i.color.name();
    return parts.join(u"; "_s);
}

} // namespace

// Qt Test finds the private slots through the meta-object and pairs a slot with the one of the
// same name plus "_data", running it once for each row added there. Renaming one of a pair breaks
// that link. The expected strings are exact, so a change to a label, a default or a colour in the
// report code has to be made here too.
class TestReportData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function and after each data row, so the clock fixed by periods() can't
    // leak into the next case, even when a comparison fails and returns early.
    void cleanup() { AppClock::reset(); }

    // Each row fixes a UTC instant and gives the dates and label expected for it. An empty start
    // or end stands for "no date at all", which periods() checks separately.
    void periods_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("label");
        const QDateTime noonMar10(QDate(2026, 3, 10), QTime(6, 30), Qt::UTC); // 12:00 in India
        // The current day counts as one of the seven, so the start is six days back: 10 March
        // minus 6 is 4 March.
        QTest::newRow("last 7") << noonMar10 << u"Last 7 Days"_s << u"2026-03-04"_s << u"2026-03-10"_s
                                << u"Last 7 Days (04 Mar 2026 - 10 Mar 2026)"_s;
        // Likewise 29 days back: ten days before 10 March is 28 February, and 19 more give 9
        // February.
        QTest::newRow("last 30") << noonMar10 << u"Last 30 Days"_s << u"2026-02-09"_s << u"2026-03-10"_s
                                 << u"Last 30 Days (09 Feb 2026 - 10 Mar 2026)"_s;
        // The month runs up to today, not to its last day, so the end is 10 March and not 31
        // March.
        QTest::newRow("this month") << noonMar10 << u"This Month"_s << u"2026-03-01"_s << u"2026-03-10"_s
                                    << u"This Month (01 Mar 2026 - 10 Mar 2026)"_s;
        // Single-day periods send the same date as start and end, and their label shows it once.
        QTest::newRow("yesterday") << noonMar10 << u"Yesterday"_s << u"2026-03-09"_s << u"2026-03-09"_s
                                   << u"Yesterday (09 Mar 2026)"_s;
        QTest::newRow("today") << noonMar10 << u"Today"_s << u"2026-03-10"_s << u"2026-03-10"_s
                               << u"Today (10 Mar 2026)"_s;
        // 00:30 and 05:29 in India are still 9 March in UTC: the Indian day is sent.
        QTest::newRow("today 00:30 IST") << QDateTime(QDate(2026, 3, 9), QTime(19, 0), Qt::UTC) << u"Today"_s
                                         << u"2026-03-10"_s << u"2026-03-10"_s << u"Today (10 Mar 2026)"_s;
        QTest::newRow("today 05:29 IST") << QDateTime(QDate(2026, 3, 9), QTime(23, 59), Qt::UTC) << u"Today"_s
                                         << u"2026-03-10"_s << u"2026-03-10"_s << u"Today (10 Mar 2026)"_s;
        QTest::newRow("yesterday 00:30 IST") << QDateTime(QDate(2026, 3, 9), QTime(19, 0), Qt::UTC)
                                             << u"Yesterday"_s << u"2026-03-09"_s << u"2026-03-09"_s
                                             << u"Yesterday (09 Mar 2026)"_s;
        // 18:29 UTC is 23:59 in India, the last minute of 10 March there; one minute later the
        // Indian date moves on while UTC is still on the 10th.
        QTest::newRow("today 23:59 IST") << QDateTime(QDate(2026, 3, 10), QTime(18, 29), Qt::UTC) << u"Today"_s
                                         << u"2026-03-10"_s << u"2026-03-10"_s << u"Today (10 Mar 2026)"_s;
        // 11:30 in India on the day after a leap day, so counting back has to pass through 29
        // February.
        const QDateTime mar1Leap(QDate(2024, 3, 1), QTime(6, 0), Qt::UTC);
        QTest::newRow("leap yesterday") << mar1Leap << u"Yesterday"_s << u"2024-02-29"_s << u"2024-02-29"_s
                                        << u"Yesterday (29 Feb 2024)"_s;
        // Six days before 1 March 2024 is 24 February; in a year without a leap day it would be 23
        // February.
        QTest::newRow("leap last 7") << mar1Leap << u"Last 7 Days"_s << u"2024-02-24"_s << u"2024-03-01"_s
                                     << u"Last 7 Days (24 Feb 2024 - 01 Mar 2024)"_s;
        // On the first of the month start and end are the same date, yet the label still writes
        // both, unlike the single-day periods.
        QTest::newRow("leap this month") << mar1Leap << u"This Month"_s << u"2024-03-01"_s << u"2024-03-01"_s
                                         << u"This Month (01 Mar 2024 - 01 Mar 2024)"_s;
        // 29 days back from 29 February is 31 January, so the range covers the whole of February
        // plus one day.
        QTest::newRow("leap day last 30") << QDateTime(QDate(2024, 2, 29), QTime(6, 0), Qt::UTC) << u"Last 30 Days"_s
                                          << u"2024-01-31"_s << u"2024-02-29"_s
                                          << u"Last 30 Days (31 Jan 2024 - 29 Feb 2024)"_s;
        // Thirty days counted back from the end of a 31-day month leave out its first day: the
        // start is 2 March.
        QTest::newRow("month end last 30") << QDateTime(QDate(2026, 3, 31), QTime(6, 0), Qt::UTC)
                                           << u"Last 30 Days"_s << u"2026-03-02"_s << u"2026-03-31"_s
                                           << u"Last 30 Days (02 Mar 2026 - 31 Mar 2026)"_s;
        QTest::newRow("first of month yesterday") << QDateTime(QDate(2026, 5, 1), QTime(6, 0), Qt::UTC)
                                                  << u"Yesterday"_s << u"2026-04-30"_s << u"2026-04-30"_s
                                                  << u"Yesterday (30 Apr 2026)"_s;
        // 1 January 01:00 in India is 31 December in UTC.
        const QDateTime newYear(QDate(2025, 12, 31), QTime(19, 30), Qt::UTC);
        // The Indian date is already 1 January 2026, so yesterday is 31 December 2025, the very
        // date UTC still shows as today.
        QTest::newRow("year end yesterday") << newYear << u"Yesterday"_s << u"2025-12-31"_s << u"2025-12-31"_s
                                            << u"Yesterday (31 Dec 2025)"_s;
        QTest::newRow("year end this month") << newYear << u"This Month"_s << u"2026-01-01"_s << u"2026-01-01"_s
                                             << u"This Month (01 Jan 2026 - 01 Jan 2026)"_s;
        // The range crosses the year: six days before 1 January is 26 December, and the label
        // carries the year on both dates.
        QTest::newRow("year end last 7") << newYear << u"Last 7 Days"_s << u"2025-12-26"_s << u"2026-01-01"_s
                                         << u"Last 7 Days (26 Dec 2025 - 01 Jan 2026)"_s;
        // No dates are expected here; the label is fixed text without a range in brackets.
        QTest::newRow("all time") << noonMar10 << u"All Time"_s << QString() << QString()
                                  << u"All Time Lifetime Data"_s;
        // Custom Range with no range picked gives no dates and a general label, rather than
        // falling back to some default span.
        QTest::newRow("custom without range") << noonMar10 << u"Custom Range"_s << QString() << QString()
                                              << u"Custom Date Range"_s;
    }
    void periods() {
        QFETCH(QDateTime, now);
        QFETCH(QString, period);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, label);
        // The clock has to be set before today is read on the next line; otherwise the real date
        // would be used and the rows would fail.
        AppClock::setNow(now);
        const QDate today = AppDateUtils::todayInAppZone();
        const ReportPeriodDates d = ReportPeriod::datesFor(period, today, std::nullopt);
        QCOMPARE(d.start.value_or(QString()), start);
        QCOMPARE(d.end.value_or(QString()), end);
        // value_or above makes a missing date and an empty string look alike. This check tells
        // them apart: a period without a start must hold no value, not an empty one.
        QCOMPARE(d.start.has_value(), !start.isEmpty());
        QCOMPARE(ReportPeriod::labelFor(period, today, std::nullopt), label);
    }

    // Today is passed in directly, so the clock isn't touched. Both ends of the picked range come
    // back unchanged, and today has no influence on them.
    void customRange() {
        const ReportDateRange range{QDate(2026, 2, 1), QDate(2026, 2, 15)};
        const QDate today(2026, 3, 10);
        QCOMPARE(ReportPeriod::datesFor(u"Custom Range"_s, today, range),
                 (ReportPeriodDates{u"2026-02-01"_s, u"2026-02-15"_s}));
        QCOMPARE(ReportPeriod::labelFor(u"Custom Range"_s, today, range), u"Custom (01 Feb 2026 - 15 Feb 2026)"_s);
        // The picker opens on the seven days ending today, 4 to 10 March, the same span as Last 7
        // Days.
        QCOMPARE(ReportPeriod::initialPickerRange(today), (ReportDateRange{QDate(2026, 3, 4), QDate(2026, 3, 10)}));
        // The list is compared in order. These strings are also what datesFor and labelFor are
        // given as the period, so the wording here and there has to stay the same.
        QCOMPARE(ReportPeriod::options(),
                 (QStringList{u"All Time"_s, u"Today"_s, u"Yesterday"_s, u"Last 7 Days"_s, u"Last 30 Days"_s,
                              u"This Month"_s, u"Custom Range"_s}));
    }

    // The value column holds raw JSON, so a number and the same number in quotes are separate
    // cases. The two readers differ on decimals, as the rows show.
    void readers_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("asDouble");
        QTest::addColumn<qint64>("asInt");
        QTest::newRow("integer") << QByteArray("12") << 12.0 << qint64(12);
        QTest::newRow("real") << QByteArray("12.5") << 12.5 << qint64(12);
        // The integer reader cuts towards zero: -3.9 becomes -3, where rounding down would give
        // -4.
        QTest::newRow("negative real") << QByteArray("-3.9") << -3.9 << qint64(-3);
        QTest::newRow("text integer") << QByteArray("\"12\"") << 12.0 << qint64(12);
        // Text is read as an integer only when it is a whole number. "12.5" gives 12.5 as a double
        // but 0 as an integer, while the unquoted 12.5 gives 12.
        QTest::newRow("text decimal") << QByteArray("\"12.5\"") << 12.5 << qint64(0);
        QTest::newRow("text no number") << QByteArray("\"abc\"") << 0.0 << qint64(0);
        QTest::newRow("null") << QByteArray("null") << 0.0 << qint64(0);
        // A boolean is not taken as 1; like null and objects it reads as zero.
        QTest::newRow("true") << QByteArray("true") << 0.0 << qint64(0);
        QTest::newRow("object") << QByteArray("{}") << 0.0 << qint64(0);
        // 1e300 doesn't fit in a qint64, and converting such a double is undefined in C++, so the
        // integer reader has to give 0 instead of casting it.
        QTest::newRow("huge") << QByteArray("1e300") << 1e300 << qint64(0);
    }
    void readers() {
        QFETCH(QByteArray, value);
        QFETCH(double, asDouble);
        QFETCH(qint64, asInt);
        // The fragment is wrapped in an object under "v", which also lets the last check look up a
        // key that isn't there.
        auto doc = JsonDocument::parse(QByteArray("{\"v\":") + value + "}");
        QVERIFY(doc);
        QCOMPARE(ReportData::toDouble(doc->root()["v"]), asDouble);
        QCOMPARE(ReportData::toInt(doc->root()["v"]), asInt);
        QCOMPARE(ReportData::toInt(doc->root()["missing"]), qint64(0));
    }

    // The margin column is text because its rounding to one decimal is part of the result.
    void derivedFigures_data() {
        QTest::addColumn<QByteArray>("summary");
        QTest::addColumn<double>("netRevenue");
        QTest::addColumn<double>("average");
        QTest::addColumn<QString>("margin");
        // With no net_revenue the figure is worked out as 1000 - 150 = 850. There are no orders,
        // so the average stays 0.
        QTest::newRow("no net revenue key") << QByteArray(R"({"total_revenue":1000,"total_returns":150})") << 850.0
                                            << 0.0 << u"0.0"_s;
        QTest::newRow("net revenue null") << QByteArray(R"({"total_revenue":1000,"total_returns":150,"net_revenue":null})")
                                          << 850.0 << 0.0 << u"0.0"_s;
        // A zero that was sent is kept. Only a missing or null key leads to the subtraction, so
        // testing the value for zero instead of the key for presence would wrongly give 850.
        QTest::newRow("net revenue 0") << QByteArray(R"({"total_revenue":1000,"total_returns":150,"net_revenue":0})")
                                       << 0.0 << 0.0 << u"0.0"_s;
        QTest::newRow("net revenue differs") << QByteArray(R"({"total_revenue":1000,"net_revenue":"990.5"})") << 990.5
                                             << 0.0 << u"0.0"_s;
        // 4500.5 / 12 is 375.0416..., and 562.5625 / 4500.5 is 12.5 %. Revenue arrives as text and
        // still takes part in both.
        QTest::newRow("orders and margin") << QByteArray(R"({"total_revenue":"4500.5","total_orders":12,"net_profit":562.5625})")
                                           << 4500.5 << 375.0416666666667 << u"12.5"_s;
        QTest::newRow("loss") << QByteArray(R"({"total_revenue":1000,"net_profit":-30,"total_orders":4})") << 1000.0
                              << 250.0 << u"-3.0"_s;
        // There is no revenue to divide by, yet expenses were made, so the margin is given as
        // -100.0. The "nothing" row has neither and gets 0.0.
        QTest::newRow("expenses only") << QByteArray(R"({"total_revenue":0,"total_expenses":500})") << 0.0 << 0.0
                                       << u"-100.0"_s;
        QTest::newRow("nothing") << QByteArray(R"({})") << 0.0 << 0.0 << u"0.0"_s;
        // "2.5" reads as 0 orders by the integer rule for text, so the average is 0 and not 100 /
        // 2.5 = 40.
        QTest::newRow("orders as text decimal") << QByteArray(R"({"total_revenue":100,"total_orders":"2.5"})") << 100.0
                                                << 0.0 << u"0.0"_s;
        QTest::newRow("summary not an object") << QByteArray(R"("oops")") << 0.0 << 0.0 << u"0.0"_s;
    }
    void derivedFigures() {
        QFETCH(QByteArray, summary);
        QFETCH(double, netRevenue);
        QFETCH(double, average);
        QFETCH(QString, margin);
        const ReportData d = answer("{\"summary\":" + summary + "}");
        QCOMPARE(d.netRevenue(), netRevenue);
        // The average can be a repeating decimal, so it is compared within 1e-9 and the actual
        // value is printed on failure.
        QVERIFY2(qAbs(d.averageOrderValue() - average) < 1e-9, qPrintable(QString::number(d.averageOrderValue())));
        QCOMPARE(d.profitMarginText(), margin);
    }

    // No answer at all, and an answer whose root is an array, both give an empty report rather
    // than an error.
    void noAnswerIsAllZero() {
        const ReportData d = ReportData::fromJson(std::nullopt);
        QCOMPARE(d.summary.totalRevenue, 0.0);
        QCOMPARE(d.summary.totalOrders, qint64(0));
        QVERIFY(d.trend.isEmpty() && d.recentBills.isEmpty() && d.allProducts.isEmpty());
        const ReportData notObject = ReportData::fromJson(OrderedJson::array());
        QVERIFY(notObject.staff.isEmpty());
    }

    void paymentBuckets_data() {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("buckets"); // cash count/amount, card, upi
        QTest::addColumn<QString>("shares");
        QTest::newRow("missing list") << QByteArray("null") << u"0/0 0/0 0/0"_s << u"0.0 0.0 0.0"_s;
        QTest::newRow("empty list") << QByteArray("[]") << u"0/0 0/0 0/0"_s << u"0.0 0.0 0.0"_s;
        // A method containing "card" in any case goes to card, and that is settled before upi: 300
        // + 200 + 100 ("UPI/Card") = 600 with 2 + 1 + 1 = 4 payments. Split, due, blank and
        // missing methods land in cash: 50 + 25 + 10 + 15 = 100, with 1 + 1 + 1 + 2 = 5 payments,
        // as 2.9 is cut to 2.
        QTest::newRow("case and order") << QByteArray(R"([{"payment_method":"Card","total":300,"count":2},
            {"payment_method":"DEBIT CARD","total":"200","count":"1"},{"payment_method":"UPI/Card","total":100,"count":1},
            {"payment_method":"upi","total":250,"count":3},{"payment_method":"split","total":50,"count":1},
            {"payment_method":"due","total":25,"count":1},{"payment_method":"","total":10,"count":1},{"total":15,"count":2.9}])")
                                        << u"5/100 4/600 3/250"_s << u"10.0 60.0 25.0"_s;
        QTest::newRow("unreadable amounts") << QByteArray(R"([{"payment_method":"cash","total":"abc","count":"x"}])")
                                            << u"0/0 0/0 0/0"_s << u"0.0 0.0 0.0"_s;
    }
    void paymentBuckets() {
        QFETCH(QByteArray, rows);
        QFETCH(QString, buckets);
        QFETCH(QString, shares);
        // Revenue is fixed at 1000, so a bucket of 600 reads as a share of "60.0". Shares are
        // taken from this figure, not from the sum of the buckets, which is 950 in the long row.
        const ReportData d = answer(R"({"summary":{"total_revenue":1000},"payment_methods":)" + rows + "}");
        const PaymentBuckets b = d.paymentBuckets();
        const auto text = [](const PaymentBucket& x) { return QString::number(x.count) + u'/' + QString::number(x.amount); };
        QCOMPARE(text(b.cash) + u' ' + text(b.card) + u' ' + text(b.upi), buckets);
        QCOMPARE(d.shareText(b.cash.amount) + u' ' + d.shareText(b.card.amount) + u' ' + d.shareText(b.upi.amount),
                 shares);
    }

    // Without a summary the revenue is 0, and the share is "0.0" instead of a division by zero;
    // the bucket itself still holds its 2 payments and 500.
    void sharesWithoutRevenue() {
        const ReportData d = answer(R"({"payment_methods":[{"payment_method":"cash","total":500,"count":2}]})");
        QCOMPARE(d.paymentBuckets().cash, (PaymentBucket{2, 500}));
        QCOMPARE(d.shareText(500), u"0.0"_s);
        // Shares are not clamped.
        const ReportData over = answer(R"({"summary":{"total_revenue":100}})");
        QCOMPARE(over.shareText(250), u"250.0"_s);
    }

    void categoryBreakdown_data() {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("items");
        QTest::newRow("empty") << QByteArray("[]") << 0.0 << QString();
        // Names are trimmed but keep their case, so " Tea " and "Tea" join as 100 + 50.5 = 150.5
        // with 4 + 3 = 7 units, and "tea" stays apart. Missing, blank and null names share
        // Uncategorized: 5 + 1 + 0 = 6 with 2 + 0 + 1 = 3 units. The row that isn't an object is
        // skipped, leaving 150.5 + 20 + 6 = 176.5.
        QTest::newRow("blanks merge, case splits, missing joins") << QByteArray(R"([
            {"category":" Tea ","total_sales":100,"items_sold":4},{"category":"Tea","total_sales":"50.5","items_sold":3.9},
            {"category":"tea","total_sales":20,"items_sold":1},{"total_sales":5,"items_sold":2},{"category":"  ","total_sales":1},
            "not a row",{"category":null,"total_sales":"x","items_sold":"1"}])")
            << 176.5
            << u"Tea|150.5|7 units sold|#10b981; tea|20|1 units sold|#3b82f6; Uncategorized|6|3 units sold|#8b5cf6"_s;
        // There are six colours, so the seventh group starts again at #10b981. Groups with equal
        // amounts stay in the order they arrived.
        QTest::newRow("seventh group takes the first colour") << QByteArray(R"([{"category":"A","total_sales":1},
            {"category":"B","total_sales":1},{"category":"C","total_sales":1},{"category":"D","total_sales":1},
            {"category":"E","total_sales":1},{"category":"F","total_sales":1},{"category":"G","total_sales":1}])")
            << 7.0
            << u"A|1|0 units sold|#10b981; B|1|0 units sold|#3b82f6; C|1|0 units sold|#8b5cf6; D|1|0 units sold|#f59e0b; "
               "E|1|0 units sold|#ef4444; F|1|0 units sold|#14b8a6; G|1|0 units sold|#10b981"_s;
    }
    void categoryBreakdown() {
        QFETCH(QByteArray, rows);
        QFETCH(double, total);
        QFETCH(QString, items);
        const ReportData d = answer(R"({"category_sales":)" + rows + "}");
        const Breakdown b = d.categoryBreakdown(BreakdownRange::All);
        QCOMPARE(b.total, total);
        QCOMPARE(describe(b), items);
        // The chart slices and the listed items must match in number, also for the empty list.
        QCOMPARE(b.slices.size(), b.items.size());
    }

    // Each category range reads its own list, and the labels All, Week and Day show which one was
    // used. Item types for All and Weekly come from rows, but for Today from today_product_share
    // in the summary.
    void breakdownFilters() {
        const ReportData d = answer(R"({"summary":{"today_product_share":{"package":30,"cooked":"10"}},
            "category_sales":[{"category":"All","total_sales":1}],"category_sales_weekly":[{"category":"Week","total_sales":2}],
            "category_sales_today":[{"category":"Day","total_sales":3}],
            "type_revenue_all":[{"product_type":"COOKED","total":300},{"product_type":"package","total":500},{"total":200}],
            "type_revenue_weekly":[{"product_type":"cooked","total":"25"},{"product_type":"Cooked ","total":75}]})");
        QCOMPARE(d.categoryBreakdown(BreakdownRange::All).items.first().label, u"All"_s);
        QCOMPARE(d.categoryBreakdown(BreakdownRange::Weekly).items.first().label, u"Week"_s);
        QCOMPARE(d.categoryBreakdown(BreakdownRange::Today).items.first().label, u"Day"_s);
        // The caller's colour is used for cooked items, while package items keep their fixed
        // green.
        const QColor site(0x123456);
        // "COOKED" matches whatever its case. The row without a type counts as package: 500 + 200
        // = 700, or 70.0 % of the 1000 both types make together. No total_revenue is given here,
        // so the percentage comes from that sum.
        QCOMPARE(describe(d.itemTypeBreakdown(BreakdownRange::All, site)),
                 u"Package Items|700|70.0% of revenue|#10b981; Cooked Items|300|30.0% of revenue|#123456"_s);
        // "Cooked " with a blank is not exactly "cooked": it counts as package.
        QCOMPARE(describe(d.itemTypeBreakdown(BreakdownRange::Weekly, site)),
                 u"Package Items|75|75.0% of revenue|#10b981; Cooked Items|25|25.0% of revenue|#123456"_s);
        // 30 of 30 + 10 is 75.0 %; the cooked figure arrives as text and is still added as a
        // number.
        QCOMPARE(describe(d.itemTypeBreakdown(BreakdownRange::Today, site)),
                 u"Package Items|30|75.0% of revenue|#10b981; Cooked Items|10|25.0% of revenue|#123456"_s);
    }

    // Both entries stay listed at zero, and the text is "0%" without a decimal, unlike the "70.0%"
    // form used when there are sales.
    void itemTypesWithoutSales() {
        const QColor site(0x123456);
        // No sales: neither type has a share.
        QCOMPARE(describe(answer("{}").itemTypeBreakdown(BreakdownRange::All, site)),
                 u"Package Items|0|0% of revenue|#10b981; Cooked Items|0|0% of revenue|#123456"_s);
        QCOMPARE(describe(answer("{}").itemTypeBreakdown(BreakdownRange::Today, site)),
                 u"Package Items|0|0% of revenue|#10b981; Cooked Items|0|0% of revenue|#123456"_s);
    }

    // Full rows sit beside empty or partly unreadable ones. The empty rows must be kept and filled
    // with defaults, not dropped, or the indexes used below would shift.
    void rows() {
        const ReportData d = answer(R"({
          "staff_performance":[{"staff_name":"Asha","orders_count":12,"total_sales":"1500"},{}],
          "sales_trend":[{"day":"Mon","revenue":"100","expenses":20,"netprofit":-5.5},{}],
          "top_products":[{"name":"Tea","category":"Drinks","revenue":300,"sold":"12"},{}],
          "recent_bills":[{"bill_number":"INV-1","customer_name":"Ravi","payment_method":"upi","total_amount":"99.5",
                           "created_at":"2025-01-05T10:00:00Z"},
                          {"created_at":"2025-01-05 10:00:00"},{"created_at":"not a time"},{}],
          "all_products_sales":[{"name":"A","category":"X","stock":12,"sold":2.7,"revenue":"150.25"},
                                {"stock":12.0,"sold":"0.4"},{"stock":"12"},{"stock":"12.5","sold":"abc","revenue":null}]})");
        QCOMPARE(d.staff.size(), 2);
        QCOMPARE(d.staff[0].name + u' ' + QString::number(d.staff[0].ordersCount) + u' ' + QString::number(d.staff[0].totalSales),
                 u"Asha 12 1500"_s);
        QCOMPARE(d.staff[1].name, u"Staff"_s);
        // The profit is taken from the row's own "netprofit" key. Worked out from the other two it
        // would be 100 - 20 = 80, not -5.5.
        QCOMPARE(d.trend[0], (ReportTrendPoint{u"Mon"_s, 100, 20, -5.5}));
        QCOMPARE(d.trend[1], (ReportTrendPoint{}));
        QCOMPARE(d.topProducts[0].unitsLabel(), u"12 units sold"_s);
        QCOMPARE(d.topProducts[1].name + u'/' + d.topProducts[1].category, u"Item/General"_s);
        QCOMPARE(d.recentBills.size(), 4);
        const ReportBillRow& b = d.recentBills[0];
        QCOMPARE(b.billNumber + u'|' + b.customerName + u'|' + b.paymentMethod, u"INV-1|Ravi|upi"_s);
        QCOMPARE(b.totalAmount, 99.5);
        // Checked before the time is dereferenced below; QVERIFY leaves the test here if it is
        // empty.
        QVERIFY(b.createdAt);
        // 10:00 UTC is shown as 15:30 Indian time.
        QCOMPARE(AppDateUtils::format(*b.createdAt, AppDateUtils::DateForm::DateTime), u"05 Jan 2025, 03:30 PM"_s);
        // The same moment written with a blank and no zone is read as UTC too, so it gives the
        // same text.
        QCOMPARE(AppDateUtils::format(*d.recentBills[1].createdAt, AppDateUtils::DateForm::DateTime),
                 u"05 Jan 2025, 03:30 PM"_s);
        // An unreadable or missing time is none (shown "-"), never the moment of reading.
        QVERIFY(!d.recentBills[2].createdAt);
        QVERIFY(!d.recentBills[3].createdAt);
        // Default texts for an empty bill row; the payment method falls back to "CASH" in
        // capitals.
        QCOMPARE(d.recentBills[3].billNumber + u'|' + d.recentBills[3].customerName + u'|' + d.recentBills[3].paymentMethod,
                 u"-|Walk-in Customer|CASH"_s);
        QCOMPARE(d.allProducts[0].stock, qint64(12));
        // Units sold keep their fraction here, unlike items_sold in the category breakdown, where
        // 3.9 counts as 3.
        QCOMPARE(d.allProducts[0].sold, 2.7);
        QCOMPARE(d.allProducts[0].revenue, 150.25);
        // Stock follows a stricter rule than toInt, which takes 12 from an unquoted 12.5: a number
        // written with a decimal point gives 0 even when it is whole.
        QCOMPARE(d.allProducts[1].stock, qint64(0)); // 12.0 is no integer
        // Product rows get their fallback texts through shownName and shownCategory.
        QCOMPARE(d.allProducts[1].shownName() + u'/' + d.allProducts[1].shownCategory(), u"Unknown/Uncategorized"_s);
        // Whole-number text is accepted as stock, while "12.5" in the next row gives 0.
        QCOMPARE(d.allProducts[2].stock, qint64(12));
        QCOMPARE(d.allProducts[3].stock, qint64(0));
        QCOMPARE(d.allProducts[3].sold, 0.0);
        QCOMPARE(d.allProducts[3].revenue, 0.0);
    }

    // The lines column lists texts that must appear in this order; other text may stand between
    // them.
    void exportText_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QStringList>("lines");
        // Net revenue isn't sent, so the print must show 4500.5 - 100 = 4400.50. The other amounts
        // also get two decimals, including the GST sent as the text "81", and the shop name passed
        // in lower case is printed in capitals.
        QTest::newRow("figures") << QByteArray(R"({"summary":{"total_orders":12,"total_revenue":4500.5,"total_returns":100,
            "total_expenses":1200.25,"net_profit":-25.5,"total_gst_collected":"81","total_purchases":3000,
            "pending_dues_total":450.5,"cash_drawer_balance":12500}})")
                                 << u"Custom Range"_s
                                 << QStringList{u"GREEN LEAF STORE"_s, u"Financial & Operations Report (Custom Range)"_s,
                                                u"Generated: 10 Mar 2026, 02:07 PM"_s, u"Metric"_s, u"Value"_s,
                                                u"Gross Revenue (12 orders)"_s, u"4500.50"_s, u"Total Returns"_s,
                                                u"100.00"_s, u"Net Revenue"_s, u"4400.50"_s, u"Total Expenses"_s,
                                                u"1200.25"_s, u"Net Profit"_s, u"-25.50"_s, u"GST Collected"_s,
                                                u"81.00"_s, u"Confirmed Purchases (PO)"_s, u"3000.00"_s,
                                                u"Pending Credit Dues"_s, u"450.50"_s, u"Cash Counter Balance"_s,
                                                u"12500.00"_s};
        // An empty answer still yields a full page with zero figures rather than a failed export.
        QTest::newRow("no answer") << QByteArray("{}") << u"All Time"_s
                                   << QStringList{u"Financial & Operations Report (All Time)"_s,
                                                  u"Gross Revenue (0 orders)"_s, u"0.00"_s};
    }
    void exportText() {
        QFETCH(QByteArray, json);
        QFETCH(QString, period);
        QFETCH(QStringList, lines);
        // The value already holds the app's wall-clock time, with UTC serving as its carrier. It
        // must be printed as 02:07 PM; adding the Indian offset would show 07:37 PM.
        const QDateTime generated(QDate(2026, 3, 10), QTime(14, 7), Qt::UTC); // an app time
        const QByteArray pdf = ReportPdfExport::build(ReportExportFigures::of(answer(json)), u"green leaf store"_s,
                                                      period, generated);
        const test::PdfText read = test::readPdf(pdf);
        // The text is worth searching only if the PDF could be read, so this comes before the page
        // and line checks.
        QVERIFY(read.ok);
        QCOMPARE(read.pages, 1);
        const QString text = read.all();
        // The search resumes just after the previous match, so a value has to follow its own
        // label. Searching from the start each time would accept "100.00" anywhere on the page.
        qsizetype from = 0;
        for (const QString& line : lines) {
            const qsizetype at = text.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(u"missing in order: "_s + line + u"\n"_s + text));
            from = at + line.size();
        }
        // Amounts are printed as plain figures, without the rupee sign.
        QVERIFY(!text.contains(u"₹"_s));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included here, after the
// class it describes.
QTEST_MAIN(TestReportData)
#include "tst_report_data.moc"
