// The new-return dialog: how the selector's answer becomes lines, which prices may be saved, the
// request a save sends, the catalogue reload before it closes, and a refused save keeping what
// was typed.

#include "accessible_tree.h"
#include "shop_fixture.h"
#include "test_records.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "views/common/dialogs/multi_product_selector_dialog.h"
#include "views/common/inputs/quantity_stepper_field.h"
#include "views/common/look/notices.h"
#include "views/returns/return_items_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <limits>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

// Drives ReturnItemsDialog from choosing products to the saved return, with the service scripted
// by the fixture. The static helpers mergeSelection(), selectionOf() and readPrice() are checked
// alone with data rows; the other tests work the open dialog through its fields and buttons and
// then look at the recorded requests. A save runs in a fixed order: lines and prices are checked,
// the return is posted, the catalogue is reloaded, and then the dialog closes as accepted. A
// refusal at either of the first two steps leaves the dialog open with its input. The metatype
// declaration lets a list of lines be a column of test data.
Q_DECLARE_METATYPE(std::vector<EditableReturnLine>)

namespace {

// The shop the dialog is opened for. The product search, the posted body and the x-business-id
// header must all carry 77, so a request made for some other shop would show up.
constexpr qint64 kPageShop = 77;

using Lines = std::vector<EditableReturnLine>;

// Without a text the price is written with two decimals, so 99 gives "99.00", the form the dialog
// gives a new line. A text passed in stays as it is: 95.5 with "95.5" does not become "95.50". The
// text is part of the comparison, so the tests can tell an edited price from a fresh one.
EditableReturnLine line(qint64 id, const QString& name, qint64 stock, int qty, double price, QString text = {}) {
    return EditableReturnLine{id, name, stock, qty, price, text.isNull() ? QString::number(price, 'f', 2) : text};
}

// Stock is set afterwards because productOf() is not given one.
Product product(qint64 id, const QString& name, qint64 stock, double price, double sale) {
    Product p = test::productOf(id, name, price, sale);
    p.stock = stock;
    return p;
}

// The three products cover the cases of the offer price: below the price (99 of 120), none (0),
// and above the price (70 of 60). New lines made from them start at 99, 250 and 60.
const QByteArray kSearch = R"([
 {"id":4,"name":"Coffee","type":"package","stock":20,"price":120,"sale_price":99},
 {"id":7,"name":"Rice 5kg","type":"package","stock":3,"price":250,"sale_price":0},
 {"id":9,"name":"Tea","type":"package","stock":8,"price":60,"sale_price":70}
])";

} // namespace

// Each test gets its own open dialog from init(), and the tests differ in how they fill it and
// which answers they script on top.
class TestReturnItemsDialog : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Owns the dialog as its Qt parent. The pointer below is only borrowed and is dead as soon as
    // host is deleted.
    QWidget* host = nullptr;
    ReturnItemsDialog* dialog = nullptr;

    // Uses open(), which returns at once, and not exec(), which would keep control until the
    // dialog closed. It sets both pointers anew, so a test may delete host and call it again.
    void openDialog() {
        host = new QWidget;
        host->resize(1000, 800);
        host->show();
        dialog = new ReturnItemsDialog(*fx.repo, *fx.pos, kPageShop, host);
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        test::step();
    }
    // Empty both when there is no notice and when the last one is hidden, so a test can simply
    // wait for the text to stop being empty.
    QString noticeText() const {
        QLabel* n = Notices::current(dialog);
        return n && n->isVisible() ? n->text() : QString();
    }

