// The till's state against the fake service: the money figures in both GST modes, the catalogue
// filters and scanner look-up, adding lines, checkout and edited-bill request bodies, saved-line
// cancellation, the dues figures and the cart lock while a sale is being saved.

#include "till_fixture.h"

#include "models/bill.h"
#include "models/json_readers.h"
#include "services/service_error.h"

#include <QCoro/QCoroTask>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace veskora;
using namespace veskora::till_test;
using namespace Qt::StringLiterals;
using veskora::test::ScriptedResponse;

namespace {

// One cart line of a test row. The defaults let a row name just what it needs: {300, 1, 18} is one
// piece at 300 and 18 % with no discount of its own. A gst of 0 is still a rate set on the line,
// and the bill's GST then falls back to the store's rate.
struct Line {
    double price = 0;
    int quantity = 1;
    double gst = 0;
    QString discountType = u"fixed"_s;
    double discountValue = 0;
};
using Lines = QList<Line>;

// Joins the ids in the order the view gives them, so a comparison checks the order as well as the
// selection. An empty view gives an empty string.
QString idsOf(const CatalogueView& view) {
    QStringList ids;
    for (qsizetype i = 0; i < view.size(); ++i)
        ids << QString::number(view[i].id);
    return ids.join(u',');
}

// The parsed form keeps the keys in the order they were sent, which keysOf relies on when
// updateExistingOrder compares the whole key list in sequence.
OrderedJson bodyOf(const test::RecordedRequest& r) {
    return OrderedJson::parse(r.body.toStdString());
}

QStringList keysOf(const OrderedJson& j) {
    QStringList keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// Builds a bill from service JSON through the application's own reader, so the tests cover how
// missing or odd fields are read as well. The parse result is used without a check, so the text
// must be valid JSON.
Bill billFrom(const QByteArray& json) {
    auto doc = JsonDocument::parse(json);
    return Bill::fromMap(doc->root());
}

// Each line stands for one case: product 2 is in the catalogue, 999 is not, and 503 is cancelled.
// What counts is 50 x 2 + 30 = 130. No line carries a "gst_amount", so no rate can be worked out
// from the saved figures here. The UPI part of 0 is there to be dropped on loading.
const QByteArray kEditedBill = R"({"id":55,"business_id":12,"bill_number":"ORD-1","customer_id":9,
 "customer_name":"Meera","customer_phone":"9000000001","discount_type":"fixed","discount_value":20,
 "payment_method":"split","is_paid":0,
 "items":[{"id":501,"product_id":2,"product_name":"Cab","price_used":50,"quantity":2},
          {"id":502,"product_id":999,"product_name":"Gone Item","price_used":30,"quantity":1},
          {"id":503,"product_id":3,"product_name":"Soap Bar","price_used":40,"quantity":1,"is_cancelled":1}],
 "payments":[{"payment_method":"cash","amount":300},{"payment_method":"upi","amount":0}]})";

// The answer given to bill posts in several tests, whatever they sent. checkoutBody reads the id
// 88 back; its total of 249 is the one worked out there.
const QByteArray kSavedBill = R"({"id":88,"bill_number":"ORD-9","total_amount":249})";

} // namespace

// QTest::addColumn and QFETCH carry a whole cart through QVariant, which needs the list known as a
// metatype. The macro specialises a Qt template, so it has to stay outside the unnamed namespace.
Q_DECLARE_METATYPE(Lines)

class TestPosProvider : public QObject {
    Q_OBJECT

    TillFixture f;

    // Runs the event loop until the load has finished. Loading the catalogue fetches the dues too,
    // so tests that count requests clear the record after calling this.
    void loadCatalogue(PosProvider& pos) { QCoro::waitFor(pos.loadCatalog()); }

private slots:
    // Runs once before the first test function, so the handler is in place for all of them.
    // pendingDues looks for its log line through logged().
    void initTestCase() { qInstallMessageHandler(collectDebug); }
    // Qt Test calls init and cleanup around each data row, not just around each function, so
    // f.setUp() also runs between two rows of one table. Rows change f.settings and the scripted
    // answers and rely on that.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void figures_data();
    void figures();
    void lineDiscounts_data();
    void lineDiscounts();
    void filters_data();
    void filters();
    void narrowingSearchAndScan();
    void addToCartRates_data();
    void addToCartRates();
    void cartOperations();
    void checkoutBody();
    void checkoutBodyFigures_data();
    void checkoutBodyFigures();
    void checkoutCustomersAndPayments_data();
    void checkoutCustomersAndPayments();
    void checkoutFailureKeepsSale();
    void checkoutAftermath();
    void lineAddedDuringSaveIsKept_data();
    void lineAddedDuringSaveIsKept();
    void editingLoadsBill();
    void updateExistingOrder_data();
    void updateExistingOrder();
    void editedBillKeepsItsTax();
    void updateGuards();
    void cancelSavedLine();
    void pendingDues_data();
    void pendingDues();
    void searchCustomers();
};

// ---- Figures ----

void TestPosProvider::figures_data() {
    // The values streamed into a row must follow the order of these columns, with exactly these
    // types: a bare 0 in a double column is an int and stops the test. The names are what QFETCH
    // and QTEST look up.
    QTest::addColumn<QString>("gstType");
    QTest::addColumn<double>("storeRate");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("discountType");
    QTest::addColumn<double>("discountValue");
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("taxable");
    QTest::addColumn<double>("gst");
    QTest::addColumn<double>("grand");
    QTest::addColumn<int>("count");

    // Worked by hand. With prices that include GST a line of price p at rate r holds
    // p x r / (100 + r) of tax, and the total is what the customer sees on the prices.
    const QString ex = u"excluded"_s, in = u"included"_s, fixed = u"fixed"_s, pct = u"percentage"_s;
    // The bill discount of 100 is set on a cart worth 0. It is held at the subtotal, so the
    // discount comes to 0 and the total does not fall to -100.
    for (const QString& mode : {ex, in})
        QTest::addRow("empty cart %s", qPrintable(mode))
            << mode << 18.0 << Lines{} << fixed << 100.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0;
    // 300 at 18 %: excluded 54 on top, 354; included 300 x 18 / 118 = 45.76 inside, 300
    // (254.24 before tax).
    const Lines one300{{300, 1, 18}};
    // The same cart in both modes. Here the tax comes on top: 300 x 18 / 100 = 54, so 354 is to
    // pay.
    QTest::newRow("300 at 18 %, excluded")
        << ex << 18.0 << one300 << fixed << 0.0 << 300.0 << 0.0 << 300.0 << 54.0 << 354.0 << 1;
    // The expected tax has full precision because QCOMPARE on doubles allows a relative difference
    // of about one part in 10^12. A value written as 45.76 would fail.
    QTest::newRow("300 at 18 %, included")
        << in << 18.0 << one300 << fixed << 0.0 << 300.0 << 0.0 << 300.0 << 45.762711864406780 << 300.0 << 1;
    // Three pieces at 100 make 300, and the discount of 500 is held there. Excluded GST is still
    // worked out on the 300 before the bill discount, 300 x 18 / 100 = 54, so the total is 0 + 54.
    const Lines three{{100, 3, 18}};
    QTest::newRow("fixed 500 on 300, excluded")
        << ex << 18.0 << three << fixed << 500.0 << 300.0 << 300.0 << 0.0 << 54.0 << 54.0 << 3;
    // 300 x 18 / 118 = 45.76 of GST, but nothing is left to pay.
    QTest::newRow("fixed 500 on 300, included")
        << in << 18.0 << three << fixed << 500.0 << 300.0 << 300.0 << 0.0 << 45.762711864406780 << 0.0 << 3;
    const Lines two{{100, 2, 18}};
    // A percentage above 100 takes off the whole subtotal and no more.
    QTest::newRow("150 % on 200, excluded")
        << ex << 18.0 << two << pct << 150.0 << 200.0 << 200.0 << 0.0 << 36.0 << 36.0 << 2;
    // 200 x 18 / 118 = 30.51.
    QTest::newRow("150 % on 200, included")
        << in << 18.0 << two << pct << 150.0 << 200.0 << 200.0 << 0.0 << 30.508474576271186 << 0.0 << 2;
    // The plain case the discount rows can be read against: 200 + 36 = 236.
    QTest::newRow("discount 0") << ex << 18.0 << two << fixed << 0.0 << 200.0 << 0.0 << 200.0 << 36.0 << 236.0
                                << 2;
    // A negative percentage counts as no discount. Taken literally, -10 % of 200 would add 20 and
    // move the total from 236 to 256.
    QTest::newRow("negative percentage")
        << ex << 18.0 << two << pct << -10.0 << 200.0 << 0.0 << 200.0 << 36.0 << 236.0 << 2;
    // A rate of 0 on the line does not make it free of tax in the bill's figures: the store's rate
    // steps in. At 5 % that is 100 x 5 / 100 = 5 on top.
    const Lines rateZero{{100, 1, 0}};
    QTest::newRow("line rate 0 takes store 5, excluded")
        << ex << 5.0 << rateZero << fixed << 0.0 << 100.0 << 0.0 << 100.0 << 5.0 << 105.0 << 1;
    // 100 x 5 / 105 = 4.76.
    QTest::newRow("line rate 0 takes store 5, included")
        << in << 5.0 << rateZero << fixed << 0.0 << 100.0 << 0.0 << 100.0 << 4.761904761904762 << 100.0 << 1;
    // With the store's rate at 0 as well there is nothing left to fall back to, and the tax is 0.
    QTest::newRow("no rate anywhere, included")
        << in << 0.0 << rateZero << fixed << 0.0 << 100.0 << 0.0 << 100.0 << 0.0 << 100.0 << 1;
    // The bill discount does not reduce the GST: 200 x 18 / 100 = 36 excluded (180 + 36 = 216),
    // 200 x 18 / 118 = 30.51 included (200 - 20 = 180).
    QTest::newRow("10 % bill discount, excluded")
        << ex << 18.0 << two << pct << 10.0 << 200.0 << 20.0 << 180.0 << 36.0 << 216.0 << 2;
    QTest::newRow("10 % bill discount, included")
        << in << 18.0 << two << pct << 10.0 << 200.0 << 20.0 << 180.0 << 30.508474576271186 << 180.0 << 2;
    // 99.5 x 3 = 298.5 less 10 % (29.85) = 268.65 at 5 %; two lines of 200 discounted to 0; 40 at
    // 12 %. Subtotal 308.65, less 8.65 = 300.
    // Excluded: 268.65 x 0.05 = 13.4325, 40 x 0.12 = 4.8; GST 18.2325, total 318.2325.
    // Included: 268.65 x 5 / 105 = 12.792857142857143, 40 x 12 / 112 = 4.285714285714286;
    // GST 17.078571428571429, total 300.
    const Lines mixed{{99.5, 3, 5, pct, 10}, {100, 2, 18, fixed, 250}, {100, 2, 18, pct, 150}, {40, 1, 12}};
    // The two middle lines are worth nothing after their own discounts but their pieces still
    // count: 3 + 2 + 2 + 1 = 8. Line discounts lower the GST, since they come off before the tax;
    // the 8.65 off the bill does not.
    QTest::newRow("line discounts, excluded")
        << ex << 18.0 << mixed << fixed << 8.65 << 308.65 << 8.65 << 300.0 << 18.2325 << 318.2325 << 8;
    QTest::newRow("line discounts, included") << in << 18.0 << mixed << fixed << 8.65 << 308.65 << 8.65
                                              << 300.0 << 17.078571428571429 << 300.0 << 8;
}

