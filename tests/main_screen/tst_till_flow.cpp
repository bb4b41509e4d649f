// The till end to end against the fake service: tiles and scans fill the cart, a line discount,
// a split payment, Save, Save & Print with the silent print, an edited bill with a cancelled
// saved line and its update, and the failures that must keep the sale. Also the screenshots.
#include "main_screen_fixture.h"

#include "services/qz_print_service.h"
#include "views/sale_dialogs/receipt_dialog.h"
#include "views/till/cancel_item_dialog.h"
#include "views/till/cart_line_view.h"
#include "views/till/cart_panel.h"
#include "views/till/catalogue_pane.h"
#include "views/till/line_discount_dialog.h"
#include "views/till/mobile_cart_bar.h"
#include "views/till/product_grid_model.h"
#include "views/till/product_grid_view.h"
#include "views/till/split_payment_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

using namespace veskora;
using namespace veskora::main_screen_test;

namespace {

// The reply to POST /api/bills in several tests. Its total of 249 equals none of the carts saved
// against it (228 in the first test, for one), so those tests lean on the bill number, ORD-9,
// which comes back in the notices.
const QByteArray kSavedBill = R"({"id":88,"bill_number":"ORD-9","total_amount":249,"items":[]})";
// Two saved lines worth 3 x 40 + 1 x 50 = 170. Their order matters: item 501 is row 0 and item 502
// is row 1, and both ids are part of the cancel paths. The Soap Bar price here is 40, while the
// catalogue's is 120, so the edited bill's figures must come from price_used.
const QByteArray kEditedBill = R"({"id":55,"business_id":12,"bill_number":"ORD-1","customer_id":9,
 "customer_name":"Meera","customer_phone":"9000000001","discount_type":"fixed","discount_value":0,
 "payment_method":"cash","is_paid":1,
 "items":[{"id":501,"product_id":3,"product_name":"Soap Bar","price_used":40,"quantity":3},
          {"id":502,"product_id":2,"product_name":"Cab","price_used":50,"quantity":1}]})";

} // namespace

// Qt Test runs the private slots as tests in the order declared and pairs a slot with the one
// named after it plus _data. All tests share the one fixture, so whatever a test changes has to be
// undone by init() and cleanup(), which run around every test and every data row.
class TestTillFlow : public QObject {
    Q_OBJECT
    MainScreenFixture f;

    // Looked up afresh on each call and never cached, because the till page can be built again
    // while a test runs. The result can be null or hidden, as the narrow screenshots allow for.
    // button() and label() search only inside this panel, and label() needs the label to exist.
    CartPanel* panel() const { return test::cartPanelOf(f.screen()); }
    QPushButton* button(const QString& name) const { return test::findByName<QPushButton>(panel(), name); }
    QString label(const QString& name) const { return test::findByName<QLabel>(panel(), name)->text(); }

    // n is a position among the tiles shown, not a product id: tapTile(0) hits Masala Tea, which
    // the fixture hands out as product(1). A filter or search changes what a position means. The
    // click goes to the viewport because visualRect() is in viewport coordinates.
    void tapTile(int n) {
        ProductGridView* grid = test::cataloguePaneOf(f.screen())->grid();
        const QRect r = grid->visualRect(grid->gridModel()->indexOfProduct(n));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The zones are areas painted by the delegate, not widgets, so a click has to be aimed at the
    // rectangle the view reports. Only use a zone the row has: a missing one gives an empty
    // rectangle, which the edit test checks for directly.
    void clickZone(int row, CartLineDelegate::Zone zone) {
        CartLineView* lines = panel()->lineView();
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->zoneRect(row, zone).center());
    }
    // The keys go to the window and not to a chosen widget, so a scan takes the same route
    // whichever widget has the focus: the search field in one test, the product grid in another.
    void scan(const QString& code) { MainScreenFixture::typeAndEnter(f.app->windowHandle(), code, 8); }

private slots:
    void initTestCase() { MainScreenFixture::setUpOnce(); }
    // Every test starts from the same fixed moment. Tests then move AppClock by hand, so the gap
    // between two keys is what the test says and not how fast the machine runs.
    void init() {
        f.setUp();
        AppClock::setNow(QDateTime::fromMSecsSinceEpoch(1'700'000'000'000LL, QTimeZone::utc()));
    }
    // Qt Test calls this after a failed test too. Dialogs go first because some tests end with one
    // still open, such as the receipt, and it must be gone before the fixture takes the screen
    // down.
    void cleanup() {
        MainScreenFixture::rejectOpenDialogs();
        f.tearDown();
    }

