// The record adjustment dialog against the fake service: what may be saved and what the preview
// shows, the request body (the sign travels in the adjustment type), the product search with its
// pause and its stale answers, and a refusal that keeps what was entered.

#include "accessible_tree.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "views/stock_adjustments/record_adjustment_dialog.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// The stock goes in as the last field, so the number is simply joined in before the closing
// brackets: productAnswer(3) ends in "stock":3}]. The id 5 and business 12 match what openDialog
// passes and what the expected request bodies contain.
QByteArray productAnswer(int stock) {
    return R"([{"id":5,"business_id":12,"name":"Milk 1L","barcode":"890100","price":30,"stock":)" +
           QByteArray::number(stock) + "}]";
}
// The second product has no barcode, so the result row can be checked with and without that part.
const QByteArray kTwoProducts =
    R"([{"id":5,"business_id":12,"name":"Milk 1L","barcode":"890100","price":30,"stock":3},{"id":6,"business_id":12,"name":"Milk 500ml","price":18,"stock":0}])";
// Differs from kTwoProducts in both name and length, so the stale search test can tell whose
// answer is on show.
const QByteArray kOneProduct = R"([{"id":7,"business_id":12,"name":"Milkshake","price":50,"stock":9}])";
const QByteArray kSaved = R"({"adjustment":{"id":1,"product_name":"Milk 1L","reason":"damaged","quantity_change":-1}})";

} // namespace

// Each test scripts the fake's answers first, then opens a dialog, drives its widgets and reads
// back both the dialog and the requests the fake recorded. Data functions feed the test of the
// same name one row at a time, and init and cleanup run around every row.
class TestRecordAdjustmentDialog : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Parent of every dialog, so a dialog still open when a failed check leaves a test early is
    // deleted along with it.
    std::unique_ptr<QWidget> host;

    // Needs init to have run, as it uses the repository and the host. open() returns at once,
    // unlike exec(), so the test can go on to drive the dialog. The dialog deletes itself once
    // closed, so the returned pointer must not be used after reject() or a successful save.
    RecordAdjustmentDialog* openDialog() {
        auto* d = new RecordAdjustmentDialog(*fx.repo, 12, host.get());
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->open();
        test::step();
        return d;
    }
    // Searches and picks the first result.
    bool choose(RecordAdjustmentDialog* d, const QString& text = u"milk"_s) {
        d->searchField()->setText(text);
        // Waits out the search pause and the answer. A product answer must be scripted beforehand:
        // an empty list never satisfies this and ends in false. The wait also ensures that index 0
        // exists for chooseResult.
        if (!test::waitUntil([&] { return !d->results().isEmpty() && !d->isSearching(); }))
            return false;
        d->chooseResult(0);
        test::step();
        return d->selectedProduct().has_value();
    }

