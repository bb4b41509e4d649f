// The shop pages' changes whose answer never came back (a dropped connection, a time-out): the
// page reads its list or record again after the change, shows what the service holds and says
// so; a dialog stays open with what was typed. A refusal keeps the page's own message.

#include "page_helpers.h"
#include "shop_fixture.h"
#include "widget_helpers.h"

#include "providers/bills_provider.h"
#include "utils/app_clock.h"
#include "views/bills/bills_history_screen.h"
#include "views/bills/settle_payment_dialog.h"
#include "views/cash_drawer/cash_adjust_dialog.h"
#include "views/cash_drawer/cash_drawer_screen.h"
#include "views/cash_drawer/close_shift_dialog.h"
#include "views/categories/categories_screen.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/dialogs/media_library_dialog.h"
#include "views/common/tables/list_page.h"
#include "views/expenses/add_expense_dialog.h"
#include "views/expenses/expenses_screen.h"
#include "views/inventory/inventory_screen.h"
#include "views/inventory/modern_product_dialog.h"
#include "views/purchases/purchase_order_dialog.h"
#include "views/purchases/purchase_receipt_dialog.h"
#include "views/purchases/purchases_screen.h"
#include "views/stock_adjustments/record_adjustment_dialog.h"
#include "views/stock_adjustments/stock_adjustments_screen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Compared whole with QCOMPARE in every dropped and timed-out row, so all the pages must show
// exactly this one wording.
const QString kLost = u"The change may have gone through; this is the current state."_s;

// Carries an open shift, so the close shift row has one to close.
const QByteArray kDrawer = R"({"current_balance":2000,"today_cash_in":0,"today_cash_out":0,"transactions":[],
 "recent_shifts":[],"active_shift":{"id":7,"status":"open","expected_cash":1500,"total_sales":3210.4,
 "total_returns":99.5,"total_expenses":300,"cash_sales":1000}})";

// Bill 2 is neither paid nor cancelled, so one list serves both the cancel and the settle rows.
// Its number reappears in the expected cancel refusal, "order #INV-A2", and the two must change
// together.
const QByteArray kBills = R"([
 {"id":2,"bill_number":"INV-A2","customer_name":"Ravi Kumar","total_amount":800,"payment_method":"cash",
  "is_paid":false,"is_cancelled":false,"created_at":"2026-03-10T19:40:00Z","business_id":12}])";

// The edit draft row acts on the first record of this list, and its id 1 is the one in the path
// /api/purchases/orders/1.
const QByteArray kDraftOrders = R"([{"id":1,"po_number":"PO-0001","status":"draft","order_date":"2026-03-05T08:30:00Z",
 "item_count":1,"total_quantity":2,"total_amount":236}])";
// The same order with its lines. The figures agree with the list: 2 × 100 is 200, and 18 % tax
// adds 36, which gives 236.
const QByteArray kDraftOrder = R"({"id":1,"po_number":"PO-0001","status":"draft","order_date":"2026-03-05T08:30:00Z",
 "item_count":1,"total_quantity":2,"total_amount":236,
 "items":[{"product_id":5,"product_name":"Tea","quantity":2,"unit_cost":100,"tax_rate":18}]})";
// Two images, so that the one deleted (index 1, id 2) differs in both position and id from the
// first.
const QByteArray kLibrary = R"([{"id":1,"url":"/uploads/media/1/cake.png","filename":"cake.png","size":1536},
 {"id":2,"url":"/uploads/media/2/tea.png","filename":"tea.png","size":2048}])";

// The message a page or a dialog shows: a form's own error line, else its notice.
QString messageOn(QWidget* w) {
    // A null widget reads as no message, so a wait on it runs to its time limit and fails there.
    if (!w)
        return {};
    // The form's error line wins over a notice. A form whose error line is empty falls through to
    // the notice, as does any widget that is not a FormDialog.
    if (auto* form = qobject_cast<FormDialog*>(w); form && !form->formError().isEmpty())
        return form->formError();
    return test::noticeOn(w);
}

} // namespace

