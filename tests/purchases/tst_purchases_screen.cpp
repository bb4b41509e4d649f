// The purchases page against the fake service: both lists read at once with one search text and
// the orders' status, the error state, the actions each status offers, confirm with its switches
// and the receipt number in the notice after the till's catalogue and the lists were read again,
// cancel and delete, an order made from a receipt, viewing a record, and the page's look.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "text_fit.h"
#include "widget_helpers.h"

#include "utils/app_clock.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/look/notices.h"
#include "views/common/tables/list_page.h"
#include "views/common/tables/record_delegates.h"
#include "views/purchases/purchase_columns.h"
#include "views/purchases/purchase_detail_dialog.h"
#include "views/purchases/purchase_order_dialog.h"
#include "views/purchases/purchases_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// 1 draft, 2 confirmed, 3 received, 4 cancelled, 5 an unknown status; 1 has no supplier and no
// creator, 2 only a user id.
const QByteArray kOrders = R"([
 {"id":1,"po_number":"PO-0001","status":"draft","order_date":"2026-03-05T08:30:00Z","item_count":3,"total_quantity":12,
  "total_amount":1234.5,"add_to_expense":true,"deduct_from_cash":false},
 {"id":2,"po_number":"PO-0002","status":"confirmed","supplier_name":"Sharma Traders","user_id":5,"order_date":"2026-03-06T08:30:00Z",
  "item_count":1,"total_quantity":4,"total_amount":400},
 {"id":3,"po_number":"PO-0003","status":"received","supplier_name":"Fresh Farms","user_name":"Asha","item_count":2,"total_quantity":5,"total_amount":90},
 {"id":4,"po_number":"PO-0004","status":"cancelled","supplier_name":"Fresh Farms","user_name":"Asha","item_count":1,"total_quantity":1,"total_amount":10},
 {"id":5,"po_number":"PO-0005","status":"pending","user_name":"Ravi","item_count":1,"total_quantity":1,"total_amount":10}
])";
// 7 was made from an order; 8 has no po_number, so its order cell is "-". 8 also carries
// supplier_id 6, the id that the scripted supplier list knows, for the order copied from it.
const QByteArray kReceipts = R"([
 {"id":7,"receipt_number":"PR-0007","po_number":"PO-0002","supplier_name":"Sharma Traders","user_name":"Asha",
  "receipt_date":"2026-03-06T09:00:00Z","item_count":1,"total_quantity":4,"total_amount":400},
 {"id":8,"receipt_number":"PR-0008","supplier_id":6,"supplier_name":"Fresh Farms","user_name":"Asha","item_count":1,"total_quantity":2,"total_amount":105}
])";
// The full record of receipt 8, read by its id. It adds what the list entry leaves out, the notes
// and the items; its total is 2 x 50 = 100 plus 5 % = 105, as in the list.
const QByteArray kReceipt8 = R"({"id":8,"receipt_number":"PR-0008","supplier_id":6,"supplier_name":"Fresh Farms","notes":"Bill 42",
 "discount_amount":0,"items":[{"product_id":2,"product_name":"Rice","quantity":2,"unit_cost":50,"tax_rate":5,"line_total":105}]})";

// The cells of a record's row, by its id column text.
QStringList rowOf(ListPage* list, const QString& number) {
    // The number is looked for in column 0, the text shown there, so the search follows the rows
    // as the model currently orders them.
    RecordTableModel* m = list->model();
    for (int row = 0; row < m->rowCount(); ++row)
        if (m->index(row, 0).data().toString() == number) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(row, c).data().toString();
            return cells;
        }
    // An empty list when the number is not shown. Callers use at() and last(), which need entries,
    // so they must ask for a number the scripted list holds.
    return {};
}

// Turns a number into the index that actionTriggered carries. That is the position of the record
// and not the row on screen: recordAt() maps one to the other, and passing a plain row could act
// on another record once the two orders differ.
int recordIndexOf(ListPage* list, const QString& number) {
    RecordTableModel* m = list->model();
    for (int row = 0; row < m->rowCount(); ++row)
        if (m->index(row, 0).data().toString() == number)
            return m->recordAt(row);
    return -1;
}

} // namespace

