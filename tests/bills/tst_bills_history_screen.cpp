// The orders page against the fake service: its figures and body, the actions each bill
// offers, and view, edit, pay and cancel end to end, with the till's catalogue and dues read
// again before the notice.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "painted_texts.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "text_fit.h"
#include "widget_helpers.h"

#include "providers/bills_provider.h"
#include "utils/app_clock.h"
#include "views/bills/bills_history_screen.h"
#include "views/bills/order_cancel_dialog.h"
#include "views/bills/order_cells.h"
#include "views/bills/settle_payment_dialog.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/notices.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "views/common/tables/record_header_view.h"
#include "views/sale_dialogs/receipt_dialog.h"

#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// "Now": 2026-03-10 20:00 UTC = 11 Mar 01:30 in India.
// 1 paid today 1200 (store 12), 2 pending today 800 (12), 3 paid+cancelled today (12),
// 4 paid 10 Mar 300 (13), 5 pending split 999.50 (13), 6 cancelled unpaid today (13).
QByteArray billsJson(bool secondPaid, bool secondCancelled) {
    // The raw literal is closed twice so that bill 2's is_paid and is_cancelled can be spliced in
    // as the bare words true or false. With both flags false bill 2 is pending; the other five
    // bills read the same in every reply. Bill 2 is therefore the one the pay and cancel tests
    // change.
    return QByteArray(R"([
 {"id":1,"bill_number":"INV-A1","customer_name":"Asha Rao","customer_phone":"9876500001","total_amount":1200,
  "payment_method":"cash","is_paid":true,"is_cancelled":false,"created_at":"2026-03-10T19:15:00Z","business_id":12,"store_name":"Main Road",
  "subtotal":1100,"gst_amount":100},
 {"id":2,"bill_number":"INV-A2","customer_name":"Ravi Kumar","total_amount":1499.5,
  "payment_method":"card","is_paid":)") + (secondPaid ? "true" : "false") + R"(,"is_cancelled":)" +
           (secondCancelled ? "true" : "false") + R"(,"created_at":"2026-03-10T19:40:00Z","business_id":12,"store_name":"Main Road"},
 {"id":3,"bill_number":"INV-A3","customer_name":"Walk-in Customer","customer_phone":"0000000000","total_amount":500,
  "payment_method":"upi","is_paid":true,"is_cancelled":true,"created_at":"2026-03-10T19:00:00Z","business_id":12},
 {"id":4,"bill_number":"INV-A4","customer_name":"Asha Rao","total_amount":300,
  "payment_method":"cash","is_paid":true,"is_cancelled":false,"created_at":"2026-03-10T18:20:00Z","business_id":13},
 {"id":5,"bill_number":"INV-A5","total_amount":999.5,"payment_method":"split","is_paid":false,"is_cancelled":false,
  "created_at":"2026-03-09T10:00:00Z","business_id":13,"payments":[{"payment_method":"cash","amount":499.5},{"payment_method":"upi","amount":500}]},
 {"id":6,"bill_number":"INV-A6","customer_name":"Kiran Das","total_amount":100,
  "payment_method":"cash","is_paid":false,"is_cancelled":true,"created_at":"2026-03-10T19:20:00Z","business_id":13}
])";
}

// The reply to a read of bill 2 alone. Its single line adds up to the listed total, 2 x 749.75 =
// 1499.5, so the total editAndView compares holds with or without the lines.
const QByteArray kLines =
    R"({"id":2,"items":[{"id":9,"product_id":3,"product_name":"Tea","quantity":2,"unit_price":749.75,"total_price":1499.5}]})";

// The method of each request, in order, to the given paths.
QStringList trail(const test::FakeService& fake, const QList<QByteArray>& paths) {
    // Paths are compared whole, so asking for "/api/bills" does not also pick up
    // "/api/bills/2/cancel". Requests to paths that were not asked for are left out, which lets a
    // test state an exact order without listing unrelated reads. Repeated requests stay in the
    // list and would show up in a comparison.
    QStringList out;
    for (const test::RecordedRequest& r : fake.requests())
        if (paths.contains(r.path()))
            out << QString::fromLatin1(r.method + ' ' + r.path());
    return out;
}

// The titles of a record table's shown columns drawn neither whole nor ending in "…".
QStringList titlesCut(QTableView* table) {
    // An empty list is the passing answer. A title that fails is returned as the header would draw
    // it, so a failed comparison prints the cut text itself.
    QStringList out;
    auto* header = qobject_cast<RecordHeaderView*>(table->horizontalHeader());
    for (int c = 0; header && c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        // The header is asked what it would draw at the section's present width, so the check
        // depends on the table having been laid out at its final size first.
        const QString title = table->model()->headerData(c, Qt::Horizontal).toString();
        const QString shown = header->shownText(c, header->sectionSize(c));
        if (shown != title && !shown.endsWith(u'…'))
            out << shown;
    }
    return out;
}

// Whether the row of bill 2 (pending) shows its four buttons inside its action cell: empty when
// so, else the cell's width.
QString pendingButtonsCut(ListPage* page) {
    // The cell's width is returned on failure because it is the figure a maintainer needs when the
    // buttons do not fit. Callers compare the result with an empty QString.
    QTableView* table = page->tableView();
    const int actions = page->model()->columnCount() - 1;
    const QModelIndex cell = page->model()->index(test::rowWithId<Bill>(page->model(), 2), actions);
    const QRect box = table->visualRect(cell);
    // The buttons are laid out in the cell less 12 at each side. A cell from 100 to 399 gives them
    // 112 to 387.
    const QList<QRect> buttons =
        actionButtonRects(box.adjusted(12, 0, -12, 0), page->model()->actionsAt(cell), table->font(), true);
    // Four buttons are Pay, Edit, View and Cancel; fewer means one was dropped. The first may run
    // into the 12 of padding but not past the cell's own edge: in a cell starting at 100, a first
    // button at 104 passes and one at 98 does not.
    if (buttons.size() == 4 && buttons.first().left() >= box.left())
        return {};
    return QString::number(box.width());
}

} // namespace