void TestPosProvider::figures() {
    QFETCH(QString, gstType);
    QFETCH(double, storeRate);
    QFETCH(Lines, lines);
    QFETCH(QString, discountType);
    QFETCH(double, discountValue);
    f.settings.gstType = gstType;
    f.settings.gstPercentage = storeRate;
    auto pos = f.makeTill();
    // Ids run from 101 so that each Line becomes a product of its own. With a shared id, addToCart
    // could merge two rows of the table into one cart line.
    qint64 id = 100;
    for (const Line& line : lines) {
        ++id;
        auto product = makeProduct(id, u"P"_s + QString::number(id), line.price, line.gst);
        // Quantities are built the way a cashier does it, one scan at a time. Repeated adds of one
        // product raise the quantity of its line, as cartOperations checks.
        for (int i = 0; i < line.quantity; ++i)
            pos->addToCart(product);
        // The line is found by its product, so this has to follow the adds: for a product with no
        // unsaved line the call changes nothing.
        if (line.discountValue != 0)
            pos->setItemDiscount(*product, line.discountType, line.discountValue);
    }
    // The value is kept as typed and the cap applies when the amount is worked out. That is why a
    // bill body can carry a discount value of 500 beside an amount of 100.
    pos->setDiscount(discountType, discountValue);

    // QTEST compares with the column of that name in the current row, so these strings must match
    // figures_data exactly.
    QTEST(pos->subtotal(), "subtotal");
    QTEST(pos->discountAmount(), "discount");
    QTEST(pos->taxableAmount(), "taxable");
    QTEST(pos->gstAmount(), "gst");
    QTEST(pos->grandTotal(), "grand");
    QTEST(pos->totalItemCount(), "count");
    // The figures together, as the held bills and the bill body take them.
    const TillTotals t = pos->totals();
    // The same columns are checked against the combined figures, so totals() cannot drift from the
    // single getters.
    QTEST(t.subtotal, "subtotal");
    QTEST(t.discountAmount, "discount");
    QTEST(t.taxableAmount, "taxable");
    QTEST(t.gstAmount, "gst");
    QTEST(t.grandTotal, "grand");
}

void TestPosProvider::lineDiscounts_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("subtotal");
    // 250 off a line of 100 x 2 is held at 200, so a line never goes below zero and cannot eat
    // into the other lines.
    QTest::newRow("fixed above the line") << 100.0 << 2 << u"fixed"_s << 250.0 << 200.0 << 0.0;
    QTest::newRow("percentage above 100 is held at the line")
        << 100.0 << 2 << u"percentage"_s << 150.0 << 200.0 << 0.0;
    // The kind is compared with its case, and a spelling that is not "percentage" is handled as
    // fixed. The 10 then means 10 rupees, leaving 190; as a percentage it would have left 180.
    QTest::newRow("capital P counts as fixed") << 100.0 << 2 << u"Percentage"_s << 10.0 << 10.0 << 190.0;
    // A negative discount becomes 0, so it cannot be used to raise the price of a line.
    QTest::newRow("negative value") << 100.0 << 2 << u"fixed"_s << -5.0 << 0.0 << 200.0;
    // 99.5 x 3 = 298.5, of which 10 % is 29.85, leaving 268.65. The checkout tests build on the
    // same line.
    QTest::newRow("worked line") << 99.5 << 3 << u"percentage"_s << 10.0 << 29.85 << 268.65;
}

void TestPosProvider::lineDiscounts() {
    QFETCH(double, price);
    QFETCH(int, quantity);
    QFETCH(QString, type);
    QFETCH(double, value);
    auto pos = f.makeTill();
    auto product = makeProduct(7, u"Tea"_s, price, 5.0);
    for (int i = 0; i < quantity; ++i)
        pos->addToCart(product);
    // Connected after the adds, so that it counts just the signals of the discount calls.
    QSignalSpy spy(pos.get(), &PosProvider::changed);
    pos->setItemDiscount(*product, type, value);
    QCOMPARE(spy.count(), 1);
    // The kind is stored as it was given. "Percentage" is not rewritten to "fixed", though the
    // amount below is worked out as if it were.
    QCOMPARE(pos->cartItems().front().discountType, type);
    QTEST(pos->cartItems().front().discountAmount(), "discount");
    QTEST(pos->cartItems().front().subtotal(), "subtotal");

    // A product that has no unsaved line: nothing changes, nobody is told.
    pos->setItemDiscount(*makeProduct(8, u"Other"_s, 10), u"fixed"_s, 5);
    // The count is still 1 from the first call, so the discount for the unknown product gave no
    // signal.
    QCOMPARE(spy.count(), 1);
}

// ---- Catalogue ----

void TestPosProvider::filters_data() {
    // The expected ids rest on the fixture's six products, in catalogue order. A product added
    // there, or renamed so that it matches a query, changes these rows.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("category"); // 0: all
    QTest::addColumn<QString>("ids");
    QTest::newRow("no filter") << u""_s << u"all"_s << 0 << u"1,2,3,4,5,6"_s;
    // A product matches on its name or on its barcode: Cab (2) has "ab" in its name, product 3 has
    // it in its barcode XAB1.
    QTest::newRow("name or barcode") << u"ab"_s << u"all"_s << 0 << u"2,3,4"_s;
    QTest::newRow("any case") << u"AB"_s << u"all"_s << 0 << u"2,3,4"_s;
    // The search text is used as typed, so a single space finds the products that contain one.
    // productForBarcode differs here: it trims the scan first.
    QTest::newRow("one space is not trimmed") << u" "_s << u"all"_s << 0 << u"1,3,4,6"_s;
    QTest::newRow("type") << u""_s << u"cooked"_s << 0 << u"1"_s;
    QTest::newRow("type and search") << u"ab"_s << u"package"_s << 0 << u"2,3,4"_s;
    QTest::newRow("category") << u""_s << u"all"_s << 2 << u"2,5"_s;
    // The filters are combined, not alternatives. Soap Bar is product 3, and category 2 holds just
    // 2 and 5.
    QTest::newRow("nothing left") << u"soap"_s << u"all"_s << 2 << u""_s;
    // The type is compared with its case, unlike the search text, so "Cooked" does not find
    // product 1.
    QTest::newRow("type matches exactly") << u""_s << u"Cooked"_s << 0 << u""_s;
}

