// The shop's records: tolerant reading, the stored forms, the image address rule and the cart
// line arithmetic that the till, the held bills and the bill requests share.

#include "models/bill.h"
#include "models/business_model.h"
#include "models/cart_item.h"
#include "models/category.h"
#include "models/customer.h"
#include "models/dashboard_data.h"
#include "models/json_readers.h"
#include "models/product.h"
#include "utils/app_clock.h"

#include "test_records.h"

#include <QtTest>

using namespace veskora;

namespace {

using test::doc;
using test::opt;

// Compact JSON text of a stored form. Comparing whole texts pins key order, explicit nulls and
// number style (250.0 against 250) along with the values.
QByteArray dumped(const OrderedJson& j) {
    return QByteArray::fromStdString(j.dump());
}

// A shared product with fixed id 7 and name "Tea", which the stored form test expects in its JSON.
// The defaults stand for a product with no offer (sale price 0) and no GST rate of its own.
std::shared_ptr<const Product> product(double price, double salePrice = 0,
                                       std::optional<double> gst = std::nullopt) {
    return test::sharedProduct(7, QStringLiteral("Tea"), price, salePrice, gst);
}

} // namespace

// Slots run in the order they are declared here. A _data slot is not a test itself: it fills the
// table for the slot whose name it extends, so renaming one without the other leaves the test
// without its rows.
class TestShopRecords : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the host is in place before a product's image address is
    // built. The closing "/" matters: the address rows check that it does not double up with the
    // path's own slash.
    void initTestCase() { qputenv("VESKORA_API_BASE_URL", "https://img.example.test/"); }
    // Runs after every test function and every data row, also when a check has failed and returned
    // early. The clock fixed in billListsAndTimes therefore cannot leak into a later test.
    void cleanup() { AppClock::reset(); }

    void productFromMap_data();
    void productFromMap();
    void productImageAddress_data();
    void productImageAddress();
    void productToMap();

    void categoryFromMap_data();
    void categoryFromMap();
    void categoryToMap();

    void customerReading();
    void customerWalkIn_data();
    void customerWalkIn();

    void billFlags_data();
    void billFlags();
    void billNumbersAndTexts_data();
    void billNumbersAndTexts();
    void billListsAndTimes();
    void billMalformedLists_data();
    void billMalformedLists();
    void paymentSummary_data();
    void paymentSummary();

    void cartItemArithmetic_data();
    void cartItemArithmetic();
    void cartItemPriceRule_data();
    void cartItemPriceRule();
    void cartItemStoredForm();

    void businessModel_data();
    void businessModel();

    void dashboardReading();
    void dashboardStrictness_data();
    void dashboardStrictness();
};

// ---- Product ----

void TestShopRecords::productFromMap_data() {
    // Every expected value is text, so that one column can hold either a number or "none" for an
    // optional field that is empty.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("businessId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("categoryId");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("gst");
    QTest::addColumn<QString>("barcode");

    // The defaults differ by field: a missing id reads as 0, but a missing business id reads as 1.
    // Category, rate and barcode stay empty instead of becoming 0.
    QTest::newRow("missing keys") << QByteArray("{}") << "0"
                                  << "1"
                                  << "Unnamed Product"
                                  << "package"
                                  << "none"
                                  << "0"
                                  << "0"
                                  << "none"
                                  << "none";
    // Text is trimmed before it is read as a number (" 3 " gives 3) and may be negative. The
    // barcode goes the other way: the JSON number 890 becomes the text "890".
    QTest::newRow("numbers as text") << QByteArray(R"({"id":"12","business_id":" 3 ","stock":"-4",)"
                                                   R"("price":"99.5","gst_percentage":"5","barcode":890})")
                                     << "12"
                                     << "3"
                                     << "Unnamed Product"
                                     << "package"
                                     << "none"
                                     << "-4"
                                     << "99.5"
                                     << "5"
                                     << "890";
    QTest::newRow("12.0 reads as 12")
        << QByteArray(R"({"id":12.0,"category_id":12.0,"stock":12.0,"price":12})") << "12"
        << "1"
        << "Unnamed Product"
        << "package"
        << "12"
        << "12"
        << "12"
        << "none"
        << "none";
    // A price with a grouping comma is unreadable as a whole and gives 0. It must not be read up
    // to the comma, which would sell the product for 1. A null name counts as missing.
    QTest::newRow("unreadable values")
        << QByteArray(R"({"category_id":"abc","price":"1,200.50","name":null})") << "0"
        << "1"
        << "Unnamed Product"
        << "package"
        << "none"
        << "0"
        << "0"
        << "none"
        << "none";
    // A rate of 0 must stay a present value. If it were taken for "none", a product without tax
    // would pick up a rate from elsewhere.
    QTest::newRow("rate 0 is a rate") << QByteArray(R"({"name":"Dal","type":"cooked","category_id":4,)"
                                                    R"("gst_percentage":0})")
                                      << "0"
                                      << "1"
                                      << "Dal"
                                      << "cooked"
                                      << "4"
                                      << "0"
                                      << "0"
                                      << "0"
                                      << "none";
}