    void tapScanDiscountSplitAndSave() {
        // The reply has to be registered before the action that asks for it, here the save near
        // the end of the test.
        f.fake->on("POST", "/api/bills", 201, kSavedBill);
        QVERIFY(f.start(u"cashier"_s));
        PosScreen* s = f.screen();
        QCOMPARE(test::cataloguePaneOf(s)->gridModel()->productCount(), 6);

        // Empty cart: both buttons off, the totals at zero.
        QVERIFY(!button(u"saveButton"_s)->isEnabled());
        QCOMPARE(label(u"totalPayableValue"_s), u"₹0"_s);
        QCOMPARE(label(u"cartItemCount"_s), u"0 items in cart"_s);

        tapTile(0); // Masala Tea, 40
        tapTile(0);
        // The second tap on the same tile raises the quantity of the existing line to 2 and adds
        // no second line.
        QCOMPARE(f.pos()->cartItems().size(), size_t(1));
        QCOMPARE(f.pos()->cartItems()[0].quantity, 2);

        // A scan with the search field focused: the tail leaves the field, the first product with
        // the code joins the cart.
        s->searchField()->setFocus();
        scan(u"8901234567890"_s);
        QVERIFY(test::waitUntil([&] { return f.pos()->cartItems().size() == 2; }));
        QCOMPARE(f.pos()->cartItems()[1].product->id, 3);
        QCOMPARE(s->searchField()->text(), QString());
        QVERIFY(!s->searchField()->hasFocus());
        QCOMPARE(f.noticeText(), u"Added Soap Bar to cart"_s);
        // An unknown code only brings up a notice. The cart keeps its two lines, which the row
        // numbers used further down rely on.
        scan(u"0000000"_s);
        QCOMPARE(f.noticeText(), u"No product found for barcode: 0000000"_s);

        // Enter in the search field adds by exact barcode, whatever the filters hide.
        f.pos()->setTypeFilter(u"package"_s);
        s->searchField()->setFocus();
        // The 200 ms steps make this a person's typing and not a scanner's burst, so the
        // characters stay in the field until Enter. The spaces around the code must not spoil the
        // match.
        for (QChar c : u"  abc123 "_s) {
            AppClock::advance(200);
            QTest::keyClick(s->searchField(), c.toLatin1());
        }
        AppClock::advance(200);
        QTest::keyClick(s->searchField(), Qt::Key_Return);
        QCOMPARE(f.pos()->cartItems()[0].quantity, 3);
        QCOMPARE(s->searchField()->text(), QString());
        QCOMPARE(f.pos()->searchQuery(), QString());

        // A line discount through the badge.
        clickZone(1, CartLineDelegate::Zone::Discount);
        auto* discount = openDialog<LineDiscountDialog>();
        QVERIFY(discount);
        // The line has no discount yet, so the dialog offers nothing to remove and its field
        // starts empty.
        QVERIFY(!test::findByName(discount, u"removeDiscountButton"_s));
        QCOMPARE(discount->valueField()->text(), QString());
        // The value is typed before the unit is switched, so this also checks that the switch
        // keeps the number and works the preview out again: 10 % of 120 is 12. The cart is read
        // only after Apply.
        QTest::keyClicks(discount->valueField(), u"10"_s);
        QVERIFY(test::click(test::findByName(discount, u"discountTypePercentage"_s)));
        QCOMPARE(test::findByName<QLabel>(discount, u"previewDiscount"_s)->text(), u"-₹12"_s);
        QVERIFY(test::click(test::findByName(discount, u"applyDiscountButton"_s)));
        QCOMPARE(f.pos()->cartItems()[1].discountType, u"percentage"_s);
        QCOMPARE(f.pos()->cartItems()[1].discountValue, 10.0);

        // Quantity buttons: + raises, − at 1 removes.
        clickZone(1, CartLineDelegate::Zone::Plus);
        QCOMPARE(f.pos()->cartItems()[1].quantity, 2);
        // Minus takes 2 back to 1 and the line stays. The totals below count on this single Soap
        // Bar.
        clickZone(1, CartLineDelegate::Zone::Minus);
        QCOMPARE(f.pos()->cartItems()[1].quantity, 1);

        // Totals: 3 × 40 + 120 − 10 % of 120 = 228.
        QCOMPARE(label(u"subtotalValue"_s), u"₹228"_s);
        QCOMPARE(label(u"totalPayableValue"_s), u"₹228"_s);
        // The count is of units, not lines: 3 teas and 1 soap make 4 items on two lines.
        QCOMPARE(label(u"cartItemCount"_s), u"4 items in cart"_s);

        // Bill discount: text that is not a number counts as nothing and stays as typed.
        QLineEdit* billDiscount = panel()->discountField();
        QTest::keyClicks(billDiscount, u"abc"_s);
        QCOMPARE(f.pos()->discountValue(), 0.0);
        QCOMPARE(billDiscount->text(), u"abc"_s);
        billDiscount->clear();
        QTest::keyClicks(billDiscount, u"10"_s);
        QCOMPARE(f.pos()->discountAmount(), 10.0);
        // Switching the unit must leave the typed 10 alone; only its meaning changes, from ₹10 off
        // to 10 % off.
        QVERIFY(test::click(button(u"billDiscountUnit"_s)));
        QCOMPARE(f.pos()->discountType(), u"percentage"_s);
        QCOMPARE(billDiscount->text(), u"10"_s);
        // Back to no bill discount, since 0 % takes nothing off. The split that follows is then
        // over the full ₹228.
        billDiscount->clear();
        QTest::keyClicks(billDiscount, u"0"_s);

        // A split payment through its dialog.
        QVERIFY(test::click(button(u"paymentPill_split"_s)));
        auto* split = openDialog<SplitPaymentDialog>();
        QVERIFY(split);
        // Applied without touching the amounts, so the dialog's own proposal is what gets tested:
        // ₹228 in two equal halves, ₹114 in cash and ₹114 by UPI.
        QVERIFY(test::click(test::findByName(split, u"splitApplyButton"_s)));
        QVERIFY(test::waitUntil([&] { return f.pos()->paymentMethod() == u"split"_s; }));
        QVERIFY(test::waitUntil([&] { return button(u"splitSummary"_s)->isVisible(); }));
        QVERIFY(button(u"splitSummary"_s)->text().startsWith(u"CASH ₹114  +  UPI ₹114"_s));

        QVERIFY(test::click(button(u"paidButton"_s)));
        QVERIFY(test::click(button(u"saveButton"_s)));
        QVERIFY(test::waitUntil([&] { return f.noticeText() == u"Order #ORD-9 saved successfully!"_s; }));
        // The orders page opened after the save reads the list with a GET to the same path.
        QList<test::RecordedRequest> saves;
        for (const auto& r : f.fake->requestsTo("/api/bills"))
            if (r.method == "POST")
                saves << r;
        // Exactly one POST: a single click on Save must not create the bill twice.
        QCOMPARE(saves.size(), 1);
        const QByteArray body = saves.first().body;
        // The checks look for fragments of the raw body, so they hold whatever the order of the
        // fields, but they need JSON written without spaces.
        QVERIFY(body.contains("\"payment_method\":\"split\""));
        QVERIFY(body.contains("\"user_id\":7"));
        QVERIFY(f.pos()->cartItems().empty());
        QVERIFY(
            test::waitUntil([&] { return f.screen()->currentDestination() == SidebarDestination::orders; }));
    }