void TestPosProvider::filters() {
    QFETCH(QString, query);
    QFETCH(QString, type);
    QFETCH(int, category);
    auto pos = f.makeTill();
    loadCatalogue(*pos);
    // Makes sure the catalogue has arrived before filtering, so that the rows expecting no ids
    // cannot pass on an empty list.
    QCOMPARE(pos->products().size(), size_t(6));
    pos->setSearchQuery(query);
    pos->setTypeFilter(type);
    // selectCategory takes an empty optional for "all categories"; the 0 is just this table's way
    // of writing it.
    pos->selectCategory(category ? std::optional<qint64>(category) : std::nullopt);
    QTEST(idsOf(pos->filteredProducts()), "ids");
    // One call has to undo the search, the type and the category together. If any of them stayed,
    // some rows would not get all six ids back.
    pos->resetFilters();
    QCOMPARE(idsOf(pos->filteredProducts()), u"1,2,3,4,5,6"_s);
    QCOMPARE(pos->typeFilter(), u"all"_s);
}

void TestPosProvider::narrowingSearchAndScan() {
    auto pos = f.makeTill();
    loadCatalogue(*pos);
    // Each keystroke narrows the last result; going back widens it again.
    const QList<QPair<QString, QString>> steps{{u"a"_s, u"1,2,3,4,5,6"_s}, {u"ab"_s, u"2,3,4"_s},
                                               {u"ab1"_s, u"3,4"_s},       {u"ab"_s, u"2,3,4"_s},
                                               {u"p"_s, u"3,4,5,6"_s},     {u""_s, u"1,2,3,4,5,6"_s}};
    // "ab1" extends "ab", so searching within the last result is enough. "p" does not extend "ab":
    // its matches 5 and 6 are missing from 2,3,4, so it has to start again from the whole
    // catalogue.
    for (const auto& [query, ids] : steps) {
        pos->setSearchQuery(query);
        QCOMPARE(idsOf(pos->filteredProducts()), ids);
    }
    pos->setSearchQuery(u"ab"_s);
    // The search for "ab" stays on while the type changes. The empty result must not become the
    // base for the next step, or going back to "all" would find nothing instead of 2,3,4.
    pos->setTypeFilter(u"cooked"_s);
    QCOMPARE(idsOf(pos->filteredProducts()), u""_s);
    pos->setTypeFilter(u"all"_s);
    QCOMPARE(idsOf(pos->filteredProducts()), u"2,3,4"_s);

    // The scan is trimmed and lower-cased on both sides; the first product with the code wins.
    QCOMPARE(pos->productForBarcode(u"8901"_s)->id, 1);
    // Blanks around the code and its capitals make no difference, so scanner padding does not hide
    // a product.
    QCOMPARE(pos->productForBarcode(u" XAB1 "_s)->id, 3);
    QVERIFY(!pos->productForBarcode(u"0000"_s));
    // A scan of blanks is empty once trimmed and gives no product.
    QVERIFY(!pos->productForBarcode(u"  "_s));

    // A reload replaces the catalogue: the filters apply to the new list.
    f.fake->on("GET", "/api/products", 200, R"([{"id":9,"name":"Cabbage","barcode":"42"}])");
    // The search "ab" and the type "all" are still set from above. Cabbage contains "ab", so it
    // passes; a product without it would be missing from the view though present in the catalogue.
    loadCatalogue(*pos);
    QCOMPARE(idsOf(pos->filteredProducts()), u"9"_s);
    QCOMPARE(pos->productForBarcode(u"42"_s)->name, u"Cabbage"_s);
    // The barcode look-up is replaced along with the list, so a code from the old catalogue no
    // longer finds its product.
    QVERIFY(!pos->productForBarcode(u"8901"_s));
}

void TestPosProvider::addToCartRates_data() {
    QTest::addColumn<int>("productId");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("gst");
    // The rate is looked for on the product, then on its category, then in the store's settings.
    // The price is the offer price when that is below the normal one.
    QTest::newRow("offer price, category rate 12") << 1 << 80.0 << 12.0;
    QTest::newRow("own rate 5") << 2 << 50.0 << 5.0;
    // An own rate of 0 counts as set, so neither the category nor the store replaces it on the
    // line. The bill's GST sum does apply the store's rate to such a line, as the "line rate 0"
    // rows of figures show.
    QTest::newRow("own rate 0 is kept") << 3 << 40.0 << 0.0;
    QTest::newRow("no rate, no category: store") << 4 << 10.0 << 18.0;
    // For a category a rate of 0 means none is set, unlike for a product, so the store's 18 %
    // applies.
    QTest::newRow("category rate 0: store; offer equal to price") << 5 << 100.0 << 18.0;
    QTest::newRow("offer above the price is ignored") << 6 << 100.0 << 18.0;
}

void TestPosProvider::addToCartRates() {
    QFETCH(int, productId);
    auto pos = f.makeTill();
    loadCatalogue(*pos);
    auto product = pos->catalogue().findById(productId);
    QVERIFY(product);
    pos->addToCart(*product);
    QCOMPARE(pos->cartItems().size(), size_t(1));
    const CartItem& line = pos->cartItems().front();
    // Compares addresses: the line shares the product record with the catalogue and does not hold
    // a copy of it.
    QCOMPARE(line.product.get(), product.get()); // the catalogue's own record
    QTEST(line.priceUsed, "price");
    QTEST(line.gstPercentage, "gst");
    QCOMPARE(line.quantity, 1);
    QCOMPARE(line.discountType, u"fixed"_s);
    QVERIFY(!line.isSavedInBill);
}

void TestPosProvider::cartOperations() {
    auto pos = f.makeTill();
    auto tea = makeProduct(1, u"Tea"_s, 10, 5.0);
    auto cake = makeProduct(2, u"Cake"_s, 20, 5.0);
    pos->addToCart(tea);
    pos->addToCart(tea);
    pos->addToCart(cake);
    QCOMPARE(pos->cartItems().size(), size_t(2));
    QCOMPARE(pos->cartItems()[0].quantity, 2);

    // The second argument is a change to the quantity, not the new quantity. A result of 0 takes
    // the line out of the cart.
    pos->updateCartItemQuantity(pos->cartItems()[1], -1); // quantity 1 minus 1: removed
    QCOMPARE(pos->cartItems().size(), size_t(1));
    // 2 pieces plus 3 gives 5.
    pos->updateCartItemQuantity(pos->cartItems()[0], 3);
    QCOMPARE(pos->cartItems()[0].quantity, 5);
    // This item holds the same product as the cart's only line, yet the call below leaves that
    // line at 5. A match on the product alone is not enough to change a line.
    CartItem stranger(tea, 1);
    pos->updateCartItemQuantity(stranger, 1); // not a line of this cart
    QCOMPARE(pos->cartItems()[0].quantity, 5);

    // Choosing a customer also fills in the name and phone shown at the till. A customer without a
    // phone gives an empty text.
    pos->selectCustomer(makeCustomer(9, u"Meera"_s, std::nullopt));
    QCOMPARE(pos->customerName(), u"Meera"_s);
    QCOMPARE(pos->customerPhone(), u""_s);
    // An empty optional leaves that detail as it was, so the name stays. The phone keeps its
    // blanks here; checkout trims it when it creates a customer.
    pos->setCustomerDetails(std::nullopt, u" 98 "_s);
    QCOMPARE(pos->customerName(), u"Meera"_s);
    QCOMPARE(pos->customerPhone(), u" 98 "_s);
    pos->setDiscount(u"percentage"_s, 10);
    pos->setIsPaid(true);
    // Giving parts switches the payment method to "split" by itself.
    pos->setSplitPayments({BillPayment{u"cash"_s, 5}});
    QCOMPARE(pos->paymentMethod(), u"split"_s);
    pos->setPaymentMethod(u"upi"_s);
    // Clearing the parts does not touch the method, so the choice of UPI made just before stays.
    pos->setSplitPayments({});
    QCOMPARE(pos->paymentMethod(), u"upi"_s);

    pos->removeCartItem(pos->cartItems()[0]);
    QVERIFY(pos->cartItems().empty());
    pos->addToCart(tea);
    // Clears the sale's details along with its lines: customer, payment, paid mark and discount
    // value go back to their starting state. The checks below list what is reset and the one thing
    // that is kept.
    pos->clearCart();
    QVERIFY(pos->cartItems().empty());
    QCOMPARE(pos->discountType(), u"percentage"_s); // the kind stays for the next sale
    QCOMPARE(pos->discountValue(), 0.0);
    // Id 1 is the walk-in customer, the state in which a sale starts. At checkout it gives a bill
    // with a null customer_id unless a name or phone was typed.
    QCOMPARE(pos->selectedCustomer().id, 1);
    QCOMPARE(pos->customerName(), u""_s);
    QCOMPARE(pos->paymentMethod(), u"cash"_s);
    QVERIFY(!pos->isPaid());
    QVERIFY(pos->splitPayments().empty());
}

