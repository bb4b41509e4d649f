// The orders page against the fake service: its figures and body, the actions each bill
// offers, and view, edit, pay and cancel end to end, with the till's catalogue and dues read
// again before the notice.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "providers/bills_provider.h"
#include "utils/app_clock.h"
#include "views/bills/bills_history_screen.h"
#include "views/bills/settle_payment_dialog.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/notices.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "views/sale_dialogs/receipt_dialog.h"

#include <QFile>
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
    return QByteArray(R"([
 {"id":1,"bill_number":"INV-A1","customer_name":"Asha Rao","customer_phone":"9876500001","total_amount":1200,
  "payment_method":"cash","is_paid":true,"is_cancelled":false,"created_at":"2026-03-10T19:15:00Z","business_id":12,"store_name":"Main Road"},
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

const QByteArray kLines =
    R"({"id":2,"items":[{"id":9,"product_id":3,"product_name":"Tea","quantity":2,"unit_price":749.75,"total_price":1499.5}]})";

// The method of each request, in order, to the given paths.
QStringList trail(const test::FakeService& fake, const QList<QByteArray>& paths) {
    QStringList out;
    for (const test::RecordedRequest& r : fake.requests())
        if (paths.contains(r.path()))
            out << QString::fromLatin1(r.method + ' ' + r.path());
    return out;
}

} // namespace