// Tests mostly start an action by emitting the list's actionTriggered signal, as a press in a row
// would, then follow it through the dialog, the recorded requests and the notice. Pages are locals
// of the tests and are gone before cleanup() destroys the providers whose services they use.
class TestPurchasesScreen : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Built at the end of init(), once the fake has an address, and reset at the start of
    // cleanup(), before the fake goes away.
    std::unique_ptr<test::AppProviders> app;

    // Tab 0 is the orders, 1 the receipts. The default width of 1300 gives a table; a test that
    // wants cards passes a narrower one. An error counts as settled too, so tests of a failed load
    // can use this.
    std::unique_ptr<PurchasesScreen> makePage(int tab, std::function<void()> callback = {}, int width = 1300) {
        auto page = std::make_unique<PurchasesScreen>(
            PurchasesScreen::Services{app->repo(), app->pos, app->settings}, tab, 12, std::move(callback));
        // Null means that the list on show did not leave its loading state in time. Callers check
        // with QVERIFY(page) before touching it.
        if (!test::showAndSettle(page.get(), width, 860, [&] { return page->activeList()->bodyState() != ListPage::BodyState::Loading; }))
            return nullptr;
        return page;
    }
    // Gives the full targets with their query strings, which the path alone does not show; this is
    // how the status and search parameters are checked.
    QList<QByteArray> targets(const QByteArray& path) {
        QList<QByteArray> out;
        for (const test::RecordedRequest& r : fx.fake->requestsTo(path))
            out << r.target;
        return out;
    }
    // The method and path of each request to these paths, in order.
    QStringList trail(const QList<QByteArray>& paths) {
        // Goes through the whole request log instead of asking path by path, because only the log
        // keeps the order between different paths.
        QStringList out;
        for (const test::RecordedRequest& r : fx.fake->requests())
            if (paths.contains(r.path()))
                out << QString::fromLatin1(r.method + ' ' + r.path());
        return out;
    }

