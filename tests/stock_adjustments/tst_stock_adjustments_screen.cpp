// The stock adjustments page against the fake service: the figures before and after the first
// answer, the cells, the reason and search filters in the request, a late answer that never
// replaces a newer one, a failed load, and a recorded adjustment followed by the catalogue and
// the list read again.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "text_fit.h"
#include "widget_helpers.h"

#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/look/notices.h"
#include "views/stock_adjustments/record_adjustment_dialog.h"
#include "views/stock_adjustments/stock_adjustments_screen.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// total_records is 7 while three rows are listed, so a test that reads "All (7)" shows the pill
// takes its count from the summary and not from the rows. Each row covers a different shape: every
// field filled in, fields left out, and a reason with no label of its own. cells_data() addresses
// them by position, so their order matters.
const QByteArray kList = R"({"adjustments":[
 {"id":1,"product_name":"Milk 1L","product_sku":"MLK-1","reason":"expired","quantity_change":-3,"previous_stock":10,"new_stock":7,"total_value":90,"user_name":"Asha","notes":"batch 7","created_at":"2026-03-10T08:30:00Z"},
 {"id":2,"product_name":"Bread","reason":"audit_adjustment","quantity_change":5,"previous_stock":0,"new_stock":5,"total_value":0},
 {"id":3,"product_name":"Eggs","reason":"recount","quantity_change":0,"previous_stock":4,"new_stock":4,"total_value":1250.5,"notes":""}
],"summary":{"total_records":7,"expired_qty":3,"damaged_qty":12,"lost_qty":2,"audit_count":4,"total_loss_value":125000}})";
// Its one row and its totals differ from those of kList, so lateAnswerDropped() can tell from the
// row, the cards or the first pill which answer is on show.
const QByteArray kOther = R"({"adjustments":[
 {"id":9,"product_name":"Cola","reason":"damaged","quantity_change":-1,"previous_stock":2,"new_stock":1,"total_value":20}
],"summary":{"total_records":1,"expired_qty":0,"damaged_qty":1,"lost_qty":0,"audit_count":0,"total_loss_value":20}})";
// The name has to match the "milk" typed in recordThenReload(), and the business is the 12 that
// the requests carry.
const QByteArray kProducts = R"([{"id":5,"business_id":12,"name":"Milk 1L","price":30,"stock":3}])";

} // namespace

// Every test gets a fresh fixture and a default good list from init(), then builds its own page
// with makePage(). A test that needs another answer registers it over the default, before the load
// that should receive it.
class TestStockAdjustmentsScreen : public QObject {
    Q_OBJECT
    test::ShopFixture fx;

    // Gives null when the window is never exposed, so callers check the pointer first. With wait
    // set, it returns once the first load has ended, either way: a failed load never sets
    // hasLoaded(), hence the second condition. Pass false when the answer is held or delayed and
    // the test must act before it arrives.
    std::unique_ptr<StockAdjustmentsScreen> makePage(int width = 1300, bool wait = true) {
        auto page = std::make_unique<StockAdjustmentsScreen>(*fx.repo, *fx.pos, nullptr);
        page->resize(width, 900);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return nullptr;
        if (wait)
            test::waitUntil([&] { return page->hasLoaded() || page->bodyState() == ListPage::BodyState::Error; });
        test::step();
        return page;
    }
    // The order here is the order of the expected lists: loss, expired, damaged, then lost and
    // audits together.
    static QStringList cards(StockAdjustmentsScreen& p) {
        return {p.cardValue(u"loss"_s), p.cardValue(u"expired"_s), p.cardValue(u"damaged"_s), p.cardValue(u"lostAudit"_s)};
    }
    // Reads the display text of every column through the model, so the cells are compared in full
    // even where the table would shorten them on screen.
    static QStringList row(StockAdjustmentsScreen& p, int r) {
        QStringList out;
        for (int c = 0; c < p.model()->columnCount(); ++c)
            out << p.model()->data(p.model()->index(r, c)).toString();
        return out;
    }

private Q_SLOTS:
    // Shortens the wait between typing in the dialog's product search and the request. It is a
    // static setting, so once before all tests is enough.
    void initTestCase() { RecordAdjustmentDialog::setSearchDelay(20); }
    void init() {
        test::ShopScript script;
        script.withTill = true;
        fx.setUp(script);
        // Registered after setUp(), since the fake service belongs to the fixture.
        fx.fake->on("GET", "/api/stock-adjustments", 200, kList);
    }
    void cleanup() {
        // The test's page is a local and already gone here; pending events run while the fixture
        // still exists.
        test::step();
        fx.tearDown();
    }