// Qt Test runs init before and cleanup after each test function, and again for each row of its
// _data function, so every row starts with a new fake service, new providers and bill 2 pending.
// The members below are what the route handlers, the page's callbacks and the test bodies share.
class TestBillsHistoryScreen : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // BillsProvider is built on app's repository, so app must outlive it. Declaring bills after
    // app gives that order on destruction too, and cleanup keeps to it explicitly.
    std::unique_ptr<test::AppProviders> app;
    std::unique_ptr<BillsProvider> bills;
    // What the fake service currently holds for bill 2. The list route reads both flags when a
    // request arrives, so a POST handler that sets one changes what the next GET /api/bills
    // returns.
    bool secondPaid = false;
    bool secondCancelled = false;
    // Filled by the edit callback that makePage hands to the page. It stays empty unless the page
    // really asks for a bill to be edited, which is how the tests tell that no edit was started.
    QList<Bill> edited;

    // Shows the page in a window 900 high and waits until its first load is over. It returns null
    // when that does not happen, so callers check the pointer before using it. The page refers to
    // the providers held here; as a local of the test function it is gone before cleanup destroys
    // them.
    std::unique_ptr<BillsHistoryScreen> makePage(bool superAdmin = false, int width = 1300) {
        auto page = std::make_unique<BillsHistoryScreen>(
            BillsHistoryScreen::Services{*bills, app->pos, app->settings, app->repo()}, superAdmin, [] {},
            [this](const Bill& b) { edited << b; });
        if (!test::showAndSettle(page.get(), width, 900, [&] { return page->hasLoaded(); }))
            return nullptr;
        return page;
    }