    void saveAndPrintPrintsSilentlyThenShowsTheReceipt() {
        f.fake->on("POST", "/api/bills", 201, kSavedBill);
        // The fake printing back end must list a printer with the very name selected below. The
        // notice at the end quotes that name.
        f.platform->pdfPrinting->printers = {
            engine::PrinterInfo{.url = u"ipp://counter"_s, .name = u"Counter"_s}};
        // The print service is a single shared instance, so both printing tests set the printer
        // and the direct switch themselves and do not count on what an earlier test left.
        // waitFor() finishes each setting before the screen starts.
        QCoro::waitFor(QzPrintService::instance().setSelectedPrinter(u"Counter"_s));
        QCoro::waitFor(QzPrintService::instance().setDirectPrintEnabled(true));
        QVERIFY(f.start(u"cashier"_s));
        f.pos()->addToCart(f.product(1));
        f.pos()->addToCart(f.product(6));
        QVERIFY(test::click(button(u"savePrintButton"_s)));
        auto* receipt = openDialog<ReceiptDialog>();
        QVERIFY(receipt);
        // There is no wait here: the job must already have been sent by the time the receipt
        // dialog is up.
        QCOMPARE(f.platform->pdfPrinting->jobs.size(), 1);
        QCOMPARE(f.platform->pdfPrinting->jobs[0].kind, u"direct"_s);
        // Every PDF begins with these characters, so this shows that a real document was handed
        // over without comparing its content.
        QVERIFY(f.platform->pdfPrinting->jobs[0].pdf.startsWith("%PDF"));
        QCOMPARE(f.noticeText(), u"Order #ORD-9 printed directly to \"Counter\"!"_s);
        QCOMPARE(f.screen()->currentDestination(), SidebarDestination::pos); // the receipt owns the rest
        QVERIFY(f.pos()->cartItems().empty());
    }