private Q_SLOTS:
    void init() {
        // Fixed, because an order without a date is shown with today's: PO-0003 must read 10 Mar
        // 2026.
        AppClock::setNow(QDateTime(QDate(2026, 3, 10), QTime(6, 0), Qt::UTC));
        fx.setUp();
        // Both lists get an answer even for tests of one tab, since the page reads the two
        // together and a failure of either puts it in the error state.
        fx.fake->on("GET", "/api/purchases/orders", 200, kOrders);
        fx.fake->on("GET", "/api/purchases/receipts", 200, kReceipts);
        fx.fake->on("GET", "/api/suppliers", 200, R"([{"id":6,"name":"Fresh Farms"}])");
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
    }
    void cleanup() {
        // The providers go before the service they talk to. The clock is put back last, since its
        // setting is static and would otherwise outlive the test.
        app.reset();
        fx.tearDown();
        AppClock::reset();
    }

    void cellTexts() {
        auto page = makePage(0);
        QVERIFY(page);
        QCOMPARE(page->ordersList()->bodyState(), ListPage::BodyState::Table);
        const QStringList one = rowOf(page->ordersList(), u"PO-0001"_s);
        // The seven cells before the actions. No supplier becomes "General" and no creator "-";
        // the amount gets two decimals but no grouping, so 1234.5 is ₹1234.50.
        QCOMPARE(one.mid(0, 7), (QStringList{u"PO-0001"_s, u"General"_s, u"-"_s, u"05 Mar 2026"_s,
                                             u"3 items (12 qty)"_s, u"₹1234.50"_s, u"DRAFT"_s}));
        // With a user id but no name, the id stands in for the creator.
        QCOMPARE(rowOf(page->ordersList(), u"PO-0002"_s).at(2), u"User #5"_s);
        // No date: today's.
        QCOMPARE(rowOf(page->ordersList(), u"PO-0003"_s).at(3), u"10 Mar 2026"_s);
    }

    // Which actions each status offers, as the row shows them.
    void actionsByStatus_data() {
        // The actions are compared as the text of the row's last cell, so both the set and the
        // order of the actions are fixed by these rows.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("actions");
        QTest::newRow("draft") << u"PO-0001"_s << u"Confirm, Edit, View / PDF, Cancel PO, Delete PO"_s;
        QTest::newRow("confirmed") << u"PO-0002"_s << u"View / PDF"_s;
        QTest::newRow("received") << u"PO-0003"_s << u"View / PDF"_s;
        QTest::newRow("cancelled") << u"PO-0004"_s << u"View / PDF, Delete PO"_s;
        // "pending" is not a status the page knows. It gets the same actions as a cancelled order
        // and so can be looked at and deleted, but not confirmed, edited or cancelled.
        QTest::newRow("unknown status") << u"PO-0005"_s << u"View / PDF, Delete PO"_s;
    }
    void actionsByStatus() {
        QFETCH(QString, number);
        auto page = makePage(0);
        QVERIFY(page);
        QTEST(rowOf(page->ordersList(), number).last(), "actions");
    }

    void statusTones_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("tone");
        QTest::newRow("confirmed") << u"confirmed"_s << int(CellTone::Success);
        QTest::newRow("received") << u"received"_s << int(CellTone::Success);
        QTest::newRow("cancelled") << u"cancelled"_s << int(CellTone::Danger);
        QTest::newRow("draft") << u"draft"_s << int(CellTone::Warning);
        // The match is exact: "Confirmed" with a capital is not taken as confirmed and gets the
        // warning tone, the same as a draft.
        QTest::newRow("case differs") << u"Confirmed"_s << int(CellTone::Warning);
    }
    void statusTones() {
        QFETCH(QString, status);
        // The tone is a pure function of the status text, so no page is needed. It is compared as
        // an int, the type of the data column.
        QTEST(int(purchaseStatusTone(status)), "tone");
    }

    void receiptCells() {
        auto page = makePage(1, [] {});
        QVERIFY(page);
        QCOMPARE(rowOf(page->receiptsList(), u"PR-0007"_s).at(1), u"PO-0002"_s);
        // PR-0008 has no order behind it, which leaves the dash in the order column; its actions
        // include creating an order from it.
        QCOMPARE(rowOf(page->receiptsList(), u"PR-0008"_s).at(1), u"-"_s);
        QCOMPARE(rowOf(page->receiptsList(), u"PR-0008"_s).last(), u"Create PO, View / Print PDF"_s);
    }

    // One failed list fails the load: the error state, with the failure's text, and Retry.
    void failedListShowsTheError() {
        // Only the receipts fail, while the page is opened on the orders, whose own answer is
        // good. The error must still show there.
        fx.fake->on("GET", "/api/purchases/receipts", 500, R"({"error":"down"})");
        auto page = makePage(0);
        QVERIFY(page);
        QCOMPARE(page->ordersList()->bodyState(), ListPage::BodyState::Error);
        // The text is built from the list's name and the status code; the "down" in the answer's
        // body is not shown.
        QCOMPARE(page->ordersList()->errorText(), u"Exception: Failed to load purchase receipts (500)"_s);
        QVERIFY(test::visibleTexts(page.get()).contains(u"Failed to load purchases"_s));
        test::saveScreenshot(page.get(), u"purchases_error"_s);
        // The good answer has to be in place before the click, as Retry sends its requests from
        // there.
        fx.fake->on("GET", "/api/purchases/receipts", 200, kReceipts);
        QVERIFY(test::clickText(page.get(), u"Retry"_s));
        QVERIFY(test::waitUntil([&] { return page->ordersList()->bodyState() == ListPage::BodyState::Table; }));
    }

    // "All" sends no status; a pill sends its status to the orders only; one search text for both.
    void statusAndSearchGoToTheService() {
        auto page = makePage(0);
        QVERIFY(page);
        // The first load: just the business id, with no empty status or search parameter.
        QCOMPARE(targets("/api/purchases/orders").last(), QByteArray("/api/purchases/orders?business_id=12"));
        QCOMPARE(targets("/api/purchases/receipts").last(), QByteArray("/api/purchases/receipts?business_id=12"));
        ModernFilterPill* draft = nullptr;
        // The pill is found by its object name, so the test does not depend on its label or its
        // position among the others.
        for (ModernFilterPill* p : page->ordersList()->pills())
            if (p->objectName() == "listPill_draft"_L1)
                draft = p;
        QVERIFY(draft);
        // Forgets the first load, so that the wait for two requests below can be met only by the
        // reload the pill causes.
        fx.fake->clearRequests();
        QVERIFY(test::click(draft));
        QVERIFY(fx.fake->waitForRequests(2));
        QCOMPARE(page->statusFilter(), u"draft"_s);
        // The status filter reaches the orders alone. The receipts are read again as well, but
        // with the same target as before.
        QCOMPARE(targets("/api/purchases/orders").last(), QByteArray("/api/purchases/orders?business_id=12&status=draft"));
        QCOMPARE(targets("/api/purchases/receipts").last(), QByteArray("/api/purchases/receipts?business_id=12"));
        // Lets the reload finish before the page is destroyed; leaving in the middle of one is the
        // subject of closedDuringALoad.
        test::waitUntil([&] { return page->activeList()->bodyState() != ListPage::BodyState::Loading; });
    }

    void searchOnReceiptsNarrowsBoth() {
        auto page = makePage(1, [] {});
        QVERIFY(page);
        QCOMPARE(page->receiptsList()->searchField()->placeholderText(), u"Search Receipt #, PO #, supplier..."_s);
        fx.fake->clearRequests();
        // The spaces must not reach the service: the targets below end in search=R-7.
        page->receiptsList()->searchField()->setText(u" R-7 "_s);
        // The search is sent on Return. It is typed on the receipts' tab, yet both lists are asked
        // with it.
        test::pressKey(page->receiptsList()->searchField(), Qt::Key_Return);
        QVERIFY(fx.fake->waitForRequests(2));
        QCOMPARE(targets("/api/purchases/orders").last(), QByteArray("/api/purchases/orders?business_id=12&search=R-7"));
        QCOMPARE(targets("/api/purchases/receipts").last(), QByteArray("/api/purchases/receipts?business_id=12&search=R-7"));
        // Receipts have no status, so this list offers no pills to filter by.
        QVERIFY(page->receiptsList()->pills().isEmpty());
        test::waitUntil([&] { return page->activeList()->bodyState() != ListPage::BodyState::Loading; });
    }

    // Confirm: the dialog with the order's switches; the toggled value is sent; the till's
    // catalogue, then the lists are read again, then the notice names the receipt.
    void confirmEndToEnd() {
        fx.fake->on("POST", "/api/purchases/orders/1/confirm", 200, R"({"success":true,"receipt_number":"PR-0099"})");
        auto page = makePage(0);
        QVERIFY(page);
        fx.fake->clearRequests();
        // Emits the signal the list gives for a pressed button, with the record's index and the
        // action's key.
        Q_EMIT page->ordersList()->actionTriggered(recordIndexOf(page->ordersList(), u"PO-0001"_s), u"confirm"_s);
        FormDialog* ask = nullptr;
        // The dialog is created after the signal, so the lookup is repeated until it is found; the
        // assignment inside the condition keeps the pointer for the steps after the wait.
        QVERIFY(test::waitUntil([&] { return (ask = page->findChild<FormDialog*>(u"purchaseConfirmDialog"_s)) != nullptr; }));
        test::step();
        const QString shown = test::visibleTexts(ask).join(u"\n"_s);
        // 12 and 3 are the listed total_quantity and item_count of PO-0001, so the sentence needs
        // no read of the full order.
        QVERIFY2(shown.contains(u"Confirming this Purchase Order will immediately add 12 unit(s) across 3 product(s) to your "
                                "inventory stock and generate a Purchase Receipt."_s),
                 qPrintable(shown));
        auto* expense = ask->findChild<QCheckBox*>(u"confirmAddToExpense"_s);
        auto* cash = ask->findChild<QCheckBox*>(u"confirmDeductFromCash"_s);
        QCOMPARE(expense->text(), u"Add to Expenses (₹1234.50)"_s);
        QCOMPARE(cash->text(), u"Deduct from Cash Counter (₹1234.50)"_s);
        // The switches start as the order has them: add_to_expense is true and deduct_from_cash
        // false in kOrders.
        QVERIFY(expense->isChecked());
        QVERIFY(!cash->isChecked());
        test::saveScreenshot(ask, u"purchase_confirm_dialog"_s);
        QVERIFY(test::click(cash));
        // The accessible name carries the label as it is read, with a single "&".
        QCOMPARE(ask->primaryButton()->accessibleName(), u"Confirm & Add Stock"_s);
        QVERIFY(test::click(ask->primaryButton()));
        // The notice is the last step of the flow. Once it shows, the requests checked below have
        // been made.
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), u"PO-0001 confirmed! Stock added & Receipt PR-0099 created."_s);
        QCOMPARE(fx.fake->requestsTo("/api/purchases/orders/1/confirm").first().body,
                 QByteArray(R"({"notes":null,"add_to_expense":true,"deduct_from_cash":true})"));
        // The receipts are read alongside the orders and are left out here, so the check rests
        // only on the sequence that matters: confirm, then the catalogue, then the list. The
        // cleared log keeps the first load of the page out of it.
        const QStringList seen = trail({"/api/purchases/orders/1/confirm", "/api/products", "/api/purchases/orders"});
        QCOMPARE(seen, (QStringList{u"POST /api/purchases/orders/1/confirm"_s, u"GET /api/products"_s,
                                    u"GET /api/purchases/orders"_s}));
    }

    // Each switch goes to its own key: set differently, one way round and the other, so that
    // sending one as the other cannot pass. PO-0001 is listed with add_to_expense true and
    // deduct_from_cash false.
    void confirmSendsEachSwitchToItsKey_data() {
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<QByteArray>("body");
        // The switches start as true and false, so this row confirms without a click, and the next
        // one turns both over to get the opposite pair.
        QTest::newRow("as listed: expense, no cash")
            << false << QByteArray(R"({"notes":null,"add_to_expense":true,"deduct_from_cash":false})");
        QTest::newRow("both toggled: cash, no expense")
            << true << QByteArray(R"({"notes":null,"add_to_expense":false,"deduct_from_cash":true})");
    }
    void confirmSendsEachSwitchToItsKey() {
        QFETCH(bool, toggle);
        QFETCH(QByteArray, body);
        fx.fake->on("POST", "/api/purchases/orders/1/confirm", 200, R"({"success":true,"receipt_number":"PR-0099"})");
        auto page = makePage(0);
        QVERIFY(page);
        Q_EMIT page->ordersList()->actionTriggered(recordIndexOf(page->ordersList(), u"PO-0001"_s), u"confirm"_s);
        FormDialog* ask = nullptr;
        QVERIFY(test::waitUntil([&] { return (ask = page->findChild<FormDialog*>(u"purchaseConfirmDialog"_s)) != nullptr; }));
        test::step();
        auto* expense = ask->findChild<QCheckBox*>(u"confirmAddToExpense"_s);
        auto* cash = ask->findChild<QCheckBox*>(u"confirmDeductFromCash"_s);
        // A renamed switch would make a lookup return null; this ends the test with a message
        // instead of a crash at the first click.
        QVERIFY(expense && cash);
        if (toggle) {
            QVERIFY(test::click(expense));
            QVERIFY(test::click(cash));
        }
        // Both switches are compared with the one flag: untouched they are true and false, toggled
        // they are false and true. The state on screen is thus known before it is compared with
        // the body.
        QCOMPARE(expense->isChecked(), !toggle);
        QCOMPARE(cash->isChecked(), toggle);
        QVERIFY(test::click(ask->primaryButton()));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        const auto posts = fx.fake->requestsTo("/api/purchases/orders/1/confirm");
        // A single press may confirm only once, since each confirm adds stock.
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().body, body);
    }

    void confirmNoticeText_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("with number") << QByteArray(R"({"receipt_number":"PR-1"})")
                                     << u"PO-7 confirmed! Stock added & Receipt PR-1 created."_s;
        // An answer without a number still gives the notice. The number is replaced by nothing,
        // which leaves the two spaces around it.
        QTest::newRow("without number: two spaces") << QByteArray(R"({"success":true})")
                                                    << u"PO-7 confirmed! Stock added & Receipt  created."_s;
        // A number given as a JSON integer is shown as text, 31, just like a quoted one.
        QTest::newRow("number as a number") << QByteArray(R"({"receipt_number":31})")
                                            << u"PO-7 confirmed! Stock added & Receipt 31 created."_s;
    }
    void confirmNoticeText() {
        QFETCH(QByteArray, answer);
        // confirmedText is static and works on the order's number and the parsed answer alone, so
        // the wording is tested without a page or a request.
        QTEST(PurchasesScreen::confirmedText(u"PO-7"_s, OrderedJson::parse(answer.toStdString())), "text");
    }

    void refusedConfirm() {
        fx.fake->on("POST", "/api/purchases/orders/1/confirm", 409, R"({"error":"Already confirmed"})");
        auto page = makePage(0);
        QVERIFY(page);
        Q_EMIT page->ordersList()->actionTriggered(recordIndexOf(page->ordersList(), u"PO-0001"_s), u"confirm"_s);
        FormDialog* ask = nullptr;
        QVERIFY(test::waitUntil([&] { return (ask = page->findChild<FormDialog*>(u"purchaseConfirmDialog"_s)) != nullptr; }));
        QCOMPARE(ask->primaryButton()->accessibleName(), u"Confirm & Add Stock"_s);
        QVERIFY(test::click(ask->primaryButton()));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        // The prefix differs from the "Error:" of a refused cancel or delete; the service's own
        // text follows it.
        QCOMPARE(test::noticeOn(page.get()), u"Confirm failed: Exception: Already confirmed"_s);
        // A refused confirm added no stock, so the till's catalogue is left alone.
        QCOMPARE(fx.fake->requestsTo("/api/products").size(), 0);
    }

    // An empty notice marks a row that succeeds. The other rows hold the text the page must show
    // when the service refuses.
    void cancelAndDelete_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::newRow("cancel") << u"cancel"_s << QByteArray("POST") << QByteArray("/api/purchases/orders/1/cancel") << 200
                                << QString();
        QTest::newRow("delete") << u"delete"_s << QByteArray("DELETE") << QByteArray("/api/purchases/orders/1") << 200
                                << QString();
        QTest::newRow("refused delete") << u"delete"_s << QByteArray("DELETE") << QByteArray("/api/purchases/orders/1")
                                        << 400 << u"Error: Exception: Cannot delete a used order"_s;
        // The 500 is answered with "{}", which has no error text, so the page falls back on its
        // own message for a failed cancel.
        QTest::newRow("refused cancel, no text") << u"cancel"_s << QByteArray("POST")
                                                 << QByteArray("/api/purchases/orders/1/cancel") << 500
                                                 << u"Error: Exception: Failed to cancel purchase order"_s;
    }
    void cancelAndDelete() {
        QFETCH(QString, action);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(QString, notice);
        fx.fake->on(method, path, status,
                    status == 400 ? QByteArray(R"({"error":"Cannot delete a used order"})") : QByteArray("{}"));
        auto page = makePage(0);
        QVERIFY(page);
        // Drops the requests of the first load. Without this the wait for the list below would be
        // met at once by the read from before the action.
        fx.fake->clearRequests();
        Q_EMIT page->ordersList()->actionTriggered(recordIndexOf(page->ordersList(), u"PO-0001"_s), action);
        QDialog* ask = test::confirmDialogOf(page.get());
        QVERIFY(ask);
        // The button's text depends on the action, so the click fails if the page asks the wrong
        // question.
        QVERIFY(test::clickText(ask, action == "cancel"_L1 ? u"Yes, Cancel PO"_s : u"Yes, Delete PO"_s));
        QVERIFY(test::waitUntil([&] { return !fx.fake->requestsTo(path).isEmpty(); }));
        if (notice.isEmpty()) {
            // The paths of the action end in /1 or /1/cancel, so a request to the plain list path
            // is the reload after the action. A draft has moved no stock, so cancelling or
            // deleting one does not read the catalogue.
            QVERIFY(test::waitUntil([&] { return !fx.fake->requestsTo("/api/purchases/orders").isEmpty(); }));
            QCOMPARE(fx.fake->requestsTo("/api/products").size(), 0);
        } else {
            QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
            QCOMPARE(test::noticeOn(page.get()), notice);
        }
        // Waits out a reload that may still be running, so that the page is not destroyed in the
        // middle of it.
        test::waitUntil([&] { return page->activeList()->bodyState() != ListPage::BodyState::Loading; });
    }

    // A card's (or row's) Cancel PO and Delete PO ask first; saying no sends nothing.
    void cancelAndDeleteAskFirst_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("yes");
        QTest::newRow("cancel") << u"cancel"_s << u"Cancel PO-0001?"_s << u"Yes, Cancel PO"_s;
        QTest::newRow("delete") << u"delete"_s << u"Delete PO-0001?"_s << u"Yes, Delete PO"_s;
    }
    void cancelAndDeleteAskFirst() {
        QFETCH(QString, action);
        QFETCH(QString, title);
        QFETCH(QString, yes);
        // 700 is below the width from which the list is a table, so this runs the actions from
        // cards.
        auto page = makePage(0, {}, 700);
        QVERIFY(page);
        QCOMPARE(page->ordersList()->bodyState(), ListPage::BodyState::Cards);
        fx.fake->clearRequests();
        // As a press on the card's button reports it.
        ListPage* list = page->ordersList();
        // triggerAction() takes a row of the model and not the record's index, so recordIndexOf is
        // not the right lookup here.
        int row = -1;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (list->model()->index(r, 0).data().toString() == u"PO-0001"_s)
                row = r;
        QVERIFY(row >= 0);
        // Goes in through the model, the way a pressed button does, and so also covers the step
        // from the row to its record that the emitted signals of the other tests skip.
        list->model()->triggerAction(row, action);
        QDialog* ask = test::confirmDialogOf(page.get());
        QVERIFY(ask);
        const QStringList texts = test::visibleTexts(ask);
        QVERIFY2(texts.contains(title), qPrintable(texts.join(u" | "_s)));
        QVERIFY(texts.contains(yes));
        ask->reject();
        test::step();
        // A request that must not come cannot be waited for. The pause gives one sent by mistake
        // the time to arrive before the counts are taken.
        QTest::qWait(50);
        QCOMPARE(fx.fake->requestsTo("/api/purchases/orders/1/cancel").size(), 0);
        QCOMPARE(fx.fake->requestsTo("/api/purchases/orders/1").size(), 0);
    }

    // The draft's row of buttons and the names fit a wide table.
    void wideTableFits_data() {
        // Eight rows: three table widths and one card width, each in light and dark. The theme
        // matters for the screenshots as well as for the check of clipped texts.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        // 1200: a 1440 window less the sidebar.
        for (const int w : {1024, 1200, 1440})
            for (const bool dark : {false, true})
                QTest::newRow(qPrintable(u"%1 %2"_s.arg(w).arg(dark ? u"dark"_s : u"light"_s))) << w << dark;
        QTest::newRow("720 light") << 720 << false;
        QTest::newRow("720 dark") << 720 << true;
    }
    void wideTableFits() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        test::applyTheme(dark);
        // Long names and a draft, the status with the most actions, make the row that needs the
        // most room.
        fx.fake->on("GET", "/api/purchases/orders", 200, QByteArray(R"([
 {"id":1,"po_number":"PO-0001","status":"draft","supplier_name":"Anitha Wholesale Agencies","user_name":"Ravi Shankar",
  "order_date":"2026-03-05T08:30:00Z","item_count":3,"total_quantity":12,"total_amount":1234.5}])"));
        auto page = makePage(0, {}, width);
        QVERIFY(page);
        ListPage* list = page->ordersList();
        // Splits the widths used here, 1024 and up against 720. It is not the list's own limit
        // between table and cards, which lies lower, at 900.
        if (width >= 1000) {
            QCOMPARE(list->bodyState(), ListPage::BodyState::Table);
            QTableView* table = list->tableView();
            const int actions = list->model()->columnCount() - 1;
            const QList<RowAction> draft = list->model()->actionsAt(list->model()->index(0, actions));
            QCOMPARE(draft.size(), 5);
            // Lays the buttons out in a cell 10000 wide, so the room does not limit them. The
            // right edge of the last one plus a margin of 24 is then the width the column must
            // really have.
            const QList<QRect> rects = actionButtonRects(QRect(0, 0, 10000, 48), draft, table->font(), false);
            QVERIFY2(rects.back().right() + 24 <= table->horizontalHeader()->sectionSize(actions),
                     qPrintable(QString::number(rects.back().right() + 24)));
            const QStringList cut = test::cutHeaders(table);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u" | "_s)));
            // At 1024 the names may be shortened; from 1200 on, the creator in column 2 and the
            // supplier in column 1 must fit in full, with 24 for the cell's padding.
            if (width >= 1200) {
                const QFontMetrics fm(table->font());
                QVERIFY(fm.horizontalAdvance(u"Ravi Shankar"_s) + 24 <= table->horizontalHeader()->sectionSize(2));
                QVERIFY(fm.horizontalAdvance(u"Anitha Wholesale Agencies"_s) + 24 <= table->horizontalHeader()->sectionSize(1));
            }
        } else {
            QCOMPARE(list->bodyState(), ListPage::BodyState::Cards);
        }
        // Covers the whole page, so it also finds cut labels outside the list and in the card
        // layout.
        const QStringList clipped = test::clippedTexts(page.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u" | "_s)));
        test::saveScreenshot(page.get(), u"purchases_orders_%1_%2"_s.arg(width).arg(dark ? u"dark"_s : u"light"_s));
        // The theme outlives the page, so it is put back to light for the tests after this one.
        test::applyTheme(false);
    }

    // A short window (1024 x 700 less the sidebar and the top bar) scrolls the list page.
    void shortWindowScrolls() {
        // Built here and not by makePage, whose height is fixed at 860. The width 784 is 1024 less
        // a sidebar of 240, the same 240 that takes 1440 down to 1200 above.
        auto page = std::make_unique<PurchasesScreen>(PurchasesScreen::Services{app->repo(), app->pos, app->settings}, 0, 12,
                                                      std::function<void()>());
        QVERIFY(test::showAndSettle(page.get(), 784, 480,
                                    [&] { return page->activeList()->bodyState() != ListPage::BodyState::Loading; }));
        // The helper returns a description of what is wrong, or an empty text when the page
        // scrolls as it should.
        const QString problem = test::shortWindowProblem(page->ordersList(), 480, u"listPageScroll"_s);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // From a receipt, with no callback: the copied order is saved, the page shows its orders and
    // says where the order came from. With the callback, the callback runs instead.
    void orderFromReceipt_data() {
        QTest::addColumn<bool>("withCallback");
        QTest::newRow("no callback") << false;
        QTest::newRow("callback") << true;
    }
    void orderFromReceipt() {
        QFETCH(bool, withCallback);
        fx.fake->on("GET", "/api/purchases/receipts/8", 200, kReceipt8);
        fx.fake->on("POST", "/api/purchases/orders", 201, R"({"id":12,"po_number":"PO-0012"})");
        int called = 0;
        // Both branches are spelled out as std::function, since a lambda and an empty function
        // have no common type here. The empty one is what the page tests for to choose its own
        // behaviour.
        auto page = makePage(1, withCallback ? std::function<void()>([&called] { ++called; }) : std::function<void()>());
        QVERIFY(page);
        Q_EMIT page->receiptsList()->actionTriggered(recordIndexOf(page->receiptsList(), u"PR-0008"_s), u"createPo"_s);
        PurchaseOrderDialog* d = nullptr;
        QVERIFY(test::waitUntil([&] { return (d = page->findChild<PurchaseOrderDialog*>()) != nullptr; }));
        // The supplier's name can be compared only after the list is read; until then id 6 has no
        // name to show.
        QVERIFY(test::waitUntil([&] { return !d->isLoadingSuppliers(); }));
        QCOMPARE(d->windowTitle(), u"New Purchase Order"_s);
        // The copied order keeps the receipt's notes and adds where it came from. "Bill 42" is
        // only in the full record, so this also shows that the receipt was read by its id.
        QCOMPARE(d->linesEditor()->notes(), u"Bill 42 (From PR-0008)"_s);
        QCOMPARE(d->supplierField()->currentText(), u"Fresh Farms"_s);
        // A receipt has no expected date to copy, so the new order starts without one.
        QVERIFY(!d->expectedDate());
        QVERIFY(test::click(d->draftButton()));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), u"Purchase Order created from PR-0008"_s);
        QCOMPARE(called, withCallback ? 1 : 0);
        // Without a callback the page moves from the receipts to its orders, 1 to 0. With one it
        // stays on the receipts and leaves the next step to the callback; the notice shows in both
        // cases.
        QCOMPARE(page->activeTab(), withCallback ? 1 : 0);
        QByteArray posted;
        // The page reads its list from the same path, so the POST has to be picked out by its
        // method.
        for (const test::RecordedRequest& r : fx.fake->requestsTo("/api/purchases/orders"))
            if (r.method == "POST")
                posted = r.body;
        // Checks only what was copied, the supplier and the notes. The full form of an order's
        // body is covered by the editor tests.
        const bool copied = posted.contains("\"supplier_id\":6") && posted.contains("\"notes\":\"Bill 42 (From PR-0008)\"");
        QVERIFY2(copied, posted.constData());
        test::waitUntil([&] { return page->activeList()->bodyState() != ListPage::BodyState::Loading; });
    }

    void viewFetchesTheFullRecord() {
        fx.fake->on("GET", "/api/purchases/receipts/8", 200, kReceipt8);
        // The detail read of the order fails while the list stays good, so the failure belongs to
        // this action alone.
        fx.fake->on("GET", "/api/purchases/orders/2", 500, R"({"error":"gone"})");
        auto page = makePage(0);
        QVERIFY(page);
        Q_EMIT page->ordersList()->actionTriggered(recordIndexOf(page->ordersList(), u"PO-0002"_s), u"view"_s);
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        // The page's prefix and a fixed message; the "gone" from the answer's body is not part of
        // it.
        QCOMPARE(test::noticeOn(page.get()), u"Failed to load order: Exception: Failed to load purchase order details"_s);
        QVERIFY(!page->findChild<PurchaseDetailDialog*>());
        page->setActiveTab(1);
        // The receipts must be in the table before the lookup, which searches the rows of the
        // model.
        QVERIFY(test::waitUntil([&] { return page->receiptsList()->bodyState() == ListPage::BodyState::Table; }));
        Q_EMIT page->receiptsList()->actionTriggered(recordIndexOf(page->receiptsList(), u"PR-0008"_s), u"view"_s);
        PurchaseDetailDialog* d = nullptr;
        QVERIFY(test::waitUntil([&] { return (d = page->findChild<PurchaseDetailDialog*>()) != nullptr; }));
        // The list entry has an item count but no items, so the one line here can only come from
        // the full record.
        QCOMPARE(int(d->record().items.size()), 1);
        QCOMPARE(d->record().number, u"PR-0008"_s);
        test::step();
        // This receipt has no order behind it, so the row that would name one must be left out.
        QVERIFY(!test::visibleTexts(d).contains(u"From PO"_s));
        test::saveScreenshot(d, u"purchase_detail_receipt"_s);
    }

    // The page closed while its lists are still out: the late answers are dropped.
    void closedDuringALoad() {
        // Only the orders are held back; that is enough to keep the page loading, as it waits for
        // both lists.
        fx.fake->on("GET", "/api/purchases/orders", test::ScriptedResponse{200, kOrders, "application/json", {}, 0, true});
        // makePage would wait here for a load that cannot end while its answer is held, so the
        // page is built and shown directly.
        auto page = std::make_unique<PurchasesScreen>(
            PurchasesScreen::Services{app->repo(), app->pos, app->settings}, 0, 12);
        page->show();
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        QCOMPARE(page->ordersList()->bodyState(), ListPage::BodyState::Loading);
        // Destroys the page with its request still open. The answer is released only afterwards,
        // so it arrives with no page left to take it.
        page.reset();
        test::step();
        fx.fake->releaseAllHeld();
        // Gives the late answer time to come in. The test has no final comparison: it passes if
        // handling that answer does not touch the destroyed page.
        QTest::qWait(50);
        test::step();
    }

    // Table from 900 wide, cards below; light and dark; named controls reached by Tab.
    void lookAndAccessibility() {
        auto page = makePage(0);
        QVERIFY(page);
        QCOMPARE(page->ordersList()->bodyState(), ListPage::BodyState::Table);
        test::saveScreenshot(page.get(), u"purchases_orders_wide"_s);
        // The same page is resized, so this checks that the layout changes while it is open and
        // not only when it is built.
        page->resize(700, 860);
        test::step();
        QCOMPARE(page->ordersList()->bodyState(), ListPage::BodyState::Cards);
        test::saveScreenshot(page.get(), u"purchases_orders_narrow"_s);
        QVERIFY_CONTROLS_NAMED(page.get());
        const QList<QWidget*> stops = test::tabStops(page.get());
        // The casts give the list a single element type for the loop; the message names the
        // control that Tab does not reach.
        for (QWidget* w : {static_cast<QWidget*>(page->ordersList()->searchField()),
                           static_cast<QWidget*>(page->ordersList()->refreshButton()),
                           static_cast<QWidget*>(page->ordersList()->primaryButton())})
            QVERIFY2(stops.contains(w), qPrintable(w->objectName()));

        // Set before the second page is built, so that page is dark from the start.
        test::applyTheme(true);
        auto dark = makePage(1, [] {});
        QVERIFY(dark);
        QVERIFY(test::visibleTexts(dark.get()).contains(u"View purchase receipt history and download PDFs"_s));
        QVERIFY(test::visibleTexts(dark.get()).contains(u"New Purchase Receipt"_s));
        test::saveScreenshot(dark.get(), u"purchases_receipts_dark"_s);
        test::applyTheme(false);
    }
};

// Creates the application object and runs the slots. The generated .moc file is included below it
// because the Q_OBJECT class lives in this .cpp and not in a header.
QTEST_MAIN(TestPurchasesScreen)
#include "tst_purchases_screen.moc"
