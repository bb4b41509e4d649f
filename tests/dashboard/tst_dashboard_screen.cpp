// The shop dashboard against the fake service: what opening it asks for, the skeleton rule, what
// each section shows of the answers, the choices of the chart cards (which send nothing), a failed
// reports answer shown in its section, the links to the pending dues and purchase orders pages,
// the store settings dialog, the layout thresholds of each section, the keyboard and screen-reader
// walk, a return to the page, and screenshots light and dark, wide and narrow.

#include "accessible_tree.h"
#include "dashboard_answers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "providers/dashboard_provider.h"
#include "utils/app_clock.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/charts/donut_chart.h"
#include "views/common/charts/trend_chart.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/loaders/modern_spinner.h"
#include "views/common/loaders/painted_frame_cache.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/tables/expandable_detail_item.h"
#include "views/common/tables/modern_expandable_table_row.h"
#include "views/dashboard/dashboard_screen.h"
#include "views/dashboard/dashboard_split.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <numbers>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

// What the dashboard's settings dialog shows in these tests in place of the store settings page.
class SettingsStandIn : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
Q_SIGNALS:
    // The settingsDialog test emits this by hand and then expects the page to have dropped its
    // dialog.
    void closeRequested();
};

namespace {

// A label that is not there gives a marker text instead of a null dereference, so a failed
// comparison names what was looked for: a page without the margin pill yields "<missing
// marginPill>".
QString labelText(QWidget* root, const QString& name) {
    auto* l = test::findByName<QLabel>(root, name);
    return l ? l->text() : u"<missing "_s + name + u'>';
}

// init() sets the clock to 10 March 2026, so a seven-day range that includes today starts on 4
// March (10 - 6). Both reports requests share one path, and this start date is what tells the
// week's from the month's.
bool isWeek(const test::RecordedRequest& r) {
    return r.queryItems().queryItemValue(u"startDate"_s) == u"2026-03-04"_s;
}

// Reads the display text of each column, in column order, so a whole table row can be compared
// with one QStringList.
QStringList tableRow(QTableView* table, int row) {
    QStringList out;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        out << table->model()->index(row, c).data().toString();
    return out;
}

} // namespace

// Each test scripts the fake service first, then opens a page over the real provider, lets the
// load and the section build finish, and reads the widgets back by object name. The provider
// outlives the pages, which is what the tests about leaving and returning rest on.
class TestDashboardScreen : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Declared before the provider, which is built on this object's repository, so the provider is
    // also the first of the two to be destroyed.
    std::unique_ptr<test::AppProviders> app;
    // One provider per test, shared by all pages the test opens. Pages hold it by reference, so it
    // must not be reset while one of them stands.
    std::unique_ptr<DashboardProvider> provider;
    // Raised by the callback that makePage() hands the page for its dues links. The tests compare
    // exact counts, so a link that fires twice is caught as well as one that does not fire.
    int duesOpened = 0;
    // The same count for the link to the purchase orders.
    int ordersOpened = 0;
    // The page last made, while it stands.
    QPointer<DashboardScreen> shown;

    // The page builds its sections one per turn of the event loop: lets those turns run, then
    // the deferred deletions.
    void settle() {
        // The page may be deleted while this waits, and the QPointer then turns null and ends the
        // wait. A failed QVERIFY here marks the test as failed but returns only from settle(), not
        // from the test that called it.
        if (shown)
            QVERIFY(test::waitUntil([&] { return !shown || !shown->isBuildingSections(); }));
        test::step();
    }

    // Sets the three answers that loading the dashboard reads. The reports route decides per
    // request, because the week and the month are asked for on the same path. A test that needs
    // another answer for one path calls this first and then scripts that path again, so the later
    // answer takes over.
    void scriptAnswers(const QByteArray& dashboard = test::dashboardAnswer(), const QByteArray& bills = test::kTenBills) {
        fx.fake->on("GET", "/api/dashboard", 200, dashboard);
        fx.fake->on("GET", "/api/bills", 200, bills);
        fx.fake->route("GET", "/api/reports", [](const test::RecordedRequest& r) {
            return test::ScriptedResponse{200, test::reportsAnswer(isWeek(r))};
        });
    }

    // Signs the user in, builds and shows the page and, unless told otherwise, waits for its data.
    // It returns null when the window is not exposed or the load does not end in time, so callers
    // check the pointer before using it. With wait set to false the page comes back while its
    // requests may still be out, which a test with a held answer needs.
    std::unique_ptr<DashboardScreen> makePage(const QString& role = u"admin"_s, int width = 1300, bool wait = true) {
        // Waits for the sign-in to finish before the page exists, because the page starts its
        // requests on opening and the first of them already carries the business id.
        QCoro::waitFor(app->auth.setUser(UserSession{.id = 7, .name = u"Anita"_s, .role = role, .businessId = test::kShop}));
        // The page receives the provider and the app's services from this fixture. Each test keeps
        // its page in a local variable, so the page is gone before cleanup() resets what it was
        // built on.
        auto page = std::make_unique<DashboardScreen>(
            DashboardScreen::Services{*provider, app->auth, app->pos}, [this] { ++duesOpened; },
            [this] { ++ordersOpened; }, [](QWidget* parent) {
                // Made as a child of the widget the page passes in, so the test can find it again
                // by searching below the dialog.
                auto* w = new SettingsStandIn(parent);
                // settingsDialog() searches for this name.
                w->setObjectName(u"settingsStandIn"_s);
                return w;
            });
        // Sized before it is shown, so the width thresholds under test already hold for the first
        // layout. The height is the same in every test; only the width varies.
        page->resize(width, 900);
        page->show();
        // Set before the waits below, since settle() reads it to know which page is still
        // building.
        shown = page.get();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return nullptr;
        // An answer that is held keeps the provider loading, so waiting here would run into the
        // timeout. Such tests pass false and call waitLoaded() themselves once they have released
        // the answer.
        if (wait && !waitLoaded())
            return nullptr;
        // The end of the load only starts the last rebuild of the sections. Without this the
        // caller could look for widgets that have not been made yet.
        settle();
        return page;
    }
    // isLoading() alone could be false because the load has not begun. Asking for two reports
    // requests as well, the week's and the month's, shows that the load has got as far as its
    // charts.
    bool waitLoaded() {
        // The four dashboard requests and the dues.
        return test::waitUntil([&] { return fx.fake->requestsTo("/api/reports").size() >= 2 && !provider->isLoading(); });
    }