    // Silent printing on but no printer chosen: the receipt dialog says nothing was printed.
    void saveAndPrintWithoutAPrinterSaysSo() {
        f.fake->on("POST", "/api/bills", 201, kSavedBill);
        // Direct printing stays on while the printer is cleared on purpose, which is the one
        // combination that leads to the message checked below.
        QCoro::waitFor(QzPrintService::instance().setSelectedPrinter(std::nullopt));
        QCoro::waitFor(QzPrintService::instance().setDirectPrintEnabled(true));
        QVERIFY(f.start(u"cashier"_s));
        f.pos()->addToCart(f.product(1));
        QVERIFY(test::click(button(u"savePrintButton"_s)));
        auto* receipt = openDialog<ReceiptDialog>();
        QVERIFY(receipt);
        test::step();
        QVERIFY(f.platform->pdfPrinting->jobs.isEmpty());
        QStringList texts;
        // Only visible labels are gathered, so a message that is present but hidden does not pass.
        // If the text is missing, the failure prints all that was found.
        for (auto* label : receipt->findChildren<QLabel*>())
            if (label->isVisible())
                texts << label->text();
        QVERIFY2(texts.contains(u"Receipt not printed: No printer selected in Print Settings. Use Print / PDF to print it."_s),
                 qPrintable(texts.join(u" | "_s)));
    }

    void refusedBillKeepsTheCart() {
        // The body is plain text and not JSON, and it must reach the notice unchanged, after the
        // prefixes put before it.
        f.fake->on("POST", "/api/bills", 500, "stock gone");
        QVERIFY(f.start(u"cashier"_s));
        f.pos()->addToCart(f.product(3));
        panel()->customerNameField()->setFocus();
        // A typed customer name shows whether the refusal keeps the whole sale and not just the
        // cart's lines.
        QTest::keyClicks(panel()->customerNameField(), u"Ravi"_s);
        QVERIFY(test::click(button(u"saveButton"_s)));
        QVERIFY(test::waitUntil([&] { return f.noticeText().startsWith(u"Error: "_s); }));
        QCOMPARE(f.noticeText(), u"Error: Exception: Failed to create bill: stock gone"_s);
        QCOMPARE(f.pos()->cartItems().size(), size_t(1));
        QCOMPARE(panel()->customerNameField()->text(), u"Ravi"_s);
        // Both save buttons must come back after the failure, or the cashier could not try the
        // same sale again.
        QVERIFY(test::waitUntil([&] { return button(u"saveButton"_s)->isEnabled(); }));
        QVERIFY(button(u"savePrintButton"_s)->isEnabled());
        QCOMPARE(f.screen()->currentDestination(), SidebarDestination::pos);
    }