// For each row of changes_data(), init() builds a fresh shop and providers, start() opens the page
// and makes the change as a user would, and changes() checks the message, the requests sent and
// the state left on screen. The helpers return an empty Run when a step fails, which changes()
// catches by its null page.
class TestLostAnswersShop : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // The pages are built on these providers. The Run is local to changes(), so its page is gone
    // before cleanup() resets them.
    std::unique_ptr<test::AppProviders> app;
    std::unique_ptr<BillsProvider> bills;
    // Dialogs reported by a page's dialogOpened signal, newest last. An entry turns null by itself
    // when its dialog is destroyed.
    QList<QPointer<QDialog>> opened;

    // The page under test and the dialog its change went through (none for a page's own action).
    struct Run {
        // Owns the page; null means that the change could not be made.
        std::unique_ptr<QWidget> page;
        // Not owned, and null once the dialog has been destroyed.
        QPointer<QWidget> dialog;
    };

    // Waits for the newest reported dialog to be visible and returns it as D, or null if none was
    // reported or it is of another type. When the wait runs out, a dialog that is still hidden is
    // returned all the same.
    template <typename D> D* openedDialog() {
        test::waitUntil([this] { return !opened.isEmpty() && opened.last() && opened.last()->isVisible(); });
        return opened.isEmpty() ? nullptr : qobject_cast<D*>(opened.last().data());
    }
    template <typename P> bool settle(P* page) {
        return test::showAndSettle(page, 1300, 900, [page] { return page->hasLoaded(); });
    }
    // Answers yes to the page's "Are you sure" question.
    static bool confirmAsked(QWidget* page) {
        // With no question on screen the cast gives null and the result is false, so a caller can
        // tell that its action never asked.
        auto* ask = qobject_cast<FormDialog*>(test::confirmDialogOf(page));
        return ask && test::click(ask->primaryButton());
    }
    // Belongs to the same shop id that the purchases page is given.
    static UserSession admin() {
        return UserSession{.id = 7, .name = u"Asha"_s, .email = u"a@x.in"_s, .role = u"admin"_s, .businessId = test::kShop};
    }

    Run expense() {
        auto page = std::make_unique<ExpensesScreen>(ExpensesScreen::Services{app->auth, app->repo()});
        // Connected before the button is clicked, since openedDialog() learns of the dialog only
        // through this signal.
        connect(page.get(), &ExpensesScreen::dialogOpened, this, [this](QDialog* d) { opened << d; });
        if (!settle(page.get()) || !test::click(page->primaryButton()))
            return {};
        auto* dialog = openedDialog<AddExpenseDialog>();
        if (!dialog)
            return {};
        dialog->titleField()->setText(u"Electricity Bill"_s);
        dialog->amountField()->setText(u"1250.50"_s);
        // The click's result is not checked here: if nothing is sent, no message appears and the
        // wait in changes() fails.
        test::click(dialog->primaryButton());
        return {std::move(page), dialog};
    }
    Run drawer(const QString& change) {
        auto page = std::make_unique<CashDrawerScreen>(CashDrawerScreen::Services{app->auth, app->repo()});
        connect(page.get(), &CashDrawerScreen::dialogOpened, this, [this](QDialog* d) { opened << d; });
        // Waits for the loading to end as well as for the first load, so that the buttons are
        // clicked on a settled page.
        if (!test::showAndSettle(page.get(), 1300, 900, [&] { return page->hasLoaded() && !page->isLoading(); }))
            return {};
        if (change == u"close shift"_s) {
            test::click(test::findByName(page.get(), u"cashDrawerCloseRegister"_s));
            auto* dialog = openedDialog<CloseShiftDialog>();
            if (!dialog)
                return {};
            test::click(dialog->primaryButton());
            return {std::move(page), dialog};
        }
        // Cash in is the page's primary button, while cash out is found by its object name. Both
        // open the same dialog type and post to the same path.
        test::click(change == u"cash in"_s ? page->primaryButton()
                                           : test::findByName<QPushButton>(page.get(), u"cashDrawerCashOut"_s));
        auto* dialog = openedDialog<CashAdjustDialog>();
        if (!dialog)
            return {};
        dialog->findChild<QLineEdit*>(u"adjustAmount"_s)->setText(u"250"_s);
        test::click(dialog->primaryButton());
        return {std::move(page), dialog};
    }
    Run product(const QString& change) {
        auto page = std::make_unique<InventoryScreen>(InventoryScreen::Services{app->pos, app->settings, app->repo()},
                                                      admin());
        if (!settle(page.get()))
            return {};
        if (change == u"delete"_s) {
            // Product 3 matches the path /api/products/3 in the table. The Run has no dialog, so
            // changes() reads the message from the page and requires the page to be enabled at the
            // end.
            page->deleteProduct(3);
            if (!confirmAsked(page.get()))
                return {};
            return {std::move(page), nullptr};
        }
        if (change == u"update"_s)
            page->editProduct(3);
        else
            page->addProduct();
        test::step();
        auto* editor = page->findChild<ModernProductDialog*>();
        if (!editor)
            return {};
        // A new product gets a name, a stock and a price. An update changes the price alone and
        // leaves the other fields as the editor filled them.
        if (change == u"create"_s) {
            editor->nameField()->setText(u"Filter Coffee"_s);
            editor->stockField()->setText(u"10"_s);
            editor->priceField()->setText(u"45"_s);
        } else {
            editor->priceField()->setText(u"42"_s);
        }
        test::click(editor->saveButton());
        return {std::move(page), editor};
    }
    Run bill(const QString& change) {
        // The two callbacks do nothing, because no row follows a bill out of this page.
        auto page = std::make_unique<BillsHistoryScreen>(
            BillsHistoryScreen::Services{*bills, app->pos, app->settings, app->repo()}, false, [] {},
            [](const Bill&) {});
        if (!settle(page.get()))
            return {};
        if (change == u"cancel"_s) {
            page->cancel(2);
            if (!confirmAsked(page.get()))
                return {};
            return {std::move(page), nullptr};
        }
        // Bill 2 again, now through the settle dialog. Its refusal is expected on the page, while
        // the lost-answer message is expected on the dialog.
        page->pay(2);
        test::step();
        auto* dialog = page->findChild<SettlePaymentDialog*>();
        if (!dialog)
            return {};
        test::click(dialog->confirmButton());
        return {std::move(page), dialog};
    }
    Run category(const QString& change) {
        auto page = std::make_unique<CategoriesScreen>(app->pos, app->repo(), false, false);
        if (!settle(page.get()))
            return {};
        if (change == u"edit"_s)
            page->edit(1);
        else
            page->add();
        FormDialog* dialog = nullptr;
        // Goes through all the page's form dialogs and keeps a visible one, so a hidden form is
        // not mistaken for the one just opened.
        test::waitUntil([&] {
            for (FormDialog* d : page->findChildren<FormDialog*>())
                if (d->isVisible())
                    dialog = d;
            return dialog != nullptr;
        });
        if (!dialog)
            return {};
        // The first line edit found is taken as the name field; a field placed ahead of it in the
        // dialog would receive the text instead.
        auto* name = dialog->findChildren<QLineEdit*>().value(0);
        name->setText(u"Snacks"_s);
        test::click(dialog->primaryButton());
        return {std::move(page), dialog};
    }
    Run adjustment() {
        auto page = std::make_unique<StockAdjustmentsScreen>(app->repo(), app->pos, &app->auth);
        if (!settle(page.get()))
            return {};
        page->openAdjustmentDialog();
        RecordAdjustmentDialog* dialog = nullptr;
        // The assignment inside the condition is meant: each try looks the dialog up again and
        // leaves it in the outer variable.
        test::waitUntil([&] { return (dialog = page->findChild<RecordAdjustmentDialog*>()) && dialog->isVisible(); });
        if (!dialog)
            return {};
        dialog->searchField()->setText(u"tea"_s);
        // Both conditions are needed. Before the delayed search starts there are no results
        // although nothing is being searched, and while it runs the results may not be final.
        if (!test::waitUntil([&] { return !dialog->results().isEmpty() && !dialog->isSearching(); }))
            return {};
        dialog->chooseResult(0);
        test::step();
        dialog->quantityField()->setText(u"1"_s);
        test::click(dialog->primaryButton());
        return {std::move(page), dialog};
    }
    // New order (saved as a draft or confirmed), the draft changed, or a new receipt, each
    // with one line of Tea.
    Run purchase(const QString& change) {
        // A new receipt starts on tab 1 and every order change on tab 0, so activeList() below is
        // the list whose primary action opens the right editor.
        auto page = std::make_unique<PurchasesScreen>(
            PurchasesScreen::Services{app->repo(), app->pos, app->settings}, change == u"new receipt"_s ? 1 : 0,
            test::kShop);
        Product tea;
        tea.id = 5;
        tea.name = u"Tea"_s;
        tea.price = 100;
        tea.gstPercentage = 18;
        // Stands in for the product picker, so that chooseProducts() gets Tea without a dialog to
        // answer. It never suspends, so the captured product is read while the call is still
        // running.
        page->setProductPicker([tea](QWidget*, QList<Product>) -> QCoro::Task<std::optional<QList<Product>>> {
            co_return QList<Product>{tea};
        });
        if (!test::showAndSettle(page.get(), 1300, 900, [&] { return page->activeList()->hasLoaded(); }))
            return {};
        // Emits the list's own signals in place of clicks on it. Editing uses record 0, the only
        // draft in kDraftOrders.
        if (change == u"edit draft"_s)
            Q_EMIT page->ordersList()->actionTriggered(page->ordersList()->model()->recordAt(0), u"edit"_s);
        else
            Q_EMIT page->activeList()->primaryTriggered();
        PurchaseEditorDialog* dialog = nullptr;
        // The editor must also have finished loading its suppliers before it is filled in and
        // saved.
        test::waitUntil([&] {
            dialog = page->findChild<PurchaseEditorDialog*>();
            return dialog && dialog->isVisible() && !dialog->isLoadingSuppliers();
        });
        if (!dialog)
            return {};
        // The draft already brings its line of Tea from kDraftOrder; a new order or receipt starts
        // without one.
        if (change != u"edit draft"_s)
            QCoro::waitFor(dialog->chooseProducts());
        // Both editors are found through their common base, and the cast decides which buttons
        // exist. For an order, the change picks update, confirm or, for plain "new order", the
        // draft button.
        if (auto* receipt = qobject_cast<PurchaseReceiptDialog*>(dialog))
            test::click(receipt->saveButton());
        else if (auto* order = qobject_cast<PurchaseOrderDialog*>(dialog))
            test::click(change == u"edit draft"_s ? order->updateButton()
                        : change == u"new order, confirmed"_s ? order->confirmButton()
                                                              : order->draftButton());
        return {std::move(page), dialog};
    }
    Run media(const QString& change) {
        auto window = std::make_unique<QWidget>();
        window->resize(1300, 900);
        window->show();
        // The library is a dialog with no page of its own, so a plain window takes the page's
        // place in the Run. As the parent it also deletes the dialog.
        auto* dialog = new MediaLibraryDialog(app->repo(), std::nullopt, std::nullopt, window.get());
        dialog->open();
        if (!test::waitUntil([dialog] { return !dialog->isLoading(); }))
            return {};
        test::step();
        if (change == u"delete"_s) {
            // Index 1 is the second image of kLibrary, id 2, hence DELETE /api/media/2. The
            // question is asked over the dialog, not over the window.
            dialog->deleteShown(1);
            if (!confirmAsked(dialog))
                return {};
        } else {
            // Set before upload(), which takes this file as the user's choice.
            fx.platform->fileChooser->next = engine::PickedFile{u"paneer.png"_s, QByteArray("png")};
            dialog->upload();
        }
        return {std::move(window), dialog};
    }
    // Maps the table's page name to its helper. Bills is the fall-through, so a new page needs a
    // branch here or its rows would run against the bills page.
    Run start(const QString& page, const QString& change) {
        if (page == u"purchases"_s)
            return purchase(change);
        if (page == u"media library"_s)
            return media(change);
        if (page == u"categories"_s)
            return category(change);
        if (page == u"stock adjustments"_s)
            return adjustment();
        if (page == u"expenses"_s)
            return expense();
        if (page == u"cash drawer"_s)
            return drawer(change);
        if (page == u"products"_s)
            return product(change);
        return bill(change);
    }