// ---- Checkout ----

void TestPosProvider::checkoutBody() {
    f.fake->on("POST", "/api/bills", 201, kSavedBill);
    auto pos = f.makeTill();
    auto tea = makeProduct(77, u"Tea"_s, 99.5, 5.0);
    for (int i = 0; i < 3; ++i)
        pos->addToCart(tea);
    // 99.5 x 3 = 298.5 less 10 % is 268.65, with 268.65 x 5 / 100 = 13.4325 of GST. The bill
    // discount set next comes off the 268.65 and leaves the GST alone.
    pos->setItemDiscount(*tea, u"percentage"_s, 10);
    pos->setDiscount(u"percentage"_s, 12.5);
    pos->setSplitPayments({BillPayment{u"cash"_s, 200}, BillPayment{u"upi"_s, 48.5}});

    // The arguments are the paid mark, the payment method and the user's id; they come out as
    // "is_paid", "payment_method" and "user_id" in the body.
    const Bill bill = QCoro::waitFor(pos->checkout(true, u"split"_s, 9));
    QCOMPARE(bill.id, 88);
    const auto posts = f.fake->requestsTo("/api/bills");
    QCOMPARE(posts.size(), 1);
    QString body = QString::fromUtf8(posts[0].body);
    // The number is made up anew for each sale, so its shape is checked by itself and it is then
    // replaced by N, which lets the rest of the body be compared as plain text.
    const QRegularExpression number(u"\"bill_number\":\"ORD-(\\d{6})-(\\d{4})\""_s);
    const auto m = number.match(body);
    QVERIFY2(m.hasMatch(), qPrintable(body));
    // The last part has no leading zero: it runs from 1000 to 9999.
    QVERIFY(m.captured(2).toInt() >= 1000);
    // The offsets belong to the body as it was matched, so this has to be the first change made to
    // it. Comparing text also fixes the key order and the number form: rounded amounts go as whole
    // numbers (99.5 as 100), the others with a decimal point (10.0).
    body.replace(m.capturedStart(), m.capturedLength(), u"\"bill_number\":\"N\""_s);
    // 268.65 less 12.5 % (33.58125) plus 13.4325 GST is 248.50125: the amounts go rounded, the
    // discount's percentage and the lines' GST with their fractions.
    QCOMPARE(
        body,
        uR"({"business_id":12,"bill_number":"N","customer_id":null,"user_id":9,"subtotal":269,)"
        uR"("discount_type":"percentage","discount_value":12.5,"discount_amount":34,"gst_type":"excluded",)"
        uR"("gst_amount":13,"total_amount":249,"payment_method":"split","payments":[{"payment_method":)"
        uR"("cash","amount":200.0},{"payment_method":"upi","amount":48.5}],"is_paid":true,"items":[)"
        uR"({"product_id":77,"product_name":"Tea","price_used":100,"quantity":3,"discount_type":)"
        uR"("percentage","discount_value":10.0,"discount_amount":30,"total_price":269,"gst_amount":)"
        uR"(13.4325}]})"_s);
}

// The bill body's figures in both GST modes, worked by hand. The amounts go rounded to whole
// rupees; each line's "gst_amount" is always the tax on top of its subtotal (subtotal x rate / 100),
// whatever the store's mode, while the bill's "gst_amount" is the tax inside the prices when they
// include GST (subtotal x rate / (100 + rate)) and its total is then what the prices add up to.
void TestPosProvider::checkoutBodyFigures_data() {
    QTest::addColumn<QString>("gstType");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("discountType");
    QTest::addColumn<double>("discountValue");
    QTest::addColumn<QString>("body"); // the bill number written as N

    const QString ex = u"excluded"_s, in = u"included"_s, fixed = u"fixed"_s, pct = u"percentage"_s;
    // The parts that are the same in all rows. Cash and no split parts mean that no "payments" key
    // is sent between the method and the paid mark.
    const QString head = uR"({"business_id":12,"bill_number":"N","customer_id":null,"user_id":9,)"_s;
    const QString tail = uR"("payment_method":"cash","is_paid":true,"items":[)"_s;

    // 300 at 18 %. Excluded: GST 54, total 354. Included: GST 300 x 18 / 118 = 45.76 (sent 46),
    // taxable value 254.24, total 300.
    const Lines one300{{300, 1, 18}};
    // Shared by both modes, because a line's own GST is worked out on top either way: 300 x 18 /
    // 100 = 54.0, even where the bill itself says 46.
    const QString items300 =
        uR"({"product_id":101,"product_name":"P101","price_used":300,"quantity":1,"discount_type":"fixed",)"
        uR"("discount_value":0.0,"discount_amount":0,"total_price":300,"gst_amount":54.0}]})"_s;
    QTest::newRow("300 at 18 %, excluded")
        << ex << one300 << fixed << 0.0
        << head +
               uR"("subtotal":300,"discount_type":"fixed","discount_value":0.0,"discount_amount":0,)"
               uR"("gst_type":"excluded","gst_amount":54,"total_amount":354,)"_s +
               tail + items300;
    QTest::newRow("300 at 18 %, included")
        << in << one300 << fixed << 0.0
        << head +
               uR"("subtotal":300,"discount_type":"fixed","discount_value":0.0,"discount_amount":0,)"
               uR"("gst_type":"included","gst_amount":46,"total_amount":300,)"_s +
               tail + items300;

    // 250 x 2 at 12 % and 30 at rate 0 (the store's 18 % for the bill), 10 % off 530 = 53.
    // Excluded: GST 60 + 5.4 = 65.4 (65), total 477 + 65.4 = 542.4 (542).
    // Included: GST 500 x 12 / 112 = 53.57 + 30 x 18 / 118 = 4.58, 58.15 (58); total 477.
    const Lines twoRates{{250, 2, 12}, {30, 1, 0}};
    // The line at rate 0 reports 0.0 of GST for itself, while the bill's figure counts it at the
    // store's 18 %. The line figures therefore add up to 60, not to the bill's 65.4.
    const QString itemsTwo =
        uR"({"product_id":101,"product_name":"P101","price_used":250,"quantity":2,"discount_type":"fixed",)"
        uR"("discount_value":0.0,"discount_amount":0,"total_price":500,"gst_amount":60.0},)"
        uR"({"product_id":102,"product_name":"P102","price_used":30,"quantity":1,"discount_type":"fixed",)"
        uR"("discount_value":0.0,"discount_amount":0,"total_price":30,"gst_amount":0.0}]})"_s;
    QTest::newRow("two rates, 10 % off, excluded")
        << ex << twoRates << pct << 10.0
        << head +
               uR"("subtotal":530,"discount_type":"percentage","discount_value":10.0,"discount_amount":53,)"
               uR"("gst_type":"excluded","gst_amount":65,"total_amount":542,)"_s +
               tail + itemsTwo;
    QTest::newRow("two rates, 10 % off, included")
        << in << twoRates << pct << 10.0
        << head +
               uR"("subtotal":530,"discount_type":"percentage","discount_value":10.0,"discount_amount":53,)"
               uR"("gst_type":"included","gst_amount":58,"total_amount":477,)"_s +
               tail + itemsTwo;

    // 99.5 x 3 less 10 % = 268.65 at 5 % and 40 at 12 %: subtotal 308.65 (309), 8.65 off (9),
    // 300 left. Included: GST 268.65 x 5 / 105 = 12.79 + 40 x 12 / 112 = 4.29, 17.08 (17);
    // total 300. Each line's own figure: 268.65 x 0.05 = 13.4325 and 40 x 0.12 = 4.8.
    const Lines discounted{{99.5, 3, 5, pct, 10}, {40, 1, 12}};
    // Each amount is rounded by itself from the exact figure, so the rounded ones need not add up:
    // 100 x 3 - 30 would be 270, but the line's total is sent as 269, from 268.65.
    QTest::newRow("line discount and 8.65 off, included")
        << in << discounted << fixed << 8.65
        << head +
               uR"("subtotal":309,"discount_type":"fixed","discount_value":8.65,"discount_amount":9,)"
               uR"("gst_type":"included","gst_amount":17,"total_amount":300,)"_s +
               tail +
               uR"({"product_id":101,"product_name":"P101","price_used":100,"quantity":3,"discount_type":)"
               uR"("percentage","discount_value":10.0,"discount_amount":30,"total_price":269,"gst_amount":)"
               uR"(13.4325},{"product_id":102,"product_name":"P102","price_used":40,"quantity":1,)"
               uR"("discount_type":"fixed","discount_value":0.0,"discount_amount":0,"total_price":40,)"
               uR"("gst_amount":4.8}]})"_s;

    // 500 off 100 at 18 % included: the discount stops at 100 and nothing is left to pay, though
    // the prices held 100 x 18 / 118 = 15.25 of GST (15).
    QTest::newRow("discount above the subtotal, included")
        << in << Lines{{100, 1, 18}} << fixed << 500.0
        << head +
               uR"("subtotal":100,"discount_type":"fixed","discount_value":500.0,"discount_amount":100,)"
               uR"("gst_type":"included","gst_amount":15,"total_amount":0,)"_s +
               tail +
               uR"({"product_id":101,"product_name":"P101","price_used":100,"quantity":1,"discount_type":)"
               uR"("fixed","discount_value":0.0,"discount_amount":0,"total_price":100,"gst_amount":18.0}]})"_s;
}