    void editCancelASavedLineAndUpdate() {
        // The total of 50 in the reply is what is left of the bill once the soap line is gone: 170
        // - 120.
        f.fake->on("POST", "/api/bills/55/items/501/cancel", 200,
                   R"({"bill":{"id":55,"bill_number":"ORD-1","total_amount":50}})");
        f.fake->on("PUT", "/api/bills/55", 200, R"({"id":55,"bill_number":"ORD-1"})");
        QVERIFY(f.start(u"admin"_s));
        // Starting from the orders page means that the edit itself has to bring the till up. The
        // page may not be there at once, so the test waits for it before it looks for the panel.
        f.screen()->_navigateToDestination(SidebarDestination::orders);
        f.screen()->editBillAtTill(billFrom(kEditedBill));
        QVERIFY(test::waitUntil([&] { return f.screen()->isPageBuilt(); }));
        QVERIFY(panel());
        QCOMPARE(label(u"editingTitle"_s), u"Editing #ORD-1"_s);
        QCOMPARE(label(u"cartTitle"_s), u"Editing Order Items"_s);
        QCOMPARE(test::findByName<QLabel>(panel(), u"savePrintLabel"_s)->text(), u"Update & Print"_s);
        // A bill being edited already exists on the server, and the panel offers no way to park
        // it.
        QVERIFY(!button(u"holdButton"_s)->isVisible());
        QVERIFY(
            panel()->lineView()->zoneRect(0, CartLineDelegate::Zone::Plus).isEmpty()); // saved: no buttons

        // The refusal first: the line stays saved and can be tried again.
        f.fake->on("POST", "/api/bills/55/items/502/cancel", 500, R"({"error":"no"})");
        // Row 1 is the Cab line, item 502, the one whose cancel is refused. On a saved line the
        // End zone asks for confirmation first.
        clickZone(1, CartLineDelegate::Zone::End);
        auto* refused = openDialog<CancelItemDialog>();
        QVERIFY(refused);
        QVERIFY(test::click(test::findByName(refused, u"confirmCancelItemButton"_s)));
        QVERIFY(
            test::waitUntil([&] { return f.noticeText() == u"Failed to cancel item. Please try again."_s; }));
        // The line may only be marked once the server has agreed. Marking it earlier would show a
        // cancelled line that is still on the bill.
        QVERIFY(!f.pos()->cartItems()[1].isCancelled);

        clickZone(0, CartLineDelegate::Zone::End);
        auto* confirm = openDialog<CancelItemDialog>();
        QVERIFY(confirm);
        // The dialog takes the line as it was saved: 3 x 40 = ₹120.
        QCOMPARE(test::findByName<QLabel>(confirm, u"cancelQuantity"_s)->text(), u"3"_s);
        QCOMPARE(test::findByName<QLabel>(confirm, u"cancelAmount"_s)->text(), u"₹120"_s);
        QVERIFY(test::click(test::findByName(confirm, u"confirmCancelItemButton"_s)));
        QVERIFY(test::waitUntil(
            [&] { return f.noticeText() == u"Item \"Soap Bar\" cancelled and stock restored."_s; }));
        // A cancelled line keeps its place in the cart but no longer counts: one item is left, the
        // Cab at ₹50. Row numbers therefore stay valid after a cancel.
        QVERIFY(f.pos()->cartItems()[0].isCancelled);
        QCOMPARE(label(u"cartItemCount"_s), u"1 items in cart"_s);
        QCOMPARE(label(u"subtotalValue"_s), u"₹50"_s);
        // With no End zone left, the same line cannot be cancelled a second time.
        QVERIFY(panel()->lineView()->zoneRect(0, CartLineDelegate::Zone::End).isEmpty());

        QVERIFY(test::click(button(u"saveButton"_s)));
        QVERIFY(test::waitUntil([&] { return f.noticeText() == u"Order #ORD-1 updated successfully!"_s; }));
        // A successful update ends the edit. If it did not, the next sale would still be tied to
        // this bill.
        QVERIFY(!f.pos()->editingBill());
        QVERIFY(
            test::waitUntil([&] { return f.screen()->currentDestination() == SidebarDestination::orders; }));
    }

    void refusedUpdateKeepsTheEdit() {
        f.fake->on("PUT", "/api/bills/55", 500, R"({"error":"no"})");
        QVERIFY(f.start(u"admin"_s));
        f.screen()->editBillAtTill(billFrom(kEditedBill));
        QVERIFY(test::waitUntil([&] { return f.screen()->isPageBuilt(); }));
        QVERIFY(test::click(button(u"saveButton"_s)));
        // The wait for the request has to come first. Save is enabled before the click as well, so
        // waiting for the button alone could succeed before anything was sent.
        QVERIFY(test::waitUntil([&] { return f.fake->requestsTo("/api/bills/55").size() == 1; }));
        QVERIFY(test::waitUntil([&] { return button(u"saveButton"_s)->isEnabled(); }));
        // The edit, its title and its customer must all survive the refusal, so that the update
        // can be sent again as it stands.
        QVERIFY(f.pos()->editingBill());
        QCOMPARE(label(u"editingTitle"_s), u"Editing #ORD-1"_s);
        QCOMPARE(panel()->customerNameField()->text(), u"Meera"_s);
        QCOMPARE(f.noticeText(), u"Failed to update order. Please try again."_s);
    }

