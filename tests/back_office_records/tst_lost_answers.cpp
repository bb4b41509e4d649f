// Changes whose answer never came back: the service may have made them, so the page reads its
// records again, shows what the service holds and says so, instead of reporting a failure. A
// refusal keeps the page's own message. Cases: a purchase order confirmed with its answer
// dropped, timed out or unreadable, a cancel that timed out, a category delete with its answer
// dropped, and a lost answer while the state cannot be read either.

#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "services/service_error.h"
#include "utils/app_clock.h"
#include "views/categories/categories_screen.h"
#include "views/common/dialogs/contact_form_dialog.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/tables/change_request.h"
#include "views/common/tables/list_page.h"
#include "views/customers/customers_screen.h"
#include "views/purchases/purchases_screen.h"
#include "views/returns/return_items_dialog.h"
#include "views/returns/returns_screen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kLost = u"The change may have gone through; this is the current state."_s;
const QString kLostUnread = u"The change may have gone through; the current state could not be read."_s;

// One draft order, or the same order with the status the service gives it after a change.
QByteArray ordersWith(const QByteArray& status) {
    return R"([{"id":1,"po_number":"PO-0001","status":")" + status +
           R"(","order_date":"2026-03-05T08:30:00Z","item_count":3,"total_quantity":12,"total_amount":500,
              "add_to_expense":true,"deduct_from_cash":true}])";
}

const QByteArray kCategories =
    R"([{"id":1,"business_id":12,"name":"Dairy","gst_percentage":5},{"id":2,"business_id":12,"name":"Bakery","gst_percentage":0}])";
const QByteArray kCategoriesAfterDelete = R"([{"id":1,"business_id":12,"name":"Dairy","gst_percentage":5}])";

// The ways an answer is lost, as the fake service plays them.
test::ScriptedResponse lostAnswer(const QString& how, const QByteArray& acceptedBody) {
    test::ScriptedResponse r;
    r.body = acceptedBody;
    if (how == u"dropped"_s)
        r.dropConnection = true;
    else if (how == u"timed out"_s)
        r.delayMs = 900; // the fixture's time limit is shortened to 300 ms
    else if (how == u"unreadable"_s)
        r.body = "<html>gateway</html>"; // accepted (200), but not JSON
    return r;
}

} // namespace

class TestLostAnswers : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    std::unique_ptr<test::AppProviders> app;
    // What the service holds for the order: the list answers follow it.
    QByteArray orderStatus = "draft";

    std::unique_ptr<PurchasesScreen> makePurchases() {
        auto page = std::make_unique<PurchasesScreen>(
            PurchasesScreen::Services{app->repo(), app->pos, app->settings}, 0, 12);
        if (!test::showAndSettle(page.get(), 1300, 860,
                                 [&] { return page->activeList()->bodyState() != ListPage::BodyState::Loading; }))
            return nullptr;
        return page;
    }
    QString shownStatus(PurchasesScreen& page) {
        RecordTableModel* m = page.ordersList()->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString().compare(u"Status"_s, Qt::CaseInsensitive) == 0)
                return m->index(0, c).data().toString();
        return {};
    }
    // Confirms PO-0001 through its dialog, as the user does.
    void confirmFirstOrder(PurchasesScreen& page) {
        Q_EMIT page.ordersList()->actionTriggered(page.ordersList()->model()->recordAt(0), u"confirm"_s);
        FormDialog* ask = nullptr;
        QVERIFY(test::waitUntil([&] { return (ask = page.findChild<FormDialog*>(u"purchaseConfirmDialog"_s)) != nullptr; }));
        test::step();
        QVERIFY(test::click(ask->primaryButton()));
    }