void TestPosProvider::checkoutBodyFigures() {
    QFETCH(QString, gstType);
    QFETCH(Lines, lines);
    QFETCH(QString, discountType);
    QFETCH(double, discountValue);
    f.fake->on("POST", "/api/bills", 201, kSavedBill);
    f.settings.gstType = gstType;
    // The same for all rows. It matters where a line has rate 0, as in the "two rates" rows, whose
    // expected GST is worked with 18 %.
    f.settings.gstPercentage = 18;
    auto pos = f.makeTill();
    qint64 id = 100;
    for (const Line& line : lines) {
        ++id;
        auto product = makeProduct(id, u"P"_s + QString::number(id), line.price, line.gst);
        for (int i = 0; i < line.quantity; ++i)
            pos->addToCart(product);
        if (line.discountValue != 0)
            pos->setItemDiscount(*product, line.discountType, line.discountValue);
    }
    pos->setDiscount(discountType, discountValue);

    QCoro::waitFor(pos->checkout(true, u"cash"_s, 9));
    const auto posts = f.fake->requestsTo("/api/bills");
    QCOMPARE(posts.size(), 1);
    QString body = QString::fromUtf8(posts[0].body);
    // Just a number of the expected shape is replaced. One of another shape stays in the body and
    // makes the comparison fail.
    body.replace(QRegularExpression(u"\"bill_number\":\"ORD-\\d{6}-\\d{4}\""_s), u"\"bill_number\":\"N\""_s);
    QTEST(body, "body");
}

void TestPosProvider::checkoutCustomersAndPayments_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<qint64>("selectedId"); // 0: the walk-in customer
    QTest::addColumn<int>("createStatus");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("withSplit");
    QTest::addColumn<QString>("customerRequest"); // empty: none sent
    QTest::addColumn<QString>("customerId");      // as in the bill body
    QTest::addColumn<bool>("sendsPayments");

    const QString cash = u"cash"_s, split = u"split"_s;
    // A placeholder name together with a placeholder phone says nothing about the buyer, so no
    // customer is created and the bill goes with null.
    QTest::newRow("walk-in name and phone") << u"Walk-in Customer"_s << u"0000000000"_s << qint64(0) << 201
                                            << cash << false << u""_s << u"null"_s << false;
    QTest::newRow("nothing typed") << u"  "_s << u""_s << qint64(0) << 201 << cash << false << u""_s
                                   << u"null"_s << false;
    // One real detail is enough to create a customer. The missing name is sent as "Customer" and
    // the phone is trimmed.
    QTest::newRow("phone only")
        << u""_s << u" 9876543210 "_s << qint64(0) << 201 << cash << false
        << uR"({"business_id":12,"name":"Customer","phone":"9876543210","email":null,"address":null})"_s
        << u"42"_s << false;
    // A real phone outweighs the placeholder name: the customer is created, under the name as
    // typed.
    QTest::newRow("walk-in name, real phone")
        << u"walk-in"_s << u"9876543210"_s << qint64(0) << 201 << cash << false
        << uR"({"business_id":12,"name":"walk-in","phone":"9876543210","email":null,"address":null})"_s
        << u"42"_s << false;
    // The other way round: the name is real, so the customer is created, and the placeholder phone
    // goes as null so that it is not saved as a number.
    QTest::newRow("name, placeholder phone")
        << u" Asha "_s << u"0000000000"_s << qint64(0) << 201 << cash << false
        << uR"({"business_id":12,"name":"Asha","phone":null,"email":null,"address":null})"_s << u"42"_s
        << false;
    // The chosen customer already has an id, so the bill uses 7 directly and nothing is posted to
    // the customers.
    QTest::newRow("known customer") << u"Ravi"_s << u"9000000007"_s << qint64(7) << 201 << cash << false
                                    << u""_s << u"7"_s << false;
    // A customer the service did not save (id 0) is no customer: the bill goes without one.
    QTest::newRow("creation refused")
        << u"Asha"_s << u"9876543210"_s << qint64(0) << 500 << cash << false
        << uR"({"business_id":12,"name":"Asha","phone":"9876543210","email":null,"address":null})"_s
        << u"null"_s << false;
    // Parts are sent when the method is "split" and there are parts. These three rows cover one
    // condition without the other, both ways, and then both together.
    QTest::newRow("split without parts")
        << u""_s << u""_s << qint64(0) << 201 << split << false << u""_s << u"null"_s << false;
    QTest::newRow("cash with parts") << u""_s << u""_s << qint64(0) << 201 << cash << true << u""_s
                                     << u"null"_s << false;
    QTest::newRow("split with parts")
        << u""_s << u""_s << qint64(0) << 201 << split << true << u""_s << u"null"_s << true;
}

void TestPosProvider::checkoutCustomersAndPayments() {
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(qint64, selectedId);
    QFETCH(int, createStatus);
    QFETCH(QString, method);
    QFETCH(bool, withSplit);
    QFETCH(QString, customerRequest);
    QFETCH(QString, customerId);
    QFETCH(bool, sendsPayments);
    // The created customer's id 42 is what the bill must carry. In the refused case the body is
    // empty as well, so no id can be read from it.
    f.fake->on("POST", "/api/customers", createStatus,
               createStatus == 201 ? R"({"id":42,"business_id":12,"name":"New","phone":"9876543210"})"
                                   : "{}");
    // Answered with 200 here and with 201 in other tests. Checkout takes both as saved, unlike
    // updateExistingOrder, which accepts 200 but not 201.
    f.fake->on("POST", "/api/bills", 200, kSavedBill);
    auto pos = f.makeTill();
    pos->addToCart(makeProduct(1, u"Tea"_s, 10, 5.0));
    if (selectedId)
        pos->selectCustomer(makeCustomer(selectedId, name, phone));
    // Follows selectCustomer because choosing a customer fills in the name and phone; in the other
    // order the typed values would be overwritten.
    pos->setCustomerDetails(name, phone);
    if (withSplit) {
        pos->setSplitPayments({BillPayment{u"cash"_s, 6}, BillPayment{u"upi"_s, 4.5}});
        // setSplitPayments has just switched the method to "split", so the row's own method must
        // be set after it. Otherwise "cash with parts" would leave the till on split.
        pos->setPaymentMethod(method);
    }

    QCoro::waitFor(pos->checkout(false, method, 3));
    const auto customerPosts = f.fake->requestsTo("/api/customers");
    if (customerRequest.isEmpty()) {
        QCOMPARE(customerPosts.size(), 0);
    } else {
        QCOMPARE(customerPosts.size(), 1);
        QCOMPARE(QString::fromUtf8(customerPosts[0].body), customerRequest);
    }
    const OrderedJson body = bodyOf(f.fake->requestsTo("/api/bills").value(0));
    // Compared as JSON text, so that null and a number fit in one column.
    QCOMPARE(QString::fromStdString(body["customer_id"].dump()), customerId);
    QCOMPARE(body.contains("payments"), sendsPayments);
    QCOMPARE(QString::fromStdString(body["payment_method"].get<std::string>()), method);
    QCOMPARE(body["is_paid"].get<bool>(), false);
    // Reached in the refused row too: failing to create the customer does not stop the sale, which
    // is saved without one and cleared as usual.
    QVERIFY(pos->cartItems().empty());
    QCOMPARE(pos->selectedCustomer().id, 1);
}

