// The reports page against the fake service: the request of each period with the shop's id,
// the answer of the latest choice only, a failed read, the custom range picker, the cards of
// each tab, products search and paging, the export through the print dialog, the keyboard and
// screen-reader walk, and screenshots of each tab, light and dark, wide and narrow.

#include "../printing_app/printing_fixtures.h"
#include "accessible_tree.h"
#include "fake_platform.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "platform.h"
#include "utils/app_clock.h"
#include "views/common/charts/top_products_chart.h"
#include "views/common/charts/trend_chart.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/notices.h"
#include "views/reports/reports_screen.h"

#include <QAccessible>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Drives a real reports page against a scripted HTTP service and a pinned clock, then checks what
// was requested, what the labels say and which widgets exist. The JSON builders here make the
// answer, the fixture serves it, the page loads it and builds its cards over several turns of the
// event loop, and the tests look those cards up by object name. For that reason a test settles the
// page after each action before it reads a label. The expected texts are worked out from the
// numbers in the builders, so a changed figure there moves the expectations of several tests at
// once.
QByteArray productsJson(int n) {
    QByteArray out = "[";
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            out += ',';
        // Each fifth product is a tea, so 25 products hold five of them: 5, 10, 15, 20 and 25. No
        // category contains the word, so the search for it in the products test can match by name
        // alone.
        const QByteArray name = i % 5 == 0 ? "Masala Tea " + QByteArray::number(i) : "Item " + QByteArray::number(i);
        // Odd numbers are Snacks and even ones Drinks. Stock is twice the number and sold is the
        // number plus a half, so product 21 has stock 42 and sold 21.5. The fraction is there to
        // see how sold counts that are not whole are summed and shown.
        out += R"({"name":")" + name + R"(","category":")" + (i % 2 ? "Snacks" : "Drinks") + R"(","stock":)" +
               QByteArray::number(i * 2) + R"(,"sold":)" + QByteArray::number(i) + R"(.5,"revenue":)" +
               QByteArray::number(i * 100) + "}";
    }
    return out + "]";
}

// Only the total revenue varies; the other figures stay fixed and are chosen to give round results
// against the default 60000, such as 7500 / 60000 = 12.5% and 60000 / 150 orders = 400. The number
// is written with six significant digits, so a revenue with more digits than that would be rounded
// before the page sees it. Some rows leave out a name, a number or a method, or carry an
// unreadable time, to exercise the fallback texts.
QByteArray richAnswer(double revenue = 60000) {
    return R"({"summary":{"total_revenue":)" + QByteArray::number(revenue) + R"(,"total_expenses":12000,"net_profit":7500,
      "total_orders":150,"today_revenue":4200,"today_expenses":300,"today_orders":12,"total_returns":1500,"returns_count":3,
      "total_gst_collected":5400,"total_discounts":800,"pending_dues_total":2450,"pending_dues_count":1,
      "total_purchases":30000,"purchase_orders_count":4,"draft_po_count":2,"cash_drawer_balance":18250,
      "period_cash_in":5000,"period_cash_out":1200,"today_product_share":{"package":3000,"cooked":1200}},
     "staff_performance":[{"staff_name":"Asha","orders_count":90,"total_sales":15000},{"orders_count":1,"total_sales":-20}],
     "sales_trend":[{"day":"04 Mar","revenue":7000,"expenses":1500,"netprofit":900},{"day":"05 Mar","revenue":9000,"expenses":2000,"netprofit":1200},
       {"day":"06 Mar","revenue":6500,"expenses":2500,"netprofit":-400},{"day":"07 Mar","revenue":11000,"expenses":1000,"netprofit":2100},
       {"day":"08 Mar","revenue":8000,"expenses":1800,"netprofit":1000},{"day":"09 Mar","revenue":9500,"expenses":1700,"netprofit":1300},
       {"day":"10 Mar","revenue":9000,"expenses":1500,"netprofit":1400}],
     "category_sales":[{"category":"Drinks","total_sales":30000,"items_sold":420},{"category":"Snacks","total_sales":20000,"items_sold":300},
       {"category":"Bakery","total_sales":10000,"items_sold":150},{"category":"Gifts","total_sales":40,"items_sold":1}],
     "category_sales_weekly":[{"category":"Drinks","total_sales":9000,"items_sold":120}],
     "category_sales_today":[],
     "type_revenue_all":[{"product_type":"package","total":45000},{"product_type":"cooked","total":15000}],
     "type_revenue_weekly":[{"product_type":"cooked","total":5000}],
     "top_products":[{"name":"Masala Tea","category":"Drinks","revenue":12000,"sold":600},{"name":"Samosa","category":"Snacks","revenue":8000,"sold":400},
       {"name":"Cold Coffee","category":"Drinks","revenue":6000,"sold":150},{"name":"Bun","category":"Bakery","revenue":0,"sold":0}],
     "payment_methods":[{"payment_method":"cash","total":30000,"count":80},{"payment_method":"Card","total":18000,"count":40},
       {"payment_method":"upi","total":12000,"count":30}],
     "recent_bills":[{"bill_number":"INV-1001","customer_name":"Ravi Kumar","payment_method":"upi","total_amount":1250,"created_at":"2026-03-10T09:00:00Z"},
       {"bill_number":"INV-1000","payment_method":"card","total_amount":480,"created_at":"2026-03-10T08:15:00Z"},
       {"customer_name":"Meena","total_amount":99,"created_at":"not a time"}],
     "all_products_sales":)" + productsJson(25) + "}";
}