private Q_SLOTS:
    // Done once, before there is any page, because the tests of accessible names read them through
    // Qt's accessibility interfaces.
    void initTestCase() { installKitAccessibility(); }
    // Qt Test runs this before every test function and again before every data row, so each row
    // starts with a new service, a new provider and counts of zero.
    void init() {
        // Fixes the day that the periods are counted from. isWeek() depends on it: with another
        // date the week's request would no longer start on 4 March and would be answered with the
        // month's figures.
        AppClock::setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC));
        test::applyTheme(false);
        // Has to come before the next line, which reads the address of the fake service.
        fx.setUp();
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
        provider = std::make_unique<DashboardProvider>(app->repo());
        duesOpened = 0;
        ordersOpened = 0;
    }
    // Runs after a failed test too, and takes things down in the reverse of the order init() made
    // them.
    void cleanup() {
        // The provider goes before the app whose repository it was built on, and the fake service
        // goes last because the app was set up with its address.
        provider.reset();
        app.reset();
        fx.tearDown();
        // Gives the clock back, so that the fixed day does not outlast the test.
        AppClock::reset();
        // The dark rows of screenshots() change the theme, which is not part of the fixture and
        // would otherwise stay.
        test::applyTheme(false);
    }

    // Checks the order of the opening requests by holding back the first answer. If the dues
    // waited for the dashboard, the second request would not arrive while the first is held.
    void openingLoadsTheDashboardAndTheDues() {
        scriptAnswers();
        test::ScriptedResponse held{200, test::dashboardAnswer()};
        held.hold = true;
        // Replaces the plain dashboard answer set by scriptAnswers() with the held one; bills and
        // reports keep theirs.
        fx.fake->on("GET", "/api/dashboard", held);
        auto page = makePage(u"admin"_s, 1300, false);
        QVERIFY(page);
        // The dues request goes out while the dashboard request is still out.
        QVERIFY(fx.fake->waitForRequests(2));
        // The first request also shows that the signed-in user's business is sent along.
        QCOMPARE(fx.fake->requests().at(0).target, QByteArray("/api/dashboard?business_id=12"));
        QCOMPARE(fx.fake->requests().at(1).path(), QByteArray("/api/dues"));
        // From here the load can go on to the bills and the reports.
        QVERIFY(fx.fake->releaseHeld());
        QVERIFY(waitLoaded());
        // Exactly one request each: opening the page must not start the same load twice.
        QCOMPARE(fx.fake->requestsTo("/api/bills").size(), 1);
        QCOMPARE(fx.fake->requestsTo("/api/dashboard").size(), 1);
    }

    // The skeleton needs both conditions at once, no revenue and no bills. The second and third
    // rows each break one of them, and either is enough to keep the real sections on screen during
    // a reload.
    void skeletonOnlyForAnEmptyShop_data() {
        QTest::addColumn<QByteArray>("dashboard");
        QTest::addColumn<QByteArray>("bills");
        QTest::addColumn<bool>("skeleton");
        QTest::newRow("no revenue and no bills") << test::dashboardAnswer(0) << QByteArray("[]") << true;
        QTest::newRow("revenue, no bills") << test::dashboardAnswer(152000) << QByteArray("[]") << false;
        QTest::newRow("bills, no revenue") << test::dashboardAnswer(0) << test::kTenBills << false;
    }
    // The skeleton depends on loading as well as on emptiness, so the test looks three times:
    // after the first load, during a held reload, and after that reload.
    void skeletonOnlyForAnEmptyShop() {
        QFETCH(QByteArray, dashboard);
        QFETCH(QByteArray, bills);
        QFETCH(bool, skeleton);
        scriptAnswers(dashboard, bills);
        auto page = makePage();
        QVERIFY(page);
        // Holds for the empty shop too: once loaded it shows its sections with their empty texts,
        // not a skeleton.
        QVERIFY(!page->isShowingSkeleton());
        QVERIFY(!test::findByName(page.get(), u"dashboardSpinner"_s)->isVisible());
        // A reload: the dashboard answer is held.
        test::ScriptedResponse held{200, dashboard};
        held.hold = true;
        fx.fake->on("GET", "/api/dashboard", held);
        // Started straight on the provider and not awaited, so the test can look at the page while
        // the answer is held.
        runFor(provider.get(), provider->loadDashboard());
        // The held answer is released only once its request has reached the service.
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        // Lets the page finish reacting to the start of the reload before its state is read.
        settle();
        QCOMPARE(page->isShowingSkeleton(), skeleton);
        // A grid that does not exist counts the same as a hidden one, and the null check has to
        // come first because the skeleton may stand in for a grid that was never built.
        QCOMPARE(test::findByName(page.get(), u"kpiMetricsGrid"_s) != nullptr &&
                     test::findByName(page.get(), u"kpiMetricsGrid"_s)->isVisible(),
                 !skeleton);
        // The spinner shows in every row, with the skeleton or without: it tells that a load is
        // running, not that the shop is empty.
        QVERIFY(test::findByName(page.get(), u"dashboardSpinner"_s)->isVisible());
        QVERIFY(fx.fake->releaseHeld());
        QVERIFY(test::waitUntil([&] { return !provider->isLoading(); }));
        settle();
        QVERIFY(!page->isShowingSkeleton());
        QVERIFY(!test::findByName(page.get(), u"dashboardSpinner"_s)->isVisible());
    }

    // The skeleton's painted frames (a card and a chart block as wide as the page, in each tone
    // of the shimmer) are let go once the page is built, not kept for the rest of the session.
    void skeletonLetsGoOfItsFramesOnceBuilt() {
        scriptAnswers();
        auto page = makePage(u"admin"_s, 1300, false);
        QVERIFY(page);
        // The first load is still running and the provider holds no figures yet, so the page opens
        // on its skeleton.
        QVERIFY(page->isShowingSkeleton());
        (void)page->grab();
        // The grab above paints the skeleton, which fills the cache. Without these two checks the
        // zeros further down would also pass if nothing had ever been cached.
        QVERIFY(cachedFrameCount(u"shimmer:"_s) > 0);
        QVERIFY(cachedFrameCount(u"skeletonCard:"_s) > 0);
        QVERIFY(waitLoaded());
        settle();
        // The skeleton leaves when the last section is in, so the cache is looked at only after
        // that.
        QVERIFY(test::waitUntil([&] { return !page->isShowingSkeleton(); }));
        QCOMPARE(cachedFrameCount(u"shimmer:"_s), 0);
        QCOMPARE(cachedFrameCount(u"skeletonCard:"_s), 0);
        // Another placeholder's frames stay.
        (void)cachedFrame(u"spinner:test"_s, QSize(8, 8), 1.0, [](QPainter&, const QRectF&) {});
        // Frames are released by the start of their key. "spinner:test" does not begin with
        // "shimmer:", so its one frame has to survive.
        releaseCachedFrames(u"shimmer:"_s);
        QCOMPARE(cachedFrameCount(u"spinner:test"_s), 1);
    }

    void emptyShopAfterItsLoad() {
        // A summary without fields has to read as zeros, not as a failed answer.
        scriptAnswers(R"({"summary":{}})", "[]");
        // Overrides the route that tells the two periods apart, so the week and the month are both
        // answered with an empty object.
        fx.fake->on("GET", "/api/reports", 200, "{}");
        auto page = makePage();
        QVERIFY(page);
        QWidget* p = page.get();
        QCOMPARE(labelText(p, u"todayRevenueValue"_s), u"₹0"_s);
        QCOMPARE(labelText(p, u"noExpensesToday"_s), u"No expenses today"_s);
        QCOMPARE(labelText(p, u"todayNetProfitValue"_s), u"₹0"_s);
        // A net of exactly zero counts as a profit; only a figure below zero is a loss.
        QCOMPARE(labelText(p, u"profitBadge"_s), u"Profit"_s);
        // With no revenue there is nothing to divide by, and the margin has to come out as 0.0
        // instead of infinity or not-a-number.
        QCOMPARE(labelText(p, u"marginPill"_s), u"0.0% margin"_s);
        auto* strip = test::findByName<SummaryCards>(p, u"operationsStrip"_s);
        QVERIFY(strip);
        // Zero takes the plural, as it does in the notes below. One is the only count with a
        // singular form on the strip.
        QCOMPARE(strip->value(u"draftPos"_s), u"0 Drafts"_s);
        QCOMPARE(strip->note(u"pendingDues"_s), u"0 unpaid bills"_s);
        QCOMPARE(strip->note(u"todayReturns"_s), u"0 returns processed today"_s);
        QCOMPARE(labelText(p, u"noPendingPos"_s), u"No pending draft purchase orders"_s);
        QCOMPARE(labelText(p, u"noPendingDues"_s), u"All customer bills are settled!"_s);
        QCOMPARE(labelText(p, u"pendingPoCount"_s), u"0 Drafts"_s);
        QCOMPARE(labelText(p, u"noTopProducts"_s), u"No products sold yet. Start billing!"_s);
        QCOMPARE(labelText(p, u"noLowStock"_s), u"All products are well stocked!"_s);
        QCOMPARE(labelText(p, u"noRecentOrders"_s), u"No recent orders recorded."_s);
        // The count label is left out altogether when there are no orders, instead of reading "0
        // orders".
        QVERIFY(!test::findByName(p, u"recentOrdersCount"_s));
        // The wide table keeps its headings above the message.
        auto* table = test::findByName<QTableView>(p, u"recentOrdersTable"_s);
        QVERIFY(table && table->isVisible());
        QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), u"#"_s);
        QCOMPARE(table->model()->headerData(5, Qt::Horizontal).toString(), u"AMOUNT"_s);
        // Read reports answers that hold nothing: the empty texts mean what they say.
        auto* trend = test::findByName<TrendChart>(p, u"dashboardTrendChart"_s);
        // The chart itself is there with no points. A failed answer would leave the chart out and
        // show a failure text in its place.
        QVERIFY(trend && trend->points().isEmpty());
        QCOMPARE(labelText(p, u"trendTotal"_s), u"₹0"_s);
        QCOMPARE(labelText(p, u"noCategorySales"_s), u"No sales data"_s);
        auto* share = test::findByName<DonutChart>(p, u"shareDonut"_s);
        QVERIFY(share && share->arcs().isEmpty());
        QCOMPARE(share->valueText(), u"₹0"_s);
        // An answer that was read and holds nothing must not be taken for one that could not be
        // read.
        QVERIFY(!test::findByName(p, u"trendFailure"_s));
    }

    // Compares nearly every visible text with the scripted answers. Sections format money in
    // different ways (cut, rounded, with decimals, with thousands separators), so a shared
    // formatter cannot be swapped in without checking each group here.
    void sectionsShowTheAnswers() {
        scriptAnswers();
        auto page = makePage();
        QVERIFY(page);
        QWidget* p = page.get();
        // KPI cards: cut to whole rupees; the payment lines with two decimals.
        QCOMPARE(labelText(p, u"todayRevenueValue"_s), u"₹1234"_s);
        // The three payment lines add up to the day's revenue: 100.00 + 450.00 + 684.50 = 1234.50,
        // which the card above shows cut to ₹1234.
        QCOMPARE(labelText(p, u"upiLineAmount"_s), u"₹100.00"_s);
        QCOMPARE(labelText(p, u"cardLineAmount"_s), u"₹450.00"_s);
        QCOMPARE(labelText(p, u"cashLineAmount"_s), u"₹684.50"_s);
        QCOMPARE(labelText(p, u"todayExpenseValue"_s), u"₹300"_s);
        QVERIFY(!test::findByName(p, u"noExpensesToday"_s));
        // 1234.5 less 300 is 934.5: 75.698...% of the revenue.
        QCOMPARE(labelText(p, u"todayNetProfitValue"_s), u"₹934"_s);
        QCOMPARE(labelText(p, u"marginPill"_s), u"75.7% margin"_s);
        QCOMPARE(labelText(p, u"profitBadge"_s), u"Profit"_s);
        QVERIFY(test::findByName(p, u"profitArrow"_s));
        QCOMPARE(labelText(p, u"netRevenueRow"_s), u"₹1234"_s);
        QCOMPARE(labelText(p, u"netExpenseRow"_s), u"₹300"_s);
        QCOMPARE(labelText(p, u"todayOrdersTileValue"_s), u"14"_s);
        QCOMPARE(labelText(p, u"totalProductsTileValue"_s), u"86"_s);
        // The strip rounds.
        auto* strip = test::findByName<SummaryCards>(p, u"operationsStrip"_s);
        QCOMPARE(strip->value(u"cashDrawer"_s), u"₹-121"_s);
        QCOMPARE(strip->note(u"cashDrawer"_s), u"+₹1200 in  •  -₹300 out today"_s);
        // The strip has a singular for one draft, while the heading of the pending list below
        // keeps "Drafts" for the same count. The two texts are built separately.
        QCOMPARE(strip->value(u"draftPos"_s), u"1 Draft"_s);
        QCOMPARE(strip->note(u"draftPos"_s), u"Total: ₹4500 awaiting confirm"_s);
        QCOMPARE(strip->value(u"pendingDues"_s), u"₹2000"_s);
        QCOMPARE(strip->note(u"pendingDues"_s), u"1 unpaid bill"_s);
        QCOMPARE(strip->value(u"todayReturns"_s), u"₹250"_s);
        QCOMPARE(strip->note(u"todayReturns"_s), u"2 returns processed today"_s);
        // Pending lists, in the answer's order.
        QCOMPARE(labelText(p, u"pendingPoCount"_s), u"1 Drafts"_s);
        QCOMPARE(labelText(p, u"pendingPo0Number"_s), u"PO-0005"_s);
        QCOMPARE(labelText(p, u"pendingPo0Detail"_s), u"Fresh Farms"_s);
        QCOMPARE(labelText(p, u"pendingPo0Amount"_s), u"₹4500"_s);
        QCOMPARE(labelText(p, u"pendingPo0Badge"_s), u"DRAFT"_s);
        QCOMPARE(labelText(p, u"pendingDue0Detail"_s), u"Asha • 9876543210"_s);
        QCOMPARE(labelText(p, u"pendingDue0Amount"_s), u"₹2000"_s);
        QCOMPARE(labelText(p, u"pendingDue0Badge"_s), u"UNPAID"_s);
        QCOMPARE(labelText(p, u"pendingDue1Number"_s), u"INV-0010"_s);
        QCOMPARE(labelText(p, u"pendingDue1Detail"_s), u"Walk-in Customer"_s);
        QCOMPARE(labelText(p, u"pendingDue1Amount"_s), u"₹0"_s);
        // Leaderboards.
        QCOMPARE(labelText(p, u"rankBadge0"_s), u"1"_s);
        QCOMPARE(labelText(p, u"topProduct0Name"_s), u"Masala Tea"_s);
        QCOMPARE(labelText(p, u"topProduct0Tag"_s), u"DRINKS • 120 sold"_s);
        QCOMPARE(labelText(p, u"topProduct0Revenue"_s), u"₹300"_s);
        // Shares are measured against the best seller and not against the total, so the first row
        // reads 100% and the shares in the list do not add up to 100.
        QCOMPARE(labelText(p, u"topProduct0Share"_s), u"100% share"_s);
        QCOMPARE(labelText(p, u"topProduct1Share"_s), u"66% share"_s);
        QCOMPARE(labelText(p, u"topProductsTag"_s), u"WEEKLY"_s);
        QCOMPARE(labelText(p, u"lowStock0Left"_s), u"0 left"_s);
        QCOMPARE(labelText(p, u"lowStock0Caption"_s), u"Critical Stock"_s);
        QCOMPARE(labelText(p, u"lowStock0Tag"_s), u"DAIRY • ₹99"_s);
        QCOMPARE(labelText(p, u"lowStock1Tag"_s), u"GENERAL • ₹1250"_s);
        QCOMPARE(labelText(p, u"lowStock1Name"_s), u"Bread"_s);
        // Recent orders: every bill, in the service's order.
        auto* table = test::findByName<QTableView>(p, u"recentOrdersTable"_s);
        QVERIFY(table);
        // The default bills answer gives three rows, and none of them may be dropped.
        QCOMPARE(table->model()->rowCount(), 3);
        // The first column is the position in the table, counted from 1, and not a number from the
        // service. The amounts here are grouped by thousands, unlike those on the cards.
        QCOMPARE(tableRow(table, 0), (QStringList{u"1"_s, u"INV-0101"_s, u"Ravi"_s, u"05/03/2025, 02:07 PM"_s, u"UPI"_s,
                                                  u"₹1,234,567"_s}));
        QCOMPARE(tableRow(table, 1), (QStringList{u"2"_s, u"INV-0100"_s, u"Walk-in Customer"_s,
                                                  u"05/03/2025, 01:30 PM"_s, u"CASH"_s, u"₹99"_s}));
        // A bill without a time shows "-", not the moment it was read.
        QCOMPARE(tableRow(table, 2),
                 (QStringList{u"3"_s, u"INV-0099"_s, u"Meena"_s, u"-"_s, u"CARD"_s, u"₹480"_s}));
        QCOMPARE(labelText(p, u"recentOrdersCount"_s), u"3 orders"_s);
        // Charts from the reports answers.
        QCOMPARE(labelText(p, u"trendTitle"_s), u"Sales & Financial Trend"_s);
        // The trend total groups its thousands; the donut's centre further down does not and shows
        // ₹4000.
        QCOMPARE(labelText(p, u"trendTotal"_s), u"₹7,000"_s);
        auto* trend = test::findByName<TrendChart>(p, u"dashboardTrendChart"_s);
        QCOMPARE(trend->points().size(), 3);
        QCOMPARE(trend->height(), 240);
        auto* share = test::findByName<DonutChart>(p, u"shareDonut"_s);
        QCOMPARE(share->caption(), u"SALES"_s);
        QCOMPARE(share->valueText(), u"₹4000"_s);
        QCOMPARE(labelText(p, u"shareDonutBadge"_s), u"Today"_s);
        // The donut has a badge for today and a subtitle for the longer periods, not both.
        // chartChoicesSendNothing() checks the other half.
        QVERIFY(!test::findByName(p, u"shareDonutSubtitle"_s));
        QCOMPARE(labelText(p, u"shareLegendPackageAmount"_s), u"₹3000"_s);
        QCOMPARE(labelText(p, u"shareLegendCookedAmount"_s), u"₹1000"_s);
        // Package 3000 against cooked 1000 on the 170-high ring.
        QCOMPARE(share->height(), 170);
        QVERIFY(std::abs(share->radius() - 62.4) < 1e-9);
        const double pi = std::numbers::pi;
        // The ring starts at the top, at -pi/2, and gives each value its part of 2*pi: 3000 of
        // 4000 is 3/4, or 3*pi/2, and 1000 is 1/4, or pi/2. Each arc gives up 0.03 at both ends
        // for the gap, hence a start 0.03 later and a sweep 0.06 shorter. The second arc begins
        // where the first one's full part ends: -pi/2 + 3*pi/2 = pi.
        const QList<charts::DonutArc> arcs = share->arcs();
        QCOMPARE(arcs.size(), 2);
        QVERIFY(std::abs(arcs[0].start - (-pi / 2 + 0.03)) < 1e-9 && std::abs(arcs[0].sweep - (3 * pi / 2 - 0.06)) < 1e-9);
        QVERIFY(std::abs(arcs[1].start - (pi + 0.03)) < 1e-9 && std::abs(arcs[1].sweep - (pi / 2 - 0.06)) < 1e-9);
        // The colours go with the order of the arcs, package first and cooked second.
        QCOMPARE(arcs[0].color, QColor(0x00B26A));
        QCOMPARE(arcs[1].color, QColor(0x3B82F6));
        auto* category = test::findByName<DonutChart>(p, u"categoryDonut"_s);
        QCOMPARE(category->valueText(), u"₹900"_s);
        QCOMPARE(labelText(p, u"categoryDonutSubtitle"_s), u"Today"_s);
        QCOMPARE(labelText(p, u"categoryLegend0Label"_s), u"Drinks"_s);
        QCOMPARE(labelText(p, u"categoryLegend0Amount"_s), u"₹900"_s);
        QVERIFY(!test::findByName(p, u"noCategorySales"_s));
    }

    // Two ways to fail: the service refuses, or it answers 200 with a figure of the wrong type. A
    // text "12" where a number belongs must count as a failed read and must not be shown as 12 or
    // quietly as 0.
    void failedDashboardReadSaysSo_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 500 << QByteArray(R"({"error":"boom"})");
        QTest::newRow("unreadable figure") << 200 << QByteArray(R"({"summary":{"todayRevenue":"12"}})");
    }
    // Starts from a good load, breaks only the dashboard path, refreshes, then mends it and
    // refreshes again. This proves that the failure line both comes and goes.
    void failedDashboardReadSaysSo() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        scriptAnswers();
        auto page = makePage();
        QVERIFY(page);
        QVERIFY(!page->isShowingFailure());
        // The bills and reports paths keep their good answers, so whatever fails below comes from
        // the dashboard answer alone.
        fx.fake->on("GET", "/api/dashboard", status, body);
        QVERIFY(test::click(test::findByName(page.get(), u"dashboardRefresh"_s)));
        // The refresh button covers the dues as well as the dashboard, so this waits for the
        // refresh to end and not only for the provider.
        QVERIFY(test::waitUntil([&] { return !page->isRefreshing(); }));
        settle();
        // Zeros replace the figures, under a line that says they were not loaded.
        QVERIFY(page->isShowingFailure());
        QCOMPARE(labelText(page.get(), u"dashboardFailure"_s),
                 u"Could not load the dashboard figures. Refresh to try again."_s);
        QCOMPARE(labelText(page.get(), u"todayRevenueValue"_s), u"₹0"_s);
        // The bills were read: they still show.
        QCOMPARE(test::findByName<QTableView>(page.get(), u"recentOrdersTable"_s)->model()->rowCount(), 3);
        // Puts the good answers back on all three paths.
        scriptAnswers();
        QVERIFY(test::click(test::findByName(page.get(), u"dashboardRefresh"_s)));
        QVERIFY(test::waitUntil([&] { return !page->isRefreshing(); }));
        settle();
        QVERIFY(!page->isShowingFailure());
        QCOMPARE(labelText(page.get(), u"todayRevenueValue"_s), u"₹1234"_s);
    }

    void longListsShowEveryItem() {
        // Twenty unpaid bills and six best sellers: every one gets its row, in order.
        QStringList dues;
        // The numbers run from INV-101 to INV-120 and the amounts from 10 to 200, so the last row,
        // index 19, must read INV-120 and ₹200.
        for (int i = 1; i <= 20; ++i)
            dues << u"{\"bill_number\":\"INV-%1\",\"total_amount\":%2}"_s.arg(100 + i).arg(i * 10);
        QStringList top;
        // Revenues fall from 600 to 100 in steps of 100, so the items are already in selling order
        // and the sixth has a sixth of the first.
        for (int i = 1; i <= 6; ++i)
            top << u"{\"name\":\"Item %1\",\"revenue\":%2}"_s.arg(i).arg(700 - i * 100);
        // Both lists go in with one call to arg(), which fills %1 and %2 in a single pass. Chained
        // calls would search the text just inserted for further place markers.
        scriptAnswers(u"{\"summary\":{\"totalRevenue\":5},\"pendingBills\":[%1],\"topProducts\":[%2]}"_s
                          .arg(dues.join(u','), top.join(u','))
                          .toUtf8());
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(labelText(page.get(), u"pendingDue0Number"_s), u"INV-101"_s);
        QCOMPARE(labelText(page.get(), u"pendingDue19Number"_s), u"INV-120"_s);
        QCOMPARE(labelText(page.get(), u"pendingDue19Amount"_s), u"₹200"_s);
        // Index 19 was the last, so there is no row beyond the twenty.
        QVERIFY(!test::findByName(page.get(), u"pendingDue20"_s));
        QCOMPARE(labelText(page.get(), u"rankBadge5"_s), u"6"_s);
        // 100 of the best seller's 600 is 16.66...%, cut to 16.
        QCOMPARE(labelText(page.get(), u"topProduct5Share"_s), u"16% share"_s);
        // These items carry neither a category nor a sold count, and the row falls back to GENERAL
        // and 0.
        QCOMPARE(labelText(page.get(), u"topProduct0Tag"_s), u"GENERAL • 0 sold"_s);
    }

    // 100 less 120 is -20, and -20 of 100 is -20.0%. The minus sign stands after the currency sign
    // in the figure.
    void lossShowsRed() {
        scriptAnswers(R"({"summary":{"todayRevenue":100,"todayExpenses":120,"totalRevenue":5}})");
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(labelText(page.get(), u"todayNetProfitValue"_s), u"₹-20"_s);
        QCOMPARE(labelText(page.get(), u"profitBadge"_s), u"Loss"_s);
        QCOMPARE(labelText(page.get(), u"marginPill"_s), u"-20.0% margin"_s);
        // The arrows have separate object names, so this tells the direction without looking at
        // pixels.
        QVERIFY(test::findByName(page.get(), u"lossArrow"_s));
    }

    // The margin pill is never cut at the card's edge: beside the figure while both fit, under it
    // (still at the right) on a card too narrow for both.
    void marginPillStaysWhole_data() {
        QTest::addColumn<QByteArray>("summary");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("besideFigure");
        // 200 less 50 gives the short figure ₹150 on a wide card.
        QTest::newRow("short figure, wide page") << QByteArray(R"({"todayRevenue":200,"todayExpenses":50})") << 1440
                                                 << true;
        // An eight-digit figure on a page of 1000, where the cards stand side by side and each has
        // about a quarter of the width.
        QTest::newRow("long figure, quarter card")
            << QByteArray(R"({"todayRevenue":12345678,"todayExpenses":0})") << 1000 << false;
    }
    void marginPillStaysWhole() {
        QFETCH(QByteArray, summary);
        QFETCH(int, width);
        QFETCH(bool, besideFigure);
        scriptAnswers("{\"summary\":" + summary + "}");
        auto page = makePage(u"admin"_s, width);
        QVERIFY(page);
        auto* card = test::findByName(page.get(), u"todayNetProfitCard"_s);
        auto* pill = qobject_cast<QLabel*>(test::findByName(page.get(), u"marginPill"_s));
        auto* value = qobject_cast<QLabel*>(test::findByName(page.get(), u"todayNetProfitValue"_s));
        QVERIFY(card && pill && value);
        // Both rectangles are mapped into the card first. The pill and the figure may sit in
        // different inner widgets, and their own positions could not be compared.
        const QRect pillRect(pill->mapTo(card, QPoint(0, 0)), pill->size());
        const QRect valueRect(value->mapTo(card, QPoint(0, 0)), value->size());
        QVERIFY2(card->rect().contains(pillRect), qPrintable(u"pill %1 outside the card %2"_s.arg(
                                                      QString::number(pillRect.right()), QString::number(card->width()))));
        // Exactly its natural width: a smaller one would cut the text, a larger one would mean
        // that the layout stretches it.
        QCOMPARE(pill->width(), pill->sizeHint().width());
        QVERIFY(!pillRect.intersects(valueRect));
        // The figure must not pay for the pill's room by being squeezed itself.
        QVERIFY(value->width() >= value->sizeHint().width());
        // Beside means that the two share some height, so the pill starts above the figure's
        // bottom edge. Under means that it starts at that edge or below.
        QCOMPARE(pillRect.top() < valueRect.bottom(), besideFigure);
    }

    // The chart cards choose among figures already loaded. Each choice must go through the
    // provider, notify, and redraw the cards without a request.
    void chartChoicesSendNothing() {
        scriptAnswers();
        auto page = makePage();
        QVERIFY(page);
        QWidget* p = page.get();
        // Compared with the count at the very end, so one stray request from any of the choices
        // fails the test.
        const int requests = fx.fake->requestCount();
        QSignalSpy changed(provider.get(), &DashboardProvider::changed);

        QVERIFY(test::click(test::findByName(p, u"seriesToggle_Expenses"_s)));
        settle();
        // One click, one notification. A second one would rebuild the cards twice.
        QCOMPARE(changed.size(), 1);
        QVERIFY(!provider->showExpenses());
        // Looked up again after settle(), because the choice rebuilds the chart cards and the
        // button clicked before may be gone. The same holds for every control below that is used
        // after a change.
        auto* expenses = test::findByName<QPushButton>(p, u"seriesToggle_Expenses"_s);
        QVERIFY(expenses && !expenses->isChecked());
        QVERIFY(!test::findByName<TrendChart>(p, u"dashboardTrendChart"_s)->series().expenses);
        QVERIFY(test::click(expenses));
        settle();
        QVERIFY(provider->showExpenses());
        QVERIFY(test::findByName<QPushButton>(p, u"seriesToggle_Expenses"_s)->isChecked());

        auto* view = test::findByName<QComboBox>(p, u"trendViewChoice"_s);
        QCOMPARE(view->currentText(), u"Weekly View"_s);
        view->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
        // user, so the test sends it by hand.
        Q_EMIT view->activated(1);
        settle();
        QCOMPARE(provider->trendTimeframe(), u"monthly"_s);
        QCOMPARE(labelText(p, u"trendTitle"_s), u"Monthly Financial Performance"_s);
        QCOMPARE(labelText(p, u"trendSubtitle"_s), u"Month-by-month revenue, expense & net profit comparison"_s);
        // The total follows the chosen period, here the sum for the months instead of the week's
        // ₹7,000.
        QCOMPARE(labelText(p, u"trendTotal"_s), u"₹30,000"_s);
        QCOMPARE(test::findByName<TrendChart>(p, u"dashboardTrendChart"_s)->points().size(), 2);

        QVERIFY(test::click(test::findByName(p, u"shareTimeframe_Weekly"_s)));
        settle();
        QCOMPARE(labelText(p, u"shareCardSubtitle"_s), u"This week package vs cooked"_s);
        QCOMPARE(labelText(p, u"shareDonutSubtitle"_s), u"Week"_s);
        // The badge belongs to today only; for the week the subtitle takes over.
        QVERIFY(!test::findByName(p, u"shareDonutBadge"_s));
        QCOMPARE(labelText(p, u"shareLegendPackageAmount"_s), u"₹5000"_s);
        QVERIFY(test::click(test::findByName(p, u"shareTimeframe_Monthly"_s)));
        settle();
        QCOMPARE(labelText(p, u"shareCardSubtitle"_s), u"This month package vs cooked"_s);
        QCOMPARE(labelText(p, u"shareDonutSubtitle"_s), u"Month"_s);
        QCOMPARE(labelText(p, u"shareLegendCookedAmount"_s), u"₹9000"_s);

        QVERIFY(test::click(test::findByName(p, u"categoryTimeframe_Weekly"_s)));
        settle();
        QCOMPARE(labelText(p, u"categoryDonutSubtitle"_s), u"Total"_s);
        QCOMPARE(labelText(p, u"categoryCardSubtitle"_s), u"This week by category"_s);
        QCOMPARE(labelText(p, u"categoryLegend1Label"_s), u"Snacks"_s);
        QCOMPARE(test::findByName<DonutChart>(p, u"categoryDonut"_s)->valueText(), u"₹7000"_s);
        // The chosen segment again: it still notifies, once.
        const qsizetype before = changed.size();
        auto* weekly = test::findByName<QPushButton>(p, u"categoryTimeframe_Weekly"_s);
        QVERIFY(weekly->isChecked());
        // Clicking the segment that is already chosen must not uncheck it, as a plain checkable
        // button would do.
        QVERIFY(test::click(weekly));
        settle();
        QCOMPARE(changed.size(), before + 1);
        QVERIFY(test::findByName<QPushButton>(p, u"categoryTimeframe_Weekly"_s)->isChecked());
        // A request would be sent from a later turn of the event loop, so it gets a moment to
        // reach the service before the count is read.
        QTest::qWait(50);
        QCOMPARE(fx.fake->requestCount(), requests);
    }

    // The two periods are asked for separately, so one may fail without the other. The test fails
    // the week and reads the month.
    void failedReportsAnswerShowsInItsSection() {
        scriptAnswers();
        fx.fake->route("GET", "/api/reports", [](const test::RecordedRequest& r) {
            if (isWeek(r))
                return test::ScriptedResponse{500, R"({"error":"boom"})"};
            return test::ScriptedResponse{200, test::reportsAnswer(false)};
        });
        auto page = makePage();
        QVERIFY(page);
        QWidget* p = page.get();
        const QString failure = u"Could not load the sales figures for this period. Refresh to try again."_s;
        // The share and category cards open on Today and fail along with the trend, which shows
        // that the day's figures are taken from the week's answer.
        QCOMPARE(labelText(p, u"trendFailureText"_s), failure);
        QCOMPARE(labelText(p, u"shareFailureText"_s), failure);
        QCOMPARE(labelText(p, u"categoryFailureText"_s), failure);
        QVERIFY(!test::findByName(p, u"dashboardTrendChart"_s));
        // The month's answer was read: its views show.
        provider->setTrendTimeframe(u"monthly"_s);
        provider->setCategoryTimeframe(u"monthly"_s);
        settle();
        QVERIFY(!test::findByName(p, u"trendFailure"_s));
        QCOMPARE(labelText(p, u"trendTotal"_s), u"₹30,000"_s);
        QVERIFY(!test::findByName(p, u"categoryFailure"_s));
        // The share card was not switched and still stands on Today, so its failure stays while
        // the other two cards recover.
        QVERIFY(test::findByName(p, u"shareFailure"_s));
        // The dashboard's own figures are shown all the same.
        QCOMPARE(labelText(p, u"todayRevenueValue"_s), u"₹1234"_s);
    }

    // Counts the two callbacks after each click. The cards and rows that lead nowhere are clicked
    // as well, and the counts must stay as they were.
    void linksToOtherPages() {
        scriptAnswers();
        auto page = makePage();
        QVERIFY(page);
        QWidget* p = page.get();
        auto* strip = test::findByName<SummaryCards>(p, u"operationsStrip"_s);
        QVERIFY(test::click(strip->card(u"pendingDues"_s)));
        settle();
        QCOMPARE(duesOpened, 1);
        // These three cards of the strip only show figures and must not react to a click.
        for (const QString& key : {u"cashDrawer"_s, u"draftPos"_s, u"todayReturns"_s})
            QVERIFY(test::click(strip->card(key)));
        QVERIFY(test::click(test::findByName(p, u"todayRevenueCard"_s)));
        settle();
        QCOMPARE(duesOpened, 1);
        // The dues card is a control for the keyboard too, and Return has to do what the click
        // did.
        strip->card(u"pendingDues"_s)->setFocus();
        QTest::keyClick(strip->card(u"pendingDues"_s), Qt::Key_Return);
        QCOMPARE(duesOpened, 2);
        QVERIFY(test::click(test::findByName(p, u"pendingDuesViewAll"_s)));
        QCOMPARE(duesOpened, 3);
        QVERIFY(test::click(test::findByName(p, u"pendingPoViewAll"_s)));
        QCOMPARE(ordersOpened, 1);
        // Rows do nothing when tapped.
        QVERIFY(test::click(test::findByName(p, u"pendingDue0"_s)));
        QVERIFY(test::click(test::findByName(p, u"pendingPo0"_s)));
        QCOMPARE(duesOpened, 3);
        QCOMPARE(ordersOpened, 1);
    }

    void refreshReloadsDashboardThenDues() {
        scriptAnswers();
        auto page = makePage();
        QVERIFY(page);
        // Drops the requests made by opening the page, so that the list below holds the refresh
        // alone.
        fx.fake->clearRequests();
        auto* refresh = test::findByName<QPushButton>(page.get(), u"dashboardRefresh"_s);
        QVERIFY(test::click(refresh));
        settle();
        // settle() waits for the sections and not for the answers, so the refresh is still under
        // way here.
        QVERIFY(page->isRefreshing());
        // Disabled for as long as it runs, so a second click cannot start another refresh on top
        // of the first.
        QVERIFY(!refresh->isEnabled());
        QVERIFY(test::waitUntil([&] { return !page->isRefreshing(); }));
        QStringList paths;
        for (const test::RecordedRequest& r : fx.fake->requests())
            paths << QString::fromLatin1(r.path());
        // The dues come last here, after the whole dashboard load, whereas on opening they go out
        // beside it. The two reports requests are the week and the month.
        QCOMPARE(paths, (QStringList{u"/api/dashboard"_s, u"/api/bills"_s, u"/api/reports"_s, u"/api/reports"_s,
                                     u"/api/dues"_s}));
        QVERIFY(refresh->isEnabled());
    }

    // Role and width are separate conditions: the role decides whether the button shows, the width
    // whether the header is compact, and 600 is the first width that is not compact.
    void settingsButtonForAdmins_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("compact");
        QTest::newRow("admin 599") << u"admin"_s << 599 << true << true;
        QTest::newRow("admin 600") << u"admin"_s << 600 << true << false;
        QTest::newRow("manager 599") << u"manager"_s << 599 << false << true;
        QTest::newRow("manager 1300") << u"manager"_s << 1300 << false << false;
    }
    void settingsButtonForAdmins() {
        QFETCH(QString, role);
        QFETCH(int, width);
        // This local hides the member of the same name. makePage() and settle() still use the
        // member, the pointer to the page.
        QFETCH(bool, shown);
        QFETCH(bool, compact);
        scriptAnswers();
        auto page = makePage(role, width);
        QVERIFY(page);
        QCOMPARE(page->isHeaderCompact(), compact);
        // The button is found for a manager as well, only hidden, so visibility is checked and not
        // existence.
        QCOMPARE(test::findByName(page.get(), u"storeSettingsButton"_s)->isVisible(), shown);
        // The manager sees the whole dashboard all the same.
        QVERIFY(test::findByName(page.get(), u"recentOrdersCard"_s)->isVisible());
    }

    // 700 is the first width with the wide rule. Just below it the dialog may be 20 narrower than
    // the page (699 - 20 = 679); at 700 its limit is 620, and at 1300 it is 850.
    void settingsDialog_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("maxWidth");
        QTest::newRow("compact 699") << 699 << 679;
        QTest::newRow("wide 700") << 700 << 620;
        QTest::newRow("wide 1300") << 1300 << 850;
    }
    void settingsDialog() {
        QFETCH(int, width);
        QFETCH(int, maxWidth);
        scriptAnswers();
        auto page = makePage(u"admin"_s, width);
        QVERIFY(page);
        // Taken before the dialog opens, so neither opening nor closing it may send anything.
        const int requests = fx.fake->requestCount();
        QVERIFY(test::click(test::findByName(page.get(), u"storeSettingsButton"_s)));
        settle();
        QDialog* dialog = page->settingsDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->maximumWidth(), maxWidth);
        // Found below the dialog, which proves that the page used the factory it was given and put
        // the result inside.
        auto* content = dialog->findChild<SettingsStandIn*>(u"settingsStandIn"_s);
        QVERIFY(content);
        // The settings page closes its dialog with its own control; nothing reloads.
        Q_EMIT content->closeRequested();
        settle();
        // The page must give up its pointer to the dialog on closing, not just hide the dialog.
        QVERIFY(!page->settingsDialog());
        QTest::qWait(50);
        QCOMPARE(fx.fake->requestCount(), requests);
    }

    // Each section reacts to its own width, so it can be laid out as a column inside a page that
    // is itself wide. The threshold is the first width that counts as a row.
    void sectionsFollowTheirOwnWidth_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("threshold");
        QTest::newRow("KPI grid") << u"kpiMetricsGrid"_s << 900;
        QTest::newRow("donuts row") << u"middleDonutsRow"_s << 900;
        QTest::newRow("leaderboards") << u"leaderboardsRow"_s << 900;
        QTest::newRow("pending lists") << u"pendingListsRow"_s << 900;
        QTest::newRow("trend head") << u"trendHead"_s << 650;
        QTest::newRow("share card head") << u"shareHead"_s << 420;
        QTest::newRow("category card head") << u"categoryHead"_s << 420;
    }
    void sectionsFollowTheirOwnWidth() {
        QFETCH(QString, section);
        QFETCH(int, threshold);
        scriptAnswers();
        auto page = makePage();
        QVERIFY(page);
        auto* split = test::findByName<DashboardSplit>(page.get(), section);
        QVERIFY(split);
        // Resizes the section alone inside a page that stays 1300 wide. No event loop turn follows
        // before the check, so the section has to switch while it handles the resize itself.
        split->resize(threshold - 1, split->height());
        QVERIFY(!split->isRow());
        split->resize(threshold, split->height());
        QVERIFY(split->isRow());
        if (section == u"middleDonutsRow"_s) {
            // Two cards of (900 - 24) / 2 side by side, the share card at the left.
            QWidget* share = test::findByName(split, u"productTypeShareCard"_s);
            QWidget* category = test::findByName(split, u"categorySalesCard"_s);
            QCOMPARE(share->width(), 438);
            QCOMPARE(category->width(), 438);
            QVERIFY(share->x() < category->x());
        }
    }

    // The strip goes from one column to two at 560 and from two to four at 900. There is no step
    // with three.
    void stripColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("559") << 559 << 1;
        QTest::newRow("560") << 560 << 2;
        QTest::newRow("899") << 899 << 2;
        QTest::newRow("900") << 900 << 4;
    }
    void stripColumns() {
        QFETCH(int, width);
        QFETCH(int, columns);
        scriptAnswers();
        auto page = makePage();
        QVERIFY(page);
        auto* strip = test::findByName<SummaryCards>(page.get(), u"operationsStrip"_s);
        strip->resize(width, strip->height());
        QCOMPARE(strip->columnCount(), columns);
    }

    // Unlike the other sections, the recent orders go by the width of the page, and 768 is the
    // first width that gets the table.
    void recentOrdersByWindowWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("767 rows") << 767 << true;
        QTest::newRow("768 table") << 768 << false;
    }
    void recentOrdersByWindowWidth() {
        QFETCH(int, width);
        QFETCH(bool, narrow);
        scriptAnswers();
        auto page = makePage(u"admin"_s, width);
        QVERIFY(page);
        QCOMPARE(page->isRecentOrdersNarrow(), narrow);
        // Only one of the two forms exists at a time. The other is not built, so code that looks
        // for the table must expect to find none on a narrow page.
        QCOMPARE(test::findByName(page.get(), u"recentOrdersTable"_s) != nullptr, !narrow);
        auto* row = test::findByName<ModernExpandableTableRow>(page.get(), u"recentOrder0"_s);
        QCOMPARE(row != nullptr, narrow);
        if (!narrow)
            return;
        QCOMPARE(labelText(page.get(), u"recentOrder1Customer"_s), u"Walk-in Customer"_s);
        QCOMPARE(labelText(page.get(), u"recentOrder0Amount"_s), u"₹1,234,567"_s);
        QCOMPARE(labelText(page.get(), u"recentOrder0Method"_s), u"UPI"_s);
        // Space opens a row from the keyboard, as a tap does.
        QVERIFY(!row->isExpanded());
        // The key goes to the row itself, so the row has to take the focus and handle the key
        // without help from a child.
        row->setFocus();
        QTest::keyClick(row, Qt::Key_Space);
        QVERIFY(row->isExpanded());
        QStringList chips;
        // findChildren() returns the children in the order they were added, which lets the list
        // below check the order of the chips as well as their texts.
        for (auto* chip : row->findChildren<ExpandableDetailItem*>())
            chips << chip->label() + u'=' + chip->value();
        QCOMPARE(chips, (QStringList{u"Order ID=INV-0101"_s, u"Customer=Ravi"_s, u"Date & Time=05/03/2025, 02:07 PM"_s,
                                     u"Payment Method=UPI"_s, u"Total Paid=₹1,234,567"_s}));
        auto* third = test::findByName<ModernExpandableTableRow>(page.get(), u"recentOrder2"_s);
        QStringList thirdChips;
        for (auto* chip : third->findChildren<ExpandableDetailItem*>())
            thirdChips << chip->value();
        // The third chip is Date & Time, and a bill without a time shows a dash there, as the
        // table does.
        QCOMPARE(thirdChips.at(2), u"-"_s);
        // Crossing the width again swaps the rows for the table.
        page->resize(800, 900);
        // The swap is made in later turns of the event loop, and the old rows are deleted after
        // that. Without this wait both forms could still be found.
        settle();
        QVERIFY(test::findByName(page.get(), u"recentOrdersTable"_s));
        QVERIFY(!test::findByName(page.get(), u"recentOrder0"_s));
    }

    // The figures live in the provider and not in the page, so a new page has something to show
    // before its own load ends, and a load goes on after its page has left.
    void returningShowsTheLastFiguresAtOnce() {
        scriptAnswers();
        auto page = makePage();
        QVERIFY(page);
        // Destroys the first page; the provider keeps what it loaded.
        page.reset();
        settle();
        test::ScriptedResponse held{200, test::dashboardAnswer()};
        held.hold = true;
        fx.fake->on("GET", "/api/dashboard", held);
        // Does not wait for the load, since the dashboard answer is held.
        auto again = makePage(u"admin"_s, 1300, false);
        QVERIFY(again);
        QVERIFY(test::waitUntil([&] { return provider->isLoading(); }));
        settle();
        // The skeleton is for a shop without figures, and those from the first visit are still
        // there.
        QVERIFY(!again->isShowingSkeleton());
        QCOMPARE(labelText(again.get(), u"todayRevenueValue"_s), u"₹1234"_s);
        QVERIFY(test::findByName(again.get(), u"dashboardSpinner"_s)->isVisible());
        // Leaving during the load does not stop it: its answer lands in the shared state.
        again.reset();
        settle();
        // Changes the answer for any later request, while the request already held keeps the one
        // it was given. A final total of 152000 instead of 999 then proves that the figures came
        // from the held request and not from a new one.
        fx.fake->on("GET", "/api/dashboard", 200, test::dashboardAnswer(999));
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        QVERIFY(fx.fake->releaseHeld());
        QVERIFY(test::waitUntil([&] { return !provider->isLoading(); }));
        QCOMPARE(provider->data().summary.totalRevenue, 152000.0);
    }

    // Deletes a page halfway through its build. Turns it had queued must not touch the deleted
    // page, and the next page must build all its sections from the start.
    void leavingDuringTheBuildAndComingBack() {
        scriptAnswers();
        auto page = makePage(u"admin"_s, 1300, false);
        QVERIFY(page);
        // Spreads the build over time, 100 ms between sections, so that the test can catch it in
        // the middle.
        page->setSectionStepDelay(100);
        // The first sections are up, the rest still to come.
        QVERIFY(test::waitUntil([&] {
            // Deletes what is waiting to be deleted, which otherwise could still be found by name,
            // so the search sees only what the page really holds.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return test::findByName(page.get(), u"kpiMetricsGrid"_s) != nullptr;
        }));
        QVERIFY(page->isBuildingSections());
        // The recent orders come late in the build, so their absence shows that it was caught
        // partway.
        QVERIFY(!test::findByName(page.get(), u"recentOrdersCard"_s));
        // The skeleton stays until the sections have all come in.
        QVERIFY(page->isShowingSkeleton());
        page.reset();
        test::step();
        // The turns the page had still queued come and go with nothing left to build.
        QTest::qWait(250);
        test::step();
        // The load belongs to the provider and ends without a page. Waiting for it here keeps it
        // apart from the load that the next page starts.
        QVERIFY(test::waitUntil([&] { return !provider->isLoading(); }));
        auto again = makePage();
        QVERIFY(again);
        QCOMPARE(labelText(again.get(), u"todayRevenueValue"_s), u"₹1234"_s);
        QCOMPARE(test::findByName<QTableView>(again.get(), u"recentOrdersTable"_s)->model()->rowCount(), 3);
        QCOMPARE(labelText(again.get(), u"trendTotal"_s), u"₹7,000"_s);
    }

    // A second answer lands while the sections are still being built from the first. The build has
    // to begin again, or the page would show the figures of two answers side by side.
    void answerLandingDuringTheBuildIsTheOneShown() {
        scriptAnswers();
        auto page = makePage();
        QVERIFY(page);
        auto* strip = test::findByName<SummaryCards>(page.get(), u"operationsStrip"_s);
        QCOMPARE(strip->value(u"draftPos"_s), u"1 Draft"_s);
        // Long enough for an answer to arrive between two sections.
        page->setSectionStepDelay(150);
        // Clears deleted widgets before each look, because the old card and the new one carry the
        // same object names while both exist.
        const auto shownText = [&](const QString& name) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return labelText(page.get(), name);
        };
        fx.fake->on("GET", "/api/dashboard", 200,
                    R"({"summary":{"totalRevenue":5,"todayRevenue":500,"draftPoCount":3}})");
        runFor(provider.get(), provider->loadDashboard());
        // The first answer's figures card is rebuilt; its strip, later in the page, is not yet.
        QVERIFY(test::waitUntil([&] { return shownText(u"todayRevenueValue"_s) == u"₹500"_s; }));
        QVERIFY(page->isBuildingSections());
        // Fetched again because the earlier pointer may belong to a strip that has since been
        // replaced.
        strip = test::findByName<SummaryCards>(page.get(), u"operationsStrip"_s);
        QCOMPARE(strip->value(u"draftPos"_s), u"1 Draft"_s);
        // The number goes up by one when new dashboard figures are stored. Waiting for exactly one
        // more tells that the second answer has landed, whatever the page shows by then.
        const quint64 figures = provider->figuresGeneration();
        fx.fake->on("GET", "/api/dashboard", 200,
                    R"({"summary":{"totalRevenue":5,"todayRevenue":800,"todayExpenses":200,"draftPoCount":4}})");
        runFor(provider.get(), provider->loadDashboard());
        QVERIFY(test::waitUntil([&] { return provider->figuresGeneration() == figures + 1; }));
        // Makes sure that the answer really landed during the build; otherwise the checks below
        // would prove nothing about it.
        QVERIFY(page->isBuildingSections());
        QVERIFY(test::waitUntil([&] { return !provider->isLoading(); }));
        settle();
        // Every section shows the second answer, the ones built from the first answer too.
        QCOMPARE(labelText(page.get(), u"todayRevenueValue"_s), u"₹800"_s);
        QCOMPARE(labelText(page.get(), u"todayNetProfitValue"_s), u"₹600"_s);
        QCOMPARE(labelText(page.get(), u"marginPill"_s), u"75.0% margin"_s);
        strip = test::findByName<SummaryCards>(page.get(), u"operationsStrip"_s);
        QCOMPARE(strip->value(u"draftPos"_s), u"4 Drafts"_s);
        QCOMPARE(labelText(page.get(), u"noPendingDues"_s), u"All customer bills are settled!"_s);
        QCOMPARE(labelText(page.get(), u"trendTotal"_s), u"₹7,000"_s);
    }

    // A load brings the figures first and the chart series later. Each arrival rebuilds only the
    // sections that show it, so the figures are not built twice in one load.
    void seriesAloneRebuildOnlyTheCharts() {
        scriptAnswers();
        auto page = makePage();
        QVERIFY(page);
        // A QPointer turns null when its widget is deleted, which is how the test tells a rebuilt
        // section from one that was left alone.
        QPointer<QWidget> kpi = test::findByName(page.get(), u"kpiMetricsGrid"_s);
        QPointer<QWidget> trend = test::findByName(page.get(), u"salesTrendCard"_s);
        QVERIFY(kpi && trend);
        // A reload whose reports answers are held: the figures come first, then the series.
        test::ScriptedResponse held{200, test::reportsAnswer(true)};
        held.hold = true;
        fx.fake->on("GET", "/api/reports", held);
        runFor(provider.get(), provider->loadDashboard());
        // Both reports requests are held, so the dashboard and the bills have been read and the
        // figures are in while the series are not.
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 2; }));
        settle();
        // The new figures replaced the grid. From here on the pointers are taken afresh, to watch
        // what the series alone will do.
        QVERIFY(!kpi);
        kpi = test::findByName(page.get(), u"kpiMetricsGrid"_s);
        trend = test::findByName(page.get(), u"salesTrendCard"_s);
        fx.fake->releaseAllHeld();
        QVERIFY(test::waitUntil([&] { return !provider->isLoading(); }));
        settle();
        // Still the same grid as before the series came in.
        QVERIFY2(kpi, "the figures were rebuilt for the series alone");
        // The trend card was replaced, since it draws the series.
        QVERIFY(!trend);
        QCOMPARE(labelText(page.get(), u"todayRevenueValue"_s), u"₹1234"_s);
        QCOMPARE(labelText(page.get(), u"trendTotal"_s), u"₹7,000"_s);
    }

    // A figure is read as its card's caption and value; the value label is not named after the
    // caption (which read "TODAY ORDERS" twice).
    void figuresReadAsCaptionAndValue_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("read");
        QTest::newRow("revenue") << u"todayRevenueCard"_s << u"todayRevenueValue"_s << u"TODAY REVENUE: ₹1234"_s;
        QTest::newRow("expense") << u"todayExpenseCard"_s << u"todayExpenseValue"_s << u"TODAY EXPENSE: ₹300"_s;
        QTest::newRow("net profit") << u"todayNetProfitCard"_s << u"todayNetProfitValue"_s
                                    << u"TODAY NET PROFIT: ₹934"_s;
        QTest::newRow("orders") << u"todayOrdersTile"_s << u"todayOrdersTileValue"_s << u"TODAY ORDERS: 14"_s;
        QTest::newRow("products") << u"totalProductsTile"_s << u"totalProductsTileValue"_s
                                  << u"TOTAL PRODUCTS: 86"_s;
    }
    // The reading is on the card, so a screen reader gets the caption and the figure in one go.
    void figuresReadAsCaptionAndValue() {
        QFETCH(QString, card);
        QFETCH(QString, value);
        QFETCH(QString, read);
        scriptAnswers();
        auto page = makePage();
        QVERIFY(page);
        QWidget* box = test::findByName(page.get(), card);
        QVERIFY(box);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), read);
        auto* label = test::findByName<QLabel>(page.get(), value);
        QVERIFY(label);
        // The label keeps no name of its own, which leaves its text as the only thing it says.
        QCOMPARE(label->accessibleName(), QString());
    }

    // 640 is below 768, so the narrow row walks the expandable order rows and the wide one walks
    // the table.
    void keyboardAndNames_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1300;
        QTest::newRow("narrow") << 640;
    }
    void keyboardAndNames() {
        QFETCH(int, width);
        scriptAnswers();
        auto page = makePage(u"admin"_s, width);
        QVERIFY(page);
        // Walks the whole accessible tree, so a control added later without a name fails here with
        // its description, even if no test mentions it.
        for (const test::AccessibleNode& n : test::accessibleTree(page.get()))
            if (test::isAccessibleControl(n.role))
                QVERIFY2(!n.name.isEmpty(), qPrintable(test::describeNode(n)));
        const QList<QWidget*> stops = test::tabStops(page.get());
        QStringList names;
        for (QWidget* w : stops)
            names << w->objectName();
        // Checks that these can be reached, not in what order, and the list is not complete. For
        // the segments of the chart cards it names one of each group.
        QStringList wanted{u"dashboardRefresh"_s,        u"storeSettingsButton"_s,      u"operationsStrip_pendingDues"_s,
                           u"seriesToggle_Revenue"_s,    u"seriesToggle_Net Profit"_s,  u"trendViewChoice"_s,
                           u"shareTimeframe_Monthly"_s,  u"categoryTimeframe_Today"_s, u"pendingPoViewAll"_s,
                           u"pendingDuesViewAll"_s};
        wanted << (width < 768 ? u"recentOrder0"_s : u"recentOrdersTable"_s);
        for (const QString& name : wanted)
            QVERIFY2(names.contains(name), qPrintable(name + u" not in "_s + names.join(u", "_s)));
        // Only the dues card of the strip is a control.
        QVERIFY(!names.contains(u"operationsStrip_cashDrawer"_s));
        // A rebuilt control keeps the keyboard's place.
        auto* toggle = test::findByName<QPushButton>(page.get(), u"seriesToggle_Revenue"_s);
        // Space switches the series off and that rebuilds the card, deleting the very button that
        // has the focus. The page has to hand the focus to the new button of the same name, or a
        // keyboard user would be thrown out of the chart.
        toggle->setFocus();
        QTest::keyClick(toggle, Qt::Key_Space);
        settle();
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), u"seriesToggle_Revenue"_s);
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::newRow("light wide") << false << 1300;
        QTest::newRow("dark wide") << true << 1300;
        QTest::newRow("light narrow") << false << 560;
        QTest::newRow("dark narrow") << true << 560;
    }
    void screenshots() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        // Set before the page is built, so every section is made in the theme of its row.
        test::applyTheme(dark);
        scriptAnswers();
        auto page = makePage(u"admin"_s, width);
        QVERIFY(page);
        const QStringList texts = test::visibleTexts(page.get());
        // A few headings from top to bottom, so that a screenshot of a half-built page fails here
        // before it is saved.
        for (const QString& t : {u"Dashboard Overview"_s, u"TODAY REVENUE"_s, u"Sales & Financial Trend"_s,
                                 u"Product Type Share"_s, u"Top Products"_s, u"Pending Customer Dues"_s,
                                 u"Recent Orders"_s})
            QVERIFY2(texts.contains(t), qPrintable(t));
        // 560 is under both limits and 1300 over both, so each row fixes both layouts at once.
        QCOMPARE(page->isHeaderCompact(), width < 600);
        QCOMPARE(page->isRecentOrdersNarrow(), width < 768);
        // The whole column, not just the window's height.
        QWidget* content = page->content();
        // The window is 900 high and the column is longer. Given its full natural height, the
        // content can be saved without a scroll area cutting it.
        content->resize(content->width(), content->sizeHint().height());
        settle();
        // Theme and width make four different names, so no row overwrites another's picture.
        const QString name = u"dashboard_"_s + (dark ? u"dark"_s : u"light"_s) + (width < 700 ? u"_narrow"_s : u"_wide"_s);
        QVERIFY(!test::saveScreenshot(content, name).isEmpty());
    }
};

// The classes with Q_OBJECT are defined in this source file and not in a header, so their moc
// output has to be included here, after the definitions.
QTEST_MAIN(TestDashboardScreen)
#include "tst_dashboard_screen.moc"