private Q_SLOTS:
    // The delay is static and so shared by all dialogs. It is kept short because nearly every test
    // goes through a search.
    void initTestCase() { RecordAdjustmentDialog::setSearchDelay(20); }
    void init() {
        fx.setUp();
        host = std::make_unique<QWidget>();
        host->resize(900, 800);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    }
    void cleanup() {
        // The dialogs were built on the fixture's repository, so they have to be gone before
        // tearDown.
        host.reset();
        test::step();
        fx.tearDown();
    }

    void startsEmpty() {
        RecordAdjustmentDialog* d = openDialog();
        QCOMPARE(d->reason(), u"damaged"_s);
        QVERIFY(d->reasonButton(u"damaged"_s)->isChecked());
        QCOMPARE(d->quantityField()->text(), u"1"_s);
        QCOMPARE(d->previewText(), u"Select product"_s);
        QVERIFY(!d->primaryButton()->isEnabled());
        // The missing product is reported from the start, while the default quantity of 1 is
        // already valid, so only the product keeps the primary button disabled.
        QCOMPARE(d->fieldError(u"product"_s), u"Please search and select a product."_s);
        QVERIFY(d->fieldError(u"quantity"_s).isEmpty());
        QVERIFY(!d->directionButton(u"increase"_s)->isVisible());
        // Opening alone must not search; a request goes out only after something is typed.
        QCOMPARE(fx.fake->requestCount(), 0);
        d->reject();
    }

    // What the entry breaks, under the field it concerns; a quantity with a sign is refused, since
    // the direction carries the sign.
    void rules_data() {
        QTest::addColumn<bool>("withProduct");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<qint64>("preview");
        QTest::addColumn<QString>("productError");
        QTest::addColumn<QString>("quantityError");
        const QString select = u"Please search and select a product."_s;
        const QString above0 = u"Enter a quantity greater than 0."_s;
        const QString rule = u"Quantity: a whole number from 1 to 999,999,999."_s;
        // Without a product there is no stock to fall below, so the preview of -5 gives no
        // quantity error.
        QTest::newRow("no product") << false << u"5"_s << qint64(-5) << select << QString();
        // Both fields are reported together; the missing product does not hide the bad quantity.
        QTest::newRow("no product, no quantity") << false << u""_s << qint64(0) << select << above0;
        QTest::newRow("zero") << true << u"0"_s << qint64(3) << QString() << above0;
        QTest::newRow("negative") << true << u"-2"_s << qint64(3) << QString() << above0;
        // Number parsers commonly read "+2" as 2, so this row guards the refusal of any sign, not
        // just the minus.
        QTest::newRow("plus sign") << true << u"+2"_s << qint64(3) << QString() << above0;
        QTest::newRow("letters") << true << u"abc"_s << qint64(3) << QString() << above0;
        // From here the text does hold a positive number, but not a plain whole one in range, so
        // the message names the range and not "greater than 0".
        QTest::newRow("fraction") << true << u"1.5"_s << qint64(3) << QString() << rule;
        QTest::newRow("exponent") << true << u"1e3"_s << qint64(3) << QString() << rule;
        // Too big for a signed 64-bit integer, whose largest value is 9223372036854775807. A
        // failed conversion must still give the range message and not be taken for zero.
        QTest::newRow("twenty digits") << true << u"12345678901234567890"_s << qint64(3) << QString() << rule;
        // This would still fit a 32-bit int, so it is the limit itself that refuses it, not an
        // overflow.
        QTest::newRow("one past the largest") << true << u"1000000000"_s << qint64(3) << QString() << rule;
        // An increase: 3 + 999999999 = 1000000002. The limit applies to the quantity typed, not to
        // the stock that results.
        QTest::newRow("the largest") << true << u"999999999"_s << qint64(1000000002) << QString() << QString();
        // 3 - 5 = -2. The number available in the message comes from the product's stock.
        QTest::newRow("below zero") << true << u"5"_s << qint64(-2) << QString()
                                    << u"Cannot reduce stock below 0 (available: 3)."_s;
        // Blanks around the digits are ignored, and 3 - 3 = 0 is allowed, since only a result
        // below 0 is refused.
        QTest::newRow("down to zero") << true << u" 3 "_s << qint64(0) << QString() << QString();
    }
    // Calls the static check directly, with no dialog and no request. The check is not told the
    // direction; it learns of a shortage only from the preview passed in.
    void rules() {
        QFETCH(bool, withProduct);
        QFETCH(QString, quantity);
        QFETCH(qint64, preview);
        std::optional<Product> p;
        if (withProduct) {
            p.emplace();
            p->stock = 3;
        }
        const QMap<QString, QString> got = RecordAdjustmentDialog::fieldErrors(p, quantity, preview);
        // QTEST compares with the named column of the current row. value() gives an empty string
        // for a missing key, so an empty column means no error.
        QTEST(got.value(u"product"_s), "productError");
        QTEST(got.value(u"quantity"_s), "quantityError");
        // The right side counts only the two known keys, so an error filed under any other name
        // makes the sizes differ.
        QCOMPARE(got.size(), int(got.contains(u"product"_s)) + int(got.contains(u"quantity"_s)));
    }

    // Stock 3 (or 0 for the audit rows), the reason, the direction, the quantity as typed.
    void previewAndSave_data() {
        QTest::addColumn<int>("stock");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("error"); // under the quantity field
        const QString above0 = u"Enter a quantity greater than 0."_s;
        const QString rule = u"Quantity: a whole number from 1 to 999,999,999."_s;
        // The preview shows the impossible result, 3 - 5 = -2, even though saving is refused, so
        // the user sees by how much it falls short.
        QTest::newRow("damaged 5 of 3") << 3 << u"damaged"_s << u"decrease"_s << u"5"_s << u"3 → -2"_s << false
                                        << u"Cannot reduce stock below 0 (available: 3)."_s;
        QTest::newRow("damaged 3 of 3") << 3 << u"damaged"_s << u"decrease"_s << u"3"_s << u"3 → 0"_s << true << QString();
        QTest::newRow("audit add 5 to 0") << 0 << u"audit_adjustment"_s << u"increase"_s << u"5"_s << u"0 → 5"_s << true
                                          << QString();
        QTest::newRow("audit deduct 1 of 0") << 0 << u"audit_adjustment"_s << u"decrease"_s << u"1"_s << u"0 → -1"_s
                                             << false << u"Cannot reduce stock below 0 (available: 0)."_s;
        // A quantity that cannot be used counts as no change, so the preview repeats the stock on
        // both sides.
        QTest::newRow("empty") << 3 << u"lost"_s << u"decrease"_s << QString() << u"3 → 3"_s << false << above0;
        QTest::newRow("letters") << 3 << u"expired"_s << u"decrease"_s << u"abc"_s << u"3 → 3"_s << false << above0;
        QTest::newRow("zero") << 3 << u"expired"_s << u"decrease"_s << u"0"_s << u"3 → 3"_s << false << above0;
        // A damaged item never adds stock, whatever sign is typed.
        QTest::newRow("minus one damaged") << 3 << u"damaged"_s << u"decrease"_s << u"-1"_s << u"3 → 3"_s << false
                                           << above0;
        QTest::newRow("blanks around") << 3 << u"lost"_s << u"decrease"_s << u" 2 "_s << u"3 → 1"_s << true << QString();
        QTest::newRow("fraction") << 3 << u"lost"_s << u"decrease"_s << u"1.5"_s << u"3 → 3"_s << false << rule;
        // An increase from 0 cannot break the stock rule, so the range message stands alone; the
        // preview must stay at 0 and not show an overflowed number.
        QTest::newRow("twenty digits") << 0 << u"audit_adjustment"_s << u"increase"_s << u"12345678901234567890"_s
                                       << u"0 → 0"_s << false << rule;
        QTest::newRow("the largest") << 0 << u"audit_adjustment"_s << u"increase"_s << u"999999999"_s
                                     << u"0 → 999999999"_s << true << QString();
        QTest::newRow("one past the largest") << 0 << u"audit_adjustment"_s << u"increase"_s << u"1000000000"_s
                                              << u"0 → 0"_s << false << rule;
    }
    void previewAndSave() {
        QFETCH(int, stock);
        QFETCH(QString, reason);
        QFETCH(QString, direction);
        QFETCH(QString, qty);
        QFETCH(QString, preview);
        QFETCH(bool, enabled);
        QFETCH(QString, error);
        fx.fake->on("GET", "/api/products", 200, productAnswer(stock));
        RecordAdjustmentDialog* d = openDialog();
        QVERIFY(choose(d));
        QTest::mouseClick(d->reasonButton(reason), Qt::LeftButton);
        // The direction buttons are shown only for this reason. For the others the column just
        // states the fixed "decrease" and nothing is clicked.
        if (reason == "audit_adjustment"_L1)
            QTest::mouseClick(d->directionButton(direction), Qt::LeftButton);
        d->quantityField()->setText(qty);
        test::step();
        QCOMPARE(d->previewText(), preview);
        QCOMPARE(d->previewLabel()->text(), preview);
        QCOMPARE(d->primaryButton()->isEnabled(), enabled);
        // A disabled Save says why, under the field, where a screen reader hears it too.
        QCOMPARE(d->fieldError(u"quantity"_s), error);
        // The error label takes part in the layout only while it has text, so a valid row must
        // leave it hidden.
        QCOMPARE(test::findByName(d, u"formError_quantity"_s)->isVisible(), !error.isEmpty());
        QCOMPARE(d->quantityField()->accessibleDescription(), error);
        QVERIFY(d->fieldError(u"product"_s).isEmpty());
        if (!error.isEmpty())
            test::saveScreenshot(d, u"adjustment_quantity_rule"_s);
        // Holds for the rows with an enabled button too: editing alone sends nothing.
        QCOMPARE(fx.fake->requestsTo("/api/stock-adjustments").size(), 0);
        d->reject();
    }

    void directionResets() {
        RecordAdjustmentDialog* d = openDialog();
        QTest::mouseClick(d->reasonButton(u"audit_adjustment"_s), Qt::LeftButton);
        test::step();
        QVERIFY(d->directionButton(u"increase"_s)->isVisible());
        QVERIFY(d->directionButton(u"decrease"_s)->isChecked());
        QTest::mouseClick(d->directionButton(u"increase"_s), Qt::LeftButton);
        QCOMPARE(d->direction(), u"increase"_s);
        QTest::mouseClick(d->reasonButton(u"lost"_s), Qt::LeftButton);
        test::step();
        // If the earlier "increase" survived here, the hidden choice would add stock for lost
        // goods.
        QCOMPARE(d->direction(), u"decrease"_s);
        QVERIFY(!d->directionButton(u"increase"_s)->isVisible());
        // Coming back to the audit reason starts at "decrease" again; the earlier choice is not
        // remembered.
        QTest::mouseClick(d->reasonButton(u"audit_adjustment"_s), Qt::LeftButton);
        QVERIFY(d->directionButton(u"decrease"_s)->isChecked());
        d->reject();
    }

    void requestBody_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("notes");
        // Compared byte for byte, so the order of the keys counts as well as their values.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("damaged, notes trimmed")
            << u"damaged"_s << u"decrease"_s << u"2"_s << u"  broken seal "_s
            << QByteArray(R"({"business_id":12,"product_id":5,"reason":"damaged","adjustment_type":"decrease","quantity":2,"notes":"broken seal"})");
        // Notes that are blank after trimming drop the key altogether; an empty "notes" string
        // would fail the comparison.
        QTest::newRow("audit adds, blank notes left out")
            << u"audit_adjustment"_s << u"increase"_s << u"5"_s << u"   "_s
            << QByteArray(R"({"business_id":12,"product_id":5,"reason":"audit_adjustment","adjustment_type":"increase","quantity":5})");
        // The quantity stays positive for a deduction: 1 with "decrease", never -1.
        QTest::newRow("audit deducts")
            << u"audit_adjustment"_s << u"decrease"_s << u"1"_s << QString()
            << QByteArray(R"({"business_id":12,"product_id":5,"reason":"audit_adjustment","adjustment_type":"decrease","quantity":1})");
        QTest::newRow("expired")
            << u"expired"_s << u"decrease"_s << u"3"_s << u"batch 7"_s
            << QByteArray(R"({"business_id":12,"product_id":5,"reason":"expired","adjustment_type":"decrease","quantity":3,"notes":"batch 7"})");
    }
    void requestBody() {
        QFETCH(QString, reason);
        QFETCH(QString, direction);
        QFETCH(QString, qty);
        QFETCH(QString, notes);
        QFETCH(QByteArray, body);
        fx.fake->on("GET", "/api/products", 200, productAnswer(3));
        // The final true holds the answer back until releaseAllHeld, which gives the test time to
        // look at the dialog while the request is under way.
        fx.fake->on("POST", "/api/stock-adjustments", test::ScriptedResponse{201, kSaved, "application/json", {}, 0, true});
        // A successful save closes the dialog, which then deletes itself. QPointer turns null at
        // that point where a raw pointer would dangle.
        QPointer<RecordAdjustmentDialog> d = openDialog();
        // Must be listening before the click, and it keeps what it recorded after the dialog is
        // gone.
        QSignalSpy finished(d.data(), &QDialog::finished);
        QVERIFY(choose(d));
        QTest::mouseClick(d->reasonButton(reason), Qt::LeftButton);
        if (reason == "audit_adjustment"_L1)
            QTest::mouseClick(d->directionButton(direction), Qt::LeftButton);
        d->quantityField()->setText(qty);
        d->notesField()->setPlainText(notes);
        test::step();
        QTest::mouseClick(d->primaryButton(), Qt::LeftButton);
        // Once the fake holds the request the dialog stays in its sending state, so the checks
        // below do not race the answer.
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        // One adjustment at a time: nothing to press or close while it is sent.
        QVERIFY(!d->primaryButton()->isEnabled());
        QVERIFY(!d->cancelButton()->isEnabled());
        QVERIFY(!d->closeButton()->isEnabled());
        fx.fake->releaseAllHeld();
        // Asks the spy and not the dialog, which may already be deleted by now. Nothing after this
        // line touches d.
        QVERIFY(test::waitUntil([&] { return !finished.isEmpty(); }));
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        const test::RecordedRequest post = fx.fake->requestsTo("/api/stock-adjustments").first();
        QCOMPARE(post.body, body);
        QCOMPARE(post.header("x-business-id"), QByteArray("12"));
    }

    void refusalKeepsInput_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error");
        QTest::newRow("with error text") << 400 << QByteArray(R"({"error":"Product is archived"})")
                                         << u"Product is archived"_s;
        // With no "error" in the answer, the dialog falls back to its own general message.
        QTest::newRow("without") << 500 << QByteArray("{}") << u"Failed to record stock adjustment"_s;
    }
    void refusalKeepsInput() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, error);
        fx.fake->on("GET", "/api/products", 200, productAnswer(3));
        fx.fake->on("POST", "/api/stock-adjustments", status, answer);
        QPointer<RecordAdjustmentDialog> d = openDialog();
        QVERIFY(choose(d));
        d->quantityField()->setText(u"2"_s);
        d->notesField()->setPlainText(u"cracked"_s);
        QTest::mouseClick(d->primaryButton(), Qt::LeftButton);
        // The error text appears only once the refusal has been handled, so it marks the moment to
        // check what was kept.
        QVERIFY(test::waitUntil([&] { return !d->formError().isEmpty(); }));
        QCOMPARE(d->formError(), error);
        QVERIFY(d->isVisible());
        // Enabled again, so the same entry can be sent a second time without retyping.
        QVERIFY(d->primaryButton()->isEnabled());
        QCOMPARE(d->quantityField()->text(), u"2"_s);
        QCOMPARE(d->notesField()->toPlainText(), u"cracked"_s);
        QCOMPARE(d->selectedProduct()->id, qint64(5));
        d->reject();
    }

    void searchPanel() {
        fx.fake->on("GET", "/api/products", 200, kTwoProducts);
        // Long enough for the three texts set below to fall within one pause. The value is shared,
        // so it is put back to 20 at the end for the tests that follow.
        RecordAdjustmentDialog::setSearchDelay(150);
        RecordAdjustmentDialog* d = openDialog();
        // Typed in one go: one request after the pause, with the whole text.
        d->searchField()->setText(u"m"_s);
        // The hint changes as soon as there is text, before the pause is over or any request is
        // sent.
        QCOMPARE(d->resultsHint(), u"No matching products found"_s);
        d->searchField()->setText(u"mi"_s);
        d->searchField()->setText(u" milk "_s);
        QVERIFY(test::waitUntil([&] { return !d->results().isEmpty(); }));
        QCOMPARE(fx.fake->requestsTo("/api/products").size(), 1);
        // The blanks around " milk " are trimmed before the text goes into the query.
        QCOMPARE(fx.fake->requestsTo("/api/products").first().query(), QByteArray("business_id=12&limit=20&search=milk"));
        QCOMPARE(d->resultsHint(), QString());
        QCOMPARE(d->resultsList()->count(), 2);
        QCOMPARE(d->resultsList()->item(0)->text(), u"Milk 1L  ·  Barcode: 890100  ·  Stock: 3"_s);
        QCOMPARE(d->resultsList()->item(1)->text(), u"Milk 500ml  ·  Stock: 0"_s);
        // Cleared: the hint, and no request.
        d->searchField()->clear();
        test::step();
        QCOMPARE(d->resultsHint(), u"Type product name or barcode to search..."_s);
        // Outlasts the delay of 150, so a search wrongly started by clearing the field would have
        // been sent and counted by now.
        QTest::qWait(200);
        QCOMPARE(fx.fake->requestsTo("/api/products").size(), 1);
        RecordAdjustmentDialog::setSearchDelay(20);
        d->reject();
    }

    // An earlier search answered after a later one never replaces its results.
    void staleSearchDropped() {
        fx.fake->route("GET", "/api/products", [](const test::RecordedRequest& r) {
            // endsWith tells the two searches apart: "search=milks" also contains "search=mi" but
            // does not end with it.
            const bool first = r.query().endsWith("search=mi");
            return test::ScriptedResponse{200, first ? kTwoProducts : kOneProduct, "application/json", {}, first ? 400 : 0};
        });
        RecordAdjustmentDialog* d = openDialog();
        d->searchField()->setText(u"mi"_s);
        // The first search must really be out before the text changes. Typing again during the
        // pause would replace it, and no stale answer would ever arrive.
        QVERIFY(fx.fake->waitForRequests(1));
        d->searchField()->setText(u"milks"_s);
        // One result means the later answer, since the earlier one carries two.
        QVERIFY(test::waitUntil([&] { return d->results().size() == 1; }));
        // Waits past the 400 delay of the first answer. Checked any sooner, the results would be
        // right merely because the stale answer had not come yet.
        QTest::qWait(500);
        test::step();
        QCOMPARE(fx.fake->requestsTo("/api/products").size(), 2);
        QCOMPARE(d->results().size(), 1);
        QCOMPARE(d->results().first().name, u"Milkshake"_s);
        // The dropped answer must not leave the dialog looking busy either.
        QVERIFY(!d->isSearching());
        d->reject();
    }

    void tileReopensSearch() {
        fx.fake->on("GET", "/api/products", 200, productAnswer(3));
        RecordAdjustmentDialog* d = openDialog();
        QVERIFY(choose(d));
        QVERIFY(d->productTile()->isVisible());
        // The tile and the search field take turns: picking a product hides the field, and
        // clicking the tile brings it back, empty.
        QVERIFY(!d->searchField()->isVisible());
        QVERIFY(d->productTile()->text().startsWith(u"Milk 1L   Stock: 3"_s));
        QTest::mouseClick(d->productTile(), Qt::LeftButton);
        test::step();
        QVERIFY(d->searchField()->isVisible());
        QVERIFY(d->searchField()->text().isEmpty());
        QVERIFY(d->results().isEmpty());
        QCOMPARE(d->selectedProduct()->id, qint64(5)); // kept until another is chosen
        d->reject();
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        test::applyTheme(dark);
        fx.fake->on("GET", "/api/products", 200, productAnswer(3));
        RecordAdjustmentDialog* d = openDialog();
        QVERIFY(choose(d));
        // This reason brings the direction buttons on screen, so the picture and the tab order
        // check below include them.
        QTest::mouseClick(d->reasonButton(u"audit_adjustment"_s), Qt::LeftButton);
        d->quantityField()->setText(u"5"_s);
        test::step();
        // The direction starts at "decrease", so 3 - 5 = -2 and the picture also shows the
        // quantity error.
        QCOMPARE(d->previewText(), u"3 → -2"_s);
        QVERIFY_CONTROLS_NAMED(d);
        const QList<QWidget*> stops = test::tabStops(d);
        // The casts give the list a single element type, which the loop needs because the
        // accessors return different widget classes. Each of these must be reachable with the Tab
        // key.
        for (QWidget* w : {static_cast<QWidget*>(d->productTile()), static_cast<QWidget*>(d->reasonButton(u"lost"_s)),
                           static_cast<QWidget*>(d->directionButton(u"increase"_s)), static_cast<QWidget*>(d->quantityField()),
                           static_cast<QWidget*>(d->notesField())})
            QVERIFY2(stops.contains(w), qPrintable(w->objectName()));
        QVERIFY(QFile::exists(test::saveScreenshot(d, u"record_adjustment_dialog_%1"_s.arg(dark ? u"dark"_s : u"light"_s))));
        d->reject();
        // The theme outlives the dialog, so the light one is restored for whatever runs next.
        test::applyTheme(false);
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestRecordAdjustmentDialog)
#include "tst_record_adjustment_dialog.moc"