private Q_SLOTS:
    // Set once for all rows; the shorter delay keeps the stock adjustment search from slowing the
    // run.
    void initTestCase() { RecordAdjustmentDialog::setSearchDelay(20); }
    // Qt Test calls this before every data row, so no row sees requests, answers or dialogs of the
    // row before it.
    void init() {
        // Fixed at 20:00 UTC, twenty minutes after the bill in kBills was created, so the bill's
        // age does not depend on the day the test runs.
        AppClock::setNow(QDateTime(QDate(2026, 3, 10), QTime(20, 0), Qt::UTC));
        fx.setUp(test::ShopScript::tillCatalogue());
        // Shortened so that a timed-out row gives up after 300 ms. The delayed answer in changes()
        // must stay well above this, and uploads have a limit of their own.
        ApiService::timeLimits().standard = std::chrono::milliseconds(300);
        ApiService::timeLimits().upload = std::chrono::milliseconds(300);
        opened.clear();
        fx.fake->on("GET", "/api/expenses", 200, "[]");
        fx.fake->on("GET", "/api/cash-drawer", 200, kDrawer);
        fx.fake->on("GET", "/api/bills", 200, kBills);
        fx.fake->on("GET", "/api/stock-adjustments", 200, R"({"adjustments":[],"summary":{}})");
        fx.fake->on("GET", "/api/purchases/orders", 200, kDraftOrders);
        fx.fake->on("GET", "/api/purchases/orders/1", 200, kDraftOrder);
        fx.fake->on("GET", "/api/purchases/receipts", 200, "[]");
        fx.fake->on("GET", "/api/suppliers", 200, "[]");
        fx.fake->on("GET", "/api/media", 200, kLibrary);
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
        // Sign-in and the catalogue are finished before any page exists, so their requests are
        // already recorded when changes() clears the record.
        QCoro::waitFor(app->auth.setUser(admin()));
        QCoro::waitFor(app->pos.loadCatalog());
        bills = std::make_unique<BillsProvider>(app->repo());
    }
    // Takes things down in the reverse order of their making: dialogs first, then the bills
    // provider that uses app's repository, then app, and last the fake service whose address app
    // was given.
    void cleanup() {
        test::closeDialogs();
        // Dialogs already destroyed are null here, and deleting null does nothing.
        for (const QPointer<QDialog>& d : std::as_const(opened))
            delete d.data();
        bills.reset();
        app.reset();
        fx.tearDown();
        AppClock::reset();
    }

    // page × change × how the answer went; "refused" is a 4xx/5xx answer and keeps the page's
    // message (shown where refused says: the dialog's error line, else the page's notice).
    void changes_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("reread"); // the GET that shows the service's state
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("refusal"); // the page's own message, for "refused"
        QTest::addColumn<bool>("refusalOnPage");
        // One change to try; changes_data() turns it into two or three rows.
        struct Change {
            const char* page;
            const char* change;
            QByteArray method, path, reread;
            QString refusal;
            bool refusalOnPage;
        };
        // The expected refusal is matched as a beginning, so "Delete error: " accepts whatever
        // detail follows. An empty one means the change gets no refused row. Where two changes
        // share a path, as cash in and cash out do, one of them carries the refusal.
        const QList<Change> changes{
            {"expenses", "record", "POST", "/api/expenses", "/api/expenses",
             u"Failed to save expense. Please try again."_s, false},
            {"cash drawer", "cash in", "POST", "/api/cash-drawer/adjust", "/api/cash-drawer",
             u"Error: Exception: Nope"_s, true},
            {"cash drawer", "cash out", "POST", "/api/cash-drawer/adjust", "/api/cash-drawer", {}, true},
            {"cash drawer", "close shift", "POST", "/api/cash-drawer/shifts/close", "/api/cash-drawer",
             u"Error: Exception: Nope"_s, true},
            {"products", "create", "POST", "/api/products", "/api/products", u"Error saving product: "_s, false},
            {"products", "update", "PUT", "/api/products/3", "/api/products", {}, false},
            {"products", "delete", "DELETE", "/api/products/3", "/api/products", u"Delete error: "_s, true},
            {"bills", "cancel", "POST", "/api/bills/2/cancel", "/api/bills",
             u"Failed to cancel order #INV-A2. Please try again."_s, true},
            {"bills", "settle", "POST", "/api/bills/2/settle", "/api/bills",
             u"Failed to settle payment. Please try again."_s, true},
            {"categories", "create", "POST", "/api/categories", "/api/categories", u"Error: Exception: "_s, false},
            {"categories", "edit", "PUT", "/api/categories/1", "/api/categories", {}, false},
            {"stock adjustments", "record", "POST", "/api/stock-adjustments", "/api/stock-adjustments", u"Nope"_s,
             false},
            {"purchases", "new order", "POST", "/api/purchases/orders", "/api/purchases/orders",
             u"Error: Exception: Nope"_s, false},
            // It may have added stock: the till's catalogue is read again too.
            {"purchases", "new order, confirmed", "POST", "/api/purchases/orders", "/api/products", {}, false},
            {"purchases", "edit draft", "PUT", "/api/purchases/orders/1", "/api/purchases/orders", {}, false},
            {"purchases", "new receipt", "POST", "/api/purchases/receipts", "/api/purchases/receipts",
             u"Error: Exception: Nope"_s, false},
            {"media library", "upload", "POST", "/api/media/upload", "/api/media", u"Failed to upload image: "_s,
             false},
            // A refused deletion says nothing: the list read after it shows the image still there.
            {"media library", "delete", "DELETE", "/api/media/2", "/api/media", {}, false},
        };
        // The 18 changes give 36 lost-answer rows, and the 12 with a refusal text add one each: 48
        // rows.
        for (const Change& c : changes) {
            QStringList hows{u"dropped"_s, u"timed out"_s};
            if (!c.refusal.isEmpty())
                hows << u"refused"_s;
            // The row name joins the three parts, for example "bills, cancel, timed out", and can
            // be passed on the command line to run that row alone.
            for (const QString& how : hows)
                QTest::newRow(qPrintable(QString::fromLatin1(c.page) + u", "_s + QString::fromLatin1(c.change) +
                                         u", "_s + how))
                    << QString::fromLatin1(c.page) << QString::fromLatin1(c.change) << c.method << c.path << c.reread
                    << how << c.refusal << c.refusalOnPage;
        }
    }
    void changes() {
        QFETCH(QString, page);
        QFETCH(QString, change);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, reread);
        QFETCH(QString, how);
        QFETCH(QString, refusal);
        QFETCH(bool, refusalOnPage);
        // In a timed-out row the service does answer with success, only too late for the page to
        // hear of it. The refused answer's "Nope" is the text that turns up in messages such as
        // "Error: Exception: Nope".
        test::ScriptedResponse answer{200, R"({"id":90})"};
        if (how == u"dropped"_s)
            answer.dropConnection = true;
        else if (how == u"timed out"_s)
            answer.delayMs = 900; // past the shortened 300 ms limit
        else
            answer = test::ScriptedResponse{400, R"({"error":"Nope"})"};
        fx.fake->on(method, path, answer);
        // Drops the requests made by init(), so those counted below come from the page and its
        // dialog alone.
        fx.fake->clearRequests();

        Run run = start(page, change);
        // An empty Run from any helper stops the row here.
        QVERIFY(run.page);
        // The page is watched when there is no dialog or when a refusal belongs on the page;
        // otherwise the dialog is. Cash in, for example, shows "refused" on the page but "dropped"
        // on its dialog.
        QWidget* where = (how == u"refused"_s && refusalOnPage) || !run.dialog ? run.page.get() : run.dialog.data();
        QVERIFY(test::waitUntil([&] { return !messageOn(where).isEmpty(); }));
        // Exactly one request, for refused rows too: a change whose answer was lost may have been
        // carried out, and sending it again by itself could do it twice.
        QCOMPARE(fx.fake->requestsTo(method, path).size(), 1);
        if (how == u"refused"_s) {
            QVERIFY2(messageOn(where).startsWith(refusal), qPrintable(messageOn(where)));
            return;
        }
        QCOMPARE(messageOn(where), kLost);
        // Read again after the change went out.
        const QList<test::RecordedRequest> all = fx.fake->requests();
        // The page's first load sends the same GET, so only one after the change counts. With GET,
        // POST, GET the first is passed over while sent is -1, the POST sets sent to 1, and the
        // last sets the flag. The message is already on screen by now, so the page must have asked
        // for the list before showing it.
        qsizetype sent = -1;
        bool reread_ = false;
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i].method == method && all[i].path() == path)
                sent = i;
            else if (sent >= 0 && all[i].method == "GET" && all[i].path() == reread)
                reread_ = true;
        }
        QVERIFY(reread_);
        if (run.dialog) {
            QVERIFY(run.dialog->isVisible()); // with what was typed, for another try
        } else {
            // A change made without a dialog must leave the page usable again.
            QVERIFY(run.page->isEnabled());
        }
    }
};

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestLostAnswersShop)
#include "tst_lost_answers_shop.moc"