// QTEST compares with the column of the given name in the current row. QString::number writes a
// double with six significant digits, so a new row with a finer price, such as 1234.567, would
// have to expect 1234.57.
void TestShopRecords::productFromMap() {
    QFETCH(QByteArray, json);
    const JsonDocument d = doc(json);
    const Product p = Product::fromMap(d.root());
    QTEST(QString::number(p.id), "id");
    QTEST(QString::number(p.businessId), "businessId");
    QTEST(p.name, "name");
    QTEST(p.type, "type");
    QTEST(opt(p.categoryId), "categoryId");
    QTEST(QString::number(p.stock), "stock");
    QTEST(QString::number(p.price), "price");
    QTEST(opt(p.gstPercentage), "gst");
    QTEST(opt(p.barcode), "barcode");
}

void TestShopRecords::productImageAddress_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("imageUrl");

    // The host setting ends in "/": the address still has exactly one between host and path.
    QTest::newRow("relative path from url") << QByteArray(R"({"image_url":null,"url":"uploads/p1.png"})")
                                            << "https://img.example.test/uploads/p1.png";
    QTest::newRow("rooted path") << QByteArray(R"({"url":"/uploads/p1.png"})")
                                 << "https://img.example.test/uploads/p1.png";
    // All leading slashes of the path go, not just one. Otherwise "//uploads/p1.png" would keep a
    // double slash after the host.
    QTest::newRow("doubled slashes") << QByteArray(R"({"media_url":"//uploads/p1.png"})")
                                     << "https://img.example.test/uploads/p1.png";
    QTest::newRow("https kept, trimmed")
        << QByteArray(R"({"image_url":"  https://cdn.test/a.png "})") << "https://cdn.test/a.png";
    QTest::newRow("http kept") << QByteArray(R"({"image_url":"http://cdn.test/a.png","url":"x.png"})")
                               << "http://cdn.test/a.png";
    // The keys are tried in the order image_url, url, media_url. A null or missing key passes the
    // search on, but a text value ends it even when it is blank: here "x.png" is never used and
    // the product has no image.
    QTest::newRow("blank ends the search") << QByteArray(R"({"image_url":"   ","url":"x.png"})") << "none";
    QTest::newRow("empty ends the search") << QByteArray(R"({"image_url":"","media_url":"x.png"})") << "none";
    QTest::newRow("media_url last") << QByteArray(R"({"image_url":null,"url":null,"media_url":"m/1.jpg"})")
                                    << "https://img.example.test/m/1.jpg";
    QTest::newRow("none") << QByteArray("{}") << "none";
}

void TestShopRecords::productImageAddress() {
    QFETCH(QByteArray, json);
    const JsonDocument d = doc(json);
    QTEST(opt(Product::fromMap(d.root()).imageUrl), "imageUrl");
}

void TestShopRecords::productToMap() {
    // The business id, type, sale price and empty optionals are left at their defaults, so the
    // expected JSON pins those defaults too.
    Product p;
    p.id = 5;
    p.name = QString::fromUtf8("Masala Chai ₹");
    p.mediaId = 3;
    p.stock = 4;
    p.price = 250;
    // Set so that its absence from the expected JSON means something: toMap does not write the
    // image address.
    p.imageUrl = QStringLiteral("https://cdn.test/a.png");
    QCOMPARE(dumped(p.toMap()),
             QByteArray(R"({"id":5,"business_id":1,"name":"Masala Chai ₹","type":"package",)"
                        R"("category_id":null,"media_id":3,"stock":4,"price":250.0,"sale_price":0.0,)"
                        R"("gst_percentage":null,"barcode":null})"));

    // Read back, the product is the same but has no image.
    const JsonDocument d = JsonDocument::fromJson(p.toMap());
    const Product back = Product::fromMap(d.root());
    QCOMPARE(back.name, p.name);
    QCOMPARE(back.mediaId, p.mediaId);
    // Follows from toMap leaving the address out: a product restored from its stored form has no
    // picture until it is read from the service again.
    QVERIFY(!back.imageUrl);
}

// ---- Category ----

void TestShopRecords::categoryFromMap_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<qint64>("gst");

    QTest::newRow("missing keys") << QByteArray("{}") << "Category"
                                  << "" << qint64(0);
    // "is_default" is a key the record has no use for here; its presence must not disturb the
    // reading.
    QTest::newRow("whole rate") << QByteArray(R"({"name":"Tea","gst_percentage":12,"is_default":1})") << "Tea"
                                << "" << qint64(12);
    QTest::newRow("rate as text") << QByteArray(R"({"gst_percentage":"18"})") << "Category"
                                  << "" << qint64(18);
    // The category's rate is a whole number, and a fraction makes it unreadable: 12.5 gives 0, not
    // 12 or 13. A product's rate, in contrast, keeps 12.5.
    QTest::newRow("fractional rate") << QByteArray(R"({"gst_percentage":12.5})") << "Category"
                                     << "" << qint64(0);
    // A JSON number with a zero fraction still counts as whole, so 18.0 gives 18.
    QTest::newRow("rate 18.0") << QByteArray(R"({"gst_percentage":18.0})") << "Category"
                               << "" << qint64(18);
    // Text is held to a tighter rule than a number: "18" reads as 18, but "18.00" has a decimal
    // point and gives 0, although the number 18.0 is accepted. The description shows a number
    // turned into text.
    QTest::newRow("rate text 18.00") << QByteArray(R"({"gst_percentage":"18.00","description":7})")
                                     << "Category"
                                     << "7" << qint64(0);
}

void TestShopRecords::categoryFromMap() {
    QFETCH(QByteArray, json);
    const JsonDocument d = doc(json);
    const Category c = Category::fromMap(d.root());
    QTEST(c.name, "name");
    QTEST(c.description, "description");
    QTEST(c.gstPercentage, "gst");
}

void TestShopRecords::categoryToMap() {
    Category c;
    c.id = 2;
    c.name = QStringLiteral("Snacks");
    c.gstPercentage = 5;
    // The rate is written as 5, not 5.0, because a category holds it as an integer.
    QCOMPARE(dumped(c.toMap()),
             QByteArray(R"({"id":2,"business_id":1,"name":"Snacks","description":"","gst_percentage":5})"));
}

// ---- Customer ----

void TestShopRecords::customerReading() {
    // Mixed types in one record: the id arrives as text and the phone as a number. The phone must
    // come back with all ten digits, not in exponent form.
    const JsonDocument d = doc(R"({"id":"9","phone":9876543210,"email":null})");
    const Customer c = Customer::fromMap(d.root());
    QCOMPARE(c.id, 9);
    QCOMPARE(c.businessId, 1);
    QCOMPARE(c.name, QStringLiteral("Walk-in Customer"));
    QCOMPARE(opt(c.phone), QStringLiteral("9876543210"));
    QVERIFY(!c.email);
    // Nameless, so anonymous through the default name alone.
    QVERIFY(c.isWalkIn());
    // The empty email and address are written as null rather than left out, and the phone is
    // stored as text even though it arrived as a number.
    QCOMPARE(dumped(c.toMap()), QByteArray(R"({"id":9,"business_id":1,"name":"Walk-in Customer",)"
                                           R"("phone":"9876543210","email":null,"address":null})"));

    // The built-in anonymous customer has id 1, the same id that isWalkIn accepts whatever the
    // name says.
    const Customer w = Customer::walkIn();
    QCOMPARE(dumped(w.toMap()), QByteArray(R"({"id":1,"business_id":1,"name":"Walk-in Customer",)"
                                           R"("phone":"0000000000","email":null,)"
                                           R"("address":"In-Store Cash Counter"})"));
}

void TestShopRecords::customerWalkIn_data() {
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("walkIn");

    // Either condition is enough: id 1, or a name that contains "walk-in" in any letter case.
    // "Ravi" passes by id alone and the next row by name alone.
    QTest::newRow("id 1, any name") << qint64(1) << "Ravi" << true;
    QTest::newRow("name in mixed case") << qint64(5) << "Store WALK-IN Buyer" << true;
    // The dash is part of the match. Searching for "walk" alone would turn a customer named Walker
    // into an anonymous one.
    QTest::newRow("Walker") << qint64(2) << "Walker" << false;
    QTest::newRow("walk in without dash") << qint64(2) << "walk in" << false;
}

void TestShopRecords::customerWalkIn() {
    QFETCH(qint64, id);
    QFETCH(QString, name);
    Customer c;
    c.id = id;
    c.name = name;
    QTEST(c.isWalkIn(), "walkIn");
}

// ---- Bill ----

void TestShopRecords::billFlags_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<bool>("cancelled");

    // A bill that says nothing about payment, or says null, counts as paid. Reading a missing flag
    // as false would make such bills appear as unpaid.
    QTest::newRow("no is_paid reads as paid") << QByteArray("{}") << true << false;
    QTest::newRow("is_paid null") << QByteArray(R"({"is_paid":null})") << true << false;
    QTest::newRow("is_paid 1") << QByteArray(R"({"is_paid":1})") << true << false;
    QTest::newRow("is_paid 1.0") << QByteArray(R"({"is_paid":1.0})") << true << false;
    QTest::newRow("is_paid true") << QByteArray(R"({"is_paid":true})") << true << false;
    QTest::newRow("is_paid 0") << QByteArray(R"({"is_paid":0})") << false << false;
    QTest::newRow("is_paid false") << QByteArray(R"({"is_paid":false})") << false << false;
    // Flags are read from booleans and numbers. Text does not count, so "1" gives false here,
    // unlike the missing key, which gives true.
    QTest::newRow("is_paid text 1") << QByteArray(R"({"is_paid":"1"})") << false << false;
    // Two keys can mark a bill as cancelled and one of them is enough: the 0 in is_cancelled does
    // not overrule the true in cancel_status. Cancelling leaves the paid flag as it was.
    QTest::newRow("cancel_status true")
        << QByteArray(R"({"is_cancelled":0,"cancel_status":true})") << true << true;
    QTest::newRow("is_cancelled 1") << QByteArray(R"({"is_cancelled":1})") << true << true;
    QTest::newRow("cancelled as text")
        << QByteArray(R"({"is_cancelled":"1","cancel_status":"true"})") << true << false;
}