void TestPosProvider::checkoutFailureKeepsSale() {
    auto pos = f.makeTill();
    // An empty cart sends nothing.
    QCOMPARE(QCoro::waitFor(failureOf(pos->checkout(true, u"cash"_s, 1))), u"Exception: Cart is empty"_s);
    // The empty cart is refused before anything is sent, not even a request to create a customer.
    QCOMPARE(f.fake->requestCount(), 0);

    f.fake->on("POST", "/api/bills", 422, R"({"error":"stock"})");
    pos->addToCart(makeProduct(1, u"Tea"_s, 10, 5.0));
    pos->setDiscount(u"fixed"_s, 2);
    pos->setSplitPayments({BillPayment{u"cash"_s, 10.5}});
    const QString message = QCoro::waitFor(failureOf(pos->checkout(true, u"split"_s, 1)));
    // Just the start is fixed, since what follows depends on the service's answer.
    QVERIFY2(message.startsWith(u"Exception: Failed to create bill: "_s), qPrintable(message));
    // The lock must be released on the failure path as well. While it is on, the till ignores
    // changes to the cart, and the cashier could not correct the sale and try again.
    QVERIFY(!pos->isSaving());
    QCOMPARE(pos->cartItems().size(), size_t(1));
    QCOMPARE(pos->discountValue(), 2.0);
    // All that was entered stays, including the split parts, so a second attempt can send the same
    // sale.
    QCOMPARE(pos->paymentMethod(), u"split"_s);
    QCOMPARE(pos->splitPayments().size(), size_t(1));
    QCOMPARE(f.fake->requestsTo("/api/products").size(), 0); // no reload after a failure
}

void TestPosProvider::checkoutAftermath() {
    f.fake->on("POST", "/api/bills", 200, kSavedBill);
    auto pos = f.makeTill();
    pos->addToCart(makeProduct(1, u"Tea"_s, 10, 5.0));
    // Parking the sale and taking it up again marks the parked bill as the active one, which is
    // how checkout knows which entry to remove later.
    pos->holdCurrentBill(u"Table 4"_s);
    pos->resumeHeldBill(pos->heldBills().front());
    QVERIFY(pos->activeHeldBillId());
    // A resumed bill stays in the stored list until it is sold. The key ends in the business id,
    // 12.
    QVERIFY(f.prefs().values.value(u"held_bills_12"_s).toString().contains(u"Table 4"_s));

    QCoro::waitFor(pos->checkout(true, u"cash"_s, 1));
    // The parked bill that was sold leaves the list and the store; catalogue and dues reloaded.
    QVERIFY(pos->heldBills().isEmpty());
    QVERIFY(!pos->activeHeldBillId());
    // The list is saved as an empty array. Changing it in memory alone would bring the sold bill
    // back at the next start.
    QCOMPARE(f.prefs().values.value(u"held_bills_12"_s).toString(), u"[]"_s);
    // No catalogue was loaded before, so this one request comes from the checkout, and the six
    // products and the dues below are its result.
    QCOMPARE(f.fake->requestsTo("/api/products").size(), 1);
    QCOMPARE(pos->products().size(), size_t(6));
    QCOMPARE(pos->pendingDuesCount(), 2);
    QCOMPARE(pos->pendingDuesTotal(), 450.5);
    QVERIFY(pos->cartItems().empty());
    QVERIFY(!pos->isSaving());
}

void TestPosProvider::lineAddedDuringSaveIsKept_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("cartAfter");
    // Saved: the scan made meanwhile starts the next sale. Refused: it joins the cart kept for a retry.
    QTest::newRow("saved") << 201 << u"Cake"_s;
    QTest::newRow("refused") << 422 << u"Tea,Cake"_s;
}

void TestPosProvider::lineAddedDuringSaveIsKept() {
    QFETCH(int, status);
    ScriptedResponse held;
    held.status = status;
    held.body = status == 201 ? kSavedBill : QByteArray("{}");
    // Keeps the answer back until releaseHeld(), so the test can act while the save is under way.
    held.hold = true;
    f.fake->on("POST", "/api/bills", held);
    auto pos = f.makeTill();
    loadCatalogue(*pos);
    // Drops the requests of the catalogue load, so that the wait below ends with the bill's post
    // and not with an earlier request.
    f.fake->clearRequests();
    auto tea = makeProduct(11, u"Tea"_s, 10, 5.0);
    pos->addToCart(tea);

    bool threw = false;
    // The coroutine reads threw and pos through this lambda object's captures after it has been
    // suspended. The lambda therefore has to be a named variable that outlives the task; calling a
    // temporary one would leave the captures dangling.
    auto run = [&]() -> QCoro::Task<> {
        try {
            co_await pos->checkout(true, u"cash"_s, 1);
        } catch (const std::exception&) {
            threw = true;
        }
    };
    auto task = run();
    // The post has reached the service once this returns, so from here on the till is surely in
    // the middle of saving.
    QVERIFY(f.fake->waitForRequests(1, 3000));
    QVERIFY(pos->isSaving());
    // A scan during the save is set aside: the cart still has one line below, and Cake turns up
    // once the answer is in. Dropping it would lose goods the customer has already handed over.
    pos->addToCart(makeProduct(12, u"Cake"_s, 20, 5.0));
    // The typed 0 picks the overload that takes a line's index. This change, the discount and the
    // hold are ignored while the save runs, unlike the scan.
    pos->updateCartItemQuantity(qsizetype(0), 4);
    pos->setDiscount(u"fixed"_s, 3);
    pos->holdCurrentBill(u"meanwhile"_s);
    // The cart being saved does not change.
    QCOMPARE(pos->cartItems().size(), size_t(1));
    QCOMPARE(pos->cartItems()[0].quantity, 1);
    QCOMPARE(pos->discountValue(), 0.0);
    QVERIFY(pos->heldBills().isEmpty());

    // From here the two rows part: an accepted bill empties the cart before Cake goes in, a
    // refused one leaves Tea there and Cake follows it.
    QVERIFY(f.fake->releaseHeld());
    QCoro::waitFor(std::move(task));
    QCOMPARE(threw, status != 201);
    QVERIFY(!pos->isSaving());
    QStringList names;
    for (const CartItem& line : pos->cartItems())
        names << line.product->name;
    QTEST(names.join(u','), "cartAfter");
    const OrderedJson body = bodyOf(f.fake->requestsTo("/api/bills").value(0));
    // The bill holds Tea alone. Cake, scanned after the request went out, must not appear on a
    // bill that did not charge for it.
    QCOMPARE(body["items"].size(), size_t(1));
}

// ---- Editing ----

void TestPosProvider::editingLoadsBill() {
    auto pos = f.makeTill();
    loadCatalogue(*pos);
    // Set to cash first, so that the "split" checked below can be seen to come from the loaded
    // bill.
    pos->setPaymentMethod(u"cash"_s);
    pos->loadBillForEditing(billFrom(kEditedBill));
    QVERIFY(pos->editingBill());
    QCOMPARE(pos->editingBill()->id, 55);
    const auto& lines = pos->cartItems();
    QCOMPARE(lines.size(), size_t(3));
    for (const CartItem& line : lines)
        QVERIFY(line.isSavedInBill);
    // A product still in the catalogue is taken from there, the same record and not a copy. The
    // saved line gives no GST, so the rate is the product's own 5 %.
    QCOMPARE(lines[0].product.get(), pos->catalogue().findById(2).get());
    QCOMPARE(lines[0].gstPercentage, 5.0);
    QCOMPARE(lines[0].billItemId, 501);
    // A product gone from the catalogue keeps the saved name and price.
    const Product& gone = *lines[1].product;
    QCOMPARE(gone.name, u"Gone Item"_s);
    QCOMPARE(gone.price, 30.0);
    QCOMPARE(gone.type, u"package"_s);
    QCOMPARE(gone.stock, 9999);
    QCOMPARE(gone.businessId, 12);
    QCOMPARE(lines[1].gstPercentage, 0.0);
    QVERIFY(lines[2].isCancelled);

    // Zero parts are left out, so a split with one real part loads as one entry while the method
    // stays "split".
    QCOMPARE(pos->splitPayments().size(), size_t(1)); // the zero UPI part is dropped
    QCOMPARE(pos->splitPayments()[0].amount, 300.0);
    QCOMPARE(pos->paymentMethod(), u"split"_s);
    QVERIFY(!pos->isPaid());
    QCOMPARE(pos->discountValue(), 20.0);
    // No customer search has run, so the customer is put together from the id, name and phone on
    // the bill. searchCustomers covers the case where a record is at hand.
    QCOMPARE(pos->selectedCustomer().id, 9);
    QCOMPARE(pos->selectedCustomer().name, u"Meera"_s);
    QCOMPARE(pos->selectedCustomer().phone, u"9000000001"_s);
    QCOMPARE(pos->customerName(), u"Meera"_s);

    // The cancelled line adds nothing; line 2 is taxed at the store's rate: 100 x 5 % = 5 and
    // 30 x 18 % = 5.4 on top, 20 off, 110 + 10.4 to pay.
    QCOMPARE(pos->subtotal(), 130.0);
    QCOMPARE(pos->totalItemCount(), 3);
    QCOMPARE(pos->gstAmount(), 10.4);
    QCOMPARE(pos->grandTotal(), 120.4);
    // With prices that include GST: 100 x 5 / 105 = 4.761904761904762 and 30 x 18 / 118 =
    // 4.576271186440678 inside the prices; the customer pays 130 - 20.
    f.settings.gstType = u"included"_s;
    // The till already existed when the setting changed, so the mode is read when a figure is
    // asked for and not kept from the start. The setting is put back afterwards for the steps
    // below.
    QCOMPARE(pos->gstAmount(), 9.338175948345440);
    QCOMPARE(pos->grandTotal(), 110.0);
    f.settings.gstType = u"excluded"_s;

    // Saved lines are not re-counted or removed; the same product added again is a new line.
    pos->updateCartItemQuantity(lines[0], 1);
    pos->removeCartItem(lines[1]);
    QCOMPARE(pos->cartItems().size(), size_t(3));
    QCOMPARE(pos->cartItems()[0].quantity, 2);
    // The saved line of product 2 is not raised to 3: what was already billed stays as it is, and
    // the addition gets a line of its own.
    pos->addToCart(pos->catalogue().findById(2));
    QCOMPARE(pos->cartItems().size(), size_t(4));
    QVERIFY(!pos->cartItems()[3].isSavedInBill);
    // A further add goes to the unsaved line, which reaches 2. Just unsaved lines take part in
    // merging.
    pos->addToCart(pos->catalogue().findById(2));
    QCOMPARE(pos->cartItems()[3].quantity, 2);
}