    void holdParksTheCart() {
        QVERIFY(f.start(u"cashier"_s));
        f.pos()->addToCart(f.product(5));
        QVERIFY(test::click(button(u"holdButton"_s)));
        // Asked for as a plain QDialog and told apart by its object name, with the null check
        // first.
        auto* hold = openDialog<QDialog>();
        QVERIFY(hold && hold->objectName() == u"holdBillDialog"_s);
        QVERIFY(test::click(test::findByName(hold, u"parkBillButton"_s)));
        QVERIFY(f.pos()->cartItems().empty());
        QCOMPARE(f.pos()->heldBills().size(), 1);
        // No customer was entered, so the parked bill goes by Walk-in. The same name must turn up
        // on the chip that brings it back.
        QCOMPARE(f.noticeText(), u"Parked \"Hold #1 - Walk-in\". Ready for next customer."_s);
        QVERIFY(test::waitUntil([&] { return button(u"parkedButton"_s)->text() == u"Parked (1)"_s; }));
        auto* chip = test::findByName<QPushButton>(panel(), u"heldChipResume"_s);
        QVERIFY(chip);
        QVERIFY(chip->text().endsWith(u"Hold #1 - Walk-in • ₹500"_s));
        // The chip puts the parked line back into the cart that parking had emptied.
        QVERIFY(test::click(chip));
        QCOMPARE(f.pos()->cartItems().size(), size_t(1));
    }

    // TOTAL PAYABLE carries the bill's own whole rupees; the other rows drop the fraction.
    void totalsRoundingAndSearch() {
        QVERIFY(f.start(u"cashier"_s));
        f.pos()->addToCart(f.product(6)); // 89.50 offer price
        // One amount, two ways to whole rupees: 89.50 is cut to 89 in the subtotal row and rounded
        // to 90 in the total.
        QCOMPARE(label(u"subtotalValue"_s), u"₹89"_s);
        QCOMPARE(label(u"totalPayableValue"_s), u"₹90"_s);
        // A search that matches nothing shows the empty text; clearing brings the list back.
        QTest::keyClicks(f.screen()->searchField(), u"zzzz"_s);
        QVERIFY(test::findByName(f.screen(), u"catalogueEmpty"_s)->isVisible());
        f.screen()->searchField()->clear();
        QCOMPARE(test::cataloguePaneOf(f.screen())->gridModel()->productCount(), 6);
        // The category list filters.
        QComboBox* categories = test::cataloguePaneOf(f.screen())->categoryList();
        QCOMPARE(categories->itemText(0), u"All Categories"_s);
        // All Categories plus the two categories of the test data.
        QCOMPARE(categories->count(), 3);
        // The choice is made in the till's state and not in the list, so this checks that the list
        // and the grid both follow it.
        f.pos()->selectCategory(1);
        QCOMPARE(categories->currentText(), u"Kitchen"_s);
        QCOMPARE(test::cataloguePaneOf(f.screen())->gridModel()->productCount(), 2);
    }

    // Letters typed while the grid has the keyboard search the catalogue from the search field
    // (which keeps the keyboard); a scanner's burst on the grid still adds its product and leaves
    // no digits behind.
    void typingOnTheGridSearches() {
        QVERIFY(f.start(u"cashier"_s));
        CataloguePane* pane = test::cataloguePaneOf(f.screen());
        ProductGridView* grid = pane->grid();
        // Focus is only had in the active window; a busy machine activates it late.
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(grid->hasFocus());
        for (QChar c : u"soap"_s) {
            AppClock::advance(200); // a person's typing
            // Sent to the window so that the focus decides who gets each key: the first letter
            // finds the grid focused, and the later ones must land in the search field. A letter
            // lost in the change would show in the text below.
            QTest::keyClick(f.app->windowHandle(), c.toLatin1());
            test::step();
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.screen()->searchField()));
        QCOMPARE(f.screen()->searchField()->text(), u"soap"_s);
        QCOMPARE(f.pos()->searchQuery(), u"soap"_s);
        QCOMPARE(pane->gridModel()->productCount(), 2); // Soap Bar, Soap Twin