void TestShopRecords::billFlags() {
    QFETCH(QByteArray, json);
    const JsonDocument d = doc(json);
    const Bill b = Bill::fromMap(d.root());
    QTEST(b.isPaid, "paid");
    QTEST(b.isCancelled, "cancelled");
}

void TestShopRecords::billNumbersAndTexts_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("businessId");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("customerId");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("customerName");

    // Business and user fall back to 1 while the bill's own id falls back to 0. The customer id
    // has no default number, so a bill without a customer is not tied to a real one.
    QTest::newRow("defaults") << QByteArray("{}") << "0"
                              << "1"
                              << "1"
                              << "none"
                              << "0"
                              << "none";
    // An unreadable id takes the default for a missing one, and an empty customer id reads as no
    // customer rather than as 0.
    QTest::newRow("id abc") << QByteArray(R"({"id":"abc","customer_id":""})") << "0"
                            << "1"
                            << "1"
                            << "none"
                            << "0"
                            << "none";
    // An empty customer name is kept as an empty text, which differs from "none" for a missing
    // one. The id shows that 7.0 is accepted as 7.
    QTest::newRow("customer id 7.0") << QByteArray(R"({"customer_id":7.0,"customer_name":""})") << "0"
                                     << "1"
                                     << "1"
                                     << "7"
                                     << "0"
                                     << "";
    QTest::newRow("customer id text")
        << QByteArray(R"({"customer_id":"7","user_id":4,"customer_name":12})") << "0"
        << "1"
        << "4"
        << "7"
        << "0"
        << "12";
    // As with product prices, a grouping comma makes the whole figure unreadable: the result is 0,
    // not 1 and not 1234.5.
    QTest::newRow("grouped subtotal") << QByteArray(R"({"subtotal":"1,234.50"})") << "0"
                                      << "1"
                                      << "1"
                                      << "none"
                                      << "0"
                                      << "none";
    QTest::newRow("subtotal text") << QByteArray(R"({"subtotal":"1234.50"})") << "0"
                                   << "1"
                                   << "1"
                                   << "none"
                                   << "1234.5"
                                   << "none";
}

