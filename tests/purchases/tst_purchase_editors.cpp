// The purchase order and receipt editors against the fake service: the exact bodies of a draft,
// a confirmed order, an update and a receipt; a confirmed save closes only once the till's
// catalogue has been read again; failures and refused values keep every input; a supplier that
// is not in the loaded list is named as unknown and still sent.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "utils/app_clock.h"
#include "views/common/inputs/quantity_stepper_field.h"
#include "views/common/look/notices.h"
#include "views/purchases/purchase_order_dialog.h"
#include "views/purchases/purchase_receipt_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// The dialog lists these after its "No Supplier / General" entry, so combo index 1 is id 4 and
// index 2 is id 6. An id outside the pair, such as 99, takes the unknown-supplier path.
const QByteArray kSuppliers = R"([{"id":4,"name":"Sharma Traders"},{"id":6,"name":"Fresh Farms"}])";

// Builds what the picker hands to an editor. In a new line the price becomes the unit cost and gst
// the tax rate; std::nullopt gives a rate of 0, shown as "0.0".
Product product(qint64 id, const QString& name, double price, std::optional<double> gst, qint64 stock) {
    Product p;
    p.id = id;
    p.name = name;
    p.price = price;
    p.gstPercentage = gst;
    p.stock = stock;
    return p;
}

// Chooses the given products, as the selector's "Apply Selection" would.
PurchaseProductPicker picks(QList<Product> chosen, int* calls = nullptr) {
    // The incoming selection is ignored, so the answer is the same whatever lines the dialog
    // already has. The captures belong to the lambda and not to the coroutine frame: chosen is
    // read here before a suspension point, and a co_await added ahead of it would need the lambda
    // object to stay alive meanwhile.
    return [chosen, calls](QWidget*, QList<Product>) -> QCoro::Task<std::optional<QList<Product>>> {
        if (calls)
            ++*calls;
        co_return chosen;
    };
}

