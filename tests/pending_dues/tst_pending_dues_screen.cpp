// The pending dues page against the fake service: its figures and search as tables, the till's
// dues figures read with every load, and settling one bill end to end (the body holds only the
// method), a refusal that keeps the dialog open, and leaving the page while a settlement runs.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "painted_texts.h"
#include "shop_fixture.h"
#include "test_records.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "views/common/look/notices.h"
#include "views/common/tables/record_delegates.h"
#include "views/pending_dues/pending_dues_screen.h"
#include "views/sale_dialogs/settle_due_dialog.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// ORD-1 a walk-in bill without a name and with two lines; ORD-2 Asha with a phone; ORD-3 Ravi
// with the walk-in phone.
const QByteArray kDues = R"([
 {"id":1,"bill_number":"ORD-1","total_amount":100.5,"is_paid":false,"created_at":"2026-03-10T08:30:00Z",
  "items":[{"product_name":"Tea","quantity":1},{"product_name":"Bun","quantity":2}]},
 {"id":2,"bill_number":"ORD-2","customer_name":"Asha Rao","customer_phone":"9876500001","total_amount":200,"is_paid":false,"created_at":"2026-03-09T10:00:00Z"},
 {"id":3,"bill_number":"ORD-3","customer_name":"Ravi Kumar","customer_phone":"0000000000","total_amount":49.5,"is_paid":false,"created_at":"2026-03-09T11:00:00Z"}
])";
// The list served once a bill is settled. It has one bill where kDues has three, so a count of 1
// or a total of ₹101 shows which answer the page used.
const QByteArray kAfter = R"([
 {"id":1,"bill_number":"ORD-1","total_amount":100.5,"is_paid":false,"created_at":"2026-03-10T08:30:00Z"}
])";

QList<Bill> billsOf(const QByteArray& json) {
    return test::recordsFrom<Bill>(json);
}

} // namespace

// Each test builds its page with makePage() or by hand, on the repository and till of the fixture
// that init() sets up anew. Pages are local to a test, so they are destroyed before cleanup()
// takes down the objects they were given by reference.
class TestPendingDuesScreen : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Chooses between kDues and kAfter in the route set by init(). The route reads it at each
    // request, so a test can change the answer while its page is open.
    bool settled = false;

    // Returns null if the page does not show and load, since QVERIFY cannot be used in a function
    // that returns a value. Callers must check the result before using it. The default width of
    // 1300 is wide enough for the table.
    std::unique_ptr<PendingDuesScreen> makePage(int width = 1300) {
        auto page = std::make_unique<PendingDuesScreen>(*fx.repo, *fx.pos);
        if (!test::showAndSettle(page.get(), width, 900, [&] { return page->hasLoaded(); }))
            return nullptr;
        return page;
    }
    // In the order PendingDuesScreen::figures() returns them: total, count, average.
    static QStringList cards(PendingDuesScreen& p) {
        return {p.cardValue(u"total"_s), p.cardValue(u"count"_s), p.cardValue(u"average"_s)};
    }
    // The model's last column is left out, which leaves seven texts to compare.
    static QStringList row(PendingDuesScreen& p, int r) {
        QStringList out;
        for (int c = 0; c < p.model()->columnCount() - 1; ++c)
            out << p.model()->data(p.model()->index(r, c)).toString();
        return out;
    }
    // Method and path of each request, in the order the fake recorded them. Tests that care only
    // about what follows the first load call clearRequests() before they act.
    QStringList trail() const {
        QStringList out;
        for (const test::RecordedRequest& r : fx.fake->requests())
            out << QString::fromLatin1(r.method + ' ' + r.path());
        return out;
    }