    void zeroFiguresUntilTheFirstAnswer() {
        // The last argument holds the answer back until releaseAllHeld(), so the loading state can
        // be checked without racing a timer.
        fx.fake->on("GET", "/api/stock-adjustments", test::ScriptedResponse{200, kList, "application/json", {}, 0, true});
        auto page = makePage(1300, false);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Loading);
        QCOMPARE(cards(*page), (QStringList{"₹0", "0 units", "0 units", "0 lost • 0 audits"}));
        QCOMPARE(page->pills().first()->label(), u"All (0)"_s);
        // The request must have reached the service before the release, or there would be no held
        // answer to let go.
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        fx.fake->releaseAllHeld();
        QVERIFY(test::waitUntil([&] { return page->hasLoaded(); }));
        QCOMPARE(cards(*page), (QStringList{"₹1,25,000", "3 units", "12 units", "2 lost • 4 audits"}));
        QCOMPARE(page->pills().first()->label(), u"All (7)"_s);
    }

    void cells_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("cells");
        // 08:30 UTC is shown as 02:00 PM, five and a half hours ahead. The SKU is joined to the
        // product name.
        QTest::newRow("expired, all fields")
            << 0 << QStringList{"10 Mar 2026, 02:00 PM", "Milk 1L · SKU: MLK-1", "Expired", "-3", "10 → 7", "₹90", "Asha", "batch 7"};
        // Without a SKU the name stands alone, a missing user reads "Staff", and a missing time or
        // note is a dash. Only an increase gets a sign added, so 5 becomes "+5".
        QTest::newRow("audit increase, no time, no user")
            << 1 << QStringList{"—", "Bread", "Audit Adjustment", "+5", "0 → 5", "₹0", "Staff", "—"};
        // A reason without a label is shown as it was sent, 1250.5 is rounded to ₹1,251, and empty
        // notes look the same as missing ones.
        QTest::newRow("unknown reason, zero change, empty notes")
            << 2 << QStringList{"—", "Eggs", "recount", "0", "4 → 4", "₹1,251", "Staff", "—"};
    }
    void cells() {
        QFETCH(int, index);
        QFETCH(QStringList, cells);
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        QCOMPARE(row(*page, index), cells);
        // Above 0 in green, 0 and below in red.
        const int tone = page->model()->data(page->model()->index(index, 3), RecordTableModel::ToneRole).toInt();
        // The expected tone follows from the quantity text: "+5" gives Success, while "0" and "-3"
        // have no plus and give Danger.
        QCOMPARE(tone, int(cells.at(3).startsWith(u'+') ? CellTone::Success : CellTone::Danger));
    }

    void filtersInTheRequest() {
        auto page = makePage();
        QVERIFY(page);
        // The "All" pill sends no reason at all rather than an empty one.
        QCOMPARE(fx.fake->requestsTo("/api/stock-adjustments").last().query(), QByteArray("business_id=12"));
        ModernFilterPill* expired = nullptr;
        for (ModernFilterPill* p : page->pills())
            if (p->label() == "Expired"_L1)
                expired = p;
        // The pointer stays null if no pill has this label, and the test stops here instead of
        // clicking on nothing.
        QVERIFY(expired);
        QTest::mouseClick(expired, Qt::LeftButton);
        QVERIFY(fx.fake->waitForRequests(2));
        QCOMPARE(fx.fake->requestsTo("/api/stock-adjustments").last().query(), QByteArray("business_id=12&reason=expired"));
        // Typing alone does not reload; Enter does, with the text trimmed.
        page->searchField()->setText(u"  milk "_s);
        test::step();
        // Still the two requests from the first load and the pill.
        QCOMPARE(fx.fake->requestsTo("/api/stock-adjustments").size(), 2);
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QVERIFY(fx.fake->waitForRequests(3));
        // The reason chosen earlier stays in force beside the search. The query is compared byte
        // for byte, so the order of the parameters counts too.
        QCOMPARE(fx.fake->requestsTo("/api/stock-adjustments").last().query(),
                 QByteArray("business_id=12&search=milk&reason=expired"));
    }

    // The answer to the first load comes after the answer to the second: the list and the
    // figures stay those of the second.
    void lateAnswerDropped() {
        // The query decides the answer: the unfiltered first load gets kList after a delay of 400,
        // a load with a reason gets kOther at once.
        fx.fake->route("GET", "/api/stock-adjustments", [](const test::RecordedRequest& r) {
            const bool first = !r.query().contains("reason=");
            return test::ScriptedResponse{200, first ? kList : kOther, "application/json", {}, first ? 400 : 0};
        });
        auto page = makePage(1300, false);
        QVERIFY(page);
        // The first request must be out before the pill is clicked, otherwise no older answer
        // would be left to arrive late.
        QVERIFY(fx.fake->waitForRequests(1));
        for (ModernFilterPill* p : page->pills())
            if (p->label() == "Damaged"_L1)
                QTest::mouseClick(p, Qt::LeftButton);
        QVERIFY(test::waitUntil([&] { return page->hasLoaded(); }));
        // Outlasts the 400 delay, so the older answer has had time to come in before the checks.
        QTest::qWait(600);
        test::step();
        QCOMPARE(page->model()->filteredCount(), 1);
        QCOMPARE(row(*page, 0).at(1), u"Cola"_s);
        QCOMPARE(cards(*page), (QStringList{"₹20", "0 units", "1 units", "0 lost • 0 audits"}));
        QCOMPARE(page->pills().first()->label(), u"All (1)"_s);
    }

    void failedLoads() {
        fx.fake->on("GET", "/api/stock-adjustments", 500, R"({"error":"boom"})");
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Error);
        QCOMPARE(page->errorText(), u"Exception: Failed to load stock adjustments (500)"_s);
        // With no totals read yet, a failed load leaves the starting zeros.
        QCOMPARE(cards(*page), (QStringList{"₹0", "0 units", "0 units", "0 lost • 0 audits"}));
        // Then a good answer, then a failed one: the figures keep the last totals read.
        fx.fake->on("GET", "/api/stock-adjustments", 200, kList);
        QCoro::waitFor(page->load());
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        fx.fake->on("GET", "/api/stock-adjustments", 503, "{}");
        // This page already has figures, so the failure goes into the stale text and the cards
        // keep their values.
        QCoro::waitFor(page->load());
        test::step();
        QCOMPARE(cards(*page), (QStringList{"₹1,25,000", "3 units", "12 units", "2 lost • 4 audits"}));
        QCOMPARE(page->staleText(), u"Not refreshed: Exception: Failed to load stock adjustments (503)"_s);
    }

    void recordThenReload() {
        fx.fake->on("GET", "/api/products", 200, kProducts);
        fx.fake->on("POST", "/api/stock-adjustments", 201, R"({"adjustment":{"id":4}})");
        auto page = makePage();
        QVERIFY(page);
        // Forgets the page's first load, so the counts and the trail below start with the dialog.
        fx.fake->clearRequests();
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        RecordAdjustmentDialog* d = nullptr;
        QVERIFY(test::waitUntil([&] { return (d = page->findChild<RecordAdjustmentDialog*>()) && d->isVisible(); }));
        d->searchField()->setText(u"milk"_s);
        // Results come only after the search delay and the service's answer, and chooseResult(0)
        // needs one to choose.
        QVERIFY(test::waitUntil([&] { return !d->results().isEmpty(); }));
        d->chooseResult(0);
        test::step();
        QTest::mouseClick(d->primaryButton(), Qt::LeftButton);
        // The save and the reload share this path: one POST and one GET make two.
        QVERIFY(test::waitUntil([&] { return fx.fake->requestsTo("/api/stock-adjustments").size() == 2; }));
        test::step();
        QStringList trail;
        for (const test::RecordedRequest& r : fx.fake->requests())
            if (r.path() != "/api/products" || r.query().contains("limit=20"))
                trail << QString::fromLatin1(r.method + ' ' + r.path());
        // Search, save, the till's catalogue (categories first), then the list.
        QCOMPARE(trail.first(), u"GET /api/products"_s);
        QCOMPARE(trail.at(1), u"POST /api/stock-adjustments"_s);
        // Above 1 puts the categories after the save and also rules out -1, the result when they
        // were never requested.
        QVERIFY(trail.indexOf(u"GET /api/categories"_s) > 1);
        QVERIFY(trail.indexOf(u"GET /api/categories"_s) < trail.lastIndexOf(u"GET /api/stock-adjustments"_s));
        QVERIFY(Notices::current(page.get()));
        QCOMPARE(Notices::current(page.get())->text(), u"Stock adjustment recorded and audit trail updated."_s);
    }

    void cancelledDialogChangesNothing() {
        auto page = makePage();
        QVERIFY(page);
        fx.fake->clearRequests();
        page->openAdjustmentDialog();
        RecordAdjustmentDialog* d = nullptr;
        QVERIFY(test::waitUntil([&] { return (d = page->findChild<RecordAdjustmentDialog*>()) && d->isVisible(); }));
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        test::step();
        // Leaves time for a request that might start late; the count below covers every path, not
        // only the adjustments.
        QTest::qWait(50);
        QCOMPARE(fx.fake->requestCount(), 0);
        QCOMPARE(Notices::current(page.get()), static_cast<QLabel*>(nullptr));
    }

    // In a 1024 window beside the sidebar the page is 784 wide and shows the table: the quantity,
    // the stock trail and the value are read whole (the product, reason, user and notes give
    // way), and nothing is pushed out of sight.
    void besideTheSidebar_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void besideTheSidebar() {
        QFETCH(bool, dark);
        test::applyTheme(dark);
        // A failed check returns from the function early, and the guard still puts the light theme
        // back for the next test.
        auto restore = qScopeGuard([] { test::applyTheme(false); });
        QWidget window;
        auto* page = new StockAdjustmentsScreen(*fx.repo, *fx.pos, nullptr);
        QVERIFY(test::showBesideSidebar(window, page, 1024, 700, [&] { return page->hasLoaded(); }));
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        QTableView* table = page->tableView();
        for (int c : {3, 4, 5}) // Qty Change, Stock Trail, Value Impact
            QVERIFY2(test::cutCells(table, c).isEmpty(), qPrintable(test::cutCells(table, c).join(u", "_s)));
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        test::saveScreenshot(&window, u"stock_adjustments_in_window_1024_%1"_s.arg(dark ? u"dark"_s : u"light"_s));
    }

    void screenshots_data() {
        test::addLookRows(1300, 700);
    }
    void screenshots() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        test::applyTheme(dark);
        auto page = makePage(width);
        QVERIFY(page);
        // 1000 only separates the two widths used here, 1300 and 700. It is not the page's own
        // limit: besideTheSidebar() gets the table at 784.
        const bool wide = width >= 1000;
        QCOMPARE(page->bodyState(), wide ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        QCOMPARE(page->cards()->columnCount(), wide ? 4 : 2);
        QCOMPARE(page->primaryButton()->text(), wide ? u"Record Adjustment"_s : u"Adjust"_s);
        QCOMPARE(cards(*page).first(), u"₹1,25,000"_s);
        QVERIFY_CONTROLS_NAMED(page.get());
        const QList<QWidget*> stops = test::tabStops(page.get());
        QVERIFY(stops.contains(page->searchField()));
        QVERIFY(stops.contains(page->primaryButton()));
        for (ModernFilterPill* p : page->pills())
            QVERIFY2(stops.contains(static_cast<QWidget*>(p)), qPrintable(p->label()));
        QVERIFY(QFile::exists(test::saveScreenshot(
            page.get(), u"stock_adjustments_page_%1_%2"_s.arg(wide ? u"wide"_s : u"narrow"_s, dark ? u"dark"_s : u"light"_s))));
        test::applyTheme(false);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestStockAdjustmentsScreen)
#include "tst_stock_adjustments_screen.moc"