private Q_SLOTS:
    void init() {
        test::ShopScript script;
        script.withTill = true;
        fx.setUp(script);
        // The search term itself is ignored: whatever is typed brings all three products, so "co"
        // also finds rice and tea. A request without a term gets an empty list.
        fx.fake->route("GET", "/api/products", [](const test::RecordedRequest& r) {
            test::ScriptedResponse s;
            s.body = r.queryItems().hasQueryItem(u"search"_s) ? kSearch : QByteArray("[]");
            return s;
        });
        fx.fake->on("POST", "/api/returns", 201, R"({"id":5,"return_number":"RET-5","items":[]})");
        // Comes last because the dialog is built on the repo and pos objects that setUp()
        // prepares, and the answers should be scripted before it can ask for anything.
        openDialog();
    }
    // The order matters. Deleting host destroys the dialog while the fixture it refers to is still
    // there, left-over events then get a turn, and only after that is the fixture taken down.
    void cleanup() {
        delete host;
        host = nullptr;
        dialog = nullptr;
        test::step();
        fx.tearDown();
    }

    void merge_data() {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QList<Product>>("chosen");
        QTest::addColumn<Lines>("expected");
        // The offer price counts only if it is above 0 and below the price. So Coffee takes 99,
        // while Rice (0), Tea (70 against 60) and Salt (-5) fall back to 250, 60 and 20. For Oil
        // both are 150. Each new line starts with quantity 1.
        QTest::newRow("new products: offer price, else price")
            << Lines{}
            << QList<Product>{product(4, u"Coffee"_s, 20, 120, 99), product(7, u"Rice"_s, 3, 250, 0),
                              product(9, u"Tea"_s, 8, 60, 70), product(11, u"Salt"_s, 1, 20, -5),
                              product(12, u"Oil"_s, 1, 150, 150)}
            << Lines{line(4, u"Coffee"_s, 20, 1, 99), line(7, u"Rice"_s, 3, 1, 250), line(9, u"Tea"_s, 8, 1, 60),
                     line(11, u"Salt"_s, 1, 1, 20), line(12, u"Oil"_s, 1, 1, 150)};
        // Lines are matched by product id. Coffee stays exactly as it was, even its name and its
        // stock of 20, though the selector now says "Coffee (search)" and 18. Rice is not among
        // the chosen and goes. Tea was chosen first but still lands after the kept line.
        QTest::newRow("kept lines keep quantity and price, dropped go, new at the end")
            << Lines{line(4, u"Coffee"_s, 20, 3, 95.5, u"95.5"_s), line(7, u"Rice"_s, 3, 2, 240)}
            << QList<Product>{product(9, u"Tea"_s, 8, 60, 0), product(4, u"Coffee (search)"_s, 18, 120, 99)}
            << Lines{line(4, u"Coffee"_s, 20, 3, 95.5, u"95.5"_s), line(9, u"Tea"_s, 8, 1, 60)};
        // The lines keep their own order, not that of the selection. A text that is no price, here
        // "abc", also survives, so reopening the selector loses nothing the user has typed.
        QTest::newRow("same set: nothing changes")
            << Lines{line(7, u"Rice"_s, 3, 5, 0, u"abc"_s), line(4, u"Coffee"_s, 20, 1, 99)}
            << QList<Product>{product(4, u"Coffee"_s, 20, 120, 99), product(7, u"Rice"_s, 3, 250, 0)}
            << Lines{line(7, u"Rice"_s, 3, 5, 0, u"abc"_s), line(4, u"Coffee"_s, 20, 1, 99)};
    }
    void merge() {
        QFETCH(Lines, lines);
        QFETCH(QList<Product>, chosen);
        QFETCH(Lines, expected);
        const Lines got = ReturnItemsDialog::mergeSelection(lines, chosen);
        // Sizes are compared first; the loop below reads both lists by the same index.
        QCOMPARE(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            QVERIFY2(got[i] == expected[i], qPrintable(u"line %1: %2 qty %3 price %4 text %5"_s.arg(i).arg(
                                                got[i].productName).arg(got[i].quantity).arg(got[i].unitPrice).arg(
                                                got[i].priceText)));
    }

    // The way back from lines to products, used to show the selector what is already chosen. The
    // line's current price becomes the plain price and the offer is 0. An edited 95.5 is thus
    // shown as it stands, and type and business id are filled with fixed values.
    void selectionOfTheLines() {
        const QList<Product> p = ReturnItemsDialog::selectionOf({line(4, u"Coffee"_s, 20, 3, 95.5)});
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0].id, 4);
        QCOMPARE(p[0].name, u"Coffee"_s);
        QCOMPARE(p[0].stock, 20);
        QCOMPARE(p[0].price, 95.5);
        QCOMPARE(p[0].salePrice, 0.0);
        QCOMPARE(p[0].type, u"package"_s);
        QCOMPARE(p[0].businessId, 1);
    }

    void readPrice_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("saveable");
        QTest::addColumn<double>("price");
        QTest::newRow("two decimals") << u"99.00"_s << true << 99.0;
        QTest::newRow("spaces around") << u" 12.5 "_s << true << 12.5;
        QTest::newRow("zero") << u"0"_s << true << 0.0;
        // An emptied field is a valid price of 0, not an error. The second row of requestBody()
        // relies on this.
        QTest::newRow("empty counts 0") << QString() << true << 0.0;
        // The upper limit itself is accepted; the row with 10000000000.00 is one paisa more and is
        // refused.
        QTest::newRow("the largest") << u"9999999999.99"_s << true << 9999999999.99;
        QTest::newRow("not a number refused") << u"abc"_s << false << 0.0;
        QTest::newRow("negative refused") << u"-5"_s << false << 0.0;
        QTest::newRow("infinity refused") << u"inf"_s << false << 0.0;
        QTest::newRow("nan refused") << u"nan"_s << false << 0.0;
        // Too large for a double, where it would become infinity.
        QTest::newRow("overflow refused") << u"1e999"_s << false << 0.0;
        // A finite number, 1000, but refused for the way it is written: digits and a decimal point
        // are accepted, an exponent is not.
        QTest::newRow("exponent refused") << u"1e3"_s << false << 0.0;
        QTest::newRow("twenty digits refused") << u"12345678901234567890"_s << false << 0.0;
        QTest::newRow("a paisa past the largest refused") << u"10000000000.00"_s << false << 0.0;
        // Refused and not rounded, so the price saved is never different from the one typed.
        QTest::newRow("three decimals refused") << u"1.005"_s << false << 0.0;
        QTest::newRow("grouped refused") << u"1,250"_s << false << 0.0;
    }
    void readPrice() {
        QFETCH(QString, text);
        QFETCH(bool, saveable);
        QFETCH(double, price);
        const std::optional<double> got = ReturnItemsDialog::readPrice(text);
        QCOMPARE(got.has_value(), saveable);
        // The price column means nothing for a refused text, and an empty optional must not be
        // read.
        if (saveable)
            QCOMPARE(*got, price);
    }

    // The request body, key order and number kinds as the service receives them.
    void requestBody_data() {
        QTest::addColumn<bool>("withCustomer");
        QTest::addColumn<bool>("deduct");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("riceText");
        QTest::addColumn<QByteArray>("body");
        // Reason and notes are trimmed. Prices go out with a decimal part even when whole (99.0),
        // quantities without one, and bill_id is sent as null and not left out.
        QTest::newRow("customer, reason, notes, deduct")
            << true << true << u"  Damaged  "_s << u" box torn "_s << u"250.5"_s
            << QByteArray(R"({"business_id":77,"customer_id":31,"bill_id":null,"reason":"Damaged","notes":"box torn",)"
                          R"("items":[{"product_id":4,"product_name":"Coffee","quantity":2,"unit_price":99.0},)"
                          R"({"product_id":7,"product_name":"Rice 5kg","quantity":1,"unit_price":250.5}],)"
                          R"("deduct_from_cash":true})");
        // No customer is sent as null, but a blank reason or note as an empty text. The emptied
        // price field arrives as 0.0.
        QTest::newRow("walk-in, blanks sent empty, emptied price is 0")
            << false << false << u"   "_s << QString() << QString()
            << QByteArray(R"({"business_id":77,"customer_id":null,"bill_id":null,"reason":"","notes":"",)"
                          R"("items":[{"product_id":4,"product_name":"Coffee","quantity":2,"unit_price":99.0},)"
                          R"({"product_id":7,"product_name":"Rice 5kg","quantity":1,"unit_price":0.0}],)"
                          R"("deduct_from_cash":false})");
    }
    void requestBody() {
        QFETCH(bool, withCustomer);
        QFETCH(bool, deduct);
        QFETCH(QString, reason);
        QFETCH(QString, notes);
        QFETCH(QString, riceText);
        QFETCH(QByteArray, body);
        dialog->setLines({line(4, u"Coffee"_s, 20, 1, 99), line(7, u"Rice 5kg"_s, 3, 1, 250)});
        test::step();
        // Quantity through the stepper's plus, price typed into the field.
        auto* stepper = test::findByName<QuantityStepperField>(dialog->lineRow(0), u"returnLineQty"_s);
        // The line starts at 1, so one press makes 2, the quantity expected in the body.
        QVERIFY(test::click(stepper->plusButton()));
        QLineEdit* price = dialog->priceField(1);
        price->selectAll();
        // Typing over the selection would be enough for "250.5", but in the second row nothing is
        // typed, and without Delete the old 250.00 would stay.
        QTest::keyClick(price, Qt::Key_Delete);
        QTest::keyClicks(price, riceText);
        if (withCustomer)
            dialog->setCustomer(test::customerOf(31, u"Asha Rao"_s, u"98450 12345"_s));
        if (deduct)
            QVERIFY(test::click(dialog->deductBox()));
        QTest::keyClicks(dialog->reasonField(), reason);
        dialog->notesField()->setPlainText(notes);
        // 2 coffee and 1 rice.
        QCOMPARE(dialog->totalQuantityLabel()->text(), u"3 units"_s);
        QVERIFY(test::click(dialog->saveButton()));
        QVERIFY(fx.fake->waitForRequests(1, 3000));
        // Filtered by path, since the catalogue reload after the post adds requests of its own to
        // the list.
        const auto posts = fx.fake->requestsTo("/api/returns");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts[0].method, QByteArray("POST"));
        // Compared byte for byte, so a changed key order or 99 in place of 99.0 fails as well.
        QCOMPARE(posts[0].body, body);
        QCOMPARE(posts[0].header("x-business-id"), QByteArray("77"));
        // Retried, because the result is set only after the reload that follows the post.
        QTRY_COMPARE(dialog->result(), int(QDialog::Accepted));
    }

    void totalsFollowTheLines() {
        // 2 × 99.5 = 199 and 3 × 250 = 750, together 949, with 2 + 3 = 5 units.
        dialog->setLines({line(4, u"Coffee"_s, 20, 2, 99.5), line(7, u"Rice 5kg"_s, 3, 3, 250)});
        test::step();
        QCOMPARE(dialog->totalQuantityLabel()->text(), u"5 units"_s);
        QCOMPARE(dialog->totalAmountLabel()->text(), u"₹949.00"_s);
        // Stock goes up by the returned quantity: 3 on hand plus 3 returned gives 6.
        QCOMPARE(test::findByName<QLabel>(dialog->lineRow(1), u"returnLineStock"_s)->text(), u"Stock: 3 → 6"_s);
        QCOMPARE(test::findByName<QLabel>(dialog->lineRow(0), u"returnLineTotal"_s)->text(), u"₹199.00"_s);
        QCOMPARE(test::findByName<QLabel>(dialog, u"returnProductsTitle"_s)->text(), u"Returned Products (2)"_s);
        QCOMPARE(dialog->selectButton()->text(), u"Add / Edit Products"_s);
        // Deleting a line.
        QVERIFY(test::click(test::findByName(dialog->lineRow(0), u"returnLineRemove"_s)));
        test::step();
        QCOMPARE(dialog->lines().size(), size_t(1));
        QCOMPARE(dialog->totalAmountLabel()->text(), u"₹750.00"_s);
    }

    void catalogueReloadsBeforeTheDialogCloses() {
        test::ScriptedResponse held;
        held.body = "[]";
        // The answer is kept back until releaseAllHeld(), which stretches the moment between the
        // accepted post and the closing so that it can be looked at.
        held.hold = true;
        fx.fake->on("GET", "/api/categories", held);
        dialog->setLines({line(4, u"Coffee"_s, 20, 1, 99)});
        // Connected before the click, so that no signal can be missed.
        QSignalSpy finished(dialog, &QDialog::finished);
        QVERIFY(test::click(dialog->saveButton()));
        // One held request means the reload has begun, and the check that follows shows that the
        // post went out exactly once.
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }, 3000));
        QCOMPARE(fx.fake->requestsTo("/api/returns").size(), 1);
        test::step();
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isSaving());
        QCOMPARE(dialog->saveButton()->text(), u"Saving..."_s);
        // While the reload is running, save, cancel and close are all disabled, so the return can
        // be neither sent twice nor left halfway through.
        QVERIFY(!dialog->saveButton()->isEnabled());
        QVERIFY(!dialog->cancelButton()->isEnabled());
        QVERIFY(!dialog->closeButton()->isEnabled());
        QCOMPARE(finished.size(), 0);
        fx.fake->releaseAllHeld();
        QVERIFY(finished.wait(3000));
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    }

    void refusedSaveKeepsTheInput_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        // The service's own error text is shown if the answer has one; otherwise a general text
        // takes its place. Both stand behind the same prefix.
        QTest::newRow("service error text") << 422 << QByteArray(R"({"error":"Product 7 not found"})")
                                            << u"Error saving return: Exception: Product 7 not found"_s;
        QTest::newRow("no error text") << 500 << QByteArray("{}")
                                       << u"Error saving return: Exception: Failed to create return"_s;
    }
    void refusedSaveKeepsTheInput() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        // Scripted after the 201 from init() and used in its place from here on.
        fx.fake->on("POST", "/api/returns", status, answer);
        // The second price text is "12.5" on purpose: if the dialog wrote it back as "12.50", the
        // comparison of the lines after the refusal would fail.
        const Lines lines{line(4, u"Coffee"_s, 20, 2, 99), line(7, u"Rice 5kg"_s, 3, 1, 12.5, u"12.5"_s)};
        dialog->setLines(lines);
        dialog->setCustomer(test::customerOf(31, u"Asha Rao"_s));
        dialog->setDeductFromCash(true);
        dialog->reasonField()->setText(u"Damaged"_s);
        dialog->notesField()->setPlainText(u"box torn"_s);
        QVERIFY(test::click(dialog->saveButton()));
        // Waits for the notice and not for the request, because the buttons and fields are worth
        // checking only once the refusal has been handled.
        QVERIFY(test::waitUntil([&] { return !noticeText().isEmpty(); }, 3000));
        QCOMPARE(noticeText(), notice);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isSaving());
        QVERIFY(dialog->saveButton()->isEnabled());
        // In a Qt button text a doubled ampersand stands for one visible ampersand, and text()
        // returns it doubled.
        QCOMPARE(dialog->saveButton()->text(), u"Save Return && Add to Stock"_s);
        QVERIFY(dialog->lines() == lines);
        QCOMPARE(dialog->customer()->id, 31);
        QVERIFY(dialog->deductFromCash());
        QCOMPARE(dialog->reasonField()->text(), u"Damaged"_s);
        QCOMPARE(dialog->notesField()->toPlainText(), u"box torn"_s);
        // A refused return changes no stock, so the catalogue is not loaded again.
        QCOMPARE(fx.fake->requestsTo("/api/categories").size(), 0);
        // And it can be saved again.
        fx.fake->on("POST", "/api/returns", 201, R"({"id":5,"items":[]})");
        QVERIFY(test::click(dialog->saveButton()));
        QTRY_COMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(fx.fake->requestsTo("/api/returns").size(), 2);
    }

    void nothingIsSavedWithoutLines() {
        // The button can be pressed with no lines. The dialog answers with a notice and sends
        // nothing.
        QVERIFY(test::click(dialog->saveButton()));
        test::step();
        QCOMPARE(noticeText(), u"Please select at least one product to return."_s);
        QCOMPARE(fx.fake->requestsTo("/api/returns").size(), 0);
        QVERIFY(dialog->isVisible());
    }

    void aWrongPriceNamesItsLineAndSavesNothing_data() {
        QTest::addColumn<QString>("text");
        // These texts are also refused by readPrice(). Here they are typed into the field, to show
        // that such a price stops the save.
        QTest::newRow("negative") << u"-5"_s;
        QTest::newRow("infinite") << u"inf"_s;
        QTest::newRow("twenty digits") << u"12345678901234567890"_s;
        QTest::newRow("letters") << u"abc"_s;
    }
    void aWrongPriceNamesItsLineAndSavesNothing() {
        QFETCH(QString, text);
        dialog->setLines({line(4, u"Coffee"_s, 20, 1, 99), line(7, u"Rice 5kg"_s, 3, 1, 250)});
        test::step();
        QLineEdit* price = dialog->priceField(1);
        price->selectAll();
        QTest::keyClick(price, Qt::Key_Delete);
        QTest::keyClicks(price, text);
        QVERIFY(test::click(dialog->saveButton()));
        test::step();
        // The message belongs to the form itself and is read from formError(), not from a notice
        // as with a refused post. It names the line, the product and the accepted range.
        QCOMPARE(dialog->formError(),
                 u"Line 2 (Rice 5kg) Unit Price ₹: 0 to 9,999,999,999.99, digits only, at most 2 decimals."_s);
        QCOMPARE(fx.fake->requestsTo("/api/returns").size(), 0);
        QVERIFY(!dialog->isSaving());
        // The wrong text stays in the field to be corrected.
        QCOMPARE(dialog->priceField(1)->text(), text);
    }

    // Through the selector itself: pick, then reopen, keep one (its edits stay), drop one, add one.
    void linesFromTheSelector() {
        QVERIFY(test::click(dialog->selectButton()));
        test::step();
        // The selector is a child of the dialog, which is how the test gets hold of it without the
        // dialog handing it out.
        auto* selector = dialog->findChild<MultiProductSelectorDialog*>();
        QVERIFY(selector);
        selector->setDebounceInterval(10);
        selector->searchField()->setText(u"co"_s);
        QVERIFY(test::waitUntil([&] { return selector->body() == MultiProductSelectorDialog::Body::Results; }));
        const auto search = fx.fake->requestsTo("/api/products").last();
        QCOMPARE(search.queryItems().queryItemValue(u"business_id"_s), u"77"_s);
        QVERIFY(test::click(selector->resultCheckBox(7)));
        QVERIFY(test::click(selector->resultCheckBox(4)));
        QVERIFY(test::click(selector->applyButton()));
        QVERIFY(test::waitUntil([&] { return dialog->lines().size() == 2; }));
        test::step();
        QCOMPARE(dialog->lines()[0].productId, 7);
        // Coffee comes in at its offer price of 99, not at 120.
        QCOMPARE(dialog->lines()[1].priceText, u"99.00"_s);
        // Edit the rice line, then reopen.
        QLineEdit* price = dialog->priceField(0);
        // No Delete is needed here: the typed text replaces the selection.
        price->selectAll();
        QTest::keyClicks(price, u"240"_s);
        QVERIFY(test::click(test::findByName<QuantityStepperField>(dialog->lineRow(0), u"returnLineQty"_s)->plusButton()));
        QVERIFY(test::click(dialog->selectButton()));
        test::step();
        selector = dialog->findChild<MultiProductSelectorDialog*>();
        QVERIFY(selector);
        // The two lines reach the new selector as already chosen products, before anything is
        // searched.
        QCOMPARE(selector->chips().size(), 2);
        selector->setDebounceInterval(10);
        selector->searchField()->setText(u"co"_s);
        QVERIFY(test::waitUntil([&] { return selector->body() == MultiProductSelectorDialog::Body::Results; }));
        // Coffee is already ticked, so this click takes it out, and the next one adds tea.
        QVERIFY(test::click(selector->resultCheckBox(4)));
        QVERIFY(test::click(selector->resultCheckBox(9)));
        QVERIFY(test::click(selector->applyButton()));
        // There are two lines both before and after, so the size alone would be true at once. Tea
        // in second place shows that the new selection has arrived.
        QVERIFY(test::waitUntil([&] { return dialog->lines().size() == 2 && dialog->lines()[1].productId == 9; }));
        test::step();
        // Rice keeps the quantity of 2 and the text "240" exactly as typed, not the 250 the search
        // reports.
        QCOMPARE(dialog->lines()[0], line(7, u"Rice 5kg"_s, 3, 2, 240, u"240"_s));
        // Tea's offer of 70 is above its price, so the line starts at 60.
        QCOMPARE(dialog->lines()[1], line(9, u"Tea"_s, 8, 1, 60));
        // Cancelling the selector leaves the lines.
        QVERIFY(test::click(dialog->selectButton()));
        test::step();
        selector = dialog->findChild<MultiProductSelectorDialog*>();
        QVERIFY(test::click(selector->cancelButton()));
        test::step();
        // Neither the number of lines nor the edited quantity changes when the selector is
        // cancelled.
        QCOMPARE(dialog->lines().size(), size_t(2));
        QCOMPARE(dialog->lines()[0].quantity, 2);
    }

    // The field shows the name with the phone in brackets, or the name alone when the phone is
    // empty. The clear button is there only while a customer is set, and pressing it brings back
    // the walk-in text.
    void customerField() {
        QCOMPARE(dialog->customerField()->text(), u"Walk-in / Search Customer..."_s);
        QVERIFY(!dialog->customerClear()->isVisible());
        dialog->setCustomer(test::customerOf(31, u"Asha Rao"_s, u"98450 12345"_s));
        QCOMPARE(dialog->customerField()->text(), u"Asha Rao (98450 12345)"_s);
        QVERIFY(dialog->customerClear()->isVisible());
        dialog->setCustomer(test::customerOf(32, u"Ravi"_s, u""_s));
        QCOMPARE(dialog->customerField()->text(), u"Ravi"_s);
        QVERIFY(test::click(dialog->customerClear()));
        QVERIFY(!dialog->customer());
        QCOMPARE(dialog->customerField()->text(), u"Walk-in / Search Customer..."_s);
    }

    void cancelClosesWithoutResult() {
        // The count is read right after the click, so cancelling has to close the dialog at once,
        // with no request to wait for.
        QSignalSpy finished(dialog, &QDialog::finished);
        QVERIFY(test::click(dialog->cancelButton()));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
        QCOMPARE(fx.fake->requestsTo("/api/returns").size(), 0);
    }

    void screenshot_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        // The layout changes at 600, so 820 and 520 try one width on either side of it.
        QTest::newRow("light wide") << false << 820;
        QTest::newRow("dark wide") << true << 820;
        QTest::newRow("light narrow") << false << 520;
    }
    void screenshot() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        // The dialog from init() was built before this theme was set. It is thrown away with its
        // host and opened again under the new theme; cleanup() later deletes the new host.
        delete host;
        test::applyTheme(dark);
        openDialog();
        dialog->resize(width, 700);
        dialog->setLines({line(4, u"Coffee"_s, 20, 2, 99), line(7, u"Rice 5kg"_s, 3, 1, 250)});
        dialog->setCustomer(test::customerOf(31, u"Asha Rao"_s, u"98450 12345"_s));
        dialog->setDeductFromCash(true);
        test::step();
        // The message gives the width the dialog really has, which helps if a minimum size kept it
        // wider than asked.
        QVERIFY2(dialog->isSideBySide() == (width >= 600), qPrintable(QString::number(dialog->width())));
        QCOMPARE(dialog->totalAmountLabel()->text(), u"₹448.00"_s);
        const QList<QWidget*> stops = test::tabStops(dialog);
        // The accessors return different widget types, and a braced list in a range-for needs a
        // single one, hence the casts to QWidget*.
        for (QWidget* w : {static_cast<QWidget*>(dialog->customerField()), static_cast<QWidget*>(dialog->reasonField()),
                           static_cast<QWidget*>(dialog->selectButton()), static_cast<QWidget*>(dialog->priceField(0)),
                           static_cast<QWidget*>(dialog->notesField()), static_cast<QWidget*>(dialog->deductBox()),
                           static_cast<QWidget*>(dialog->saveButton())})
            QVERIFY2(stops.contains(w), qPrintable(w->objectName()));
        QVERIFY_CONTROLS_NAMED(dialog);
        // Theme and width are both in the name, for example return_items_dialog_light_820, so that
        // no row overwrites the picture of another.
        const QString path = test::saveScreenshot(
            dialog, u"return_items_dialog_%1_%2"_s.arg(dark ? u"dark"_s : u"light"_s).arg(width));
        QVERIFY(QFile::exists(path));
        // Back to the light theme, which the next test's dialog would otherwise not start with.
        test::applyTheme(false);
    }
};

QTEST_MAIN(TestReturnItemsDialog)
#include "tst_return_items_dialog.moc"
