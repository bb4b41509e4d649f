// The multi-product selector: the order of the chosen set through toggles, Select All and
// Deselect; what a search sends and when; which answers it takes; the body it shows; the rows;
// what it gives its opener.

#include "accessible_tree.h"
#include "shop_fixture.h"
#include "test_records.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "views/common/dialogs/multi_product_selector_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <qcoro/qcorotask.h>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// The business the opener hands over; not the repository's own (12).
constexpr qint64 kPageShop = 77;

// Five products as the service answers a search for "co".
const QByteArray kFive = R"([
 {"id":1,"business_id":77,"name":"Coke 500ml","type":"package","stock":6,"price":40,"sale_price":0,"barcode":"8901"},
 {"id":2,"business_id":77,"name":"Cocoa","type":"package","stock":5,"price":1234.5,"sale_price":0},
 {"id":3,"business_id":77,"name":"Coconut","type":"cooked","stock":-2,"price":30,"sale_price":0},
 {"id":4,"business_id":77,"name":"Coffee","type":"package","stock":20,"price":120,"sale_price":99},
 {"id":5,"business_id":77,"name":"Cola","type":"package","stock":0,"price":35,"sale_price":0}
])";

// Keeps the order of the list, so comparing the result checks the order of a selection as well as
// its members.
QList<qint64> idsOf(const QList<Product>& list) {
    QList<qint64> out;
    for (const Product& p : list)
        out << p.id;
    return out;
}

// A partial record as an opener rebuilds it from its lines.
Product partial(qint64 id, const QString& name) {
    // Tests tell this copy from the service's record by its name, as with "Cocoa (line)" against
    // "Cocoa", so give it a different name where that matters.
    Product p = test::productOf(id, name, 10);
    return p;
}

} // namespace

// Drives the real dialog against a fake service. Before each row, init sets up the fixture and
// makes the fake answer product searches with kFive; open() then builds a dialog on the fixture's
// repository, search() types and waits, and the test reads the dialog's accessors. A test that
// needs another answer registers it before the request goes out.
class TestMultiProductSelector : public QObject {
    Q_OBJECT
    test::ShopFixture fx;

    // The dialog holds on to the fixture's repository, so the caller owns it through a local
    // pointer: it is destroyed when the test function returns, before cleanup tears the fixture
    // down.
    std::unique_ptr<MultiProductSelectorDialog> open(QList<Product> initial = {}) {
        auto d = std::make_unique<MultiProductSelectorDialog>(*fx.repo, kPageShop, std::move(initial));
        // A short pause keeps the tests quick. Tests that depend on the timing set their own
        // interval afterwards.
        d->setDebounceInterval(60);
        d->show();
        test::step();
        return d;
    }
    // Types the text and waits for the delayed search to be answered.
    bool search(MultiProductSelectorDialog& d, const QString& text) {
        // Taken before typing, so that requests of earlier searches do not satisfy the wait below.
        const int before = fx.fake->requestCount();
        // QLineEdit signals no change when it is given the text it already holds, so each call on
        // one dialog should pass a new text; the tests go from "co" to "cok" to "coke".
        d.searchField()->setText(text);
        // Failure is returned, not checked here, because QVERIFY leaves with a plain return and
        // cannot be used in a function with a result. Callers wrap the call in QVERIFY.
        if (!fx.fake->waitForRequests(before + 1, 3000))
            return false;
        // A request that has reached the fake is not yet answered, so the rows are ready only
        // after this second wait.
        return test::waitUntil([&] { return !d.isSearching(); }, 3000);
    }

private Q_SLOTS:
    void init() {
        fx.setUp();
        fx.fake->on("GET", "/api/products", 200, kFive);
    }
    // QtTest calls this after every row, also after a failed check.
    void cleanup() { fx.tearDown(); }