        f.screen()->searchField()->clear();
        grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(grid->hasFocus());
        // A long pause sets the scan apart from the typing before it, so its digits are judged as
        // a burst of their own.
        AppClock::advance(1000);
        scan(u"4444"_s);
        test::step();
        QCOMPARE(f.pos()->cartItems().size(), size_t(1));
        QCOMPARE(f.pos()->cartItems().front().product->id, 5);
        // An empty field and all six products show that none of the scanned digits were taken for
        // a search.
        QCOMPARE(f.screen()->searchField()->text(), QString());
        QCOMPARE(pane->gridModel()->productCount(), 6);
    }

    // The panel and the saved bill in both GST modes at 18 %, worked by hand: Soap Bar 120 x 2
    // and Masala Tea 40 (no rates of their own: the store's) = 280, 30 off = 250.
    // Excluded: GST 280 x 0.18 = 50.4 on top (shown ₹50), ₹300.4 to pay (₹300).
    // Included: GST 280 x 18 / 118 = 42.71 inside the prices (₹42), ₹250 to pay.
    void totalsInBothGstModes_data() {
        QTest::addColumn<QString>("gstType");
        QTest::addColumn<QString>("gstShown");
        QTest::addColumn<QString>("totalShown");
        QTest::addColumn<QByteArray>("figuresSent");
        // Here the figures are matched as one unbroken run, so the order of the fields counts too.
        // Excluded: 50.4 is sent as 50, and 280 - 30 + 50.4 = 300.4 is sent as 300.
        QTest::newRow("excluded") << u"excluded"_s << u"₹50"_s << u"₹300"_s
                                  << QByteArray(
                                         R"("subtotal":280,"discount_type":"fixed","discount_value":30.0,)"
                                         R"("discount_amount":30,"gst_type":"excluded","gst_amount":50,)"
                                         R"("total_amount":300,)");
        // The panel and the bill differ on purpose in this row: 42.71 is cut to ₹42 on the panel
        // but rounded to 43 in what is sent. GST is worked on the 280 before the discount in both
        // modes.
        QTest::newRow("included") << u"included"_s << u"₹42"_s << u"₹250"_s
                                  << QByteArray(
                                         R"("subtotal":280,"discount_type":"fixed","discount_value":30.0,)"
                                         R"("discount_amount":30,"gst_type":"included","gst_amount":43,)"
                                         R"("total_amount":250,)");
    }
    void totalsInBothGstModes() {
        QFETCH(QString, gstType);
        // Registered before the start, so that the store's settings arrive with this row's GST
        // mode.
        f.fake->on("GET", "/api/settings", 200,
                   uR"({"storeName":"Corner Mart","storeDescription":"","gstNumber":"29ABCDE1234F1Z5",)"
                   uR"("gstPercentage":18,"gstType":"%1","siteColor":"blue","logoUrl":null})"_s.arg(gstType)
                       .toUtf8());
        f.fake->on("POST", "/api/bills", 201, kSavedBill);
        QVERIFY(f.start(u"cashier"_s));
        // The cart is filled only once the mode has arrived; until then the totals could be worked
        // out with other settings.
        QVERIFY(test::waitUntil([&] { return f.context()->settings()->storeSettings().gstType == gstType; }));
        f.pos()->addToCart(f.product(3));
        f.pos()->addToCart(f.product(3));
        f.pos()->addToCart(f.product(1));
        QTest::keyClicks(panel()->discountField(), u"30"_s);
        QCOMPARE(label(u"subtotalValue"_s), u"₹280"_s);
        QCOMPARE(label(u"discountValue"_s), u"-₹30"_s);
        QVERIFY(test::findByName(panel(), u"gstValue"_s)->isVisible());
        QCOMPARE(test::findByText(panel(), u"GST ("_s + gstType + u")"_s) != nullptr, true);
        // QTEST compares with the named column of the current row, so the same line serves both
        // modes.
        QTEST(label(u"gstValue"_s), "gstShown");
        QTEST(label(u"totalPayableValue"_s), "totalShown");

        QVERIFY(test::click(button(u"saveButton"_s)));
        QVERIFY(test::waitUntil([&] { return f.fake->requestsTo("/api/bills").size() == 1; }));
        const QByteArray body = f.fake->requestsTo("/api/bills").first().body;
        QFETCH(QByteArray, figuresSent);
        QVERIFY2(body.contains(figuresSent), body.constData());
    }

    // Screenshot steps of the till with a cart, wide and narrow, light and dark. Each checks what
    // the picture shows: the theme, the cart's lines and totals, and the layout's own parts.
    void screenshots_data() {
        // Four widths in two themes. 1440 and 1024 get the side panel; 720 and 390 fall under the
        // 960 limit used below and get the cart bar.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("name");
        QTest::newRow("wide light") << QSize(1440, 900) << false << u"till_wide_light"_s;
        QTest::newRow("wide dark") << QSize(1440, 900) << true << u"till_wide_dark"_s;
        QTest::newRow("1024 light") << QSize(1024, 768) << false << u"till_1024_light"_s;
        QTest::newRow("1024 dark") << QSize(1024, 768) << true << u"till_1024_dark"_s;
        QTest::newRow("720 light") << QSize(720, 900) << false << u"till_720_light"_s;
        QTest::newRow("720 dark") << QSize(720, 900) << true << u"till_720_dark"_s;
        QTest::newRow("narrow light") << QSize(390, 844) << false << u"till_narrow_light"_s;
        QTest::newRow("narrow dark") << QSize(390, 844) << true << u"till_narrow_dark"_s;
    }
    void screenshots() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(QString, name);
        QVERIFY(f.start(u"cashier"_s, size));
        // A toggle and not a setter, so it relies on the screen starting light. The check after it
        // catches a start in the wrong theme.
        if (dark)
            f.context()->settings()->toggleTheme();
        QCOMPARE(f.context()->settings()->isDarkMode(), dark);
        f.pos()->addToCart(f.product(1));
        f.pos()->addToCart(f.product(1));
        f.pos()->addToCart(f.product(3));
        f.pos()->addToCart(f.product(6));
        f.pos()->setItemDiscount(*f.product(3), u"percentage"_s, 10);
        QTest::qWait(100);

        // Four items on three lines: 40 x 2 + 120 less 10 % (108) + 89.5 = 277.5, no GST at this
        // shop's 0 %: ₹277 subtotal (rupees cut), ₹278 to pay.
        const bool narrow = size.width() < 960;
        // Below 960 the cart is reached through the bar, and the side panel may be absent or
        // merely hidden; both are accepted. The wide layout treats the bar the same way.
        if (narrow) {
            MobileCartBar* bar = test::mobileCartBarOf(f.screen());
            QVERIFY(bar && bar->isVisible());
            QCOMPARE(bar->summaryText(), u"4 items | ₹278"_s);
            QVERIFY(!panel() || !panel()->isVisible());
        } else {
            QVERIFY(panel() && panel()->isVisible());
            QVERIFY(!test::mobileCartBarOf(f.screen()) || !test::mobileCartBarOf(f.screen())->isVisible());
            checkCartShown(panel());
        }
        checkPicture(f.app.get(), name, dark);

        if (narrow) {
            // The sheet holds a CartPanel of its own, so it is searched for under the sheet and
            // not through panel(). The same figures must appear there, and a second picture is
            // saved under the name with _sheet added.
            QVERIFY(test::click(test::findByName(test::mobileCartBarOf(f.screen()), u"viewCartButton"_s)));
            QTest::qWait(100);
            QWidget* sheet = test::findByName(f.app.get(), u"cartSheet"_s);
            QVERIFY(sheet && sheet->isVisible());
            auto* sheetPanel = sheet->findChild<CartPanel*>();
            QVERIFY(sheetPanel && sheetPanel->isVisible());
            checkCartShown(sheetPanel);
            checkPicture(f.app.get(), name + u"_sheet"_s, dark);
        }
    }