// The edited bill: Cab 50 x 2 at 5 % and "Gone Item" 30 at rate 0 (the store's 18 % for the
// bill), the Soap Bar line cancelled; 20 off 130 leaves 110.
// Excluded: GST 100 x 0.05 + 30 x 0.18 = 5 + 5.4 = 10.4 (sent 10), total 120.4 (120).
// Included: GST 100 x 5 / 105 = 4.76 + 30 x 18 / 118 = 4.58, 9.34 (9); total 110.
void TestPosProvider::updateExistingOrder_data() {
    QTest::addColumn<QString>("gstType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");

    // The start of the body for the rows that keep the bill's customer. Unlike checkout, an update
    // sends the name and phone in the bill itself.
    const QString meera = uR"({"business_id":12,"customer_id":9,"customer_name":"Meera",)"
                          uR"("customer_phone":"9000000001","user_id":4,)"_s;
    const QString excluded =
        uR"("subtotal":130,"discount_type":"fixed","discount_value":20.0,)"
        uR"("discount_amount":20,"gst_type":"excluded","gst_amount":10,"total_amount":120,)"_s;
    // Every line goes, the cancelled one with nothing to charge.
    const QString items =
        uR"("payment_method":"cash","is_paid":false,"items":[)"
        uR"({"product_id":2,"product_name":"Cab","price_used":50,"quantity":2,"discount_type":"fixed",)"
        uR"("discount_value":0.0,"discount_amount":0,"total_price":100,"gst_amount":5.0},)"
        uR"({"product_id":999,"product_name":"Gone Item","price_used":30,"quantity":1,"discount_type":"fixed",)"
        uR"("discount_value":0.0,"discount_amount":0,"total_price":30,"gst_amount":0.0},)"
        uR"({"product_id":3,"product_name":"Soap Bar","price_used":40,"quantity":1,"discount_type":"fixed",)"
        uR"("discount_value":0.0,"discount_amount":0,"total_price":0,"gst_amount":0.0}]})"_s;
    QTest::newRow("saved") << u"excluded"_s << u"Meera"_s << u"9000000001"_s << 200
                           << meera + excluded + items;
    // The service's answer must be exactly 200. With 201 the call gives no bill, throws nothing
    // and leaves the edited order in the till.
    QTest::newRow("201 is not a save")
        << u"excluded"_s << u"Meera"_s << u"9000000001"_s << 201 << meera + excluded + items;
    // The name left empty goes as null, but the placeholder phone is passed on, whereas checkout
    // leaves it out when it creates a customer. The null customer_id comes from the walk-in
    // customer the test selects for this row.
    QTest::newRow("placeholder phone sent as typed")
        << u"excluded"_s << u""_s << u"0000000000"_s << 200
        << uR"({"business_id":12,"customer_id":null,"customer_name":null,"customer_phone":"0000000000",)"
           uR"("user_id":4,)"_s +
               excluded + items;
    // The items are the same as in the excluded rows because a line's own GST is on top in both
    // modes; just the bill's figures change.
    QTest::newRow("saved, prices include GST")
        << u"included"_s << u"Meera"_s << u"9000000001"_s << 200
        << meera +
               uR"("subtotal":130,"discount_type":"fixed","discount_value":20.0,"discount_amount":20,)"
               uR"("gst_type":"included","gst_amount":9,"total_amount":110,)"_s +
               items;
}

void TestPosProvider::updateExistingOrder() {
    QFETCH(QString, gstType);
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(int, status);
    f.settings.gstType = gstType;
    f.fake->on("PUT", "/api/bills/55", status, R"({"id":55,"bill_number":"ORD-1"})");
    auto pos = f.makeTill();
    loadCatalogue(*pos);
    f.fake->clearRequests();
    pos->loadBillForEditing(billFrom(kEditedBill));
    // Must come before setCustomerDetails, since choosing a customer replaces the name and phone.
    // Without it the bill's customer 9 would stay selected.
    if (name.isEmpty())
        pos->selectCustomer(Customer::walkIn());
    pos->setCustomerDetails(name, phone);

    const std::optional<Bill> saved = QCoro::waitFor(pos->updateExistingOrder(false, u"cash"_s, 4));
    const auto puts = f.fake->requestsTo("/api/bills/55");
    QCOMPARE(puts.size(), 1);
    // Checked ahead of the full text so that a missing or misplaced key is easy to spot. There is
    // no "payments" key: the bill was loaded with split parts but is saved as cash.
    QCOMPARE(keysOf(bodyOf(puts[0])),
             QStringList({"business_id", "customer_id", "customer_name", "customer_phone", "user_id",
                          "subtotal", "discount_type", "discount_value", "discount_amount", "gst_type",
                          "gst_amount", "total_amount", "payment_method", "is_paid", "items"}));
    QTEST(QString::fromUtf8(puts[0].body), "body");

    if (status == 200) {
        QVERIFY(saved);
        QVERIFY(!pos->editingBill());
        QVERIFY(pos->cartItems().empty());
        // The requests of the first load were cleared, so this is the reload that follows a
        // successful save.
        QCOMPARE(f.fake->requestsTo("/api/products").size(), 1);
    } else {
        QVERIFY(!saved);
        QVERIFY(pos->editingBill());
        QCOMPARE(pos->cartItems().size(), size_t(3));
    }
    QVERIFY(!pos->isSaving());
}

// A bill saved when Masala Tea's category stood at 18 % and Cab's own rate at 12 %, with a Chips
// line whose product has left the catalogue; the store's rate is 5 % now. Each line keeps the rate
// its saved GST tells: 200 x 18 % = 36, 30 x 18 % = 5.4, 50 x 12 % = 6; 47.4 on 280 is 327.4 to
// pay. Saved again unchanged, it goes out with those figures (47 and 327 rounded).
void TestPosProvider::editedBillKeepsItsTax() {
    // Differs from all the saved rates, so a fallback would show at once: Chips at the store's 5 %
    // would give 1.5 instead of 5.4.
    f.settings.gstPercentage = 5;
    f.fake->on("PUT", "/api/bills/57", 200, R"({"id":57,"bill_number":"ORD-7"})");
    auto pos = f.makeTill();
    loadCatalogue(*pos);
    f.fake->clearRequests();
    pos->loadBillForEditing(billFrom(
        R"({"id":57,"business_id":12,"bill_number":"ORD-7","discount_type":"fixed","discount_value":0,)"
        R"("is_paid":true,"payment_method":"cash","gst_type":"excluded","subtotal":280,"gst_amount":47,)"
        R"("total_amount":327,"items":[)"
        R"({"id":701,"product_id":1,"product_name":"Masala Tea","price_used":100,"quantity":2,)"
        R"("discount_type":"fixed","discount_value":0,"discount_amount":0,"total_price":200,"gst_amount":36},)"
        R"({"id":702,"product_id":999,"product_name":"Chips","price_used":30,"quantity":1,)"
        R"("discount_type":"fixed","discount_value":0,"discount_amount":0,"total_price":30,"gst_amount":5.4},)"
        R"({"id":703,"product_id":2,"product_name":"Cab","price_used":50,"quantity":1,)"
        R"("discount_type":"fixed","discount_value":0,"discount_amount":0,"total_price":50,"gst_amount":6}]})"));
    QCOMPARE(pos->cartItems().size(), size_t(3));
    // Worked back from the saved line: 36 / 200 = 18 %. Masala Tea's category is at 12 % in the
    // catalogue now, which would have changed the tax on a bill already handed over.
    QCOMPARE(pos->cartItems()[0].gstPercentage, 18.0);
    QCOMPARE(pos->cartItems()[1].gstPercentage, 18.0);
    QCOMPARE(pos->cartItems()[2].gstPercentage, 12.0);
    // Added up from the lines, not taken from the bill's saved 47, which was already rounded.
    QCOMPARE(pos->gstAmount(), 47.4);
    QCOMPARE(pos->grandTotal(), 327.4);

    QVERIFY(QCoro::waitFor(pos->updateExistingOrder(true, u"cash"_s, 4)));
    const auto puts = f.fake->requestsTo("/api/bills/57");
    QCOMPARE(puts.size(), 1);
    // The bill named no customer, so all three customer fields go as null. The lines' GST keeps
    // its fractions, and the whole values come back with a decimal point (36 as 36.0).
    QCOMPARE(QString::fromUtf8(puts[0].body),
             uR"({"business_id":12,"customer_id":null,"customer_name":null,"customer_phone":null,"user_id":4,)"
             uR"("subtotal":280,"discount_type":"fixed","discount_value":0.0,"discount_amount":0,)"
             uR"("gst_type":"excluded","gst_amount":47,"total_amount":327,"payment_method":"cash","is_paid":true,)"
             uR"("items":[{"product_id":1,"product_name":"Masala Tea","price_used":100,"quantity":2,)"
             uR"("discount_type":"fixed","discount_value":0.0,"discount_amount":0,"total_price":200,"gst_amount":36.0},)"
             uR"({"product_id":999,"product_name":"Chips","price_used":30,"quantity":1,"discount_type":"fixed",)"
             uR"("discount_value":0.0,"discount_amount":0,"total_price":30,"gst_amount":5.4},)"
             uR"({"product_id":2,"product_name":"Cab","price_used":50,"quantity":1,"discount_type":"fixed",)"
             uR"("discount_value":0.0,"discount_amount":0,"total_price":50,"gst_amount":6.0}]})"_s);
}