    void countText_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        // Zero takes the plural; only exactly one is singular. Eleven guards against a rule that
        // looks at the last digit.
        QTest::newRow("none") << 0 << u"0 products selected"_s;
        QTest::newRow("one") << 1 << u"1 product selected"_s;
        QTest::newRow("two") << 2 << u"2 products selected"_s;
        QTest::newRow("eleven") << 11 << u"11 products selected"_s;
    }
    void countText() {
        QFETCH(int, count);
        QFETCH(QString, text);
        // The other tests use this function for their expected footer text, so its wording is
        // fixed here against literals.
        QCOMPARE(MultiProductSelectorDialog::countText(count), text);
    }

    void opensWithTheOpenersProducts() {
        auto d = open({partial(9, u"Rice"_s), partial(4, u"Coffee (line)"_s)});
        QVERIFY(d->chosenStrip()->isVisible());
        QCOMPARE(d->stripTitle()->text(), u"Selected Products (2)"_s);
        QCOMPARE(d->chips().size(), 2);
        QCOMPARE(d->chips().at(0)->text(), u"Rice"_s);
        QCOMPARE(d->chips().at(1)->text(), u"Coffee (line)"_s);
        QCOMPARE(d->footerCount()->text(), u"2 products selected"_s);
        // A set handed over by the opener is enough to apply, without any change made in the
        // dialog.
        QVERIFY(d->applyButton()->isEnabled());
        QCOMPARE(d->body(), MultiProductSelectorDialog::Body::Prompt);
        QVERIFY(!d->selectAllButton()->isVisible());
        // Focus arrives with window activation, which may come later, so the check is retried. The
        // cast gives both sides the same type, as QCOMPARE needs.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->searchField()));
        // Opening alone must not search, even with products already chosen.
        QCOMPARE(fx.fake->requestCount(), 0);
    }

    void openingWithARepeatedIdKeepsTheFirstPlaceAndTheLaterRecord() {
        auto d = open({partial(9, u"Rice"_s), partial(4, u"Coffee"_s), partial(9, u"Rice 5kg"_s)});
        // The second 9 adds no entry but replaces the record of the first. The outer parentheses
        // stop the macro from splitting the braced list at its comma.
        QCOMPARE(idsOf(d->selected()), (QList<qint64>{9, 4}));
        QCOMPARE(d->selected().at(0).name, u"Rice 5kg"_s);
    }

    // Operations: "t<id>" ticks or unticks a result, "row<id>" clicks its row, "all" presses
    // Select All / Deselect, "x<id>" removes a chip, "clear" is "Clear all".
    void selectionOrder_data() {
        QTest::addColumn<QList<qint64>>("initial");
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::addColumn<QString>("button");
        // The expected order 3, 1, 5 differs from the result order 1, 3, 5, so a set sorted by row
        // would fail.
        QTest::newRow("ticks keep first-chosen order") << QList<qint64>{} << QStringList{u"t3"_s, u"t1"_s, u"t5"_s}
                                                       << QList<qint64>{3, 1, 5} << u"Select All"_s;
        // After three ticks the set is 3, 1, 5; unticking 1 leaves 3, 5, and ticking it again
        // gives 3, 5, 1. A product does not get its old place back.
        QTest::newRow("unticking then ticking again moves to the end")
            << QList<qint64>{} << QStringList{u"t3"_s, u"t1"_s, u"t5"_s, u"t1"_s, u"t1"_s} << QList<qint64>{3, 5, 1}
            << u"Select All"_s;
        // The set goes from 2 to 2, 4 and then to 4, so a second click on a row takes the product
        // out.
        QTest::newRow("a row click toggles as the box does")
            << QList<qint64>{} << QStringList{u"row2"_s, u"row4"_s, u"row2"_s} << QList<qint64>{4} << u"Select All"_s;
        QTest::newRow("opener's products first, picks after")
            << QList<qint64>{9, 8} << QStringList{u"t2"_s, u"t1"_s} << QList<qint64>{9, 8, 2, 1} << u"Select All"_s;
        // Products 2 and 4 keep their places, and the missing 1, 3 and 5 follow in result order.
        // The button turns to Deselect once all five results are chosen; product 9, which is no
        // result, has no say in it.
        QTest::newRow("select all adds the unchosen at the end")
            << QList<qint64>{9, 2, 4} << QStringList{u"all"_s} << QList<qint64>{9, 2, 4, 1, 3, 5} << u"Deselect"_s;
        // The first press gives 9, 2, 4, 1, 3, 5. The second removes everything that is among the
        // results, whoever chose it, and leaves only 9.
        QTest::newRow("deselect drops all five, also the two chosen before")
            << QList<qint64>{9, 2, 4} << QStringList{u"all"_s, u"all"_s} << QList<qint64>{9} << u"Select All"_s;
        QTest::newRow("ticking all one by one turns the button to Deselect")
            << QList<qint64>{} << QStringList{u"t5"_s, u"t4"_s, u"t3"_s, u"t2"_s, u"t1"_s}
            << QList<qint64>{5, 4, 3, 2, 1} << u"Deselect"_s;
        // The set goes from 1, 2, 3, 4, 5 to 1, 3, 4, 5, which turns the button back to Select
        // All, so the second press adds 2 at the end.
        QTest::newRow("select all after one unticked adds it at the end")
            << QList<qint64>{} << QStringList{u"all"_s, u"t2"_s, u"all"_s} << QList<qint64>{1, 3, 4, 5, 2}
            << u"Deselect"_s;
        QTest::newRow("chip removal") << QList<qint64>{9} << QStringList{u"t1"_s, u"t2"_s, u"x1"_s}
                                      << QList<qint64>{9, 2} << u"Select All"_s;
        // Unlike Deselect, clearing also removes 9, which is not among the results. The rows stay,
        // so the button offers Select All again.
        QTest::newRow("clear all empties the set") << QList<qint64>{9} << QStringList{u"all"_s, u"clear"_s}
                                                   << QList<qint64>{} << u"Select All"_s;
    }
    void selectionOrder() {
        QFETCH(QList<qint64>, initial);
        QFETCH(QStringList, ops);
        QFETCH(QList<qint64>, expected);
        QFETCH(QString, button);
        QList<Product> start;
        for (qint64 id : initial)
            start << partial(id, u"Line "_s + QString::number(id));
        auto d = open(start);
        QVERIFY(search(*d, u"co"_s));
        // The operations name products 1 to 5, so stop here if their rows are not all there.
        QCOMPARE(d->results().size(), 5);
        // Whole words are tested first, then prefixes; whatever is left is read as "t<id>", so a
        // new kind of operation needs its branch before the last one. Widgets are looked up again
        // for every operation, so no pointer is kept across a click that may rebuild them.
        for (const QString& op : ops) {
            if (op == "all"_L1) {
                QVERIFY(test::click(d->selectAllButton()));
            } else if (op == "clear"_L1) {
                QVERIFY(test::click(d->clearAllButton()));
            } else if (op.startsWith("row"_L1)) {
                QFrame* row = d->resultRow(op.mid(3).toLongLong());
                QVERIFY(row);
                // The row's own area, away from its check box.
                QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
            } else if (op.startsWith('x')) {
                // The object name of a chip ends in the product id, so "x1" clicks selectorChip_1,
                // and the click on the chip itself removes the product.
                const QString name = u"selectorChip_"_s + op.mid(1);
                QVERIFY(test::click(test::findByName(d.get(), name)));
            } else {
                QVERIFY(test::click(d->resultCheckBox(op.mid(1).toLongLong())));
            }
            test::step();
        }
        QCOMPARE(idsOf(d->selected()), expected);
        QCOMPARE(d->selectAllButton()->text(), button);
        // The footer counts the whole set, including products such as 9 that the search did not
        // return.
        QCOMPARE(d->footerCount()->text(), MultiProductSelectorDialog::countText(int(expected.size())));
        QCOMPARE(d->chips().size(), expected.size());
        // The boxes have to follow the set however it was changed: by row, Select All, chip or
        // "Clear all".
        for (const Product& r : d->results())
            QCOMPARE(d->resultCheckBox(r.id)->isChecked(), expected.contains(r.id));
    }

    void selectAllTakesTheSearchsRecordInPlace() {
        auto d = open({partial(2, u"Cocoa (line)"_s)});
        QVERIFY(search(*d, u"co"_s));
        QVERIFY(test::click(d->selectAllButton()));
        // Product 2 was chosen by the opener and stays first; the other four are added behind it.
        QCOMPARE(idsOf(d->selected()), (QList<qint64>{2, 1, 3, 4, 5}));
        // Its place stays but its record is replaced: name, price and stock now come from the
        // search and no longer from the opener's line.
        QCOMPARE(d->selected().at(0).name, u"Cocoa"_s);
        QCOMPARE(d->selected().at(0).price, 1234.5);
        QCOMPARE(d->selected().at(0).stock, 5);
    }

    void searchSendsThePagesBusinessAndLimit() {
        auto d = open();
        QVERIFY(search(*d, u"  cok "_s));
        QCOMPARE(fx.fake->requestCount(), 1);
        const test::RecordedRequest r = fx.fake->lastRequest();
        QCOMPARE(r.method, QByteArray("GET"));
        // Comparing the whole target also fixes the limit and the order of the parameters, and
        // shows that "  cok " is sent without its blanks.
        QCOMPARE(r.target, QByteArray("/api/products?business_id=77&limit=40&search=cok"));
        // The business appears twice in a request, and both places must carry the opener's 77.
        QCOMPARE(r.header("x-business-id"), QByteArray("77"));
    }

    void typingWithinThePauseSendsOneSearch() {
        auto d = open();
        // Longer than the interval from open(), so that both pieces of typing fall within one
        // pause even on a slow machine.
        d->setDebounceInterval(150);
        test::typeText(d->searchField(), u"co"_s);
        test::typeText(d->searchField(), u"k"_s);
        QVERIFY(fx.fake->waitForRequests(1, 3000));
        // Twice the pause, long enough for a second search to show up if one were still pending.
        QTest::qWait(300);
        QCOMPARE(fx.fake->requestCount(), 1);
        QCOMPARE(fx.fake->lastRequest().queryItems().queryItemValue(u"search"_s), u"cok"_s);
    }

    void onlySpacesSendNothing() {
        auto d = open();
        test::typeText(d->searchField(), u"   "_s);
        // Proving that nothing is sent takes a wait, here more than three times the 60 ms pause.
        QTest::qWait(200);
        QCOMPARE(fx.fake->requestCount(), 0);
        QCOMPARE(d->body(), MultiProductSelectorDialog::Body::Prompt);
    }

    void enterSearchesAtOnceAndTheTimerAgain() {
        auto d = open();
        // Long enough for Enter to come before the pause runs out, so the two requests have
        // separate causes.
        d->setDebounceInterval(200);
        test::typeText(d->searchField(), u"cola"_s);
        test::pressKey(d->searchField(), Qt::Key_Return);
        // Enter sends the first request without stopping the timer, which sends the second when
        // the pause ends.
        QVERIFY(fx.fake->waitForRequests(2, 3000));
        QCOMPARE(fx.fake->requestsTo("/api/products").size(), 2);
        QVERIFY(test::waitUntil([&] { return !d->isSearching(); }));
        QCOMPARE(d->body(), MultiProductSelectorDialog::Body::Results);
        QVERIFY(d->isVisible()); // Enter pressed no default button
    }

    // The answer for "co" comes after the one for "cok": it must not replace it, whether it is
    // a list or a failure.
    void lateAnswerForOlderTextIsDropped_data() {
        QTest::addColumn<int>("lateStatus");
        QTest::newRow("late list") << 200;
        QTest::newRow("late failure") << 500;
    }
    void lateAnswerForOlderTextIsDropped() {
        QFETCH(int, lateStatus);
        // The answer is worked out for each request from its search text. The status is copied
        // into the handler, because the fake calls it later.
        fx.fake->route("GET", "/api/products", [lateStatus](const test::RecordedRequest& r) {
            test::ScriptedResponse s;
            if (r.queryItems().queryItemValue(u"search"_s) == u"co"_s) {
                s.status = lateStatus;
                s.body = lateStatus == 200 ? kFive : QByteArray(R"({"error":"boom"})");
                // Only "co" is held back, so the answer for "cok", sent later, overtakes it.
                s.delayMs = 400;
            } else {
                s.body = R"([{"id":4,"name":"Coke Zero","type":"package","stock":9,"price":45}])";
            }
            return s;
        });
        auto d = open();
        d->searchField()->setText(u"co"_s);
        // Without this wait the pause would merge both texts into one search, and no older answer
        // would exist.
        QVERIFY(fx.fake->waitForRequests(1, 3000));
        d->searchField()->setText(u"cok"_s);
        QVERIFY(fx.fake->waitForRequests(2, 3000));
        QVERIFY(test::waitUntil([&] { return d->body() == MultiProductSelectorDialog::Body::Results; }));
        QCOMPARE(idsOf(d->results()), QList<qint64>{4});
        QTest::qWait(600); // the "co" answer has come and gone
        // The check before the wait shows that the newer answer arrived; this one shows that the
        // five products of "co" did not replace it.
        QCOMPARE(idsOf(d->results()), QList<qint64>{4});
        QCOMPARE(d->body(), MultiProductSelectorDialog::Body::Results);
        // Matters for the row with status 500: a failure of an outdated search must not be shown
        // either.
        QVERIFY(d->errorText().isEmpty());
    }

    void clearingTheFieldReturnsToThePromptAndDropsTheAnswer() {
        // The delay leaves time to see the Searching body and clear the field before the answer
        // comes.
        fx.fake->on("GET", "/api/products", 200, kFive, 300);
        auto d = open({partial(9, u"Rice"_s)});
        d->searchField()->setText(u"co"_s);
        QVERIFY(fx.fake->waitForRequests(1, 3000));
        QCOMPARE(d->body(), MultiProductSelectorDialog::Body::Searching);
        d->searchField()->clear();
        // The prompt is back at once, without waiting for the pause or the answer.
        QCOMPARE(d->body(), MultiProductSelectorDialog::Body::Prompt);
        // Longer than the 300 ms delay, so the answer has arrived by the time the prompt is
        // checked again.
        QTest::qWait(500);
        QCOMPARE(d->body(), MultiProductSelectorDialog::Body::Prompt);
        QVERIFY(d->results().isEmpty());
        // Clearing the search text concerns only the results; the chosen products stay.
        QCOMPARE(idsOf(d->selected()), QList<qint64>{9});
    }

    void noMatch() {
        fx.fake->on("GET", "/api/products", 200, "[]");
        auto d = open();
        QVERIFY(search(*d, u" xyz "_s));
        QCOMPARE(d->body(), MultiProductSelectorDialog::Body::NoMatch);
        // The message quotes the text without its outer blanks: " xyz " becomes "xyz".
        QCOMPARE(d->noMatchLabel()->text(), u"No products matched \"xyz\""_s);
        QVERIFY(!d->selectAllButton()->isVisible());
    }

    void failureShowsItsTextAndKeepsTheChoice() {
        auto d = open({partial(9, u"Rice"_s)});
        QVERIFY(search(*d, u"co"_s));
        QVERIFY(test::click(d->resultCheckBox(1)));
        // Replaces the answer only now, since the first search had to succeed for product 1 to be
        // ticked.
        fx.fake->on("GET", "/api/products", 500, R"({"error":"down"})");
        QVERIFY(search(*d, u"cok"_s));
        QCOMPARE(d->body(), MultiProductSelectorDialog::Body::Failed);
        // The text is built from the status code; the service's own "down" is not shown.
        QCOMPARE(d->errorText(), u"Exception: Failed to search products (500)"_s);
        QCOMPARE(test::findByName<QLabel>(d.get(), u"selectorErrorText"_s)->text(), d->errorText());
        // Product 1 stays chosen although its row is no longer on show.
        QCOMPARE(idsOf(d->selected()), (QList<qint64>{9, 1}));
        QCOMPARE(d->searchField()->text(), u"cok"_s);
        // The next search clears the failure.
        fx.fake->on("GET", "/api/products", 200, kFive);
        QVERIFY(search(*d, u"coke"_s));
        QCOMPARE(d->body(), MultiProductSelectorDialog::Body::Results);
        QVERIFY(d->errorText().isEmpty());
    }

    void rowTexts_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("type");
        // Rows 1 and 2 fix the limit between the tones: a stock of 6 is normal, 5 is already low.
        // Only product 1 has a barcode in kFive, so only its text carries the second part.
        QTest::newRow("stock 6 grey, with barcode") << qint64(1) << u"Stock: 6  •  8901"_s << u"normal"_s << u"₹40.00"_s << u"PACKAGE"_s;
        // The price 1234.5 gets two decimals but no thousands separator.
        QTest::newRow("stock 5 amber, no grouping") << qint64(2) << u"Stock: 5"_s << u"low"_s << u"₹1234.50"_s << u"PACKAGE"_s;
        QTest::newRow("negative stock amber") << qint64(3) << u"Stock: -2"_s << u"low"_s << u"₹30.00"_s << u"COOKED"_s;
        // Product 4 has a sale price of 99, yet the row shows its regular 120.
        QTest::newRow("price, not the offer") << qint64(4) << u"Stock: 20"_s << u"normal"_s << u"₹120.00"_s << u"PACKAGE"_s;
    }
    void rowTexts() {
        QFETCH(qint64, id);
        QFETCH(QString, stock);
        QFETCH(QString, tone);
        QFETCH(QString, price);
        QFETCH(QString, type);
        auto d = open();
        QVERIFY(search(*d, u"co"_s));
        QFrame* row = d->resultRow(id);
        QVERIFY(row);
        // Every row uses the same object names for its labels, so the lookup has to start from the
        // row and not from the dialog.
        auto* stockLabel = test::findByName<QLabel>(row, u"selectorStock"_s);
        QCOMPARE(stockLabel->text(), stock);
        // The tone is read from a property of the label, which spares the test from comparing
        // painted colours.
        QCOMPARE(stockLabel->property("stockTone").toString(), tone);
        QCOMPARE(test::findByName<QLabel>(row, u"selectorPrice"_s)->text(), price);
        QCOMPARE(test::findByName<QLabel>(row, u"selectorType"_s)->text(), type);
    }

    void untickingTheLastDisablesApply() {
        auto d = open();
        QVERIFY(search(*d, u"co"_s));
        QVERIFY(test::click(d->resultCheckBox(3)));
        QVERIFY(d->applyButton()->isEnabled());
        QVERIFY(d->chosenStrip()->isVisible());
        // Taking out the only product must undo everything the first tick switched on: the button,
        // the strip and the count.
        QVERIFY(test::click(d->resultCheckBox(3)));
        QVERIFY(!d->applyButton()->isEnabled());
        QVERIFY(!d->chosenStrip()->isVisible());
        QCOMPARE(d->footerCount()->text(), u"0 products selected"_s);
    }

    // What pick() gives its opener: the set in first-chosen order, or nothing.
    void pickAnswers_data() {
        QTest::addColumn<QString>("closeWith");
        QTest::addColumn<bool>("answered");
        QTest::newRow("apply") << u"selectorApply"_s << true;
        QTest::newRow("cancel") << u"selectorCancel"_s << false;
        QTest::newRow("close icon") << u"selectorClose"_s << false;
    }
    void pickAnswers() {
        QFETCH(QString, closeWith);
        QFETCH(bool, answered);
        QWidget host;
        host.resize(900, 700);
        host.show();
        // The coroutine runs up to its first suspension right away, so the dialog can be found and
        // used while the task is still open. Awaiting the task here would block, as nobody would
        // press a button.
        auto task = MultiProductSelectorDialog::pick(&host, *fx.repo, kPageShop, {partial(9, u"Rice"_s)});
        test::step();
        auto* d = host.findChild<MultiProductSelectorDialog*>();
        QVERIFY(d);
        d->setDebounceInterval(10);
        QVERIFY(search(*d, u"co"_s));
        QVERIFY(test::click(d->resultCheckBox(5)));
        QVERIFY(test::click(d->resultCheckBox(2)));
        QVERIFY(test::click(test::findByName(d, closeWith)));
        // Runs an event loop until the coroutine ends, which the click above has made possible.
        const std::optional<QList<Product>> got = QCoro::waitFor(std::move(task));
        // Cancelling gives no value at all, which an opener can tell apart from an empty list.
        QCOMPARE(got.has_value(), answered);
        // The opener's 9 comes first, then 5 and 2 in the order they were ticked, not in result
        // order.
        if (answered)
            QCOMPARE(idsOf(*got), (QList<qint64>{9, 5, 2}));
        test::step();
        // However it was closed, the dialog must not stay behind as a child of its host.
        QVERIFY(!host.findChild<MultiProductSelectorDialog*>());
    }

    void closingWhileASearchRunsChangesNothing() {
        fx.fake->on("GET", "/api/products", 200, kFive, 300);
        auto d = open();
        d->searchField()->setText(u"co"_s);
        QVERIFY(fx.fake->waitForRequests(1, 3000));
        // Destroys the dialog while its request is still open; the answer needs 300 ms.
        d.reset();
        // Lets the answer arrive with no dialog left to take it. Nothing remains to compare, so a
        // crash during this wait is what would fail the test.
        QTest::qWait(500);
        test::step();
    }

    void screenshot_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshot() {
        QFETCH(bool, dark);
        // Applied before the dialog is built, so that it is created in the theme being pictured.
        test::applyTheme(dark);
        auto d = open({partial(9, u"Basmati Rice 5kg"_s)});
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QVERIFY(search(*d, u"co"_s));
        QVERIFY(test::click(d->resultCheckBox(1)));
        QVERIFY(test::click(d->resultCheckBox(3)));
        test::step();
        // Product 9 from the opener plus the ticked 1 and 3.
        QCOMPARE(d->stripTitle()->text(), u"Selected Products (3)"_s);
        QCOMPARE(d->footerCount()->text(), u"3 products selected"_s);
        QCOMPARE(d->body(), MultiProductSelectorDialog::Body::Results);
        const QList<QWidget*> stops = test::tabStops(d.get());
        // The casts give the list a single element type. A control missing from the tab order is
        // reported by its object name.
        for (QWidget* w : {static_cast<QWidget*>(d->searchField()), static_cast<QWidget*>(d->selectAllButton()),
                           static_cast<QWidget*>(d->clearAllButton()), static_cast<QWidget*>(d->chips().first()),
                           static_cast<QWidget*>(d->resultCheckBox(2)), static_cast<QWidget*>(d->cancelButton()),
                           static_cast<QWidget*>(d->applyButton()), static_cast<QWidget*>(d->closeButton())})
            QVERIFY2(stops.contains(w), qPrintable(w->objectName()));
        QVERIFY_CONTROLS_NAMED(d.get());
        // The theme is part of the name, so the dark picture does not overwrite the light one.
        const QString path = test::saveScreenshot(d.get(), u"product_selector_%1"_s.arg(dark ? u"dark"_s : u"light"_s));
        QVERIFY(QFile::exists(path));
        // The theme outlives the dialog, so the light one is put back at the end.
        test::applyTheme(false);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestMultiProductSelector)
#include "tst_multi_product_selector.moc"