QUrlQuery queryOf(const test::RecordedRequest& r) { return r.queryItems(); }

// A label that does not exist yields a text holding its name, so the comparison fails with a
// readable message instead of the test crashing on a null pointer.
QString labelText(QWidget* root, const QString& name) {
    auto* l = test::findByName<QLabel>(root, name);
    return l ? l->text() : u"<missing "_s + name + u'>';
}

} // namespace

// Qt Test runs the private slots in order, with init and cleanup around each test and around each
// row of its data. The fixture, the app's providers and the clock are therefore fresh every time,
// and no test may count on what an earlier one requested.
class TestReportsScreen : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Built on the fake service's address, so it is made after the fixture is set up and dropped
    // before the fixture is torn down.
    std::unique_ptr<test::AppProviders> app;
    // The page last made, while it stands.
    QPointer<ReportsScreen> shown;

    // The page builds the cards of its tab one per turn of the event loop: lets those turns run,
    // then the deferred deletions.
    void settle() {
        // The pointer clears itself when the page is destroyed, and it is tested again inside the
        // wait because the page can go while events run. With no page left there is nothing to
        // wait for. A failed check here marks the test as failed but returns from this helper
        // alone; the calling test goes on.
        if (shown)
            QVERIFY(test::waitUntil([&] { return !shown || !shown->isBuildingBody(); }));
        test::step();
    }

    // Returns null when the window is not exposed or the first load does not end in time, so
    // callers check the result before use. Pass wait as false when the first answer is delayed or
    // held back, or when the test must step in before the load or the build is over; the page is
    // then handed over without waiting for the load.
    std::unique_ptr<ReportsScreen> makePage(int width = 1300, bool wait = true) {
        auto page = std::make_unique<ReportsScreen>(
            ReportsScreen::Services{app->repo(), app->auth, app->settings}, true);
        // Sized before it is shown, so the first layout is already made at the width under test.
        page->resize(width, 900);
        page->show();
        shown = page.get();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return nullptr;
        if (wait && !test::waitUntil([&] { return page->hasLoaded(); }))
            return nullptr;
        settle();
        return page;
    }
    // The count is the running total since the test began, not the number of new requests: the
    // page's first load is 1, so the first change of period waits for 2. Waiting for the request
    // first keeps the loading check from passing on the idle state before the new load has begun.
    void waitLoaded(ReportsScreen* page, int requests) {
        QVERIFY(fx.fake->waitForRequests(requests));
        QVERIFY(test::waitUntil([&] { return !page->isLoading(); }));
        settle();
    }
    QList<test::RecordedRequest> reportRequests() const { return fx.fake->requestsTo("/api/reports"); }