void TestPosProvider::updateGuards() {
    auto pos = f.makeTill();
    // With a line in the cart, the refusal below can have just one cause: no bill is being edited.
    pos->addToCart(makeProduct(1, u"Tea"_s, 10));
    QCOMPARE(QCoro::waitFor(failureOf(pos->updateExistingOrder(true, u"cash"_s, 1))),
             u"Exception: No active order being edited"_s);
    // Loading a bill replaces the cart, so Tea is gone and an order without lines is left.
    pos->loadBillForEditing(billFrom(R"({"id":56,"items":[]})"));
    QCOMPARE(QCoro::waitFor(failureOf(pos->updateExistingOrder(true, u"cash"_s, 1))),
             u"Exception: Order must contain at least one item"_s);
    // Both refusals come before anything is sent, and neither leaves the till locked.
    QCOMPARE(f.fake->requestCount(), 0);
    QVERIFY(!pos->isSaving());
}

void TestPosProvider::cancelSavedLine() {
    auto pos = f.makeTill();
    loadCatalogue(*pos);
    pos->loadBillForEditing(billFrom(kEditedBill));
    // Adds an unsaved line at the end, the one that has nothing to cancel on the service.
    pos->addToCart(pos->catalogue().findById(1));
    f.fake->clearRequests();

    // A line added at the till has nothing to cancel on the service.
    QVERIFY(!QCoro::waitFor(pos->cancelSavedBillItem(pos->cartItems().back())));
    QCOMPARE(f.fake->requestCount(), 0);

    // A 200 answer is not enough: without the updated bill in it the cancellation does not count,
    // and the line stays as it was.
    f.fake->on("POST", "/api/bills/55/items/501/cancel", 200, R"({"success":true})");
    QVERIFY(!QCoro::waitFor(pos->cancelSavedBillItem(pos->cartItems()[0])));
    QVERIFY(!pos->cartItems()[0].isCancelled);

    // Replaces the answer scripted above for the same path, this time with the bill as it stands
    // after the cancellation.
    f.fake->on("POST", "/api/bills/55/items/501/cancel", 200, R"({"bill":{"id":55,"total_amount":30}})");
    QVERIFY(QCoro::waitFor(pos->cancelSavedBillItem(pos->cartItems()[0])));
    QVERIFY(pos->cartItems()[0].isCancelled);
    QVERIFY(pos->cartItems()[0].canceledAt);
    // The edited bill takes over the total the service sent back; it is not worked out from the
    // cart, which also holds the unsaved tea.
    QCOMPARE(pos->editingBill()->totalAmount, 30.0);
    QCOMPARE(pos->cartItems().size(), size_t(4)); // the line stays, counting nothing
    QCOMPARE(pos->subtotal(), 110.0); // Gone Item 30 and the Masala Tea added at its offer price 80
    // One reload in all, although three cancellations were tried: just the successful one
    // refreshes the catalogue.
    QCOMPARE(f.fake->requestsTo("/api/products").size(), 1);
    QCOMPARE(f.fake->requestsTo("/api/dues").size(), 2); // the catalogue's own and the explicit one
}

void TestPosProvider::pendingDues_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("logs");
    QTest::newRow("figures") << 200 << QByteArray(R"({"count":3,"total":1250.5})") << 3 << 1250.5 << false;
    QTest::newRow("whole total") << 200 << QByteArray(R"({"count":5,"total":7})") << 5 << 7.0 << false;
    // A missing total is read as 0 and is no error, unlike a total of the wrong type.
    QTest::newRow("no total") << 200 << QByteArray(R"({"count":2})") << 2 << 0.0 << false;
    // An unusable count stops the reading at once: the earlier 1 and 10.0 stay on show and the
    // problem is logged.
    QTest::newRow("count not whole") << 200 << QByteArray(R"({"count":"x","total":5})") << 1 << 10.0 << true;
    // A number written as 3.0 is accepted because it is whole; 2.5 in the next row is refused, not
    // rounded.
    QTest::newRow("count as a whole real") << 200 << QByteArray(R"({"count":3.0,"total":5})") << 3 << 5.0 << false;
    QTest::newRow("count with a fraction") << 200 << QByteArray(R"({"count":2.5,"total":5})") << 1 << 10.0 << true;
    // The count is taken over before the total is read. It is therefore 4 already when the total
    // fails, while the total keeps its earlier 10.0.
    QTest::newRow("total not a number")
        << 200 << QByteArray(R"({"count":4,"total":"9"})") << 4 << 10.0 << true;
    // A refused request is handled differently from an unreadable answer: both figures go to 0,
    // nothing is logged, and the change is still signalled.
    QTest::newRow("service error") << 500 << QByteArray("{}") << 0 << 0.0 << false;
}

void TestPosProvider::pendingDues() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, logs);
    auto pos = f.makeTill();
    // A first load with known figures, so that a row expecting 1 and 10.0 shows values that were
    // kept and not ones that were reset.
    f.fake->on("GET", "/api/dues", 200, R"({"count":1,"total":10.0})");
    QCoro::waitFor(pos->loadPendingDues());
    QCOMPARE(pos->pendingDuesCount(), 1);

    f.fake->on("GET", "/api/dues", status, answer);
    // Connected after the first load, so it counts just the signal of the second.
    QSignalSpy spy(pos.get(), &PosProvider::changed);
    QCoro::waitFor(pos->loadPendingDues());
    QTEST(pos->pendingDuesCount(), "count");
    QTEST(pos->pendingDuesTotal(), "total");
    QCOMPARE(logged(u"Error loading pending dues: "_s), logs);
    // Listeners are told once when the figures were taken over or cleared, and not at all when the
    // answer could not be read.
    QCOMPARE(spy.count(), logs ? 0 : 1);
}

void TestPosProvider::searchCustomers() {
    f.fake->on("GET", "/api/customers", 200, R"([{"id":9,"name":"Meera","phone":"9000000001"}])");
    auto pos = f.makeTill();
    QCoro::waitFor(pos->searchCustomers(u"mee"_s));
    QCOMPARE(pos->customers().size(), 1);
    QVERIFY(f.fake->lastRequest().target.contains("search=mee"));
    // A bill of a customer in the last search takes that record.
    pos->loadBillForEditing(billFrom(R"({"id":5,"customer_id":9,"customer_name":"Old name","items":[]})"));
    // The record found by the search wins over what the bill says about the customer, but the name
    // shown for this sale stays the one on the bill, as the next check shows.
    QCOMPARE(pos->selectedCustomer().name, u"Meera"_s);
    QCOMPARE(pos->customerName(), u"Old name"_s);
}

// The guiless main creates a QCoreApplication, so the tests run without a display and still have
// the event loop that QCoro::waitFor needs. The moc include after it is required because the
// Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestPosProvider)
#include "tst_pos_provider.moc"