void TestShopRecords::billNumbersAndTexts() {
    QFETCH(QByteArray, json);
    const JsonDocument d = doc(json);
    const Bill b = Bill::fromMap(d.root());
    QTEST(QString::number(b.id), "id");
    QTEST(QString::number(b.businessId), "businessId");
    QTEST(QString::number(b.userId), "userId");
    QTEST(opt(b.customerId), "customerId");
    QTEST(QString::number(b.subtotal), "subtotal");
    QTEST(opt(b.customerName), "customerName");
}

void TestShopRecords::billListsAndTimes() {
    // Freezes the clock so that the creation time filled in for a bill without one can be compared
    // exactly. With a running clock the read and the check below would fall at different moments.
    AppClock::setNow(QDateTime(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC));
    {
        // The first line carries both spellings of its cancel time with different dates, so the
        // check can tell which key was read. The second line and the second payment are empty
        // objects, which show the defaults of a row.
        const JsonDocument d = doc(R"({"bill_number":"B-1","payment_method":"split",
            "cancel_date":null,"cancelled_at":"2024-03-01 10:00:00",
            "items":[{"id":3,"product_id":"7","product_name":"Tea","price_used":"12.5",
                      "is_cancelled":1,"canceled_at":"2024-03-01 23:45:00","cancelled_at":"2020-01-01 00:00:00"},
                     {}],
            "payments":[{"payment_method":"upi","amount":"100"},{}]})");
        const Bill b = Bill::fromMap(d.root());
        QCOMPARE(b.billNumber, QStringLiteral("B-1"));
        // A time without a zone is taken as UTC and moved on by five and a half hours: 10:00
        // becomes 15:30. The result is still labelled UTC, so the expected value uses Qt::UTC with
        // the shifted clock time. The null cancel_date lets cancelled_at supply it.
        QCOMPARE(b.cancelDate, QDateTime(QDate(2024, 3, 1), QTime(15, 30), Qt::UTC));
        // No creation time: the moment of reading, on the machine's clock.
        QCOMPARE(b.createdAt, AppClock::nowLocal());
        QCOMPARE(b.items.size(), size_t(2));
        QCOMPARE(b.items[0].productId, 7);
        QCOMPARE(b.items[0].priceUsed, 12.5);
        QVERIFY(b.items[0].isCancelled);
        // The line's key is spelled with one "l"; the bill's spelling is ignored there.
        QCOMPARE(b.items[0].canceledAt, QDateTime(QDate(2024, 3, 2), QTime(5, 15), Qt::UTC));
        QCOMPARE(b.items[1].productName, QStringLiteral("Item"));
        // An empty line still counts as one piece, with the name "Item" and no cancel time. It is
        // kept in the list, not dropped.
        QCOMPARE(b.items[1].quantity, 1);
        QVERIFY(!b.items[1].canceledAt);
        QCOMPARE(b.payments.size(), size_t(2));
        QCOMPARE(b.payments[0].amount, 100.0);
        QCOMPARE(b.payments[1].paymentMethod, QStringLiteral("cash"));
    }
    {
        // cancel_date wins when present.
        const JsonDocument d =
            doc(R"({"cancel_date":"2024-03-01T10:00:00Z","cancelled_at":"2020-01-01 00:00:00",
            "created_at":"2024-03-01 10:00:00","items":{"a":1},"payments":null})");
        const Bill b = Bill::fromMap(d.root());
        // The ISO form with "T" and "Z" gives the same moment as the form with a space, so both
        // are shifted once and by the same amount.
        QCOMPARE(b.cancelDate, QDateTime(QDate(2024, 3, 1), QTime(15, 30), Qt::UTC));
        QCOMPARE(b.createdAt, QDateTime(QDate(2024, 3, 1), QTime(15, 30), Qt::UTC));
        // An object or a null where a list belongs reads as an empty list. A wrong entry inside a
        // real list is treated differently, as billMalformedLists shows.
        QVERIFY(b.items.empty());
        QVERIFY(b.payments.empty());
    }
}