private Q_SLOTS:
    void initTestCase() { installKitAccessibility(); }
    // The order matters: the clock is pinned before a page can work out its dates, and the service
    // must be up before the providers ask for its address. The answer registered here is the
    // default; a test that needs another registers its own for the same path.
    void init() {
        // 10 March 2026, 17:30 in India.
        AppClock::setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC));
        test::applyTheme(false);
        fx.setUp();
        fx.fake->on("GET", "/api/reports", 200, richAnswer());
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
    }
    // Qt Test calls this after a failed test as well, so the clock and the light theme are put
    // back whatever the test did. The providers go first, while the service they talk to still
    // stands.
    void cleanup() {
        app.reset();
        fx.tearDown();
        AppClock::reset();
        test::applyTheme(false);
    }

    // Both ends of a range are included, and a range ends on the current day at the latest, so
    // This Month stops at 10 March rather than 31 March. All Time sends no dates at all. Last 7
    // Days has no row because it is the period the page opens with, checked at the start of each
    // row.
    void requestsOfPeriods_data() {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("query");
        QTest::newRow("All Time") << u"All Time"_s << u"business_id=12"_s;
        QTest::newRow("Today") << u"Today"_s << u"business_id=12&startDate=2026-03-10&endDate=2026-03-10"_s;
        QTest::newRow("Yesterday") << u"Yesterday"_s << u"business_id=12&startDate=2026-03-09&endDate=2026-03-09"_s;
        // 9 to 28 February is 20 days and 1 to 10 March is 10, which makes 30 with today counted.
        QTest::newRow("Last 30 Days") << u"Last 30 Days"_s
                                      << u"business_id=12&startDate=2026-02-09&endDate=2026-03-10"_s;
        QTest::newRow("This Month") << u"This Month"_s << u"business_id=12&startDate=2026-03-01&endDate=2026-03-10"_s;
    }
    void requestsOfPeriods() {
        QFETCH(QString, period);
        QFETCH(QString, query);
        auto page = makePage();
        QVERIFY(page);
        // The page loads once by itself for its opening period. The choice that follows must add
        // exactly one request to this.
        QCOMPARE(reportRequests().size(), 1);
        QCOMPARE(QString::fromLatin1(reportRequests().first().query()),
                 u"business_id=12&startDate=2026-03-04&endDate=2026-03-10"_s);
        QCOMPARE(labelText(page.get(), u"activePeriodLabel"_s), u"Last 7 Days (04 Mar 2026 - 10 Mar 2026)"_s);
        auto* pill = test::findByName<ModernFilterPill>(page.get(), u"periodPill_"_s + period);
        QVERIFY(pill);
        QVERIFY(test::click(pill));
        waitLoaded(page.get(), 2);
        QCOMPARE(QString::fromLatin1(reportRequests().last().query()), query);
        // The shop's id travels twice, in the query and in a header, and the two must agree.
        QCOMPARE(reportRequests().last().header("x-business-id"), QByteArray("12"));
        QVERIFY(pill->selected());
        QCOMPARE(page->selectedPeriod(), period);
    }

    void todayJustAfterMidnightInIndia() {
        // 00:30 on 11 March in India is still 10 March in UTC.
        AppClock::setNow(QDateTime(QDate(2026, 3, 10), QTime(19, 0), Qt::UTC));
        auto page = makePage();
        QVERIFY(page);
        // Both the request and the label must follow the day in India: 19:00 UTC plus 5:30 is
        // 00:30 on the 11th. A day read from the UTC clock would ask for the 10th.
        page->choosePeriod(u"Today"_s);
        waitLoaded(page.get(), 2);
        QCOMPARE(QString::fromLatin1(reportRequests().last().query()),
                 u"business_id=12&startDate=2026-03-11&endDate=2026-03-11"_s);
        QCOMPARE(page->periodLabel(), u"Today (11 Mar 2026)"_s);
    }

    void onlyTheLatestChoiceIsShown() {
        // The week's answer is slow; "Today" is chosen meanwhile and answers at once.
        fx.fake->route("GET", "/api/reports", [](const test::RecordedRequest& r) {
            // The two requests are told apart by their start date, and the revenues 70000 and 1111
            // show which of the answers ended up on the page.
            const bool week = r.queryItems().queryItemValue(u"startDate"_s) == u"2026-03-04"_s;
            test::ScriptedResponse s{200, richAnswer(week ? 70000 : 1111)};
            s.delayMs = week ? 700 : 0;
            return s;
        });
        // Waiting for the load here would let the slow answer finish first, and the two would
        // never overlap.
        auto page = makePage(1300, false);
        QVERIFY(page);
        // The first request has to be out before the second choice is made, or there would be no
        // older answer to drop.
        QVERIFY(fx.fake->waitForRequests(1));
        page->choosePeriod(u"Today"_s);
        QVERIFY(test::waitUntil([&] { return page->hasLoaded(); }));
        settle();
        QCOMPARE(labelText(page.get(), u"totalRevenueValue"_s), u"₹1,111"_s);
        // The week's late answer comes and is dropped.
        QTest::qWait(900);
        settle();
        QCOMPARE(page->reportData().summary.totalRevenue, 1111.0);
        QCOMPARE(labelText(page.get(), u"totalRevenueValue"_s), u"₹1,111"_s);
        QVERIFY(!page->isLoading());
    }

    // A failed read counts as loaded, so makePage returns as usual. The page sets no error, keeps
    // its banner hidden and shows the figures of an empty report.
    void failedReadShowsZeros() {
        fx.fake->on("GET", "/api/reports", 500, R"({"error":"boom"})");
        auto page = makePage();
        QVERIFY(page);
        QVERIFY(!page->error());
        QVERIFY(!test::findByName(page.get(), u"reportsErrorBanner"_s)->isVisible());
        QCOMPARE(labelText(page.get(), u"totalRevenueValue"_s), u"₹0"_s);
        // With no revenue the margin and the shares would be 0 / 0; the page has to give 0.0%
        // rather than a text for a value that is not a number.
        QCOMPARE(labelText(page.get(), u"netProfitCardNote"_s), u"0.0% Profit Margin"_s);
        QCOMPARE(labelText(page.get(), u"cashCardShare"_s), u"0.0% of total"_s);
        QVERIFY(test::findByName(page.get(), u"noRecentOrders"_s));
        QVERIFY(!test::findByName(page.get(), u"staffCard"_s));
    }

    void customRange() {
        auto page = makePage();
        QVERIFY(page);
        // An empty value stands for a dismissed picker. It is read at each opening, so setting or
        // clearing it decides how the next click ends.
        std::optional<ReportDateRange> next;
        ReportDateRange offered;
        // Stands in for the dialog: it notes the range it was opened with and answers at once.
        // Both variables are captured by reference, which lets one picker serve all three openings
        // in this test.
        page->setRangePicker([&](ReportDateRange initial) -> QCoro::Task<std::optional<ReportDateRange>> {
            offered = initial;
            co_return next;
        });
        // Dismissed: the period stays and nothing loads.
        QVERIFY(test::click(test::findByName(page.get(), u"periodPill_Custom Range"_s)));
        settle();
        // The picker opens on the dates of the period in force, here the seven days up to 10
        // March, even though no custom range has been chosen yet.
        QCOMPARE(offered, (ReportDateRange{QDate(2026, 3, 4), QDate(2026, 3, 10)}));
        QCOMPARE(page->selectedPeriod(), u"Last 7 Days"_s);
        QVERIFY(test::findByName<ModernFilterPill>(page.get(), u"periodPill_Last 7 Days"_s)->selected());
        // Still the single request of the first load, which proves that dismissing the picker did
        // not read again.
        QCOMPARE(reportRequests().size(), 1);
        // Picked: the range is sent and named.
        next = ReportDateRange{QDate(2026, 2, 1), QDate(2026, 2, 15)};
        QVERIFY(test::click(test::findByName(page.get(), u"periodPill_Custom Range"_s)));
        waitLoaded(page.get(), 2);
        QCOMPARE(QString::fromLatin1(reportRequests().last().query()),
                 u"business_id=12&startDate=2026-02-01&endDate=2026-02-15"_s);
        QCOMPARE(labelText(page.get(), u"activePeriodLabel"_s), u"Custom (01 Feb 2026 - 15 Feb 2026)"_s);
        // The picker opens on the range held.
        next.reset();
        QVERIFY(test::click(test::findByName(page.get(), u"periodPill_Custom Range"_s)));
        settle();
        QCOMPARE(offered, (ReportDateRange{QDate(2026, 2, 1), QDate(2026, 2, 15)}));
    }

    // No picker is set here, so the click opens the page's own dialog and the test works its two
    // date fields.
    void rangePickerDialog() {
        auto page = makePage();
        QVERIFY(page);
        QVERIFY(test::click(test::findByName(page.get(), u"periodPill_Custom Range"_s)));
        QDialog* dialog = nullptr;
        // The dialog is not expected to be up as soon as the click returns, so events run until it
        // is there and visible.
        QVERIFY(test::waitUntil([&] {
            dialog = page->findChild<QDialog*>();
            return dialog && dialog->isVisible();
        }));
        const QList<QDateEdit*> edits = dialog->findChildren<QDateEdit*>();
        QCOMPARE(edits.size(), 2);
        // The first field is the start and the second the end. Both open on the current period,
        // and the fields' limits are checked at the outer ends, 2020 for the start and 2030 for
        // the end.
        QCOMPARE(edits[0]->date(), QDate(2026, 3, 4));
        QCOMPARE(edits[1]->date(), QDate(2026, 3, 10));
        QCOMPARE(edits[0]->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(edits[1]->maximumDate(), QDate(2030, 1, 1));
        // An end before the start is refused in the dialog.
        edits[0]->setDate(QDate(2026, 2, 20));
        edits[1]->setDate(QDate(2026, 2, 10));
        QVERIFY(test::clickText(dialog, u"Apply"_s));
        settle();
        QVERIFY(dialog->isVisible());
        // The dialog staying open is half of the refusal; the unchanged count shows that the
        // reversed range was not sent either. Correcting the end alone is then enough for Apply to
        // go through.
        QCOMPARE(reportRequests().size(), 1);
        edits[1]->setDate(QDate(2026, 2, 28));
        QVERIFY(test::clickText(dialog, u"Apply"_s));
        waitLoaded(page.get(), 2);
        QCOMPARE(QString::fromLatin1(reportRequests().last().query()),
                 u"business_id=12&startDate=2026-02-20&endDate=2026-02-28"_s);
        QCOMPARE(page->selectedPeriod(), u"Custom Range"_s);
    }

    // The expected shares follow from the sample answer. The payments add up to 60,000, so cash at
    // 30,000 is 50.0% and UPI at 12,000 is 20.0%. The staff row with 15,000 in sales is 25.0% of
    // the revenue.
    void salesTab() {
        auto page = makePage();
        QVERIFY(page);
        QWidget* p = page.get();
        QCOMPARE(labelText(p, u"totalRevenueValue"_s), u"₹60,000"_s);
        QCOMPARE(labelText(p, u"todayRevenueValue"_s), u"Today: ₹4,200"_s);
        QCOMPARE(labelText(p, u"netProfitCardValue"_s), u"₹7,500"_s);
        QCOMPARE(labelText(p, u"netProfitCardNote"_s), u"12.5% Profit Margin"_s);
        QCOMPARE(labelText(p, u"totalExpensesCardNote"_s), u"Today: ₹300"_s);
        QCOMPARE(labelText(p, u"totalOrdersCardValue"_s), u"150"_s);
        QCOMPARE(labelText(p, u"totalOrdersCardNote"_s), u"Today: 12 orders"_s);
        QCOMPARE(labelText(p, u"avgOrderCardValue"_s), u"₹400"_s);
        QCOMPARE(labelText(p, u"avgOrderCardNote"_s), u"Per transaction average"_s);
        QCOMPARE(labelText(p, u"cashCardValue"_s), u"₹30,000"_s);
        QCOMPARE(labelText(p, u"cashCardShare"_s), u"50.0% of total"_s);
        // The sample spells this method with a capital and the other two in lower case, so the
        // card is filled only if methods are matched without regard to case.
        QCOMPARE(labelText(p, u"cardCardNote"_s), u"40 total bills"_s);
        QCOMPARE(labelText(p, u"upiCardShare"_s), u"20.0% of total"_s);
        QCOMPARE(labelText(p, u"staffRow0_name"_s), u"Asha (90 orders)"_s);
        QCOMPARE(labelText(p, u"staffRow0_share"_s), u"25.0% of gross revenue"_s);
        QCOMPARE(labelText(p, u"staffRow1_name"_s), u"Staff (1 orders)"_s);
        // This row has no name and sales of -20, which is about -0.03% of the revenue. It must
        // read 0.0%, with no minus sign left over from rounding.
        QCOMPARE(labelText(p, u"staffRow1_share"_s), u"0.0% of gross revenue"_s);
        QCOMPARE(labelText(p, u"billRow0_method"_s), u"UPI"_s);
        // 09:00 UTC is 14:30 in India; bill times are shown in the shop's time, not in the
        // service's.
        QCOMPARE(labelText(p, u"billRow0_date"_s), u"10 Mar 2026, 02:30 PM"_s);
        QCOMPARE(labelText(p, u"billRow1_customer"_s), u"Walk-in Customer"_s);
        // The third bill has no number, no method and a time that cannot be read. The number and
        // the date fall back to a dash, and the method counts as cash.
        QCOMPARE(labelText(p, u"billRow2_number"_s), u"-"_s);
        QCOMPARE(labelText(p, u"billRow2_method"_s), u"CASH"_s);
        QCOMPARE(labelText(p, u"billRow2_date"_s), u"-"_s);
        QCOMPARE(test::findByName(p, u"transactionsCard"_s)->property("narrow").toBool(), false);
        // The legend and the view switch change the chart without a load.
        auto* chart = test::findByName<TrendChart>(p, u"trendChart"_s);
        QVERIFY(chart && chart->areaMode());
        QCOMPARE(chart->points().size(), 7);
        QVERIFY(test::click(test::findByName(p, u"legend_Expenses"_s)));
        settle();
        QVERIFY(test::click(test::findByName(p, u"chartViewBar"_s)));
        settle();
        // Looked up again because the clicks can rebuild the card, which would leave the earlier
        // pointer aimed at a deleted chart. The series hidden through the legend must stay hidden
        // in the new view.
        chart = test::findByName<TrendChart>(p, u"trendChart"_s);
        QVERIFY(!chart->areaMode());
        QVERIFY(chart->series().revenue && !chart->series().expenses && chart->series().netProfit);
        QCOMPARE(chart->height(), 260);
        QCOMPARE(reportRequests().size(), 1);
        test::saveScreenshot(p, u"reports_sales_bar_light"_s);
    }

    // Filters, paging and search all work on the data already held, so the request count checked
    // midway is still 1 after both cards have been filtered.
    void productTab() {
        auto page = makePage();
        QVERIFY(page);
        QWidget* p = page.get();
        QVERIFY(test::click(test::findByText(p, u"Product Report"_s)));
        settle();
        QCOMPARE(page->activeReportTab(), u"Product Report"_s);
        QCOMPARE(labelText(p, u"categoryCardLabel0"_s), u"Drinks"_s);
        QCOMPARE(labelText(p, u"categoryCardSubtitle0"_s), u"420 units sold"_s);
        QCOMPARE(labelText(p, u"categoryCardAmount3"_s), u"₹40"_s);
        // Package goods make 45,000 of the 60,000 in the list for all time, hence 75.0%. The same
        // text is read again after the other card's filter changes, to show that the two filters
        // are independent.
        QCOMPARE(labelText(p, u"itemTypeCardSubtitle0"_s), u"75.0% of revenue"_s);
        // The category card's own filter; the item-type card keeps its own.
        QVERIFY(test::click(test::findByName(p, u"categoryCard_Today"_s)));
        settle();
        // The sample's list of categories for today is empty, so the card shows its empty state
        // instead of falling back to another period.
        QVERIFY(test::findByName(p, u"categoryCardEmpty"_s));
        QCOMPARE(labelText(p, u"itemTypeCardSubtitle0"_s), u"75.0% of revenue"_s);
        QVERIFY(test::click(test::findByName(p, u"itemTypeCard_Today"_s)));
        settle();
        // The sample has no list by type for today; the amount comes from the summary's share for
        // today, where cooked goods are 1200.
        QCOMPARE(labelText(p, u"itemTypeCardAmount1"_s), u"₹1200"_s);
        QCOMPARE(reportRequests().size(), 1);
        auto* chart = test::findByName<TopProductsChart>(p, u"topProductsChart"_s);
        QVERIFY(chart);
        // The product with no revenue and no sales counts as an item too.
        QCOMPARE(chart->items().size(), 4);
        // 25 products: three pages; page 3 shows 21-25.
        QCOMPARE(labelText(p, u"productsHeaderLine"_s), u"25 products • 337 total units sold"_s);
        QCOMPARE(labelText(p, u"productsShowing"_s), u"Showing 1–10 of 25 products"_s);
        QVERIFY(test::click(test::findByName(p, u"productsNext"_s)));
        settle();
        QVERIFY(test::click(test::findByName(p, u"productsNext"_s)));
        settle();
        QCOMPARE(labelText(p, u"productsShowing"_s), u"Showing 21–25 of 25 products"_s);
        QCOMPARE(labelText(p, u"productsPage"_s), u"Page 3 of 3"_s);
        QVERIFY(!test::findByName(p, u"productsNext"_s)->isEnabled());
        // The index runs on across pages: the first row of page 3 is 21, not 1, and its stock is 2
        // x 21.
        QCOMPARE(labelText(p, u"productRow0_index"_s), u"21"_s);
        QCOMPARE(labelText(p, u"productRow0_stock"_s), u"42"_s);
        // A search with blanks around it goes back to page 1 and matches name or category.
        auto* search = test::findByName<QLineEdit>(p, u"productSearchField"_s);
        search->setFocus();
        test::typeText(search, u"  TEA "_s);
        settle();
        // The blanks are ignored for matching but left in the field, so the text is not changed
        // under the user's hands while typing. The letters match in either case.
        QCOMPARE(search->text(), u"  TEA "_s);
        QCOMPARE(labelText(p, u"productsShowing"_s), u"Showing 1–5 of 5 products"_s);
        QCOMPARE(labelText(p, u"productRow0_name"_s), u"Masala Tea 5"_s);
        // The rows are renewed as the search changes; the field must keep the focus through that,
        // or typing would break off after a letter.
        QVERIFY(search->hasFocus());
        search->setText(u"zzz"_s);
        settle();
        QCOMPARE(labelText(p, u"productsEmptyText"_s), u"No products match \"zzz\""_s);
        search->clear();
        settle();
        QCOMPARE(labelText(p, u"productRow0_stock"_s), u"2"_s); // 10 or less: red
        test::saveScreenshot(p, u"reports_products_filtered_light"_s);
    }

    // A figure is read as its card's caption and value; the value label is not named after the
    // caption.
    void figuresReadAsCaptionAndValue_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("read");
        QTest::newRow("revenue") << u"revenueHeroCard"_s << u"totalRevenueValue"_s << u"TOTAL REVENUE: ₹60,000"_s;
        QTest::newRow("net profit") << u"netProfitCard"_s << u"netProfitCardValue"_s << u"NET PROFIT: ₹7,500"_s;
        QTest::newRow("orders") << u"totalOrdersCard"_s << u"totalOrdersCardValue"_s << u"TOTAL ORDERS: 150"_s;
        QTest::newRow("cash") << u"cashCard"_s << u"cashCardValue"_s << u"CASH REVENUE: ₹30,000"_s;
    }
    void figuresReadAsCaptionAndValue() {
        QFETCH(QString, card);
        QFETCH(QString, value);
        QFETCH(QString, read);
        auto page = makePage();
        QVERIFY(page);
        QWidget* box = test::findByName(page.get(), card);
        QVERIFY(box);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), read);
        auto* label = test::findByName<QLabel>(page.get(), value);
        QVERIFY(label);
        // Left empty on purpose: the card already carries caption and value together, and a label
        // named after the caption would hide the amount from a screen reader.
        QCOMPARE(label->accessibleName(), QString());
    }

    void financeTab() {
        auto page = makePage();
        QVERIFY(page);
        QWidget* p = page.get();
        page->setActiveReportTab(u"Finance & Operations"_s);
        settle();
        QCOMPARE(labelText(p, u"cashCounterCardNote"_s), u"+₹5,000 in  •  -₹1,200 out"_s);
        // The revenue less returns: 60,000 - 1,500 = 58,500.
        QCOMPARE(labelText(p, u"returnsCardValue"_s), u"₹58,500"_s);
        QCOMPARE(labelText(p, u"returnsCardNote"_s), u"3 returns (-₹1,500)"_s);
        QCOMPARE(labelText(p, u"purchasesCardNote"_s), u"4 confirmed  •  2 drafts"_s);
        QCOMPARE(labelText(p, u"gstCardNote"_s), u"Discounts: ₹800"_s);
        // A count of one takes the singular, "bill".
        QCOMPARE(labelText(p, u"pendingDuesCardNote"_s), u"1 unpaid bill"_s);
        // The staff card appears on this tab as well as on the sales tab, while the trend chart is
        // left out here.
        QVERIFY(test::findByName(p, u"staffCard"_s));
        QVERIFY(!test::findByName(p, u"trendCard"_s));
    }

    // The rows sit on both sides of the limits. The page turns compact below 700, and the strip
    // takes five columns from 1100 of its own width. At these sizes the page keeps 62 pixels for
    // itself, so 1162 leaves 1100 and 1161 leaves 1099, which drops to two columns.
    void layoutThresholds_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("stripColumns");
        QTest::addColumn<bool>("paymentsAcross");
        QTest::addColumn<bool>("narrowBills");
        QTest::newRow("1300") << 1300 << false << 5 << true << false;
        QTest::newRow("1000") << 1000 << false << 2 << true << false;
        // Compact margins are narrower, so the cards get more room at 699 than at 700.
        QTest::newRow("700") << 700 << false << 2 << false << true;
        QTest::newRow("699") << 699 << true << 2 << true << false;
        QTest::newRow("560") << 560 << true << 1 << false << true;
        QTest::newRow("1162 strip at 1100") << 1162 << false << 5 << true << false;
        QTest::newRow("1161 strip at 1099") << 1161 << false << 2 << true << false;
    }
    void layoutThresholds() {
        QFETCH(int, width);
        QFETCH(bool, compact);
        QFETCH(int, stripColumns);
        QFETCH(bool, paymentsAcross);
        QFETCH(bool, narrowBills);
        auto page = makePage(width);
        QVERIFY(page);
        QCOMPARE(page->isCompact(), compact);
        // The cards publish the layout they chose as dynamic properties, so the test reads the
        // decision itself instead of measuring positions.
        QCOMPARE(test::findByName(page.get(), u"paymentMethodsRow"_s)->property("across").toBool(), paymentsAcross);
        QCOMPARE(test::findByName(page.get(), u"transactionsCard"_s)->property("narrow").toBool(), narrowBills);
        QCOMPARE(labelText(page.get(), u"liveBadge"_s), compact ? u"Live"_s : u"Live Data"_s);
        // The strip belongs to the finance tab, so the tab is switched only after the cards of the
        // sales tab have been checked.
        page->setActiveReportTab(u"Finance & Operations"_s);
        settle();
        QCOMPARE(test::findByName(page.get(), u"operationsStrip"_s)->property("columns").toInt(), stripColumns);
    }

    void exportThroughPrintDialog() {
        auto page = makePage();
        QVERIFY(page);
        // This period has no dates, so the title in the document carries the bare name in
        // brackets.
        page->choosePeriod(u"All Time"_s);
        waitLoaded(page.get(), 2);
        QVERIFY(test::click(test::findByName(page.get(), u"exportPdfButton"_s)));
        // The fake printer records each job instead of opening a dialog, and the export ends some
        // time after the click, hence the wait.
        QVERIFY(test::waitUntil([&] { return !fx.platform->pdfPrinting->jobs.isEmpty(); }));
        const auto job = fx.platform->pdfPrinting->jobs.first();
        QCOMPARE(job.kind, u"dialog"_s);
        QCOMPARE(job.jobName, u"Document"_s);
        const QString text = test::readPdf(job.pdf).all();
        const QString store = app->settings.storeSettings().storeName.toUpper();
        // Every text contains the empty string, so without this check a missing store name would
        // pass the search below.
        QVERIFY(!store.isEmpty());
        // The document writes amounts with two decimals and no separators or currency sign, unlike
        // the cards. 58500.00 is again the revenue less returns, and the time comes from the
        // pinned clock.
        for (const QString& line : {store, u"Financial & Operations Report (All Time)"_s,
                                    u"Generated: 10 Mar 2026, 05:30 PM"_s, u"Gross Revenue (150 orders)"_s,
                                    u"60000.00"_s, u"58500.00"_s, u"18250.00"_s})
            QVERIFY2(text.contains(line), qPrintable(line + u"\n"_s + text));
    }

    void exportFailureSaysSo_data() {
        QTest::addColumn<bool>("standardFailure");
        QTest::newRow("print dialog fails") << true;
        QTest::newRow("unknown failure") << false;
    }
    // The printer fails in one of two ways. A standard exception has its message added to the
    // notice; anything else thrown gives the general sentence alone. In both cases the page has to
    // survive and tell the user.
    void exportFailureSaysSo() {
        QFETCH(bool, standardFailure);
        auto failing = std::make_shared<test::FailingPdfPrinting>();
        failing->throwDialog = standardFailure;
        failing->throwOther = !standardFailure;
        engine::Platform::install(std::shared_ptr<engine::PdfPrinting>(failing));
        auto page = makePage();
        QVERIFY(page);
        QVERIFY(test::click(test::findByName(page.get(), u"exportPdfButton"_s)));
        QVERIFY(test::waitUntil([&] { return Notices::current(page.get()) != nullptr; }));
        QCOMPARE(Notices::current(page.get())->text(),
                 standardFailure ? u"Could not export the report: print dialog unavailable"_s
                                 : u"Could not export the report."_s);
        engine::Platform::install(std::shared_ptr<engine::PdfPrinting>(fx.platform->pdfPrinting));
    }

    void loadingThenGoneDuringALoad() {
        // The final true holds the answer back until the test releases it, so the page stays in
        // its loading state for as long as the checks need.
        fx.fake->on("GET", "/api/reports", test::ScriptedResponse{200, richAnswer(), "application/json", {}, 0, true});
        auto page = makePage(1300, false);
        QVERIFY(page);
        QVERIFY(fx.fake->waitForRequests(1));
        settle();
        // While loading, only the placeholder shows: no tab, header or period control.
        QVERIFY(page->isLoading());
        QVERIFY(test::findByName(page.get(), u"reportsSkeleton"_s)->isVisible());
        QVERIFY(!test::findByName(page.get(), u"exportPdfButton"_s)->isVisible());
        // The page goes before its answer comes: nothing happens.
        page.reset();
        settle();
        QVERIFY(fx.fake->releaseHeld());
        // Gives the released answer time to arrive with the page already gone, so that a callback
        // still aimed at it would show up here.
        QTest::qWait(100);
        settle();
    }

    void goneWhileItsAnswerIsRead() {
        // A large shop's answer (a row for each of 40,000 products) takes a while to read; the
        // page goes (as at a sign-out) as it comes in.
        const QByteArray answer = richAnswer().replace(productsJson(25), productsJson(40000));
        fx.fake->on("GET", "/api/reports", test::ScriptedResponse{200, answer, "application/json", {}, 0, true});
        auto page = makePage(1300, false);
        QVERIFY(page);
        QVERIFY(fx.fake->waitForRequests(1));
        QVERIFY(fx.fake->releaseHeld());
        // A short wait, meant to let the answer start coming in but not be fully read before the
        // page is destroyed. The longer wait afterwards lets any work still under way run out.
        QTest::qWait(20);
        page.reset();
        QTest::qWait(300);
        settle();
        // A page opened afterwards reads its own answer whole.
        fx.fake->on("GET", "/api/reports", 200, answer);
        auto again = makePage();
        QVERIFY(again);
        // The count and the last row together show that nothing was cut off: 40000 is a multiple
        // of five, so the last product is a tea.
        QCOMPARE(again->reportData().allProducts.size(), 40000);
        QCOMPARE(again->reportData().allProducts.last().shownName(), u"Masala Tea 40000"_s);
    }

    void leavingDuringTheBuildAndComingBack() {
        auto page = makePage(1300, false);
        QVERIFY(page);
        // Spreads the build out, 100 ms for each card, so that the test can catch the page half
        // built.
        page->setCardStepDelay(100);
        // The first card is up, the rest of the tab still to come.
        QVERIFY(test::waitUntil([&] {
            // Widgets marked for later deletion can still be found by name, so they are flushed
            // before each lookup. The settle helper would not do here, as it waits until the build
            // is over.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return test::findByName(page.get(), u"summaryRow"_s) != nullptr;
        }));
        QVERIFY(page->isBuildingBody());
        QVERIFY(!test::findByName(page.get(), u"transactionsCard"_s));
        page.reset();
        test::step();
        // The turns the page had still queued come and go with nothing left to build.
        QTest::qWait(250);
        test::step();
        auto again = makePage();
        QVERIFY(again);
        QCOMPARE(labelText(again.get(), u"totalRevenueValue"_s), u"₹60,000"_s);
        QCOMPARE(labelText(again.get(), u"billRow0_method"_s), u"UPI"_s);
    }

    void answerLandingDuringTheBuildIsTheOneShown() {
        auto page = makePage();
        QVERIFY(page);
        page->setCardStepDelay(150);
        // Flushes the replaced widgets first; otherwise the label of the previous answer could be
        // read in place of the new one.
        const auto shownText = [&](const QString& name) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return labelText(page.get(), name);
        };
        fx.fake->on("GET", "/api/reports", 200,
                    R"({"summary":{"total_revenue":5000,"total_orders":10},"recent_bills":[{"bill_number":"INV-7","total_amount":70}]})");
        // This period is already the chosen one; choosing it again still reads anew, which brings
        // in the smaller answer.
        page->choosePeriod(u"Last 7 Days"_s);
        // The week's figures card is up; its bills, further down, are not yet.
        QVERIFY(test::waitUntil([&] { return shownText(u"totalRevenueValue"_s) == u"₹5,000"_s; }));
        QVERIFY(page->isBuildingBody());
        // Neither the old bills nor the new ones are up at this moment, so the next answer lands
        // in the middle of a build.
        QVERIFY(!test::findByName(page.get(), u"billRow0_number"_s));
        fx.fake->on("GET", "/api/reports", 200,
                    R"({"summary":{"total_revenue":9000,"total_orders":30},"recent_bills":[{"bill_number":"INV-9","total_amount":90}]})");
        page->choosePeriod(u"Last 30 Days"_s);
        QVERIFY(test::waitUntil([&] { return !page->isLoading(); }));
        settle();
        // Only the month's answer shows, in every card.
        QCOMPARE(labelText(page.get(), u"totalRevenueValue"_s), u"₹9,000"_s);
        QCOMPARE(labelText(page.get(), u"totalOrdersCardValue"_s), u"30"_s);
        QCOMPARE(labelText(page.get(), u"avgOrderCardValue"_s), u"₹300"_s);
        QCOMPARE(labelText(page.get(), u"billRow0_number"_s), u"INV-9"_s);
        QCOMPARE(labelText(page.get(), u"billRow0_amount"_s), u"₹90"_s);
    }

    void keyboardAndNames() {
        auto page = makePage();
        QVERIFY(page);
        for (const QString& tab : ReportsScreen::tabs()) {
            page->setActiveReportTab(tab);
            settle();
            // Walks what a screen reader would see: each control on each tab needs a name, and a
            // failure prints the node that lacks one.
            for (const test::AccessibleNode& n : test::accessibleTree(page.get()))
                if (test::isAccessibleControl(n.role))
                    QVERIFY2(!n.name.isEmpty(), qPrintable(test::describeNode(n)));
            // Collected anew for each tab, since a switch of tab replaces the cards. The first
            // four names must be reachable on all tabs, the others on their own tab.
            const QList<QWidget*> stops = test::tabStops(page.get());
            const auto reaches = [&](const QString& name) {
                return std::any_of(stops.begin(), stops.end(), [&](QWidget* w) { return w->objectName() == name; });
            };
            QVERIFY(reaches(u"reportTab0"_s));
            QVERIFY(reaches(u"exportPdfButton"_s));
            QVERIFY(reaches(u"refreshReportsButton"_s));
            QVERIFY(reaches(u"periodPill_Custom Range"_s));
            if (tab == u"Sales Report"_s)
                QVERIFY(reaches(u"chartViewBar"_s) && reaches(u"legend_Net Profit"_s));
            if (tab == u"Product Report"_s)
                QVERIFY(reaches(u"topProductsChart"_s) && reaches(u"productSearchField"_s) &&
                        reaches(u"productsNext"_s) && reaches(u"categoryCard_Weekly"_s));
        }
        // A rebuilt control keeps the keyboard's place.
        page->setActiveReportTab(u"Sales Report"_s);
        settle();
        auto* bar = test::findByName<QPushButton>(page.get(), u"chartViewBar"_s);
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Space);
        settle();
        // The click rebuilds the switch, so the old pointer is not used again; whatever holds the
        // focus now is looked up and must carry the same name.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), u"chartViewBar"_s);
        // Tab stops on every choice, not only on the chosen one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        settle();
        QCOMPARE(QApplication::focusWidget()->objectName(), u"chartViewArea"_s);
        // To a screen reader the switch is a group of radio buttons, even though each of its
        // choices is a tab stop of its own.
        QCOMPARE(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->role(), QAccessible::RadioButton);
    }

    void screenshots_data() {
        test::addThemeLookRows(1300, 640);
    }
    void screenshots() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        test::applyTheme(dark);
        auto page = makePage(width);
        QVERIFY(page);
        // Uses the same limit of 700 as the page's compact mode, which is compared with it further
        // down.
        const QString suffix = (dark ? u"_dark"_s : u"_light"_s) + (width < 700 ? u"_narrow"_s : QString());
        const QStringList names{u"sales"_s, u"products"_s, u"finance"_s};
        // One text per tab, in the order of the page's list of tabs. Finding it among the visible
        // texts proves that the right tab is up before its picture is saved.
        const QStringList expected{u"Financial Performance Trends"_s, u"Top Products by Revenue"_s,
                                   u"GST / TAX COLLECTED"_s};
        for (int i = 0; i < 3; ++i) {
            page->setActiveReportTab(ReportsScreen::tabs()[i]);
            settle();
            QVERIFY2(test::visibleTexts(page.get()).contains(expected[i]),
                     qPrintable(test::visibleTexts(page.get()).join(u" | "_s)));
            QCOMPARE(page->isCompact(), width < 700);
            // The whole column, not just the window's height.
            QWidget* content = test::findByName(page.get(), u"reportsContent"_s);
            content->resize(content->width(), content->sizeHint().height());
            QVERIFY(!test::saveScreenshot(content, u"reports_"_s + names[i] + suffix).isEmpty());
        }
    }
};

// Supplies main with a QApplication, which widgets need. The moc file is included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestReportsScreen)
#include "tst_reports_screen.moc"