private Q_SLOTS:
    void init() {
        AppClock::setNow(QDateTime(QDate(2026, 3, 10), QTime(6, 0), Qt::UTC));
        test::ShopScript script;
        script.categories = kCategories;
        fx.setUp(script);
        ApiService::timeLimits().standard = std::chrono::milliseconds(300);
        orderStatus = "draft";
        fx.fake->route("GET", "/api/purchases/orders",
                       [this](const test::RecordedRequest&) { return test::ScriptedResponse{200, ordersWith(orderStatus)}; });
        fx.fake->on("GET", "/api/purchases/receipts", 200, "[]");
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
    }
    void cleanup() {
        test::closeDialogs();
        app.reset();
        fx.tearDown();
        AppClock::reset();
    }

    // Which failures leave open whether the change was made.
    void whatCountsAsLost_data() {
        QTest::addColumn<int>("kind"); // -1: not a service failure
        QTest::addColumn<bool>("lost");
        QTest::newRow("no connection") << int(ServiceError::Kind::Transport) << true;
        QTest::newRow("time-out") << int(ServiceError::Kind::Timeout) << true;
        QTest::newRow("accepted, unreadable") << int(ServiceError::Kind::Decode) << true;
        QTest::newRow("refused by the service") << int(ServiceError::Kind::Request) << false;
        QTest::newRow("address not allowed") << int(ServiceError::Kind::Address) << false;
        QTest::newRow("refused before sending") << int(ServiceError::Kind::Refused) << false;
        QTest::newRow("not a service failure") << -1 << false;
    }
    void whatCountsAsLost() {
        QFETCH(int, kind);
        QFETCH(bool, lost);
        if (kind < 0)
            QCOMPARE(answerLost(std::runtime_error("boom")), lost);
        else
            QCOMPARE(answerLost(ServiceError(u"x"_s, ServiceError::Kind(kind))), lost);
    }

    // The service confirmed (stock in, cash out) but its answer was lost: the till and the list
    // are read again, the row shows CONFIRMED, and nothing says the confirm failed.
    void confirmWithLostAnswer_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("dropped") << u"dropped"_s;
        QTest::newRow("timed out") << u"timed out"_s;
        QTest::newRow("unreadable") << u"unreadable"_s;
    }
    void confirmWithLostAnswer() {
        QFETCH(QString, how);
        const test::ScriptedResponse answer = lostAnswer(how, R"({"success":true,"receipt_number":"PR-0099"})");
        fx.fake->route("POST", "/api/purchases/orders/1/confirm", [this, answer](const test::RecordedRequest&) {
            orderStatus = "confirmed";
            return answer;
        });
        auto page = makePurchases();
        QVERIFY(page);
        QCOMPARE(shownStatus(*page), u"DRAFT"_s);
        fx.fake->clearRequests();
        confirmFirstOrder(*page);
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), kLost);
        QCOMPARE(shownStatus(*page), u"CONFIRMED"_s);
        // The till's stock was read again too, after the confirm went out.
        QVERIFY(!fx.fake->requestsTo("GET", "/api/products").isEmpty());
        QCOMPARE(fx.fake->requestsTo("POST", "/api/purchases/orders/1/confirm").size(), 1);
    }

    // What the page shows after a lost confirm, and an editor that kept its input, for people
    // to look at: light and dark, three widths.
    void looks_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        for (int width : {1440, 1024, 720})
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(QString::number(width) + (dark ? u" dark"_s : u" light"_s))) << width << dark;
    }
    void looks() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        test::applyTheme(dark);
        fx.fake->route("POST", "/api/purchases/orders/1/confirm", [this](const test::RecordedRequest&) {
            orderStatus = "confirmed";
            return test::ScriptedResponse{.dropConnection = true};
        });
        auto page = makePurchases();
        QVERIFY(page);
        page->resize(width, 760);
        test::step();
        confirmFirstOrder(*page);
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        test::step();
        const QString tag = QString::number(width) + (dark ? u"_dark"_s : u"_light"_s);
        test::saveScreenshot(page.get(), u"lost_answer_purchases_"_s + tag);
        test::applyTheme(false);
    }

    // A refusal keeps its message and reads nothing again.
    void refusedConfirmKeepsItsMessage() {
        fx.fake->on("POST", "/api/purchases/orders/1/confirm", 409, R"({"error":"Already confirmed"})");
        auto page = makePurchases();
        QVERIFY(page);
        fx.fake->clearRequests();
        confirmFirstOrder(*page);
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), u"Confirm failed: Exception: Already confirmed"_s);
        QCOMPARE(fx.fake->requestsTo("GET", "/api/products").size(), 0);
        QCOMPARE(fx.fake->requestsTo("GET", "/api/purchases/orders").size(), 0);
    }

    // The answer was lost and the list cannot be read either: the page says it could not show
    // the state, and keeps what it showed under its "Not refreshed" line.
    void lostAnswerWhileTheStateCannotBeRead() {
        auto page = makePurchases();
        QVERIFY(page);
        fx.fake->on("POST", "/api/purchases/orders/1/confirm", test::ScriptedResponse{.dropConnection = true});
        fx.fake->on("GET", "/api/purchases/orders", 500, "{}");
        confirmFirstOrder(*page);
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), kLostUnread);
        QVERIFY(page->ordersList()->staleText().startsWith(u"Not refreshed: "_s));
        QCOMPARE(shownStatus(*page), u"DRAFT"_s);
    }

    // A cancel that timed out: the list is read again and shows the order as the service has it.
    void cancelTimedOut() {
        fx.fake->route("POST", "/api/purchases/orders/1/cancel", [this](const test::RecordedRequest&) {
            orderStatus = "cancelled";
            return lostAnswer(u"timed out"_s, "{}");
        });
        auto page = makePurchases();
        QVERIFY(page);
        Q_EMIT page->ordersList()->actionTriggered(page->ordersList()->model()->recordAt(0), u"cancel"_s);
        // Cancelling asks first.
        QDialog* ask = test::confirmDialogOf(page.get());
        QVERIFY(ask);
        QVERIFY(test::clickText(ask, u"Yes, Cancel PO"_s));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), kLost);
        QCOMPARE(shownStatus(*page), u"CANCELLED"_s);
    }

    // A category deleted on the service whose answer was dropped: the catalogue is read again,
    // the category is gone from the list, and the page is usable again.
    void categoryDeleteWithLostAnswer() {
        QCoro::waitFor(app->pos.loadCatalog());
        auto page = std::make_unique<CategoriesScreen>(app->pos, app->repo(), false, false);
        QVERIFY(test::showAndSettle(page.get(), 1300, 900, [&] { return page->hasLoaded(); }));
        QCOMPARE(page->model()->rowCount(), 2);
        bool deleted = false;
        fx.fake->route("GET", "/api/categories", [&deleted](const test::RecordedRequest&) {
            return test::ScriptedResponse{200, deleted ? kCategoriesAfterDelete : kCategories};
        });
        fx.fake->route("DELETE", "/api/categories/2", [&deleted](const test::RecordedRequest&) {
            deleted = true;
            return test::ScriptedResponse{.dropConnection = true};
        });
        page->remove(2);
        QDialog* ask = test::confirmDialogOf(page.get());
        QVERIFY(ask);
        auto* form = qobject_cast<FormDialog*>(ask);
        QVERIFY(form);
        QVERIFY(test::click(form->primaryButton()));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), kLost);
        QCOMPARE(page->model()->rowCount(), 1);
        QVERIFY(!page->isBusy());
        QVERIFY(page->primaryButton()->isEnabled());
    }

    // A customer's edit whose answer was dropped: the list behind the editor is read again and
    // shows the service's record; the editor stays open with what was typed and says why.
    // A delete that timed out: the list shows the customer gone, and the page is usable again.
    void customerChangesWithLostAnswers() {
        bool edited = false;
        bool deleted = false;
        fx.fake->route("GET", "/api/customers", [&](const test::RecordedRequest&) {
            QByteArray list = R"([{"id":2,"business_id":12,"name":")" + QByteArray(edited ? "Ramesh K" : "Ramesh") + R"("})";
            if (!deleted)
                list += R"(,{"id":3,"business_id":12,"name":"Priya"})";
            return test::ScriptedResponse{200, list + "]"};
        });
        fx.fake->route("PUT", "/api/customers/2", [&](const test::RecordedRequest&) {
            edited = true;
            return test::ScriptedResponse{.dropConnection = true};
        });
        fx.fake->route("DELETE", "/api/customers/3", [&](const test::RecordedRequest&) {
            deleted = true;
            return lostAnswer(u"timed out"_s, "{}");
        });
        QCoro::waitFor(app->auth.setUser(
            UserSession{.id = 7, .name = u"Asha"_s, .email = u"a@x.in"_s, .role = u"admin"_s, .businessId = test::kShop}));
        CustomersScreen page(CustomersScreen::Services{app->repo(), app->auth, nullptr}, [](const Customer&) {});
        QVERIFY(test::showAndSettle(&page, 1300, 860, [&] { return page.hasLoaded(); }));

        ContactFormDialog* editor = page.openEditDialog(2);
        QVERIFY(editor);
        editor->nameField()->setText(u"Ramesh K"_s);
        QVERIFY(test::click(editor->primaryButton()));
        QVERIFY(test::waitUntil([&] { return !editor->formError().isEmpty(); }));
        QCOMPARE(editor->formError(), kLost);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->nameField()->text(), u"Ramesh K"_s);
        QCOMPARE(page.model()->record<Customer>(page.model()->recordAt(0)).name, u"Ramesh K"_s);
        test::saveScreenshot(editor, u"lost_answer_customer_editor"_s);
        editor->reject();
        test::step();

        page.confirmDelete(3);
        QDialog* ask = test::confirmDialogOf(&page);
        QVERIFY(ask);
        QVERIFY(test::click(qobject_cast<FormDialog*>(ask)->primaryButton()));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(&page).isEmpty(); }));
        QCOMPARE(test::noticeOn(&page), kLost);
        QCOMPARE(page.model()->rowCount(), 1);
        QVERIFY(page.body()->isEnabled());
    }

    // A return whose answer was dropped: the till's stock and the page's returns are read again
    // (the return shows), and the dialog stays with what was entered and says why.
    void returnWithLostAnswer() {
        bool saved = false;
        fx.fake->route("GET", "/api/returns", [&](const test::RecordedRequest&) {
            return test::ScriptedResponse{200, saved ? R"([{"id":5,"return_number":"RET-5","items":[]}])" : "[]"};
        });
        fx.fake->route("POST", "/api/returns", [&](const test::RecordedRequest&) {
            saved = true;
            return test::ScriptedResponse{.dropConnection = true};
        });
        QCoro::waitFor(app->auth.setUser(
            UserSession{.id = 7, .name = u"Asha"_s, .email = u"a@x.in"_s, .role = u"admin"_s, .businessId = test::kShop}));
        ReturnsScreen page(ReturnsScreen::Services{app->repo(), app->auth, app->settings, app->pos});
        QVERIFY(test::showAndSettle(&page, 1300, 860, [&] { return page.hasLoaded(); }));
        QCOMPARE(page.model()->rowCount(), 0);
        auto* dialog = new ReturnItemsDialog(app->repo(), app->pos, test::kShop, &page);
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const std::vector<EditableReturnLine> lines{EditableReturnLine{4, u"Coffee"_s, 20, 2, 99, u"99.00"_s}};
        dialog->setLines(lines);
        fx.fake->clearRequests();
        QVERIFY(test::click(dialog->saveButton()));
        QVERIFY(test::waitUntil([&] { return !dialog->formError().isEmpty(); }));
        QCOMPARE(dialog->formError(), kLost);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isSaving());
        QVERIFY(dialog->lines() == lines);
        QCOMPARE(page.model()->rowCount(), 1);
        QVERIFY(!fx.fake->requestsTo("GET", "/api/products").isEmpty());
        delete dialog;
    }
};

QTEST_MAIN(TestLostAnswers)
#include "tst_lost_answers.moc"