void TestShopRecords::billMalformedLists_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("number among items") << QByteArray(R"({"items":[5]})");
    // One bad entry refuses the whole bill, even after a good one. Skipping it would leave a bill
    // whose parts no longer add up to its total without anyone noticing.
    QTest::newRow("text among payments") << QByteArray(R"({"payments":[{"amount":1},"cash"]})");
}

void TestShopRecords::billMalformedLists() {
    QFETCH(QByteArray, json);
    const JsonDocument d = doc(json);
    // Passes for std::runtime_error and for types derived from it, and fails if nothing is thrown.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Bill::fromMap(d.root()));
}

void TestShopRecords::paymentSummary_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QStringList>("methods");
    QTest::addColumn<QString>("summary");

    // Without parts the summary is the bill's own method in capitals.
    QTest::newRow("no payments") << "cash" << QList<double>{} << QStringList{} << "CASH";
    // A single part is not spelled out: the bill's method is shown, and neither "upi" nor the 500
    // appears.
    QTest::newRow("one payment shows the method")
        << "split" << QList<double>{500} << QStringList{"upi"} << "SPLIT";
    // With two parts or more, each shows its method in capitals and its amount in whole rupees, so
    // 499.5 becomes ₹500.
    QTest::newRow("two parts, rounded") << "split" << QList<double>{1500, 499.5} << QStringList{"cash", "upi"}
                                        << QString::fromUtf8("CASH ₹1500 + UPI ₹500");
    // Parts at zero are dropped along with their separator, 2.5 rounds up to 3, and 100000 is
    // written without grouping.
    QTest::newRow("zero part left out")
        << "split" << QList<double>{0, 2.5, 100000} << QStringList{"card", "cash", "upi"}
        << QString::fromUtf8("CASH ₹3 + UPI ₹100000");
    // With two parts the list form applies even if no part is left to show. The result is then an
    // empty text, not a return to "SPLIT".
    QTest::newRow("nothing above zero")
        << "split" << QList<double>{0, -5} << QStringList{"cash", "upi"} << "";
}

void TestShopRecords::paymentSummary() {
    QFETCH(QString, method);
    QFETCH(QList<double>, amounts);
    QFETCH(QStringList, methods);
    Bill b;
    b.paymentMethod = method;
    // Amounts and methods are matched by position, so a row needs at least as many methods as
    // amounts or methods[i] runs past the end.
    for (qsizetype i = 0; i < amounts.size(); ++i)
        b.payments.push_back(BillPayment{methods[i], amounts[i]});
    QTEST(b.paymentSummary(), "summary");
}

// ---- CartItem ----