private Q_SLOTS:
    // The till's figures come from script.dues and the bills from the route below. They are
    // separate answers: changing the bills in a test does not change the count the till is given.
    void init() {
        test::ShopScript script;
        script.withTill = true;
        script.dues = R"({"count":3,"total":350})";
        fx.setUp(script);
        settled = false;
        fx.fake->route("GET", "/api/pending-bills", [this](const test::RecordedRequest&) {
            return test::ScriptedResponse{200, settled ? kAfter : kDues};
        });
    }
    void cleanup() {
        test::step();
        fx.tearDown();
    }

    void figures_data() {
        QTest::addColumn<QByteArray>("bills");
        QTest::addColumn<QStringList>("figures");
        QTest::newRow("none") << QByteArray("[]") << QStringList{"₹0", "0 Bills", "₹0"};
        // 100.5 + 200 + 49.5 = 350; 350 / 3 = 116.67.
        QTest::newRow("three") << kDues << QStringList{"₹350", "3 Bills", "₹117"};
        // 100.5 becomes 101, where rounding halves to the nearest even number would give 100. The
        // average is 100.5 / 1 and rounds the same way. The word "Bills" stays plural for one.
        QTest::newRow("half rupee rounds up") << QByteArray(R"([{"id":1,"total_amount":100.5}])")
                                              << QStringList{"₹101", "1 Bills", "₹101"};
    }
    // figures() is static, so the sums are checked without a page or a request.
    void figures() {
        QFETCH(QByteArray, bills);
        QFETCH(QStringList, figures);
        QCOMPARE(PendingDuesScreen::figures(billsOf(bills)), figures);
    }

    // A query is looked for inside the number, the name and the phone, whatever its case. The
    // blank rows show that it is not trimmed first.
    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("empty") << QString() << QStringList{"ORD-1", "ORD-2", "ORD-3"};
        QTest::newRow("number, other case") << u"ord-2"_s << QStringList{"ORD-2"};
        QTest::newRow("name part, other case") << u"ASHA"_s << QStringList{"ORD-2"};
        QTest::newRow("phone part") << u"98765"_s << QStringList{"ORD-2"};
        // ORD-1 is a walk-in bill too, but it carries no phone, so only ORD-3 is found.
        QTest::newRow("walk-in phone") << u"0000000"_s << QStringList{"ORD-3"};
        QTest::newRow("leading blank must match") << u" rao"_s << QStringList{"ORD-2"};
        // Trimmed, this query would match all three numbers. With its blank it matches none.
        QTest::newRow("leading blank matches no number") << u" ord"_s << QStringList{};
        QTest::newRow("nothing") << u"zzz"_s << QStringList{};
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(QStringList, numbers);
        QStringList got;
        for (const Bill& b : PendingDuesScreen::filterBills(billsOf(kDues), query))
            got << b.billNumber;
        QCOMPARE(got, numbers);
    }

    void loadsListAndTillFigures() {
        fx.pos.reset(); // a fresh till: its figures start at 0
        fx.pos = fx.makeTill();
        auto page = makePage();
        QVERIFY(page);
        // One load makes both requests, the bills first and the till's dues after them.
        QCOMPARE(trail(), (QStringList{"GET /api/pending-bills", "GET /api/dues"}));
        // This 3 is the count in the till's own answer, not the length of the list.
        QCOMPARE(fx.pos->pendingDuesCount(), 3);
        QCOMPARE(cards(*page), (QStringList{"₹350", "3 Bills", "₹117"}));
        // Times are shown five and a half hours ahead of UTC, so 08:30Z reads 02:00 PM. The items
        // are counted by line, not by quantity: one Tea and two Buns are "2 Items". A missing name
        // is replaced by "Walk-in Customer", while a missing phone stays empty.
        QCOMPARE(row(*page, 0), (QStringList{"ORD-1", "UNPAID / CREDIT", "Walk-in Customer", "", "10 Mar 2026, 02:00 PM",
                                             "2 Items", "₹101"}));
        // A bill without an items field shows "0 Items", and 49.5 rounds up to ₹50. ORD-3 is newer
        // than ORD-2 but still comes after it, as in the service's answer.
        QCOMPARE(row(*page, 2), (QStringList{"ORD-3", "UNPAID / CREDIT", "Ravi Kumar", "0000000000",
                                             "09 Mar 2026, 04:30 PM", "0 Items", "₹50"}));
        // A search that finds nothing leaves the figures and says what was looked for.
        page->searchField()->setText(u"zzz"_s);
        test::step();
        QCOMPARE(page->bodyState(), ListPage::BodyState::Empty);
        // The cards sum up the loaded bills, not the ones the search leaves.
        QCOMPARE(cards(*page), (QStringList{"₹350", "3 Bills", "₹117"}));
        QVERIFY(test::visibleTexts(page.get()).contains(u"No credit invoices matching \"zzz\""_s));
        page->searchField()->clear();
        test::step();
        QCOMPARE(page->model()->filteredCount(), 3);
    }

    void noDues() {
        // Replaces the route from init(), and must do so before makePage(), which already waits
        // for the first load.
        fx.fake->on("GET", "/api/pending-bills", 200, "[]");
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Empty);
        QCOMPARE(cards(*page), (QStringList{"₹0", "0 Bills", "₹0"}));
        const QStringList texts = test::visibleTexts(page.get());
        QVERIFY(texts.contains(u"No Pending Dues Found"_s));
        QVERIFY(texts.contains(u"All invoices have been fully paid. Great job!"_s));
    }

    // The answer to an earlier load that comes after a later one's is dropped: the list and the
    // figures are the later answer's.
    void lateAnswerDropped() {
        // Numbers the requests so that only the first answer is delayed by 400 ms. The second one,
        // sent later, then arrives first.
        int calls = 0;
        fx.fake->route("GET", "/api/pending-bills", [&calls](const test::RecordedRequest&) {
            const bool first = calls++ == 0;
            return test::ScriptedResponse{200, first ? kDues : kAfter, "application/json", {}, first ? 400 : 0};
        });
        // Built by hand because makePage() would wait until the first load is done, and the
        // refresh has to be clicked while that load is still running.
        auto page = std::make_unique<PendingDuesScreen>(*fx.repo, *fx.pos);
        page->resize(1300, 900);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The first request must have reached the fake before the click, or the two could not be
        // told apart by their number.
        QVERIFY(fx.fake->waitForRequests(1));
        QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
        QVERIFY(test::waitUntil([&] { return page->hasLoaded(); }));
        // Longer than the 400 ms delay, so the old answer has had time to arrive and would show if
        // it were not dropped.
        QTest::qWait(600);
        test::step();
        // Two calls show that the refresh did send a second request while the first was still
        // open.
        QCOMPARE(calls, 2);
        QCOMPARE(page->model()->filteredCount(), 1);
        QCOMPARE(cards(*page), (QStringList{"₹101", "1 Bills", "₹101"}));
    }

    void settleDialogTexts_data() {
        QTest::addColumn<qint64>("billId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("walk-in") << qint64(1) << u"Settle Bill ORD-1"_s << QStringList{"Walk-in Customer"};
        QTest::newRow("named with phone") << qint64(2) << u"Settle Bill ORD-2"_s << QStringList{"Asha Rao", "9876500001"};
        QTest::newRow("walk-in phone shown") << qint64(3) << u"Settle Bill ORD-3"_s << QStringList{"Ravi Kumar", "0000000000"};
    }
    // settle() returns while the dialog is still open, which lets the test read its texts and then
    // close it with reject(). Cash is the method chosen at the start.
    void settleDialogTexts() {
        QFETCH(qint64, billId);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        auto page = makePage();
        QVERIFY(page);
        auto* d = qobject_cast<SettleDueDialog*>(page->settle(billId));
        QVERIFY(d);
        test::step();
        QCOMPARE(d->windowTitle(), title);
        QCOMPARE(d->method(), u"cash"_s);
        const QStringList texts = test::visibleTexts(d);
        QVERIFY(texts.contains(title));
        QVERIFY(texts.contains(u"Select Settlement Payment Method:"_s));
        QVERIFY(texts.contains(u"Confirm Settle"_s));
        for (const QString& line : lines)
            QVERIFY2(texts.contains(line), qPrintable(texts.join(u'|')));
        d->reject();
    }

    // The route sets settled when the payment arrives, so the reload that follows gets kAfter.
    // Success is seen in four places: the requests, the closed dialog, the notice on the page and
    // the new figures.
    void settleEndToEnd() {
        fx.fake->route("POST", "/api/bills/2/settle", [this](const test::RecordedRequest&) {
            settled = true;
            return test::ScriptedResponse{200, R"({"ok":true})"};
        });
        auto page = makePage();
        QVERIFY(page);
        // Drops the first load's requests, so the trail below starts with the payment.
        fx.fake->clearRequests();
        // A QPointer turns null when its object is deleted, which is how the check further down
        // sees that the dialog is gone.
        QPointer<SettleDueDialog> d = qobject_cast<SettleDueDialog*>(page->settle(2));
        QVERIFY(d);
        test::step();
        QTest::mouseClick(test::findByName<QToolButton>(d, u"payMethod_upi"_s), Qt::LeftButton);
        QCOMPARE(d->method(), u"upi"_s);
        QTest::mouseClick(test::findByName<QPushButton>(d, u"confirmPaymentButton"_s), Qt::LeftButton);
        // The notice is what the test waits for; the trail is compared after it and must already
        // hold both reload requests.
        QVERIFY(test::waitUntil([&] { return Notices::current(page.get()) != nullptr; }));
        test::step();
        QCOMPARE(trail(), (QStringList{"POST /api/bills/2/settle", "GET /api/pending-bills", "GET /api/dues"}));
        QCOMPARE(fx.fake->requestsTo("/api/bills/2/settle").first().body, QByteArray(R"({"payment_method":"upi"})"));
        QVERIFY(!d);
        QCOMPARE(Notices::current(page.get())->text(), u"Bill ORD-2 settled successfully via UPI"_s);
        QCOMPARE(page->model()->filteredCount(), 1);
        QCOMPARE(cards(*page), (QStringList{"₹101", "1 Bills", "₹101"}));
    }

    // After a refusal the dialog must be ready for another try: still open, with the chosen method
    // kept and the confirm button enabled again.
    void refusedSettlementKeepsTheDialog() {
        fx.fake->on("POST", "/api/bills/2/settle", 409, R"({"error":"already paid"})");
        auto page = makePage();
        QVERIFY(page);
        fx.fake->clearRequests();
        QPointer<SettleDueDialog> d = qobject_cast<SettleDueDialog*>(page->settle(2));
        QVERIFY(d);
        test::step();
        QTest::mouseClick(test::findByName<QToolButton>(d, u"payMethod_card"_s), Qt::LeftButton);
        QTest::mouseClick(test::findByName<QPushButton>(d, u"confirmPaymentButton"_s), Qt::LeftButton);
        // The pointer is tested first, so if the dialog were wrongly closed the wait would time
        // out instead of calling into a deleted object.
        QVERIFY(test::waitUntil([&] { return d && !d->isSettling(); }));
        test::step();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->method(), u"card"_s);
        // The notice is looked up on the dialog, not on the page as after a success.
        QVERIFY(Notices::current(d));
        QCOMPARE(Notices::current(d)->text(), SettleDueDialog::refusedNotice);
        // A refused payment changes nothing on the service, so neither the bills nor the till's
        // figures are read again.
        QCOMPARE(trail(), (QStringList{"POST /api/bills/2/settle"}));
        QVERIFY(test::findByName<QPushButton>(d, u"confirmPaymentButton"_s)->isEnabled());
        d->reject();
    }

    void leavingWhileSettling() {
        // The last value makes the fake hold its answer until releaseAllHeld(), which keeps the
        // settlement running for as long as the test needs.
        fx.fake->on("POST", "/api/bills/2/settle", test::ScriptedResponse{200, "{}", "application/json", {}, 0, true});
        auto page = makePage();
        QVERIFY(page);
        QPointer<SettleDueDialog> d = qobject_cast<SettleDueDialog*>(page->settle(2));
        QTest::mouseClick(test::findByName<QPushButton>(d, u"confirmPaymentButton"_s), Qt::LeftButton);
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        // Disabled while the request runs, so a second click cannot send the payment twice.
        QVERIFY(!test::findByName<QPushButton>(d, u"confirmPaymentButton"_s)->isEnabled());
        // Destroys the page while the answer is still held.
        page.reset();
        test::step();
        // Without this the page's own first load would be counted in the check at the end.
        fx.fake->clearRequests();
        fx.fake->releaseAllHeld();
        // The test expects that nothing happens, so there is no condition to wait for. The pause
        // gives a wrong reload time to reach the fake.
        QTest::qWait(100);
        test::step();
        QCOMPARE(fx.fake->requestsTo("/api/pending-bills").size(), 0);
    }

    // The list is a table only where its columns hold their texts whole; narrower, cards. At
    // 720, 1024 and 1440 in both themes, no label is cut without "…".
    void tableOnlyWhereItFits_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("table");
        QTest::newRow("720 light") << 720 << false << false;
        QTest::newRow("720 dark") << 720 << true << false;
        QTest::newRow("1024 light") << 1024 << false << false;
        QTest::newRow("1024 dark") << 1024 << true << false;
        // This row and the next close in on the point where the layout changes: still cards at
        // 1140, a table by 1180.
        QTest::newRow("1140 light") << 1140 << false << false;
        QTest::newRow("1180 light") << 1180 << false << true;
        QTest::newRow("1440 light") << 1440 << false << true;
        QTest::newRow("1440 dark") << 1440 << true << true;
    }
    void tableOnlyWhereItFits() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QFETCH(bool, table);
        // Set before the page is built, so the page starts out in the theme under test.
        test::applyTheme(dark);
        auto page = makePage(width);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), table ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        const QString clipped = test::clippedLabel(page.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
        test::saveScreenshot(page.get(), u"pending_dues_%1_%2"_s.arg(width).arg(dark ? u"dark"_s : u"light"_s));
        if (!table) {
            // Each card paints its texts whole or ending in "…", inside the card, none over another.
            QListView* cards = page->cardList();
            for (int r = 0; r < page->model()->rowCount(); ++r) {
                const QModelIndex index = page->model()->index(r, 0);
                const RecordCardDelegate::Texts t = RecordCardDelegate::textsOf(index);
                QStringList whole{t.title, t.subtitle, t.amount, t.badge, t.details};
                for (const RowAction& a : t.actions)
                    whole << a.label;
                // A detail is painted as its label with ": ", then its value.
                for (const auto& [label, value] : t.detailLines)
                    whole << label + u": "_s << value;
                // Returns the expected texts that were painted wrongly, so an empty list is a pass
                // and a failure names them.
                const QStringList wrong = test::cutPaintedTexts(cards, index, whole);
                QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u" | "_s)));
            }
            // Row 1 is ORD-2. The texts are compared by field here, since the check above only
            // asks that they are painted whole, not that each holds the right value.
            const RecordCardDelegate::Texts second = RecordCardDelegate::textsOf(page->model()->index(1, 0));
            QCOMPARE((QStringList{second.title, second.subtitle, second.amount, second.badge}),
                     (QStringList{u"ORD-2"_s, u"Asha Rao"_s, u"₹200"_s, u"UNPAID / CREDIT"_s}));
        }
        // The theme outlives the page, so light is restored before the early return that the card
        // rows take.
        test::applyTheme(false);
        if (!table)
            return;
        // Measures the texts again with fonts set here, as a check on the page's own choice of the
        // table. Column 1 is the status, with its smaller 9 point bold badge; the others are
        // measured in DemiBold.
        QTableView* view = page->tableView();
        QFont bold = view->font();
        bold.setWeight(QFont::DemiBold);
        QFont badge = QApplication::font();
        badge.setPointSizeF(9);
        badge.setWeight(QFont::Bold);
        for (int r = 0; r < page->model()->rowCount(); ++r)
            for (int c = 0; c < page->model()->columnCount() - 1; ++c) {
                // A text 100 pixels wide needs 100 + 24 = 124 in a plain column and 100 + 20 + 24
                // = 144 in the status column.
                const QString text = page->model()->index(r, c).data().toString();
                // The cell's padding is 12 on each side; the status badge's pill adds 20.
                const int need = c == 1 ? QFontMetrics(badge).horizontalAdvance(text) + 20 + 24
                                        : QFontMetrics(bold).horizontalAdvance(text) + 24;
                QVERIFY2(need <= view->columnWidth(c),
                         qPrintable(text + u" needs "_s + QString::number(need) + u" in "_s +
                                    QString::number(view->columnWidth(c))));
            }
    }

    void screenshots_data() {
        // Supplies the rows for a wide and a narrow page, with the width and dark columns that
        // screenshots() fetches.
        test::addLookRows(1300, 700);
    }
    void screenshots() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        test::applyTheme(dark);
        auto page = makePage(width);
        QVERIFY(page);
        // 1000 only tells the two test widths apart. The page itself changes layout somewhere
        // between 1140 and 1180, so a width between 1000 and that point would fail the next check.
        const bool wide = width >= 1000;
        QCOMPARE(page->bodyState(), wide ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        QCOMPARE(cards(*page), (QStringList{"₹350", "3 Bills", "₹117"}));
        QVERIFY_CONTROLS_NAMED(page.get());
        // The search field and the refresh button must be reachable with the Tab key in both
        // layouts.
        const QList<QWidget*> stops = test::tabStops(page.get());
        QVERIFY(stops.contains(page->searchField()));
        QVERIFY(stops.contains(page->refreshButton()));
        QVERIFY(QFile::exists(test::saveScreenshot(
            page.get(), u"pending_dues_page_%1_%2"_s.arg(wide ? u"wide"_s : u"narrow"_s, dark ? u"dark"_s : u"light"_s))));
        // The dialog's picture is named by theme alone, so taking it in the narrow runs too would
        // overwrite the wide one.
        if (wide) {
            auto* d = page->settle(2);
            QVERIFY(d);
            test::step();
            QVERIFY_CONTROLS_NAMED(d);
            QVERIFY(QFile::exists(test::saveScreenshot(d, u"pending_dues_settle_%1"_s.arg(dark ? u"dark"_s : u"light"_s))));
            d->reject();
        }
        test::applyTheme(false);
    }
};

// Unlike the history test, this one shows widgets, so it needs the QApplication that this macro
// creates.
QTEST_MAIN(TestPendingDuesScreen)
#include "tst_pending_dues_screen.moc"