class TestBillsHistoryScreen : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    std::unique_ptr<test::AppProviders> app;
    std::unique_ptr<BillsProvider> bills;
    bool secondPaid = false;
    bool secondCancelled = false;
    QList<Bill> edited;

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
        AppClock::setNow(QDateTime(QDate(2026, 3, 10), QTime(20, 0), Qt::UTC));
        fx.setUp(test::ShopScript::tillCatalogue());
        secondPaid = secondCancelled = false;
        edited.clear();
        fx.fake->route("GET", "/api/bills",
                       [this](const test::RecordedRequest&) {
                           return test::ScriptedResponse{200, billsJson(secondPaid, secondCancelled)};
                       });
        fx.fake->on("GET", "/api/businesses", 200,
                    R"([{"id":12,"name":"Main Road"},{"id":13,"name":"Lake View"}])");
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
        bills = std::make_unique<BillsProvider>(app->repo());
    }
    void cleanup() {
        bills.reset();
        app.reset();
        fx.tearDown();
        AppClock::reset();
    }

    // paid: 1, 4 -> 2; today not cancelled: 1, 2 -> 2; revenue today: 1200; pending: 2, 5 -> 2.
    void figuresAndStoreFilter() {
        auto page = makePage(true);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        QCOMPARE((QStringList{page->cardValue(0), page->cardValue(1), page->cardValue(2), page->cardValue(3)}),
                 (QStringList{u"2"_s, u"2"_s, u"₹1,200"_s, u"2"_s}));
        QCOMPARE(page->paginationBar()->rangeText(), u"Showing 1-6 of 6 orders"_s);
        // "Cancelled" with all stores leaves the figures of all bills.
        bills->setStatusFilter(u"cancelled"_s);
        test::step();
        QCOMPARE(page->model()->filteredCount(), 2);
        QCOMPARE(page->cardValue(0), u"2"_s);
        // With store 13 the figures follow the shown list: bill 6 only, cancelled.
        QVERIFY(test::waitUntil([&] { return !page->storeFilter()->isShowingLoading(); }));
        page->setSelectedStore(13);
        test::step();
        QCOMPARE(page->model()->filteredCount(), 1);
        QCOMPARE((QStringList{page->cardValue(0), page->cardValue(1), page->cardValue(2), page->cardValue(3)}),
                 (QStringList{u"0"_s, u"0"_s, u"₹0"_s, u"0"_s}));
        bills->setStatusFilter(u"all"_s);
    }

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
        fx.fake->on("GET", "/api/bills", 500, R"({"error":"down"})");
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Error);
        QVERIFY2(page->errorText().contains(u"The bills could not be loaded."_s), qPrintable(page->errorText()));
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
        for (int row = 0; row < m->rowCount(); ++row)
            if (m->record<Bill>(m->recordAt(row)).id == billId)
                QCOMPARE(m->index(row, actionColumn).data().toString(), actions);
        // Asking anyway does nothing for a cancelled bill.
        if (billId == 6) {
            page->pay(6);
            test::step();
            QVERIFY(!page->findChild<SettlePaymentDialog*>());
        }
    }

    void cancelEndToEnd() {
        auto page = makePage();
        QVERIFY(page);
        fx.fake->route("POST", "/api/bills/2/cancel", [this](const test::RecordedRequest&) {
            secondCancelled = true;
            return test::ScriptedResponse{200, "{}"};
        });
        fx.fake->clearRequests();
        page->cancel(2);
        QDialog* ask = nullptr;
        QVERIFY(test::waitUntil([&] { return (ask = page->findChild<QDialog*>(u"confirmDialog"_s)) != nullptr; }));
        QVERIFY(test::visibleTexts(ask).join(u"\n"_s).contains(
            u"This will void the order of ₹1500 and restore stock items back into inventory."_s));
        QVERIFY(test::clickText(ask, u"Yes, Cancel Order"_s));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), u"Order #INV-A2 cancelled successfully"_s);
        // The cancellation, the list, then the catalogue and the dues, all before the notice.
        const QStringList seen = trail(*fx.fake, {"/api/bills/2/cancel", "/api/bills", "/api/products", "/api/dues"});
        QCOMPARE(seen.first(), u"POST /api/bills/2/cancel"_s);
        QCOMPARE(seen.at(1), u"GET /api/bills"_s);
        QVERIFY(seen.contains(u"GET /api/products"_s));
        QCOMPARE(seen.last(), u"GET /api/dues"_s);
        test::step();
        for (int row = 0; row < page->model()->rowCount(); ++row)
            if (page->model()->record<Bill>(page->model()->recordAt(row)).id == 2)
                QCOMPARE(page->model()->index(row, 4).data().toString(), u"Cancelled"_s);
    }

    void refusedCancelIsTold() {
        auto page = makePage();
        QVERIFY(page);
        fx.fake->on("POST", "/api/bills/2/cancel", 409, R"({"error":"no"})");
        fx.fake->clearRequests();
        page->cancel(2);
        QDialog* ask = nullptr;
        QVERIFY(test::waitUntil([&] { return (ask = page->findChild<QDialog*>(u"confirmDialog"_s)) != nullptr; }));
        QVERIFY(test::clickText(ask, u"Yes, Cancel Order"_s));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), u"Failed to cancel order #INV-A2. Please try again."_s);
        QCOMPARE(trail(*fx.fake, {"/api/bills", "/api/products", "/api/dues"}), QStringList{});
    }

    void payEndToEnd() {
        auto page = makePage();
        QVERIFY(page);
        fx.fake->route("POST", "/api/bills/2/settle", [this](const test::RecordedRequest&) {
            secondPaid = true;
            return test::ScriptedResponse{200, "{}"};
        });
        fx.fake->clearRequests();
        // Through the row's button, as a click on "Pay" reports it.
        int row = -1;
        for (int r = 0; r < page->model()->rowCount(); ++r)
            if (page->model()->record<Bill>(page->model()->recordAt(r)).id == 2)
                row = r;
        page->model()->triggerAction(row, u"pay"_s);
        test::step();
        auto* dialog = page->findChild<SettlePaymentDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->method(), u"card"_s);
        QVERIFY(test::click(dialog->confirmButton()));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), u"Order #INV-A2 marked as Paid via CARD!"_s);
        QCOMPARE(trail(*fx.fake, {"/api/bills/2/settle", "/api/bills", "/api/dues"}),
                 (QStringList{u"POST /api/bills/2/settle"_s, u"GET /api/bills"_s, u"GET /api/dues"_s}));
        QCOMPARE(fx.fake->requestsTo("/api/bills/2/settle").at(0).body, QByteArray(R"({"payment_method":"card"})"));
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
        if (linesRead)
            fx.fake->on("GET", "/api/bills/2", 200, kLines);
        else
            fx.fake->on("GET", "/api/bills/2", 500, R"({"error":"down"})");
        page->edit(2);
        if (linesRead) {
            QVERIFY(test::waitUntil([&] { return edited.size() == 1; }));
            QCOMPARE(edited.at(0).id, qint64(2));
            QCOMPARE(edited.at(0).items.size(), size_t(1));
            QCOMPARE(edited.at(0).totalAmount, 1499.5);
            QCOMPARE(bills->bills().at(1).items.size(), size_t(0)); // the listed bill is untouched
        } else {
            QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
            QCOMPARE(test::noticeOn(page.get()), u"Could not load the items of order #INV-A2. Please try again."_s);
            QVERIFY(edited.isEmpty());
        }
        page->view(2);
        ReceiptDialog* receipt = nullptr;
        QVERIFY(test::waitUntil([&] { return (receipt = page->findChild<ReceiptDialog*>()) != nullptr; }));
        QVERIFY(receipt->isVisible());
        receipt->close();
        test::step();
    }

    void screenshots_data() {
        test::addLookRows(1300, 700);
    }
    void screenshots() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        test::applyTheme(dark);
        auto page = makePage(true, width);
        QVERIFY(page);
        const bool wide = width >= 1000;
        QCOMPARE(page->bodyState(), wide ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        QCOMPARE(page->cardValue(2), u"₹1,200"_s);
        QCOMPARE(page->paginationBar()->rangeText(), u"Showing 1-6 of 6 orders"_s);
        QVERIFY_CONTROLS_NAMED(page.get());
        const QList<QWidget*> stops = test::tabStops(page.get());
        for (ModernFilterPill* pill : page->paymentPills())
            QVERIFY2(stops.contains(static_cast<QWidget*>(pill)), "payment pill off the Tab path");
        QVERIFY(stops.contains(page->storeFilter()));
        const QString path = test::saveScreenshot(
            page.get(), u"orders_page_%1_%2"_s.arg(wide ? u"wide"_s : u"narrow"_s, dark ? u"dark"_s : u"light"_s));
        QVERIFY(QFile::exists(path));
        test::applyTheme(false);
    }
};

QTEST_MAIN(TestBillsHistoryScreen)
#include "tst_bills_history_screen.moc"