void TestShopRecords::cartItemArithmetic_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("gst");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<double>("gstAmount");
    QTest::addColumn<double>("total");

    // The discount may not exceed price times quantity: 250 off 100 x 2 is cut to 200. The line
    // ends at 0 instead of going negative.
    QTest::newRow("fixed capped at gross")
        << 100.0 << 2 << "fixed" << 250.0 << 0.0 << false << 200.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("fixed below gross")
        << 100.0 << 2 << "fixed" << 30.0 << 0.0 << false << 30.0 << 170.0 << 0.0 << 170.0;
    // The same cap holds for percentages: 150% of 200 would be 300 and is cut to 200.
    QTest::newRow("percentage above 100 capped at gross")
        << 100.0 << 2 << "percentage" << 150.0 << 0.0 << false << 200.0 << 0.0 << 0.0 << 0.0;
    // The type is compared with its letter case, and whatever is not exactly "percentage" takes
    // the fixed path: 10 off 200 leaves 190, where 10% would leave 180.
    QTest::newRow("capital P counts as fixed")
        << 100.0 << 2 << "Percentage" << 10.0 << 0.0 << false << 10.0 << 190.0 << 0.0 << 190.0;
    QTest::newRow("zero value") << 100.0 << 2 << "percentage" << 0.0 << 0.0 << false << 0.0 << 200.0 << 0.0
                                << 200.0;
    // A negative discount is ignored. Subtracting it would raise the price to 220.
    QTest::newRow("negative value") << 100.0 << 2 << "fixed" << -20.0 << 0.0 << false << 0.0 << 200.0 << 0.0
                                    << 200.0;
    QTest::newRow("GST on top") << 125.0 << 2 << "fixed" << 0.0 << 18.0 << false << 0.0 << 250.0 << 45.0
                                << 295.0;
    // The order of steps in numbers: 99.5 x 3 = 298.5, less 10% (29.85) gives 268.65, and 5% GST
    // on that reduced amount is 13.4325. Nothing is rounded along the way, so the total keeps all
    // its decimals, 282.0825.
    QTest::newRow("percentage with GST")
        << 99.5 << 3 << "percentage" << 10.0 << 5.0 << false << 29.85 << 268.65 << 13.4325 << 282.0825;
    // Cancelling zeroes every figure, the discount included, though price, quantity and rate are
    // still set on the line.
    QTest::newRow("cancelled line") << 99.5 << 3 << "fixed" << 10.0 << 18.0 << true << 0.0 << 0.0 << 0.0
                                    << 0.0;
}

void TestShopRecords::cartItemArithmetic() {
    QFETCH(double, price);
    QFETCH(int, quantity);
    QFETCH(QString, type);
    QFETCH(double, value);
    QFETCH(double, gst);
    QFETCH(bool, cancelled);
    QFETCH(double, discount);
    QFETCH(double, subtotal);
    QFETCH(double, gstAmount);
    QFETCH(double, total);

    // Price and rate are passed in, so the product's own figures play no part and the rows test
    // the arithmetic alone.
    CartItem line(product(price), quantity, price, gst);
    line.discountType = type;
    line.discountValue = value;
    line.isCancelled = cancelled;
    // QCOMPARE on doubles allows a tiny relative difference, which 29.85 and 13.4325 need. Against
    // 0.0 that allowance vanishes, so the zero rows demand an exact zero.
    QCOMPARE(line.discountAmount(), discount);
    QCOMPARE(line.subtotal(), subtotal);
    QCOMPARE(line.gstAmount(), gstAmount);
    QCOMPARE(line.totalWithGst(), total);
}

void TestShopRecords::cartItemPriceRule_data() {
    QTest::addColumn<double>("salePrice");
    QTest::addColumn<QString>("productGst");
    QTest::addColumn<double>("priceUsed");
    QTest::addColumn<double>("gst");

    // The list price is fixed at 100 in the test body. An offer counts when it is above 0 and
    // below that price: 80 is used, while 120 and 0 both leave 100. The line takes its rate from
    // the product.
    QTest::newRow("offer below list price") << 80.0 << "12" << 80.0 << 12.0;
    // A product without a rate gives the line a rate of 0, since the line's own rate is a plain
    // number with no empty state.
    QTest::newRow("offer equal to list price") << 100.0 << "none" << 100.0 << 0.0;
    QTest::newRow("offer above list price") << 120.0 << "0" << 100.0 << 0.0;
    QTest::newRow("no offer") << 0.0 << "5.5" << 100.0 << 5.5;
}

void TestShopRecords::cartItemPriceRule() {
    QFETCH(double, salePrice);
    QFETCH(QString, productGst);
    std::optional<double> rate;
    if (productGst != QLatin1String("none"))
        rate = productGst.toDouble();
    const CartItem line(product(100, salePrice, rate), 1);
    QTEST(line.priceUsed, "priceUsed");
    QTEST(line.gstPercentage, "gst");

    // A given price or rate stands, 0 included.
    const CartItem given(product(100, salePrice, rate), 1, 0.0, 0.0);
    QCOMPARE(given.priceUsed, 0.0);
    QCOMPARE(given.gstPercentage, 0.0);
}