private:
    // Takes the panel as an argument because the cart may sit in the side panel or in the sheet. A
    // failing check here marks the test as failed but returns only from this helper, so the caller
    // carries on with its next step.
    static void checkCartShown(CartPanel* cart) {
        QCOMPARE(test::findByName<QLabel>(cart, u"cartItemCount"_s)->text(), u"4 items in cart"_s);
        QCOMPARE(cart->lineView()->model()->rowCount(), 3);
        QCOMPARE(test::findByName<QLabel>(cart, u"subtotalValue"_s)->text(), u"₹277"_s);
        QCOMPARE(test::findByName<QLabel>(cart, u"totalPayableValue"_s)->text(), u"₹278"_s);
        QVERIFY(!test::findByName(cart, u"gstValue"_s)->isVisible());
        QVERIFY(test::findByName(cart, u"saveButton"_s)->isEnabled());
    }
    // The saved picture is the whole window, and its overall brightness is the theme's.
    static void checkPicture(QWidget* window, const QString& name, bool dark) {
        const QImage shot(test::saveScreenshot(window, name));
        QVERIFY2(!shot.isNull(), qPrintable(name));
        // The picture is in device pixels: a 390 x 844 window at a ratio of 2 must give 780 x
        // 1688.
        QCOMPARE(shot.size(), window->size() * window->devicePixelRatio());
        qint64 sum = 0, count = 0;
        // Every fourth pixel both ways is enough for an average: 1440 x 900 at a ratio of 1 gives
        // 360 x 225 = 81000 samples. An image that is not null has at least one, so the division
        // below never meets a zero count.
        for (int y = 0; y < shot.height(); y += 4)
            for (int x = 0; x < shot.width(); x += 4, ++count)
                sum += qGray(shot.pixel(x, y));
        const qint64 mean = sum / count;
        // Grey runs from 0 to 255. The two limits lie well apart, so a mean between 100 and 170
        // fails in either theme and a half-painted window is not taken for a match.
        QVERIFY2(dark ? mean < 100 : mean > 170, qPrintable(u"%1: mean grey %2"_s.arg(name).arg(mean)));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestTillFlow)
#include "tst_till_flow.moc"