// A stored draft for the edit path. It has no expected date, so an update sends null for it, and
// deductFromCash is on, so a test can switch it off and see the change in the body.
PurchaseOrder draftOrder(std::optional<qint64> supplier) {
    PurchaseOrder o;
    o.id = 7;
    o.poNumber = u"PO-0007"_s;
    o.supplierId = supplier;
    o.deductFromCash = true;
    o.notes = u"Weekly"_s;
    o.discountAmount = 5;
    // The last figure is the line total with tax: 2 x 20 = 40, plus 12 % (4.80) = 44.80.
    PurchaseLine l(3, u"Soap"_s, 2, 20, 12, 44.8);
    // Set apart from the constructor's figures because reselectingMergesLines expects this 9 to
    // come back as the stock of the product given to the picker.
    l.currentStock = 9;
    o.items = {l};
    return o;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so a scripted
// answer or a recorded request does not carry over. Dialogs are locals of the test functions: they
// are destroyed on return, also when a QVERIFY returns early, and so before cleanup() drops the
// providers they were built on.
class TestPurchaseEditors : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // A pointer, because the providers need the fake's address, which init() asks for only after
    // fx.setUp(), and because cleanup() must destroy them before the fixture is torn down.
    std::unique_ptr<test::AppProviders> app;

    // Uses show() and not exec(), so the test goes on while the dialog is open. Returns once the
    // supplier read has ended, whether it succeeded or failed; before that the supplier combo may
    // not yet hold the names the tests compare.
    template <typename D> bool showDialog(D& d) {
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return false;
        return test::waitUntil([&] { return !d.isLoadingSuppliers(); });
    }
    // Gives the body of the first request with this method and path, in recorded order. With no
    // match it returns an empty array, so a request that was not sent shows up as a failed body
    // comparison.
    QByteArray bodyTo(const QByteArray& method, const QByteArray& path) {
        for (const test::RecordedRequest& r : fx.fake->requests())
            if (r.method == method && r.path() == path)
                return r.body;
        return {};
    }
    // Counts requests to the path whatever their method. The cast lets QCOMPARE, which wants the
    // same type on both sides, take a plain int literal.
    int countTo(const QByteArray& path) { return int(fx.fake->requestsTo(path).size()); }
    // Runs the product step as its button does and waits for the lines.
    bool selectProducts(PurchaseEditorDialog& d, size_t lines) {
        if (!test::click(d.linesEditor()->selectButton()))
            return false;
        // The expected number is the total after the picker's answer was merged, not the number
        // added: reselectingMergesLines starts with one line, adds one and passes 2. The picker is
        // a coroutine, so the lines are waited for and not read straight after the click.
        if (!test::waitUntil([&] { return d.linesEditor()->draft().lines.size() == lines; }))
            return false;
        test::step();
        return true;
    }

private Q_SLOTS:
    void init() {
        // A fixed time, so that dates derived from today can be compared. It lies two days before
        // a new year, which makes datePickerRange cross into 2027.
        AppClock::setNow(QDateTime(QDate(2026, 12, 30), QTime(6, 0), Qt::UTC));
        fx.setUp();
        // Default answers for the usual path. A test that needs another outcome scripts the same
        // method and path again before the request goes out, and the later answer is the one used.
        fx.fake->on("GET", "/api/suppliers", 200, kSuppliers);
        fx.fake->on("POST", "/api/purchases/orders", 201, R"({"id":11,"po_number":"PO-0011"})");
        fx.fake->on("PUT", "/api/purchases/orders/7", 200, R"({"success":true})");
        fx.fake->on("POST", "/api/purchases/receipts", 201, R"({"id":3,"receipt_number":"PR-0003"})");
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
    }
    void cleanup() {
        // Reverse order of init(): first the providers that talk to the fake, then the fake. The
        // clock is set through a static call, so without the reset the fixed time would outlast
        // this test.
        app.reset();
        fx.tearDown();
        AppClock::reset();
    }

    // One line and nothing else: no supplier, no date, discount 0 and empty notes.
    void draftBody() {
        // The first std::nullopt is the order to edit; empty means a new order, with the draft and
        // confirm buttons. The 12 comes back as business_id in the body.
        PurchaseOrderDialog d(app->repo(), app->pos, std::nullopt, std::nullopt, 12);
        d.setProductPicker(picks({product(5, u"Tea"_s, 100, 18, 3)}));
        QVERIFY(showDialog(d));
        QCOMPARE(d.supplierField()->currentText(), u"No Supplier / General"_s);
        QCOMPARE(d.dateButton()->text(), u"Select date (Optional)"_s);
        QVERIFY(selectProducts(d, 1));
        QCOMPARE(d.linesEditor()->selectButton()->text(), u"Add / Edit Products"_s);
        QCOMPARE(d.linesEditor()->headingLabel()->text(), u"Order Items (1)"_s);
        // One Tea at 100 plus 18 % tax: 100 + 18 = 118.
        QCOMPARE(d.linesEditor()->lineTotalText(5), u"₹118.00"_s);
        QVERIFY(test::click(d.draftButton()));
        // A dialog's result starts as Rejected, so Accepted can only come from a save that went
        // through.
        QVERIFY(test::waitUntil([&] { return d.result() == QDialog::Accepted; }));
        // Compared byte for byte, so key order and number form count too: costs and rates go out
        // as reals (100.0), the quantity as an integer (1), and an unset supplier or date as null
        // instead of being left out.
        QCOMPARE(bodyTo("POST", "/api/purchases/orders"),
                 QByteArray(R"({"business_id":12,"supplier_id":null,"expected_date":null,"discount_amount":0.0,)"
                            R"("notes":"","items":[{"product_id":5,"product_name":"Tea","quantity":1,"unit_cost":100.0,)"
                            R"("tax_rate":18.0}],"confirm_immediately":false,"add_to_expense":false,"deduct_from_cash":false})"));
        // A draft moves no stock: the till's catalogue is not read.
        QCOMPARE(countTo("/api/products"), 0);
    }

    // Everything filled in; the dialog stays open, "Saving...", until the catalogue reload ends.
    void confirmBodyAndCatalogueReload() {
        PurchaseOrderDialog d(app->repo(), app->pos, std::nullopt, std::nullopt, 12);
        // Dal has neither a tax rate nor stock, and is still a line that can be ordered and
        // edited.
        d.setProductPicker(picks({product(5, u"Tea"_s, 100, 18, 3), product(8, u"Dal"_s, 80, std::nullopt, 0)}));
        QVERIFY(showDialog(d));
        QVERIFY(selectProducts(d, 2));
        d.supplierField()->setCurrentIndex(2);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(),
        // so the test emits it to stand for that choice.
        Q_EMIT d.supplierField()->activated(2);
        d.setExpectedDate(QDate(2027, 1, 5));
        // The button shows a date for reading; the body below carries the same day as
        // "2027-01-05".
        QCOMPARE(d.dateButton()->text(), u"05 Jan 2027"_s);
        // A new line starts at quantity 1, so two presses make the 3 that the sums and the body
        // below expect.
        d.linesEditor()->stepper(5)->plusButton()->click();
        d.linesEditor()->stepper(5)->plusButton()->click();
        // Replaces the product's own price of 80, so the body shows that the typed cost is sent
        // and not the catalogue's.
        d.linesEditor()->costField(8)->setText(u"72.5"_s);
        d.linesEditor()->taxField(8)->setText(u"5"_s);
        d.linesEditor()->discountField()->setText(u"10"_s);
        // The outer spaces are there to be trimmed: the body must hold "Rush order".
        d.linesEditor()->notesField()->setPlainText(u"  Rush order  "_s);
        // Only the expense switch is turned on, so the body has one true and one false and a
        // mix-up of the two keys would show.
        QVERIFY(test::click(d.expenseSwitch()));
        test::step();
        // 3 x 100 at 18 % = 354; 1 x 72.50 at 5 % = 76.125.
        QCOMPARE(d.linesEditor()->summaryText(u"subtotal"_s), u"₹372.50"_s);
        // 54 + 3.625 = 57.625, shown as 57.63. The exact half must round up; rounding halves to
        // the even digit would give 57.62.
        QCOMPARE(d.linesEditor()->summaryText(u"tax"_s), u"₹57.63"_s);
        QCOMPARE(d.linesEditor()->summaryText(u"discount"_s), u"-₹10.00"_s);
        // 372.50 + 57.625 - 10 = 420.125, shown as 420.13, again a half rounded up.
        QCOMPARE(d.linesEditor()->summaryText(u"grand"_s), u"₹420.13"_s);
        test::saveScreenshot(&d, u"purchase_order_editor_filled"_s);

        // The closing true makes the fake hold this answer until releaseAllHeld(). That freezes
        // the dialog between the stored order and the end of the catalogue read, a state that
        // would otherwise pass too fast to check.
        fx.fake->on("GET", "/api/products", test::ScriptedResponse{200, "[]", "application/json", {}, 0, true});
        QVERIFY(test::click(d.confirmButton()));
        // A held count of 1 means the catalogue request has reached the fake and is unanswered, so
        // the checks that follow look at the dialog in the middle of its save.
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        test::step();
        QVERIFY(d.isVisible());
        QCOMPARE(d.confirmButton()->text(), u"Saving..."_s);
        // With the order already accepted by the service, the dialog may not offer a way to cancel
        // until the reload is over.
        QVERIFY(!d.cancelButton()->isEnabled());
        QCOMPARE(bodyTo("POST", "/api/purchases/orders"),
                 QByteArray(R"({"business_id":12,"supplier_id":6,"expected_date":"2027-01-05","discount_amount":10.0,)"
                            R"("notes":"Rush order","items":[{"product_id":5,"product_name":"Tea","quantity":3,"unit_cost":100.0,"tax_rate":18.0},)"
                            R"({"product_id":8,"product_name":"Dal","quantity":1,"unit_cost":72.5,"tax_rate":5.0}],)"
                            R"("confirm_immediately":true,"add_to_expense":true,"deduct_from_cash":false})"));
        fx.fake->releaseAllHeld();
        // Both conditions are needed: accepted, and really gone from the screen.
        QVERIFY(test::waitUntil([&] { return d.result() == QDialog::Accepted && !d.isVisible(); }));
    }

    // Editing a draft: its values shown, only "Update Draft", no confirm_immediately, no
    // catalogue reload; the switches can be changed and are sent. A supplier the list does not
    // hold is named as unknown and still sent.
    void updateBodyWithUnknownSupplier() {
        // 99 is in neither entry of kSuppliers, so the combo has to make up a name for it while
        // keeping the id for the PUT body.
        PurchaseOrderDialog d(app->repo(), app->pos, draftOrder(99), std::nullopt, 12);
        QVERIFY(showDialog(d));
        QCOMPARE(d.windowTitle(), u"Edit Purchase Order (PO-0007)"_s);
        QVERIFY(d.updateButton());
        // The accessors return null for buttons this mode does not create, so code that serves
        // both modes must check before using them.
        QVERIFY(!d.draftButton());
        QVERIFY(!d.confirmButton());
        QCOMPARE(d.supplierField()->currentText(), u"Unknown supplier #99"_s);
        // Loaded values are formatted for the field: 5 becomes "5.00" and the cost 20 "20.00",
        // while the rate 12 gets a single decimal, "12.0". Text typed by the user is left as it
        // is.
        QCOMPARE(d.linesEditor()->discountField()->text(), u"5.00"_s);
        QCOMPARE(d.linesEditor()->notes(), u"Weekly"_s);
        QCOMPARE(d.linesEditor()->costField(3)->text(), u"20.00"_s);
        QCOMPARE(d.linesEditor()->taxField(3)->text(), u"12.0"_s);
        QVERIFY(d.cashSwitch()->isChecked());
        // The draft was loaded with this switch on. The false in the body therefore proves that
        // the changed state is sent and not the stored one.
        QVERIFY(test::click(d.cashSwitch()));
        QVERIFY(test::click(d.updateButton()));
        QVERIFY(test::waitUntil([&] { return d.result() == QDialog::Accepted; }));
        QCOMPARE(bodyTo("PUT", "/api/purchases/orders/7"),
                 QByteArray(R"({"business_id":12,"supplier_id":99,"expected_date":null,"discount_amount":5.0,)"
                            R"("notes":"Weekly","items":[{"product_id":3,"product_name":"Soap","quantity":2,"unit_cost":20.0,"tax_rate":12.0}],)"
                            R"("add_to_expense":false,"deduct_from_cash":false})"));
        QCOMPARE(countTo("/api/products"), 0);
    }

    void receiptBody() {
        // Takes only the repository and the business id, without the till's state that the order
        // editor gets: a receipt made here changes no stock.
        PurchaseReceiptDialog d(app->repo(), 12);
        d.setProductPicker(picks({product(2, u"Rice"_s, 50, 5, 7)}));
        QVERIFY(showDialog(d));
        QVERIFY(selectProducts(d, 1));
        QVERIFY(test::visibleTexts(&d).contains(u"Current Stock: 7 (History only)"_s));
        d.linesEditor()->stepper(2)->plusButton()->click();
        d.linesEditor()->discountField()->setText(u"10"_s);
        d.linesEditor()->notesField()->setPlainText(u"INV-9"_s);
        test::step();
        // 2 x 50 = 100, plus 5 % = 105. The discount is not spread over the lines; it comes off
        // the grand total alone, 105 - 10 = 95.
        QCOMPARE(d.linesEditor()->lineTotalText(2), u"₹105.00"_s);
        QCOMPARE(d.linesEditor()->summaryText(u"grand"_s), u"₹95.00"_s);
        test::saveScreenshot(&d, u"purchase_receipt_editor"_s);
        QVERIFY(test::click(d.saveButton()));
        QVERIFY(test::waitUntil([&] { return d.result() == QDialog::Accepted; }));
        // Unlike an order, the body has purchase_order_id (null here, as no order is behind it)
        // and has no confirm, expense or cash keys.
        QCOMPARE(bodyTo("POST", "/api/purchases/receipts"),
                 QByteArray(R"({"business_id":12,"supplier_id":null,"purchase_order_id":null,"discount_amount":10.0,)"
                            R"("notes":"INV-9","items":[{"product_id":2,"product_name":"Rice","quantity":2,"unit_cost":50.0,"tax_rate":5.0}]})"));
        // History only: the till's catalogue is not read.
        QCOMPARE(countTo("/api/products"), 0);
    }

    // A refused save: the red notice, "Saving..." gone, every field as it was, open for a retry.
    void failedSaveKeepsTheInput() {
        // Takes the place of the 201 scripted in init(), so the same click now ends in a refusal.
        fx.fake->on("POST", "/api/purchases/orders", 422, R"({"error":"Supplier blocked"})");
        PurchaseOrderDialog d(app->repo(), app->pos, std::nullopt, std::nullopt, 12);
        d.setProductPicker(picks({product(5, u"Tea"_s, 100, 18, 3)}));
        QVERIFY(showDialog(d));
        QVERIFY(selectProducts(d, 1));
        d.linesEditor()->discountField()->setText(u"4"_s);
        d.linesEditor()->notesField()->setPlainText(u"Call first"_s);
        QVERIFY(test::click(d.confirmButton()));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(&d).isEmpty(); }));
        test::step();
        // The service's own "error" text comes last, after the two prefixes the editor shows.
        QCOMPARE(test::noticeOn(&d), u"Error: Exception: Supplier blocked"_s);
        // The failure colour sets a refused save apart from an input check, which
        // refusedValuesSendNothing expects without it.
        QVERIFY(Notices::current(&d)->styleSheet().contains(Notices::failure.name()));
        QVERIFY(d.isVisible());
        QCOMPARE(d.confirmButton()->text(), u"Save && Confirm (Add Stock)"_s); // shown as "Save & Confirm (Add Stock)"
        QVERIFY(d.confirmButton()->isEnabled());
        QVERIFY(d.cancelButton()->isEnabled());
        // Still "4" and not "4.00": a failed save must not reformat what was typed.
        QCOMPARE(d.linesEditor()->discountField()->text(), u"4"_s);
        QCOMPARE(d.linesEditor()->notes(), u"Call first"_s);
        QCOMPARE(int(d.linesEditor()->draft().lines.size()), 1);
        // No order was stored, so there is no new stock for the till to read.
        QCOMPARE(countTo("/api/products"), 0);
    }

    // A value that may not go out is named with its field's rule and nothing is sent, from the
    // order editor and from the receipt editor alike.
    void refusedValuesSendNothing_data() {
        // An empty cost marks the rows that choose no product; the test then skips the product
        // step and the line's fields. The other rows work on one Tea line.
        QTest::addColumn<bool>("receipt");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("notice");
        const QString cost = u"Cost ₹ of Tea: 0 to 9,999,999,999.99, digits only, at most 2 decimals."_s;
        const QString tax = u"Tax % of Tea: 0 to 100, at most 2 decimals."_s;
        const QString discount = u"Discount Amount (₹): 0 to 9,999,999,999.99, digits only, at most 2 decimals."_s;
        // The same ten cases run once per editor, giving twenty rows, so both editors are held to
        // the same limits and the same wording.
        for (const bool receipt : {false, true}) {
            const char* editor = receipt ? "receipt" : "order";
            QTest::addRow("%s: no lines", editor) << receipt << QString() << QString() << u"0"_s
                                                  << u"Please select at least one product."_s;
            QTest::addRow("%s: negative cost", editor) << receipt << u"-5"_s << u"18"_s << u"0"_s << cost;
            // General conversions such as strtod read "inf" as a number, so a test for a
            // successful conversion alone would let it through.
            QTest::addRow("%s: cost not finite", editor) << receipt << u"inf"_s << u"18"_s << u"0"_s << cost;
            // The largest double is about 1.8e308, so this text has no finite value even though it
            // is written as a number.
            QTest::addRow("%s: cost past a double", editor) << receipt << u"1e309"_s << u"18"_s << u"0"_s << cost;
            // Above the field's limit and also too large for a signed 64-bit integer, which ends
            // near 9.2e18.
            QTest::addRow("%s: twenty-digit cost", editor) << receipt << u"12345678901234567890"_s << u"18"_s << u"0"_s
                                                           << cost;
            QTest::addRow("%s: negative tax", editor) << receipt << u"100"_s << u"-1"_s << u"0"_s << tax;
            QTest::addRow("%s: twenty-digit tax", editor) << receipt << u"100"_s << u"12345678901234567890"_s << u"0"_s
                                                          << tax;
            QTest::addRow("%s: negative discount", editor) << receipt << u"100"_s << u"18"_s << u"-50"_s << discount;
            // A comma is refused although the notice itself writes the limit with commas; "digits
            // only" means what it says.
            QTest::addRow("%s: grouped discount", editor) << receipt << u"100"_s << u"18"_s << u"1,000"_s << discount;
            // Valid as a figure but not for this order: one Tea comes to 118.00 with tax, and 200
            // is more. This check needs the totals, not just the field.
            QTest::addRow("%s: discount above the total", editor)
                << receipt << u"100"_s << u"18"_s << u"200"_s
                << u"The discount cannot be more than the total with tax (₹118.00)."_s;
        }
    }
    void refusedValuesSendNothing() {
        QFETCH(bool, receipt);
        QFETCH(QString, cost);
        QFETCH(QString, tax);
        QFETCH(QString, discount);
        std::unique_ptr<PurchaseEditorDialog> d;
        if (receipt)
            d = std::make_unique<PurchaseReceiptDialog>(app->repo(), 12);
        else
            d = std::make_unique<PurchaseOrderDialog>(app->repo(), app->pos, std::nullopt, std::nullopt, 12);
        d->setProductPicker(picks({product(5, u"Tea"_s, 100, 18, 3)}));
        QVERIFY(showDialog(*d));
        // Without a chosen product there is no line for id 5, so there would be no cost or tax
        // field to fill.
        if (!cost.isEmpty()) {
            QVERIFY(selectProducts(*d, 1));
            d->linesEditor()->costField(5)->setText(cost);
            d->linesEditor()->taxField(5)->setText(tax);
        }
        d->linesEditor()->discountField()->setText(discount);
        // The save buttons are reached through the concrete classes. The casts hold because the
        // same flag picked the class a few lines up; both choices must change together.
        QPushButton* save = receipt ? static_cast<PurchaseReceiptDialog*>(d.get())->saveButton()
                                    : static_cast<PurchaseOrderDialog*>(d.get())->draftButton();
        QVERIFY(test::click(save));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(d.get()).isEmpty(); }));
        // QTEST compares with the "notice" column of the current row, which is why that column is
        // not fetched above.
        QTEST(test::noticeOn(d.get()), "notice");
        // An input check, not a failure: the notice's own colour.
        QVERIFY(!Notices::current(d.get())->styleSheet().contains(Notices::failure.name()));
        test::step();
        // Both paths are checked whichever editor is open, so a request sent to the other editor's
        // address would be noticed too.
        QCOMPARE(countTo("/api/purchases/orders"), 0);
        QCOMPARE(countTo("/api/purchases/receipts"), 0);
        QVERIFY(d->isVisible());
        QVERIFY(!d->isSaving());
        // The refused text stays exactly as typed, so the user can correct it.
        QCOMPARE(d->linesEditor()->discountField()->text(), discount);
        if (!cost.isEmpty())
            QCOMPARE(d->linesEditor()->costField(5)->text(), cost);
    }

    // The largest figures the fields take go out as typed, in the body's usual forms (a real
    // for cost, rate and discount, an integer for the quantity).
    void limitsAreSentAsTyped() {
        PurchaseOrderDialog d(app->repo(), app->pos, std::nullopt, std::nullopt, 12);
        d.setProductPicker(picks({product(5, u"Tea"_s, 100, 18, 3)}));
        QVERIFY(showDialog(d));
        QVERIFY(selectProducts(d, 1));
        // Typed by key, as a user would. Without selectAll() the digits would be added to the 1
        // already in the box instead of replacing it.
        QLineEdit* quantity = d.linesEditor()->stepper(5)->numberBox();
        quantity->setFocus();
        quantity->selectAll();
        QTest::keyClicks(quantity, u"999999999"_s);
        // The spaces around the figure must be ignored. The value itself is the top of the allowed
        // range and has twelve digits, within the fifteen a double keeps, so it can go out as
        // typed.
        d.linesEditor()->costField(5)->setText(u" 9999999999.99 "_s);
        d.linesEditor()->taxField(5)->setText(u"100"_s);
        // The smallest discount above zero that two decimals allow.
        d.linesEditor()->discountField()->setText(u"0.01"_s);
        test::step();
        QVERIFY(test::click(d.draftButton()));
        QVERIFY(test::waitUntil([&] { return d.result() == QDialog::Accepted; }));
        QCOMPARE(bodyTo("POST", "/api/purchases/orders"),
                 QByteArray(R"({"business_id":12,"supplier_id":null,"expected_date":null,"discount_amount":0.01,)"
                            R"("notes":"","items":[{"product_id":5,"product_name":"Tea","quantity":999999999,)"
                            R"("unit_cost":9999999999.99,"tax_rate":100.0}],"confirm_immediately":false,)"
                            R"("add_to_expense":false,"deduct_from_cash":false})"));
    }

    // A line rebuilt (another line removed) shows the text typed into it, refused or not, so
    // the save names what is on screen.
    void rebuiltLinesKeepTheirTypedText() {
        PurchaseReceiptDialog d(app->repo(), 12);
        d.setProductPicker(picks({product(2, u"Rice"_s, 50, 5, 7), product(5, u"Tea"_s, 100, 18, 3)}));
        QVERIFY(showDialog(d));
        QVERIFY(selectProducts(d, 2));
        // Left in the field unsaved and out of range, so that the rebuild has to carry over a text
        // that has no accepted value.
        d.linesEditor()->taxField(5)->setText(u"12345678901234567890"_s);
        // Removing Rice makes the editor build the Tea line again; a rebuild from the stored
        // numbers would lose the refused text.
        QVERIFY(test::click(d.linesEditor()->removeButton(2)));
        test::step();
        QCOMPARE(d.linesEditor()->taxField(5)->text(), u"12345678901234567890"_s);
        QVERIFY(test::click(d.saveButton()));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(&d).isEmpty(); }));
        // Names Tea, the line still on screen, and the tax rule that its visible text breaks.
        QCOMPARE(test::noticeOn(&d), u"Tax % of Tea: 0 to 100, at most 2 decimals."_s);
        QCOMPARE(countTo("/api/purchases/receipts"), 0);
    }

    // Reopening the selector keeps kept lines' edits, drops deselected ones, appends new ones;
    // a cancelled selector changes nothing.
    void reselectingMergesLines() {
        PurchaseOrderDialog d(app->repo(), app->pos, draftOrder(4), std::nullopt, 12);
        QList<Product> given;
        // Notes what the dialog hands over as the current selection and answers std::nullopt,
        // which stands for a cancelled selector.
        d.setProductPicker([&given](QWidget*, QList<Product> initial) -> QCoro::Task<std::optional<QList<Product>>> {
            given = initial;
            co_return std::nullopt;
        });
        QVERIFY(showDialog(d));
        QCOMPARE(d.supplierField()->currentText(), u"Sharma Traders"_s);
        d.linesEditor()->costField(3)->setText(u"22"_s);
        QVERIFY(test::click(d.linesEditor()->selectButton()));
        test::step();
        QCOMPARE(given.size(), 1);
        // The price handed to the selector is the edited cost, 22, and not the 20 the draft came
        // with; the stock is the line's currentStock.
        QCOMPARE(given.first().price, 22.0);
        QCOMPARE(given.first().stock, qint64(9));
        QCOMPARE(int(d.linesEditor()->draft().lines.size()), 1);
        // Replaces the recording picker. Returning the same Soap product plus Dal means "keep one,
        // add one", hence the two lines waited for next.
        d.setProductPicker(picks({given.first(), product(8, u"Dal"_s, 80, std::nullopt, 2)}));
        QVERIFY(selectProducts(d, 2));
        // The kept line shows the text typed into it.
        QCOMPARE(d.linesEditor()->costField(3)->text(), u"22"_s);
        // The added line takes its values from the product: no tax rate becomes "0.0" and the
        // price 80 becomes "80.00".
        QCOMPARE(d.linesEditor()->taxField(8)->text(), u"0.0"_s);
        QCOMPARE(d.linesEditor()->costField(8)->text(), u"80.00"_s);
        QVERIFY(test::click(d.linesEditor()->removeButton(3)));
        test::step();
        QCOMPARE(int(d.linesEditor()->draft().lines.size()), 1);
        QCOMPARE(d.linesEditor()->draft().lines.front().productId, qint64(8));
        // The field lookup gives null once the product has no line.
        QVERIFY(!d.linesEditor()->costField(3));
    }

    // A failed supplier read leaves "No Supplier / General" alone; saving still works.
    void supplierLoadFails() {
        // showDialog still returns true, because a failed read also ends the loading state.
        fx.fake->on("GET", "/api/suppliers", 500, R"({"error":"down"})");
        PurchaseReceiptDialog d(app->repo(), 12);
        QVERIFY(showDialog(d));
        // Only the general entry is left: neither supplier name nor an error row is added to the
        // combo.
        QCOMPARE(d.supplierField()->count(), 1);
        QCOMPARE(d.supplierField()->currentText(), u"No Supplier / General"_s);
    }

    void datePickerRange() {
        PurchaseOrderDialog d(app->repo(), app->pos, std::nullopt, std::nullopt, 12);
        QVERIFY(showDialog(d));
        // 30 Dec 2026 06:00 UTC is 11:30 in India; two days on.
        QCOMPARE(d.pickerStartDate(), QDate(2027, 1, 1));
        d.setExpectedDate(QDate(2027, 3, 9));
        QCOMPARE(d.pickerStartDate(), QDate(2027, 3, 9));
    }

    void editorsAreNamedAndReachable() {
        // The theme applies beyond this dialog, so it is set before the dialog is built and put
        // back to light at the end for the tests that follow.
        test::applyTheme(true);
        PurchaseOrderDialog d(app->repo(), app->pos, draftOrder(4), std::nullopt, 12);
        QVERIFY(showDialog(d));
        test::step();
        QVERIFY_CONTROLS_NAMED(&d);
        const QList<QWidget*> stops = test::tabStops(&d);
        // The casts give the braced list one element type, which the range loop needs. The
        // objectName in the message tells which control Tab does not reach.
        for (QWidget* w : {static_cast<QWidget*>(d.supplierField()), static_cast<QWidget*>(d.dateButton()),
                           static_cast<QWidget*>(d.linesEditor()->selectButton()),
                           static_cast<QWidget*>(d.linesEditor()->costField(3)),
                           static_cast<QWidget*>(d.linesEditor()->discountField()),
                           static_cast<QWidget*>(d.linesEditor()->notesField()), static_cast<QWidget*>(d.expenseSwitch()),
                           static_cast<QWidget*>(d.updateButton()), static_cast<QWidget*>(d.cancelButton())})
            QVERIFY2(stops.contains(w), qPrintable(w->objectName()));
        test::saveScreenshot(&d, u"purchase_order_editor_edit_dark"_s);
        // Narrow enough that the lines editor must give up its side-by-side layout.
        d.resize(520, 700);
        test::step();
        QVERIFY(!d.linesEditor()->isSideBySide());
        test::saveScreenshot(&d, u"purchase_order_editor_narrow_dark"_s);
        test::applyTheme(false);
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPurchaseEditors)
#include "tst_purchase_editors.moc"