void TestShopRecords::cartItemStoredForm() {
    // No price is passed, so the line settles on the offer of 80. The stored JSON then holds that
    // price beside the product's own 100 and 80, which keeps the line's price fixed if the product
    // changes later.
    CartItem line(product(100, 80, 12.0), 3);
    line.discountType = QStringLiteral("percentage");
    line.discountValue = 12.5;
    // This and the bill item id are set to show that toMap leaves them out: they appear nowhere in
    // the expected JSON.
    line.isSavedInBill = true;
    line.billItemId = 44;
    QCOMPARE(
        dumped(line.toMap()),
        QByteArray(R"({"product":{"id":7,"business_id":1,"name":"Tea","type":"package","category_id":null,)"
                   R"("media_id":null,"stock":0,"price":100.0,"sale_price":80.0,"gst_percentage":12.0,)"
                   R"("barcode":null},"quantity":3,"price_used":80.0,"gst_percentage":12.0,)"
                   R"("discount_type":"percentage","discount_value":12.5})"));

    // A copy without changes shares the same product object, hence the comparison of pointers, and
    // keeps the bill item id that the stored form loses.
    const CartItem copy = line.copyWith();
    QCOMPARE(copy.product.get(), line.product.get());
    QCOMPARE(copy.billItemId, line.billItemId);

    {
        const JsonDocument d = JsonDocument::fromJson(line.toMap());
        const CartItem back = CartItem::fromMap(d.root());
        QCOMPARE(back.quantity, 3);
        QCOMPARE(back.priceUsed, 80.0);
        QCOMPARE(back.discountValue, 12.5);
        // The saved-bill fields are not stored.
        QVERIFY(!back.isSavedInBill);
        QVERIFY(!back.billItemId);
    }
    {
        // An unreadable price hands the line to the construction rule; 0 stays 0.
        const JsonDocument d = doc(R"({"product":{"price":100,"sale_price":90,"gst_percentage":5},
                                       "price_used":"abc","gst_percentage":null})");
        // Price and rate fall back separately, each to what a newly built line would use: the
        // offer of 90, being below 100, and the product's 5%. A missing quantity becomes 1 and a
        // missing discount type "fixed".
        const CartItem back = CartItem::fromMap(d.root());
        QCOMPARE(back.priceUsed, 90.0);
        QCOMPARE(back.gstPercentage, 5.0);
        QCOMPARE(back.quantity, 1);
        QCOMPARE(back.discountType, QStringLiteral("fixed"));
        const JsonDocument z = doc(R"({"product":{"price":100},"price_used":0})");
        QCOMPARE(CartItem::fromMap(z.root()).priceUsed, 0.0);
    }
    // Tolerance ends at the product: a line with none, or with a list or text in its place, throws
    // instead of becoming a nameless line with price 0.
    for (const char* bad : {R"({"quantity":2})", R"({"product":[1]})", R"({"product":"Tea"})"}) {
        const JsonDocument d = doc(bad);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, CartItem::fromMap(d.root()));
    }
}

// ---- BusinessModel ----

void TestShopRecords::businessModel_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("active");

    // A missing flag reads as inactive, the opposite of a bill's is_paid, which reads as true when
    // missing.
    QTest::newRow("missing keys") << QByteArray("{}") << qint64(1) << "Store" << false;
    QTest::newRow("active text 1") << QByteArray(R"({"id":"4","is_active":"1"})") << qint64(4) << "Store"
                                   << true;
    // Among texts "1" counts as active but "true" does not, while the JSON values 1, 1.0 and true
    // all do. A bill's flags refuse even the text "1", so the two readings cannot share one rule.
    QTest::newRow("active text true")
        << QByteArray(R"({"is_active":"true"})") << qint64(1) << "Store" << false;
    QTest::newRow("active 1") << QByteArray(R"({"is_active":1})") << qint64(1) << "Store" << true;
    QTest::newRow("active 1.0") << QByteArray(R"({"is_active":1.0})") << qint64(1) << "Store" << true;
    QTest::newRow("active true") << QByteArray(R"({"is_active":true,"name":"Kirana"})") << qint64(1)
                                 << "Kirana" << true;
    // An unreadable business id falls back to 1, as a missing one does, not to 0.
    QTest::newRow("active 0") << QByteArray(R"({"is_active":0,"id":"x"})") << qint64(1) << "Store" << false;
}

void TestShopRecords::businessModel() {
    QFETCH(QByteArray, json);
    const JsonDocument d = doc(json);
    const BusinessModel b = BusinessModel::fromMap(d.root());
    QTEST(b.id, "id");
    QTEST(b.name, "name");
    QTEST(b.isActive, "active");
}

// ---- Dashboard ----