private Q_SLOTS:
    void init() {
        // The clock is fixed before any provider or page exists. The chosen moment falls on
        // different dates in UTC and India, so a "today" worked out in UTC would give wrong
        // figures: bill 4, at 18:20 UTC, is 23:50 on 10 March in India and not today, while bill
        // 3, at 19:00 UTC, is 00:30 on the 11th and is.
        AppClock::setNow(QDateTime(QDate(2026, 3, 10), QTime(20, 0), Qt::UTC));
        fx.setUp(test::ShopScript::tillCatalogue());
        secondPaid = secondCancelled = false;
        edited.clear();
        // A handler rather than a fixed reply, because the body has to follow the two flags from
        // one request to the next. The stores never change during a test, so a fixed reply is
        // enough for them.
        fx.fake->route("GET", "/api/bills",
                       [this](const test::RecordedRequest&) {
                           return test::ScriptedResponse{200, billsJson(secondPaid, secondCancelled)};
                       });
        fx.fake->on("GET", "/api/businesses", 200,
                    R"([{"id":12,"name":"Main Road"},{"id":13,"name":"Lake View"}])");
        // The providers are given the fake's address, so the fake must be set up by now. With the
        // routes already in place, a read made as early as construction would be answered too.
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
        bills = std::make_unique<BillsProvider>(app->repo());
    }
    void cleanup() {
        // Taken down in the reverse of the order in init: the bills provider, the providers whose
        // repository it uses, then the service they talk to. The clock goes back last so that the
        // fixed time does not outlive the test.
        bills.reset();
        app.reset();
        fx.tearDown();
        AppClock::reset();
    }

    // paid: 1, 4 -> 2; today not cancelled: 1, 2 -> 2; revenue today: 1200; pending: 2, 5 -> 2.
    void figuresAndStoreFilter() {
        // Opened as a super-admin, since the second half of the test chooses between stores. With
        // no filter set all six bills count: 3 and 6 are cancelled and so missing from every
        // figure, and bill 2 adds to today's orders but not to the revenue, being unpaid.
        auto page = makePage(true);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        QCOMPARE((QStringList{page->cardValue(0), page->cardValue(1), page->cardValue(2), page->cardValue(3)}),
                 (QStringList{u"2"_s, u"2"_s, u"₹1,200"_s, u"2"_s}));
        QCOMPARE(page->paginationBar()->rangeText(), u"Showing 1-6 of 6 orders"_s);
        // "Cancelled" with all stores leaves the figures of all bills.
        bills->setStatusFilter(u"cancelled"_s);
        // The filter is set on the provider and not on the page, so the page is given a turn of
        // the event loop to follow it before its model is read.
        test::step();
        // Bills 3 and 6 are the cancelled ones, in stores 12 and 13.
        QCOMPARE(page->model()->filteredCount(), 2);
        QCOMPARE(page->cardValue(0), u"2"_s);
        // With store 13 the figures follow the shown list: bill 6 only, cancelled.
        QVERIFY(test::waitUntil([&] { return !page->storeFilter()->isShowingLoading(); }));
        // The store is chosen after the picker has left its loading state. The status filter is
        // still "cancelled", so the two filters now apply together: store 13 holds bills 4, 5 and
        // 6, and of these just bill 6 is cancelled.
        page->setSelectedStore(13);
        test::step();
        QCOMPARE(page->model()->filteredCount(), 1);
        // Bill 6 is unpaid, so it is not in the paid count; it is cancelled, so it is neither one
        // of today's orders nor pending, and it brings in no revenue. Zero on all four cards shows
        // that they were worked out from the filtered list.
        QCOMPARE((QStringList{page->cardValue(0), page->cardValue(1), page->cardValue(2), page->cardValue(3)}),
                 (QStringList{u"0"_s, u"0"_s, u"₹0"_s, u"0"_s}));
        bills->setStatusFilter(u"all"_s);
    }

    // The expected text is the action cell's display text, its button labels joined with a comma
    // and a space. Bills 3 and 6 differ in is_paid and are both here to show that being cancelled
    // decides the matter, whether or not the bill was paid.
    void actionsEachBillOffers_data() {
        QTest::addColumn<qint64>("billId");
        QTest::addColumn<QString>("actions");
        QTest::newRow("paid") << qint64(1) << u"View, Cancel"_s;
        QTest::newRow("pending") << qint64(2) << u"Pay, Edit, View, Cancel"_s;
        QTest::newRow("paid and cancelled") << qint64(3) << u"View"_s;
        QTest::newRow("cancelled unpaid: never paid") << qint64(6) << u"View"_s;
    }
    // A failed read shows the error with Retry, never "No orders found"; Retry reads again.
    void failedReadShowsTheError() {
        // Set before the page is made, so the very first read fails. makePage still returns a
        // page, which shows that hasLoaded becomes true after a failed read as well as after a
        // good one.
        fx.fake->on("GET", "/api/bills", 500, R"({"error":"down"})");
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Error);
        QVERIFY2(page->errorText().contains(u"The bills could not be loaded."_s), qPrintable(page->errorText()));
        // The service works again before the reload is asked for. The test then waits on the body
        // state, because hasLoaded was already true after the failure and would not tell when the
        // second read is done.
        fx.fake->route("GET", "/api/bills", [this](const test::RecordedRequest&) {
            return test::ScriptedResponse{200, billsJson(false, false)};
        });
        page->reload();
        QVERIFY(test::waitUntil([&] { return page->bodyState() == ListPage::BodyState::Table; }));
        QCOMPARE(page->paginationBar()->rangeText(), u"Showing 1-6 of 6 orders"_s);
    }

    void actionsEachBillOffers() {
        QFETCH(qint64, billId);
        QFETCH(QString, actions);
        auto page = makePage();
        QVERIFY(page);
        RecordTableModel* m = page->model();
        const int actionColumn = m->columnCount() - 1;
        // A row of the table is not the record's own position: recordAt turns one into the other,
        // and record<Bill> then gives the bill behind it. Reading a record with the bare row
        // number could reach the wrong bill once the list is filtered or sorted.
        for (int row = 0; row < m->rowCount(); ++row)
            if (m->record<Bill>(m->recordAt(row)).id == billId)
                QCOMPARE(m->index(row, actionColumn).data().toString(), actions);
        // Asking anyway does nothing for a cancelled bill.
        if (billId == 6) {
            // Calls the page directly, past the missing Pay button, so that the refusal is shown
            // to lie in pay itself. The step gives a dialog the chance to appear before its
            // absence is checked.
            page->pay(6);
            test::step();
            QVERIFY(!page->findChild<SettlePaymentDialog*>());
        }
    }

    void cancelEndToEnd() {
        auto page = makePage();
        QVERIFY(page);
        // The flag is set before the reply goes out, so the list read that follows the
        // cancellation already reports bill 2 as cancelled.
        fx.fake->route("POST", "/api/bills/2/cancel", [this](const test::RecordedRequest&) {
            secondCancelled = true;
            return test::ScriptedResponse{200, "{}"};
        });
        // Drops the requests of the page's first load, so that the trail below starts with the
        // cancellation.
        fx.fake->clearRequests();
        page->cancel(2);
        OrderCancelDialog* ask = nullptr;
        // The dialog is looked for again and again until it turns up as a child of the page, so
        // the test does not depend on its being there when cancel returns. The assignment inside
        // the condition keeps the pointer for the lines after it.
        QVERIFY(test::waitUntil([&] { return (ask = page->findChild<OrderCancelDialog*>()) != nullptr; }));
        QVERIFY(test::clickText(ask, u"Yes, Cancel Order"_s));
        // The notice is the last step, so once it shows, the requests before it have been recorded
        // and the trail can be read without further waiting.
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), u"Order #INV-A2 cancelled successfully"_s);
        // The cancellation, the list, then the catalogue and the dues, all before the notice.
        const QStringList seen = trail(*fx.fake, {"/api/bills/2/cancel", "/api/bills", "/api/products", "/api/dues"});
        // The first, second and last requests are pinned to their places. The catalogue read is
        // just required to be present, which leaves it free to come anywhere between the list and
        // the dues.
        QCOMPARE(seen.first(), u"POST /api/bills/2/cancel"_s);
        QCOMPARE(seen.at(1), u"GET /api/bills"_s);
        QVERIFY(seen.contains(u"GET /api/products"_s));
        QCOMPARE(seen.last(), u"GET /api/dues"_s);
        test::step();
        // Third from the end is STATUS, followed by AMOUNT and ACTION; counting from the end keeps
        // this right if columns are added at the front. The new text comes from the list read
        // again, as the cell was built from a bill that was pending before.
        for (int row = 0; row < page->model()->rowCount(); ++row)
            if (page->model()->record<Bill>(page->model()->recordAt(row)).id == 2)
                QCOMPARE(page->model()->index(row, page->model()->columnCount() - 3).data().toString(), u"Cancelled"_s);
    }

    void refusedCancelIsTold() {
        auto page = makePage();
        QVERIFY(page);
        // A fixed refusal that leaves secondCancelled false, so bill 2 stays pending in the
        // service.
        fx.fake->on("POST", "/api/bills/2/cancel", 409, R"({"error":"no"})");
        fx.fake->clearRequests();
        page->cancel(2);
        OrderCancelDialog* ask = nullptr;
        QVERIFY(test::waitUntil([&] { return (ask = page->findChild<OrderCancelDialog*>()) != nullptr; }));
        QVERIFY(test::clickText(ask, u"Yes, Cancel Order"_s));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), u"Failed to cancel order #INV-A2. Please try again."_s);
        // The POST itself is not among the paths asked for, so an empty trail means that a refused
        // cancellation causes no second read of the list, the catalogue or the dues.
        QCOMPARE(trail(*fx.fake, {"/api/bills", "/api/products", "/api/dues"}), QStringList{});
    }

    void payEndToEnd() {
        auto page = makePage();
        QVERIFY(page);
        // Sets the flag before answering, so the list read after the payment already has bill 2 as
        // paid.
        fx.fake->route("POST", "/api/bills/2/settle", [this](const test::RecordedRequest&) {
            secondPaid = true;
            return test::ScriptedResponse{200, "{}"};
        });
        fx.fake->clearRequests();
        // Through the row's button, as a click on "Pay" reports it.
        int row = -1;
        // triggerAction takes a row of the model and the action's key, "pay", not the "Pay" shown
        // on the button. The row is found by the bill's id, so the test does not rely on where
        // bill 2 is listed.
        for (int r = 0; r < page->model()->rowCount(); ++r)
            if (page->model()->record<Bill>(page->model()->recordAt(r)).id == 2)
                row = r;
        page->model()->triggerAction(row, u"pay"_s);
        test::step();
        auto* dialog = page->findChild<SettlePaymentDialog*>();
        QVERIFY(dialog);
        // Nothing was chosen in the dialog, so "card" is what it starts with: the payment method
        // bill 2 was made out with. The same word must then reach the request body and, in
        // capitals, the notice.
        QCOMPARE(dialog->method(), u"card"_s);
        QVERIFY(test::click(dialog->confirmButton()));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), u"Order #INV-A2 marked as Paid via CARD!"_s);
        // The comparison is exact: one payment, then one read of the list, then one of the dues. A
        // repeated payment or a second list read would fail here.
        QCOMPARE(trail(*fx.fake, {"/api/bills/2/settle", "/api/bills", "/api/dues"}),
                 (QStringList{u"POST /api/bills/2/settle"_s, u"GET /api/bills"_s, u"GET /api/dues"_s}));
        QCOMPARE(fx.fake->requestsTo("/api/bills/2/settle").at(0).body, QByteArray(R"({"payment_method":"card"})"));
        // Bills 1 and 4 were paid at the start, which gave 2; with bill 2 paid the reloaded list
        // makes it 3.
        QCOMPARE(page->cardValue(0), u"3"_s);
    }

    void editAndView_data() {
        QTest::addColumn<bool>("linesRead");
        QTest::newRow("lines read") << true;
        QTest::newRow("lines not read") << false;
    }
    void editAndView() {
        QFETCH(bool, linesRead);
        auto page = makePage();
        QVERIFY(page);
        // Listed bills come without their lines, so editing needs this further read of the one
        // bill. The reply must be set before edit is called, and it stays in force for the view
        // further down.
        if (linesRead)
            fx.fake->on("GET", "/api/bills/2", 200, kLines);
        else
            fx.fake->on("GET", "/api/bills/2", 500, R"({"error":"down"})");
        page->edit(2);
        if (linesRead) {
            // The callback fires after the lines have arrived, so the test waits for it instead of
            // checking straight after edit. One bill must come through, carrying its one line and
            // the listed total.
            QVERIFY(test::waitUntil([&] { return edited.size() == 1; }));
            QCOMPARE(edited.at(0).id, qint64(2));
            QCOMPARE(edited.at(0).items.size(), size_t(1));
            QCOMPARE(edited.at(0).totalAmount, 1499.5);
            QCOMPARE(bills->bills().at(1).items.size(), size_t(0)); // the listed bill is untouched
        } else {
            // Without its lines the bill must not go to be edited at all: the user gets the notice
            // and the callback is never called.
            QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
            QCOMPARE(test::noticeOn(page.get()), u"Could not load the items of order #INV-A2. Please try again."_s);
            QVERIFY(edited.isEmpty());
        }
        // Run in both cases. Where the read of bill 2 fails, the receipt must still open, unlike
        // the edit.
        page->view(2);
        ReceiptDialog* receipt = nullptr;
        QVERIFY(test::waitUntil([&] { return (receipt = page->findChild<ReceiptDialog*>()) != nullptr; }));
        QVERIFY(receipt->isVisible());
        // Closed and given a turn of the event loop here, while the page it belongs to is still
        // alive.
        receipt->close();
        test::step();
    }

    // The cancel dialog says what cancelling does and keeps "Keep Order" apart from the red
    // answer; keeping sends nothing.
    void cancelDialogAsksPlainly() {
        auto page = makePage();
        QVERIFY(page);
        // Clears the first load, so the check at the end looks at what happened from the question
        // onwards.
        fx.fake->clearRequests();
        page->cancel(2);
        OrderCancelDialog* ask = nullptr;
        QVERIFY(test::waitUntil([&] { return (ask = page->findChild<OrderCancelDialog*>()) != nullptr; }));
        QVERIFY(QTest::qWaitForWindowExposed(ask));
        // The page's question is this dialog, not the generic one.
        QCOMPARE(qobject_cast<OrderCancelDialog*>(test::confirmDialogOf(page.get())), ask);
        // The texts are read after the window has been exposed, because only visible ones are
        // collected and before that the dialog might not be laid out.
        const QStringList texts = test::visibleTexts(ask);
        QVERIFY(texts.contains(u"Cancel Order #INV-A2"_s));
        QVERIFY(texts.contains(u"Are you sure you want to cancel this order?"_s));
        // 1499.50 is told as 1500, behind the rupee sign.
        QVERIFY(texts.contains(u"This will void the order of ₹1500 and restore stock items back into inventory."_s));
        QStringList buttons;
        // Buttons that are hidden or carry no text are passed over, so the list holds the two
        // answers in the order they were added to the dialog.
        for (QPushButton* b : ask->findChildren<QPushButton*>())
            if (b->isVisible() && !b->text().isEmpty())
                buttons << b->text();
        QCOMPARE(buttons, (QStringList{u"Keep Order"_s, u"Yes, Cancel Order"_s}));
        // Being the default button, "Keep Order" is what Enter presses, so a stray key leaves the
        // order as it was.
        QVERIFY(ask->keepButton()->isDefault());
        QCOMPARE(test::clippedTexts(ask), QStringList{});
        test::saveScreenshot(ask, u"orders_cancel_dialog"_s);
        QVERIFY(test::click(ask->keepButton()));
        test::step();
        QVERIFY(!page->findChild<OrderCancelDialog*>());
        QVERIFY(fx.fake->requestsTo("/api/bills/2/cancel").isEmpty());
        // The other side of the rounding: 1499.50 went up to 1500 and 2000.49 goes down to 2000.
        // This amount is written without a thousands separator, unlike the ₹1,200 on the revenue
        // card.
        QCOMPARE(OrderCancelDialog::warningText(2000.49),
                 u"This will void the order of ₹2000 and restore stock items back into inventory."_s);
    }

    // Row numbers, the two-line cells, the payment pill's tooltip and the card-only columns.
    void tableCells() {
        auto page = makePage(false, 1440);
        QVERIFY(page);
        RecordTableModel* m = page->model();
        QTableView* table = page->tableView();
        // Looks a column up by its title, so the checks below do not depend on column positions.
        // It gives -1 when no column has that title.
        const auto column = [&](const QString& header) {
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString() == header)
                    return c;
            return -1;
        };
        // Hidden columns are part of the model's count, so the view is asked which ones it really
        // shows.
        QStringList shown;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!table->isColumnHidden(c))
                shown << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, (QStringList{u"#"_s, u"ORDER"_s, u"CUSTOMER"_s, u"DATE"_s, u"PAYMENT"_s, u"STATUS"_s,
                                     u"AMOUNT"_s, u"ACTION"_s}));
        const int r1 = test::rowWithId<Bill>(m, 1), r4 = test::rowWithId<Bill>(m, 4), r5 = test::rowWithId<Bill>(m, 5);
        QCOMPARE(m->index(r1, column(u"#"_s)).data().toString(), u"1"_s);
        QCOMPARE(m->index(r5, column(u"#"_s)).data().toString(), u"5"_s);
        // 19:15 UTC is 00:45 on 11 Mar in India: today, after midnight.
        QCOMPARE(OrderCellDelegate::linesOf(m->index(r1, column(u"ORDER"_s))),
                 (QPair<QString, QString>(u"INV-A1"_s, u"Today"_s)));
        // Bill 4 was made at 23:50 on 10 March in India, ten minutes before today began, so its
        // order cell has no second line.
        QCOMPARE(OrderCellDelegate::linesOf(m->index(r4, column(u"ORDER"_s))),
                 (QPair<QString, QString>(u"INV-A4"_s, QString())));
        QCOMPARE(OrderCellDelegate::linesOf(m->index(r1, column(u"CUSTOMER"_s))),
                 (QPair<QString, QString>(u"Asha Rao"_s, u"9876500001"_s)));
        const int r3 = test::rowWithId<Bill>(m, 3);
        // Bill 3 has the name "Walk-in Customer" and a phone of ten zeros. Both stand for "nobody
        // named", so the cell shows a dash and leaves the phone line out.
        QCOMPARE(OrderCellDelegate::linesOf(m->index(r3, column(u"CUSTOMER"_s))),
                 (QPair<QString, QString>(u"—"_s, QString())));
        QCOMPARE(OrderCellDelegate::linesOf(m->index(r1, column(u"DATE"_s))),
                 (QPair<QString, QString>(u"11 Mar 2026"_s, u"12:45 am"_s)));
        // A pending split with two payments shows its pill and its parts as the tooltip.
        const QModelIndex split = m->index(r5, column(u"PAYMENT"_s));
        QCOMPARE(split.data().toString(), u"SPLIT"_s);
        // A help event is sent by hand in place of a resting mouse. It goes to the viewport, which
        // is where the view receives such events, and carries the cell's centre both in the
        // viewport's own coordinates and on the screen.
        QHelpEvent tip(QEvent::ToolTip, table->visualRect(split).center(),
                       table->viewport()->mapToGlobal(table->visualRect(split).center()));
        QApplication::sendEvent(table->viewport(), &tip);
        // The cash part is 499.5 and is shown rounded to ₹500, so the two parts read as 1000
        // although the bill is 999.50.
        QCOMPARE(QToolTip::text(), u"CASH ₹500 + UPI ₹500"_s);
        QToolTip::hideText();
        const int r2 = test::rowWithId<Bill>(m, 2);
        // Bill 2 does have a method, "card", but is not paid yet, so the cell shows a dash and
        // there is nothing to tell in a tooltip. The pending bill 5 differs because it already
        // lists its payments.
        QCOMPARE(m->index(r2, column(u"PAYMENT"_s)).data().toString(), u"—"_s);
        QCOMPARE(OrderCellDelegate::toolTipOf(m->index(r2, column(u"PAYMENT"_s))), QString());
        // The wide row keeps Cancel; paid rows offer only View (and Cancel).
        QCOMPARE(m->index(r2, column(u"ACTION"_s)).data().toString(), u"Pay, Edit, View, Cancel"_s);
        QCOMPARE(m->index(r1, column(u"ACTION"_s)).data().toString(), u"View, Cancel"_s);
    }

    // A narrow page's cards: "Pay Due" / "Edit" / "View Bill", never Cancel, and the phone, items
    // subtotal and GST lines.
    void cards_data() {
        QTest::addColumn<qint64>("billId");
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<int>("tile");       // the leading tile's icon: ComponentGlyph
        QTest::addColumn<int>("tileTone");   // its CellTone
        QTest::addColumn<QStringList>("lines"); // the detail lines' labels, in order
        // The glyphs and tones travel through the data table as plain int, which QTest can store
        // and print without the enums being registered; cards turns the real values into int in
        // the same way.
        const int check = int(ComponentGlyph::Check), cross = int(ComponentGlyph::Close),
                  clock = int(ComponentGlyph::Clock);
        const int green = int(CellTone::Success), red = int(CellTone::Danger), orange = int(CellTone::Warning);
        // The two sets of detail lines a card can have in these rows. Bill 1 alone has both a
        // phone and a GST amount, so it alone expects the full set.
        const QStringList all{u"Date & Time"_s, u"Payment Method"_s, u"Phone"_s, u"Items Subtotal"_s, u"GST Tax"_s};
        const QStringList noPhoneNoGst{u"Date & Time"_s, u"Payment Method"_s, u"Items Subtotal"_s};
        QTest::newRow("paid with GST") << qint64(1) << u"View Bill"_s
                                       << QStringList{u"Phone: 9876500001"_s, u"Items Subtotal: ₹1,100"_s,
                                                      u"GST Tax: ₹100"_s, u"Payment Method: CASH"_s}
                                       << QStringList{u"Cancel"_s} << u"Asha Rao • 11 Mar 2026, 12:45 AM"_s
                                       << u"PAID"_s << check << green << all;
        // The service sends no subtotal for bill 2, so the card shows ₹0 for it, while the missing
        // GST amount and phone drop their lines altogether. 19:40 UTC plus 5:30 gives 01:10 on the
        // 11th.
        QTest::newRow("pending") << qint64(2) << u"Pay Due, Edit, View Bill"_s
                                 << QStringList{u"Items Subtotal: ₹0"_s} << QStringList{u"GST Tax"_s, u"Phone"_s}
                                 << u"Ravi Kumar • 11 Mar 2026, 01:10 AM"_s << u"PENDING"_s << clock << orange
                                 << noPhoneNoGst;
        // Paid, then cancelled: the check of a paid bill beside the CANCELLED badge.
        QTest::newRow("walk-in, cancelled") << qint64(3) << u"View Bill"_s << QStringList{}
                                            << QStringList{u"0000000000"_s} << u"11 Mar 2026, 12:30 AM"_s
                                            << u"CANCELLED"_s << check << green << noPhoneNoGst;
        // Bill 6 has the same CANCELLED badge as bill 3 but was never paid, so its tile is the red
        // cross and not the green check.
        QTest::newRow("cancelled unpaid") << qint64(6) << u"View Bill"_s << QStringList{} << QStringList{}
                                          << u"Kiran Das • 11 Mar 2026, 12:50 AM"_s << u"CANCELLED"_s << cross
                                          << red << noPhoneNoGst;
        // Bill 5 has no customer name, so the subtitle is the date alone, with no bullet before
        // it. 10:00 UTC on 9 March is 15:30 in India, the same day.
        QTest::newRow("split") << qint64(5) << u"Pay Due, Edit, View Bill"_s
                               << QStringList{u"Payment Method: CASH ₹500 + UPI ₹500"_s} << QStringList{}
                               << u"09 Mar 2026, 03:30 PM"_s << u"PENDING"_s << clock << orange << noPhoneNoGst;
    }
    void cards() {
        QFETCH(qint64, billId);
        QFETCH(QString, actions);
        QFETCH(QStringList, details);
        QFETCH(QStringList, absent);
        QFETCH(QString, subtitle);
        QFETCH(QString, badge);
        QFETCH(int, tile);
        QFETCH(int, tileTone);
        QFETCH(QStringList, lines);
        // At 720 the list is 720 - 48 = 672 wide, below the 768 a table needs, so the page shows
        // cards.
        auto page = makePage(false, 720);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Cards);
        const int row = test::rowWithId<Bill>(page->model(), billId);
        QVERIFY(row >= 0);
        // textsOf gives the words a card would draw for an index, so they can be compared without
        // reading pixels. Column 0 stands for the whole record here.
        const RecordCardDelegate::Texts t = RecordCardDelegate::textsOf(page->model()->index(row, 0));
        QStringList labels;
        for (const RowAction& a : t.actions)
            labels << a.label;
        QCOMPARE(labels.join(u", "_s), actions);
        for (const QString& d : details)
            QVERIFY2(t.details.contains(d), qPrintable(t.details));
        // Searched for in the subtitle as well as in the details, because a phone or a name left
        // out of one could still turn up in the other.
        for (const QString& a : absent)
            QVERIFY2(!t.details.contains(a) && !t.subtitle.contains(a), qPrintable(t.details));
        QCOMPARE(t.subtitle, subtitle);
        QCOMPARE(t.badge, badge);
        QStringList labelsShown;
        for (const auto& line : t.detailLines)
            labelsShown << line.first;
        QCOMPARE(labelsShown, lines);
        const auto* delegate = qobject_cast<RecordCardDelegate*>(page->cardList()->itemDelegate());
        QVERIFY(delegate);
        const std::optional<RecordCardDelegate::Leading> leading = delegate->leadingOf(page->model()->index(row, 0));
        // Both the leading tile and its glyph may be absent, so each is checked before it is read
        // through.
        QVERIFY(leading && leading->glyph);
        QCOMPARE(int(*leading->glyph), tile);
        QCOMPARE(int(leading->tone), tileTone);
        // "Pay Due" opens the settle dialog, "View Bill" the receipt.
        if (actions.startsWith(u"Pay Due"_s)) {
            // The card's button has its own key, "payDue", where the table's is "pay"; both must
            // lead to the same settle dialog.
            page->model()->triggerAction(row, u"payDue"_s);
            test::step();
            QVERIFY(page->findChild<SettlePaymentDialog*>());
        }
        test::closeDialogs();
    }

    // A short window (1024 x 700 less the sidebar and the top bar): the figures keep their height.
    void shortWindow() {
        // Built by hand because makePage fixes the height at 900, and height is what this test is
        // about. 784 is 1024 less the 240 of the sidebar, and 640 leaves 60 of the 700 for the top
        // bar.
        auto page = std::make_unique<BillsHistoryScreen>(
            BillsHistoryScreen::Services{*bills, app->pos, app->settings, app->repo()}, false, [] {},
            [](const Bill&) {});
        QVERIFY(test::showAndSettle(page.get(), 784, 640, [&] { return page->hasLoaded(); }));
        for (int card = 0; card < 4; ++card) {
            QLabel* value = page->cardValueLabel(card);
            // A label lower than its size hint would have its figure cut. The card's number is the
            // message, so a failure tells which of the four was squeezed.
            QVERIFY2(value->height() >= value->sizeHint().height(), qPrintable(QString::number(card)));
        }
        QVERIFY(page->body()->height() >= 300);
        // The page scrolls rather than holding the window taller than it is.
        QCOMPARE(page->height(), 640);
        auto* scroll = page->findChild<QScrollArea*>(u"listPageScroll"_s);
        QVERIFY(scroll);
        // A range above 0 means that the content is taller than the space it scrolls in. Together
        // with the unchanged height of 640 it shows that the extra height went into scrolling and
        // did not stretch the window.
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        test::saveScreenshot(page.get(), u"orders_page_short"_s);
    }

    // The method pills carry their method's mark: each is wider than the same label alone.
    void paymentPillsHaveIcons() {
        auto page = makePage();
        QVERIFY(page);
        const QList<ModernFilterPill*> pills = page->paymentPills();
        QCOMPARE(pills.size(), 4);
        for (ModernFilterPill* pill : pills) {
            const QString key = pill->property("paymentKey").toString();
            // The comparison pill is built without an icon. Its label is the first word of the
            // real pill's accessible name, so any words that follow do not add to its width.
            ModernFilterPill bare(pill->accessibleName().section(u' ', 0, 0), false, [] {}, std::nullopt, std::nullopt,
                                  34, 11.5, 10);
            if (key == "all"_L1)
                continue;
            // "All" has no method to mark and was skipped above. For the other three the margin of
            // 8 keeps a small difference in padding or rounding from passing as an icon.
            QVERIFY2(pill->sizeHint().width() > bare.sizeHint().width() + 8, qPrintable(key));
        }
    }

    // In the main window, beside its 240-wide sidebar: at 1024 the list is 736 wide and shows
    // cards; from 1280 it is a table with every column in sight (no sideways scrolling), a pending
    // bill's four buttons whole and every title whole or ending in "…".
    void besideTheSidebar_data() {
        QTest::addColumn<bool>("superAdmin");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::newRow("shop 1024 light") << false << false << 1024;
        QTest::newRow("super-admin 1024 dark") << true << true << 1024;
        QTest::newRow("shop 1280 light") << false << false << 1280;
        QTest::newRow("super-admin 1280 dark") << true << true << 1280;
        QTest::newRow("super-admin 1440 light") << true << false << 1440;
    }
    void besideTheSidebar() {
        QFETCH(bool, superAdmin);
        QFETCH(bool, dark);
        QFETCH(int, width);
        // The theme is applied before the widgets are made, so they are built and first painted in
        // the right colours.
        test::applyTheme(dark);
        QWidget window;
        auto* page = new BillsHistoryScreen(BillsHistoryScreen::Services{*bills, app->pos, app->settings, app->repo()},
                                            superAdmin, [] {}, [](const Bill&) {});
        QVERIFY(test::showBesideSidebar(window, page, width, 768, [&] { return page->hasLoaded(); }));
        const QString shot = u"orders_page_in_window_%1_%2"_s.arg(width).arg(dark ? u"dark"_s : u"light"_s);
        QCOMPARE(test::clippedTexts(page), QStringList{});
        // 1024 - 240 - 48 = 736, which is under 768, so cards; 1280 - 240 - 48 = 992, which gives
        // a table. The column checks further down need a table, so the narrow rows end here.
        if (width < 1280) {
            QCOMPARE(page->bodyState(), ListPage::BodyState::Cards);
            test::saveScreenshot(&window, shot);
            // The theme belongs to the whole application, so light is put back on this early way
            // out too; otherwise later tests would start in dark.
            test::applyTheme(false);
            return;
        }
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        QTableView* table = page->tableView();
        // Collected just for the failure message, which then lists each column's width beside the
        // width there was to share.
        QStringList sizes;
        for (int c = 0; c < page->model()->columnCount(); ++c)
            sizes << QString::number(table->horizontalHeader()->sectionSize(c));
        // A horizontal range of 0 means there is nothing to scroll to, so all the columns fit side
        // by side in the viewport.
        QVERIFY2(table->horizontalScrollBar()->maximum() == 0,
                 qPrintable(sizes.join(u","_s) + u" of "_s + QString::number(table->viewport()->width())));
        QCOMPARE(pendingButtonsCut(page), QString());
        QCOMPARE(titlesCut(table), QStringList{});
        // A super-admin's STORE chip shows a short store name whole.
        if (superAdmin) {
            // The position of STORE is looked up by title; -1 means the column is missing, which
            // the check below reports before the index is used.
            int store = -1;
            for (int c = 0; c < page->model()->columnCount(); ++c)
                if (page->model()->headerData(c, Qt::Horizontal).toString() == u"STORE"_s)
                    store = c;
            QVERIFY(store >= 0);
            // Gathers what is really painted in the store cells, not what the model holds, since a
            // chip too narrow for its text would paint it shortened. Bills that carry a store name
            // have "Main Road", and at least one chip must show it complete.
            QStringList chips;
            for (int r = 0; r < page->model()->rowCount(); ++r)
                for (const test::PaintedText& p : test::paintedTexts(table, page->model()->index(r, store)))
                    chips << p.text;
            QVERIFY2(chips.contains(u"Main Road"_s), qPrintable(chips.join(u" | "_s)));
        }
        test::saveScreenshot(&window, shot);
        test::applyTheme(false);
    }

    // The list is a table from a list 768 wide and cards below it.
    void tableFromItsWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("table");
        // The page alone in its window: the list is the window less 48 of margins.
        QTest::newRow("720") << 720 << false;
        // The edge itself: 815 - 48 = 767 is one short of a table, and 816 - 48 = 768 is just
        // enough.
        QTest::newRow("815") << 815 << false;
        QTest::newRow("816") << 816 << true;
        QTest::newRow("900") << 900 << true;
    }
    void tableFromItsWidth() {
        QFETCH(int, width);
        QFETCH(bool, table);
        auto page = makePage(false, width);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), table ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        // At its narrowest the table still holds a pending bill's four buttons, and every title
        // whole or ending in "…".
        if (table) {
            // These checks matter most at 816, the least width at which a table is shown; if four
            // buttons fit there, the wider row leaves more room still.
            QCOMPARE(pendingButtonsCut(page.get()), QString());
            QCOMPARE(titlesCut(page->tableView()), QStringList{});
            QCOMPARE(page->tableView()->horizontalScrollBar()->maximum(), 0);
        }
    }

    // Each button of a row in its own colour: Pay green, Edit blue, View grey, Cancel red; on a
    // card, Pay Due green and View Bill in the shop's colour.
    void rowButtonColours_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("pay light") << false << u"pay"_s << QColor(0x15803D);
        QTest::newRow("edit light") << false << u"edit"_s << QColor(0x2563EB);
        QTest::newRow("view light") << false << u"view"_s << QColor(0x64748B);
        QTest::newRow("cancel light") << false << u"cancel"_s << QColor(0xDC2626);
        QTest::newRow("pay due light") << false << u"payDue"_s << QColor(0x15803D);
        QTest::newRow("pay dark") << true << u"pay"_s << QColor(0x4ADE80);
        QTest::newRow("edit dark") << true << u"edit"_s << QColor(0x3B82F6);
        QTest::newRow("view dark") << true << u"view"_s << QColor(0x94A3B8);
        QTest::newRow("cancel dark") << true << u"cancel"_s << QColor(0xF87171);
    }
    void rowButtonColours() {
        QFETCH(bool, dark);
        QFETCH(QString, key);
        QFETCH(QColor, colour);
        // actionColor is given the application's palette, so the theme must be in place before it
        // is read.
        test::applyTheme(dark);
        const std::vector<ColumnSpec<Bill>> columns = billColumns(false);
        // The actions are the last column's, copied out of the specification. No page is needed,
        // as billColumns gives the same description the table and the cards work from.
        const QList<RowAction> actions = columns.back().actions;
        // Looked up by key, because labels differ between table and card: "pay" and "payDue" are
        // separate actions, though both are expected in the same green.
        const auto it = std::find_if(actions.begin(), actions.end(), [&](const RowAction& a) { return a.key == key; });
        QVERIFY(it != actions.end());
        QCOMPARE(actionColor(*it, QApplication::palette()), colour);
        test::applyTheme(false);
    }

    void compactHeader_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("label");
        // The pairs around the edge are 599 and 600, so the short label ends exactly below 600.
        // The width meant here is the whole page's, not the list's.
        QTest::newRow("560") << 560 << u"New POS"_s;
        QTest::newRow("599") << 599 << u"New POS"_s;
        QTest::newRow("600") << 600 << u"New Order (POS)"_s;
        QTest::newRow("1024") << 1024 << u"New Order (POS)"_s;
    }
    void compactHeader() {
        QFETCH(int, width);
        QFETCH(QString, label);
        auto page = makePage(false, width);
        QVERIFY(page);
        QCOMPARE(page->primaryButton()->text(), label);
    }

    void screenshots_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        // Three widths in two themes make six rows. Each is named after its width and theme, as
        // its picture is.
        for (const int w : {720, 1024, 1440})
            for (const bool dark : {false, true})
                QTest::newRow(qPrintable(u"%1 %2"_s.arg(w).arg(dark ? u"dark"_s : u"light"_s))) << w << dark;
    }
    void screenshots() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        test::applyTheme(dark);
        auto page = makePage(true, width);
        QVERIFY(page);
        // The same rule tableFromItsWidth tests, worked out here from the page's own margins: 720
        // - 48 = 672 gives cards, and 1024 and 1440 give a table.
        const bool wide = width - ListPage::sideMargins >= 768;
        QCOMPARE(page->bodyState(), wide ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        QCOMPARE(page->cardValue(2), u"₹1,200"_s);
        QCOMPARE(page->paginationBar()->rangeText(), u"Showing 1-6 of 6 orders"_s);
        if (wide) {
            const QStringList cut = test::cutHeaders(page->tableView());
            // The widths serve only the failure message, which shows the cut titles, every
            // column's width and the viewport's.
            QStringList sizes;
            for (int c = 0; c < page->model()->columnCount(); ++c)
                sizes << QString::number(page->tableView()->horizontalHeader()->sectionSize(c));
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u" | "_s) + u" / "_s + sizes.join(u","_s) + u" of "_s +
                                               QString::number(page->tableView()->viewport()->width())));
            // The action column holds a pending bill's four buttons whole, at full size from 1440.
            QCOMPARE(pendingButtonsCut(page.get()), QString());
            const int actions = page->model()->columnCount() - 1;
            const QModelIndex cell = page->model()->index(test::rowWithId<Bill>(page->model(), 2), actions);
            // The 24 is the 12 of padding at each side of the cell, as in pendingButtonsCut. Below
            // 1440 the buttons may be drawn in their smaller form, so the full-size width is asked
            // for just from there.
            if (width >= 1440)
                QVERIFY(page->tableView()->visualRect(cell).width() - 24 >=
                        actionRowWidth(page->model()->actionsAt(cell), page->tableView()->font(), false));
        }
        // The search ends the pill row from a 700-wide filter bar, the store picker after the
        // pills; below that the search heads the bar, the picker under it, then the pills.
        QWidget* bar = test::findByName(page.get(), u"listPageFilterBar"_s);
        QWidget* pills = test::findByName(page.get(), u"listPagePills"_s);
        QVERIFY(bar && pills);
        const bool beside = bar->width() >= 700;
        QCOMPARE(page->isSearchBesidePills(), beside);
        // The search field and the pill row need not share a parent, so both are mapped into the
        // filter bar; comparing their own positions would mix two coordinate systems.
        const QRect search(page->searchField()->mapTo(bar, QPoint(0, 0)), page->searchField()->size());
        const QRect pillRow(pills->mapTo(bar, QPoint(0, 0)), pills->size());
        // The picker moves between two parents: inside the pill row on a wide bar, outside it on a
        // narrow one.
        QCOMPARE(page->storeFilter()->parentWidget() == pills, beside);
        if (beside) {
            QCOMPARE(search.width(), 280);
            // QRect::right is left + width - 1, so a field flush with the end of a bar 1000 wide
            // has its right at 999.
            QCOMPARE(search.right(), bar->width() - 1);
            QVERIFY(search.top() < pillRow.bottom() && pillRow.right() < search.left());
        } else {
            // On a narrow bar the search takes the full width, and the strict comparisons below
            // require the three rows to follow one another without touching.
            QCOMPARE(search.width(), bar->width());
            const QRect store(page->storeFilter()->mapTo(bar, QPoint(0, 0)), page->storeFilter()->size());
            QVERIFY(search.bottom() < store.top() && store.bottom() < pillRow.top());
            QCOMPARE(store.left(), 0);
        }
        if (!wide) {
            // Each card opens with its tile and lists the store first.
            const RecordCardDelegate::Texts t = RecordCardDelegate::textsOf(page->model()->index(0, 0));
            // Row 0 is bill 1, from store 12. The page was opened as a super-admin, so the store
            // leads the detail lines; in cards, opened for one shop, the first line is the date.
            QVERIFY(!t.detailLines.isEmpty());
            QCOMPARE(t.detailLines.first(), (QPair<QString, QString>(u"Store"_s, u"Main Road"_s)));
            auto* delegate = qobject_cast<RecordCardDelegate*>(page->cardList()->itemDelegate());
            QVERIFY(delegate && delegate->leadingOf(page->model()->index(0, 0)));
        }
        const QStringList clipped = test::clippedTexts(page.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u" | "_s)));
        QVERIFY_CONTROLS_NAMED(page.get());
        // Collects the widgets the Tab key reaches. The payment pills and the store picker must be
        // among them, or they could not be used from the keyboard; the picker is checked in both
        // of its places, as its parent changes with the width.
        const QList<QWidget*> stops = test::tabStops(page.get());
        for (ModernFilterPill* pill : page->paymentPills())
            QVERIFY2(stops.contains(static_cast<QWidget*>(pill)), "payment pill off the Tab path");
        QVERIFY(stops.contains(page->storeFilter()));
        const QString path = test::saveScreenshot(
            page.get(), u"orders_page_%1_%2"_s.arg(width).arg(dark ? u"dark"_s : u"light"_s));
        QVERIFY(QFile::exists(path));
        test::applyTheme(false);
    }
};

// Makes the QApplication the widgets need and runs the slots of the class. The include after it
// brings in the moc output, which a Q_OBJECT class declared in a .cpp needs in order to link.
QTEST_MAIN(TestBillsHistoryScreen)
#include "tst_bills_history_screen.moc"