void TestShopRecords::dashboardReading() {
    {
        const JsonDocument d = doc("{}");
        const DashboardData data = DashboardData::fromMap(d.root());
        QCOMPARE(data.summary.todayRevenue, 0.0);
        QVERIFY(data.topProducts.empty() && data.pendingBills.empty());
    }
    // Summary figures are JSON numbers here, while several row figures are text: sold, revenue,
    // price and total_amount. The rows for strictness below show which fields do not allow that.
    const JsonDocument d = doc(R"({
        "summary":{"todayRevenue":1500.75,"todayOrders":12.9,"totalProducts":40,"pendingDuesCount":null,
                   "totalOrders":3,"totalExpenses":2.5},
        "topProducts":[{"name":"Tea","sold":"7.9","revenue":"120.5"},{"sold":"lots"}],
        "lowStockProducts":[{"name":"Milk","stock":2.7,"price":"30"}],
        "pendingPurchaseOrders":[{"id":5,"po_number":"PO-5","total_amount":"99"}],
        "pendingBills":[{"id":8,"bill_number":"B-8","total_amount":"499.50","created_at":"x"}]})");
    const DashboardData data = DashboardData::fromMap(d.root());
    QCOMPARE(data.summary.todayRevenue, 1500.75);
    // Counts are cut, not rounded: 12.9 orders give 12.
    QCOMPARE(data.summary.todayOrders, 12);
    QCOMPARE(data.summary.totalProducts, 40);
    QCOMPARE(data.summary.pendingDuesCount, 0);
    QCOMPARE(data.topProducts.size(), size_t(2));
    // A sold count may come as text and is cut the same way, "7.9" to 7. Text that is no number,
    // "lots" in the next row, gives 0 and the row stays in the list.
    QCOMPARE(data.topProducts[0].sold, 7);
    QCOMPARE(data.topProducts[0].revenue, 120.5);
    QCOMPARE(data.topProducts[0].category, QStringLiteral("General"));
    QCOMPARE(data.topProducts[1].sold, 0);
    QCOMPARE(data.topProducts[1].name, QStringLiteral("Unknown"));
    // The stock is cut from 2.7 to 2, but it has to be a number: as text it refuses the answer.
    QCOMPARE(data.lowStockProducts[0].stock, 2);
    QCOMPARE(data.lowStockProducts[0].price, 30.0);
    QCOMPARE(data.pendingPurchaseOrders[0].supplierName, QStringLiteral("General Supplier"));
    QCOMPARE(data.pendingPurchaseOrders[0].totalAmount, 99.0);
    QCOMPARE(data.pendingBills[0].customerName, QStringLiteral("Walk-in Customer"));
    QVERIFY(!data.pendingBills[0].customerPhone);
    // The row also carries "x" as its creation time. That unreadable time does not refuse the
    // answer, and the rest of the row is still read.
    QCOMPARE(data.pendingBills[0].totalAmount, 499.5);
    // A list the answer does not mention is empty, not an error. A key that is present with the
    // wrong type is one.
    QVERIFY(data.trendWeekly.empty() && data.productShareToday.empty() && data.categorySalesMonthly.empty());
}

void TestShopRecords::dashboardStrictness_data() {
    QTest::addColumn<QByteArray>("json");
    // The same text would be read as a number in a bill or product. In the summary it throws, so a
    // change of type in the answer shows up instead of passing as a revenue of 0.
    QTest::newRow("figure as text") << QByteArray(R"({"summary":{"todayRevenue":"1500"}})");
    QTest::newRow("dropped figure as text") << QByteArray(R"({"summary":{"totalOrders":"3"}})");
    QTest::newRow("summary not an object") << QByteArray(R"({"summary":[1]})");
    QTest::newRow("stock as text") << QByteArray(R"({"lowStockProducts":[{"stock":"3"}]})");
    // A row's id is strict too, where a product or customer accepts "12" or "9" as an id.
    QTest::newRow("row id as text") << QByteArray(R"({"pendingBills":[{"id":"8"}]})");
    // An object in place of a list throws here, while a bill's "items" in the same shape reads as
    // empty.
    QTest::newRow("list not an array") << QByteArray(R"({"topProducts":{"name":"Tea"}})");
    QTest::newRow("row not an object") << QByteArray(R"({"pendingPurchaseOrders":[7]})");
    // 1e300 is a valid number but far beyond 64 bits. It is refused rather than converted, since
    // casting such a double to an integer is undefined in C++.
    QTest::newRow("count too large") << QByteArray(R"({"summary":{"todayOrders":1e300}})");
    QTest::newRow("answer not an object") << QByteArray(R"([])");
}

void TestShopRecords::dashboardStrictness() {
    QFETCH(QByteArray, json);
    const JsonDocument d = doc(json);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, DashboardData::fromMap(d.root()));
}

// As these records need no window, a QCoreApplication is enough and the tests can run on a machine
// without a display.
QTEST_GUILESS_MAIN(TestShopRecords)
#include "tst_shop_records.moc"
