// Held bills: parking and resuming carts, the stored form in the preference store (its exact
// bytes, read back by a new till as after a restart), tolerant reading of stored bills, the
// one-shop-per-key rule and the parked totals in both GST modes, worked by hand.

#include "till_fixture.h"

#include "models/bill.h"
#include "models/json_readers.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QtTest>
#include <ctime>

using namespace veskora;
using namespace veskora::till_test;
using namespace Qt::StringLiterals;

namespace {

// The held bills as a list of "title: name xquantity, ..." entries.
QString summary(const QList<HeldBill>& bills) {
    QStringList out;
    for (const HeldBill& b : bills) {
        QStringList lines;
        for (const CartItem& line : b.items)
            lines << line.product->name + u" x"_s + QString::number(line.quantity);
        out << b.title + u": "_s + lines.join(u", "_s);
    }
    return out.join(u"; "_s);
}

QStringList titles(const PosProvider& pos) {
    QStringList out;
    for (const HeldBill& b : pos.heldBills())
        out << b.title;
    return out;
}

} // namespace

class TestHeldBills : public QObject {
    Q_OBJECT

    TillFixture f;
    QString stored(qint64 shop) {
        return f.prefs().values.value(u"held_bills_"_s + QString::number(shop)).toString();
    }
    // What a new till reads back from the store of shop 12, as after a restart.
    QString readBack() {
        auto restarted = f.makeTill();
        QCoro::waitFor(restarted->loadHeldBills());
        return summary(restarted->heldBills());
    }

private slots:
    void initTestCase() {
        qInstallMessageHandler(collectDebug);
        // The stored times are local: the shop's zone, whatever the machine's.
        qputenv("TZ", "Asia/Kolkata");
        tzset();
    }
    void init() {
        f.setUp();
        AppClock::reset();
    }
    void cleanup() {
        AppClock::reset();
        f.tearDown();
    }

    void survivesRestart();
    void labelsAndOrder();
    void resumeParksTheCart();
    void resumeCustomerFields_data();
    void resumeCustomerFields();
    void storedReading_data();
    void storedReading();
    void unreadableStoreKeepsList_data();
    void unreadableStoreKeepsList();
    void oneShopPerKey();
    void parkedTotalIsTheTillTotal_data();
    void parkedTotalIsTheTillTotal();
    void cancelledLinesAreNotStored();
    void removeClearAndFailedSave();
    void parkedBeforeTheFirstLoad();
};

void TestHeldBills::survivesRestart() {
    // 10:20:30.123 in the shop's zone (IST, +05:30), fixed in initTestCase.
    const QDateTime heldAt(QDate(2026, 3, 1), QTime(4, 50, 30, 123), Qt::UTC);
    AppClock::setNow(heldAt);
    auto pos = f.makeTill();
    auto tea = makeProduct(1, u"Tea"_s, 99.5, 5.0);
    auto cake = makeProduct(2, u"Cake"_s, 20, std::nullopt, 15);
    pos->selectCustomer(makeCustomer(9, u"Meera"_s, u"9000000001"_s));
    pos->addToCart(tea);
    pos->addToCart(tea);
    pos->addToCart(cake);
    pos->setItemDiscount(*tea, u"percentage"_s, 10);
    pos->setDiscount(u"percentage"_s, 12.5);
    pos->setSplitPayments({BillPayment{u"cash"_s, 100}, BillPayment{u"upi"_s, 99.25}});
    pos->setIsPaid(true);
    pos->holdCurrentBill(u"  Table 4  "_s);
    QVERIFY(pos->cartItems().empty());
    AppClock::advance(1500);
    pos->addToCart(cake);
    pos->holdCurrentBill(QString());
    QCOMPARE(titles(*pos), QStringList({u"Hold #2 - Walk-in"_s, u"Table 4"_s}));

    // The stored record, byte for byte: newest first; the ids are the epoch milliseconds of the
    // moment of holding, the times local; the bill discount keeps its type (a percentage stays a
    // percentage), and the next sale keeps the kind with no value.
    const QString cakeLine =
        uR"({"product":{"id":2,"business_id":12,"name":"Cake","type":"package","category_id":null,)"
        uR"("media_id":null,"stock":0,"price":20.0,"sale_price":15.0,"gst_percentage":null,"barcode":null},)"
        uR"("quantity":1,"price_used":15.0,"gst_percentage":18.0,"discount_type":"fixed","discount_value":0.0})"_s;
    const QString expected =
        uR"([{"id":"HOLD-1772340631623","title":"Hold #2 - Walk-in","customer":{"id":1,"business_id":1,)"
        uR"("name":"Walk-in Customer","phone":"0000000000","email":null,"address":"In-Store Cash Counter"},)"
        uR"("customer_name":"","customer_phone":"","items":[)"_s +
        cakeLine +
        uR"(],"discount_value":0.0,"discount_type":"percentage","payment_method":"cash","is_paid":false,)"
        uR"("split_payments":[],"held_at":"2026-03-01T10:20:31.623"},)"
        uR"({"id":"HOLD-1772340630123","title":"Table 4","customer":{"id":9,"business_id":12,"name":"Meera",)"
        uR"("phone":"9000000001","email":null,"address":null},"customer_name":"Meera",)"
        uR"("customer_phone":"9000000001","items":[)"
        uR"({"product":{"id":1,"business_id":12,"name":"Tea","type":"package","category_id":null,)"
        uR"("media_id":null,"stock":0,"price":99.5,"sale_price":0.0,"gst_percentage":5.0,"barcode":null},)"
        uR"("quantity":2,"price_used":99.5,"gst_percentage":5.0,"discount_type":"percentage",)"
        uR"("discount_value":10.0},)"_s +
        cakeLine +
        uR"(],"discount_value":12.5,"discount_type":"percentage","payment_method":"split","is_paid":true,)"
        uR"("split_payments":[{"payment_method":"cash","amount":100.0},{"payment_method":"upi","amount":99.25}],)"
        uR"("held_at":"2026-03-01T10:20:30.123"}])"_s;
    QCOMPARE(stored(12), expected);

    // A new till over the same store, as after a restart.
    auto restarted = f.makeTill();
    QSignalSpy spy(restarted.get(), &PosProvider::changed);
    QCoro::waitFor(restarted->loadHeldBills());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(titles(*restarted), QStringList({u"Hold #2 - Walk-in"_s, u"Table 4"_s}));
    const HeldBill& table = restarted->heldBills()[1];
    QCOMPARE(table.id, u"HOLD-1772340630123"_s);
    QCOMPARE(table.heldAt, heldAt);
    QCOMPARE(table.customer.id, 9);
    QCOMPARE(table.customerName, u"Meera"_s);
    QCOMPARE(table.customerPhone, u"9000000001"_s);
    QCOMPARE(table.items.size(), size_t(2));
    QCOMPARE(table.items[0].product->name, u"Tea"_s);
    QCOMPARE(table.items[0].quantity, 2);
    QCOMPARE(table.items[0].discountType, u"percentage"_s);
    QCOMPARE(table.items[0].discountValue, 10.0);
    QCOMPARE(table.items[1].priceUsed, 15.0);
    QCOMPARE(table.splitPayments.size(), size_t(2));
    QCOMPARE(table.splitPayments[1].amount, 99.25);
    QVERIFY(table.isPaid);
    QCOMPARE(table.discountType, u"percentage"_s);
    QCOMPARE(table.discountValue, 12.5);

    // Resuming after the restart gives back the same sale, worked by hand:
    //   Tea 99.5 x 2 = 199 less 10 % = 179.1 at 5 %; Cake 15 at the store's 18 % (no rate of its own);
    //   subtotal 194.1, 12.5 % off = 24.2625, 169.8375 left.
    //   Excluded: GST 179.1 x 0.05 = 8.955 + 15 x 0.18 = 2.7 = 11.655; total 181.4925.
    //   Included: the GST is inside the prices; the customer pays 169.8375.
    //   Read back as 12.5 rupees off it would be 193.255 and 181.6.
    restarted->resumeHeldBill(table);
    QCOMPARE(restarted->customerName(), u"Meera"_s);
    QCOMPARE(restarted->paymentMethod(), u"split"_s);
    QCOMPARE(restarted->discountType(), u"percentage"_s);
    QCOMPARE(restarted->discountAmount(), 24.2625);
    QCOMPARE(restarted->grandTotal(), 181.4925);
    QCOMPARE(table.total(f.settings), 181.4925);
    f.settings.gstType = u"included"_s;
    QCOMPARE(restarted->grandTotal(), 169.8375);
    QCOMPARE(table.total(f.settings), 169.8375);
    QCOMPARE(restarted->activeHeldBillId(), table.id);
}

void TestHeldBills::labelsAndOrder() {
    auto pos = f.makeTill();
    auto tea = makeProduct(1, u"Tea"_s, 10);
    pos->holdCurrentBill(u"empty"_s); // an empty cart is not parked
    QVERIFY(pos->heldBills().isEmpty());
    QVERIFY(!f.prefs().values.contains(u"held_bills_12"_s));

    pos->addToCart(tea);
    QCOMPARE(pos->suggestedHoldLabel(), u"Hold #1 - Walk-in"_s);
    pos->holdCurrentBill(u""_s);
    pos->addToCart(tea);
    pos->setCustomerDetails(u"  Asha "_s);
    QCOMPARE(pos->suggestedHoldLabel(), u"Hold #2 - Asha"_s);
    pos->holdCurrentBill(u"   "_s);
    pos->addToCart(tea);
    pos->selectCustomer(makeCustomer(9, u"Meera"_s, std::nullopt));
    pos->setCustomerDetails(u""_s);
    QCOMPARE(pos->suggestedHoldLabel(), u"Hold #3 - Meera"_s);
    pos->selectCustomer(makeCustomer(5, u"Store WALK-IN Buyer"_s, std::nullopt));
    pos->setCustomerDetails(u""_s);
    QCOMPARE(pos->suggestedHoldLabel(), u"Hold #3 - Walk-in"_s);
    QCOMPARE(titles(*pos), QStringList({u"Hold #2 - Asha"_s, u"Hold #1 - Walk-in"_s}));

    // A label, given or made from a long name, is kept to 40 characters: 39 and an ellipsis.
    pos->clearAllHeldBills();
    pos->addToCart(tea);
    pos->setCustomerDetails(QString(100, u'N'));
    QCOMPARE(pos->suggestedHoldLabel(), u"Hold #1 - "_s + QString(29, u'N') + u"…"_s);
    pos->holdCurrentBill(QString(45, u'L'));
    pos->addToCart(tea);
    pos->holdCurrentBill(QString(40, u'K'));
    QCOMPARE(titles(*pos), QStringList({QString(40, u'K'), QString(39, u'L') + u"…"_s}));
}

void TestHeldBills::resumeParksTheCart() {
    auto pos = f.makeTill();
    auto tea = makeProduct(1, u"Tea"_s, 10);
    auto cake = makeProduct(2, u"Cake"_s, 20);
    pos->addToCart(tea);
    pos->holdCurrentBill(u"A"_s);
    AppClock::advance(5);
    pos->addToCart(cake);
    pos->holdCurrentBill(u"B"_s);
    const QString idA = pos->heldBills()[1].id, idB = pos->heldBills()[0].id;

    // Resume A, add a line, resume B: A is replaced in place by the grown cart.
    pos->resumeHeldBill(pos->heldBills()[1]);
    QCOMPARE(pos->activeHeldBillId(), idA);
    pos->addToCart(cake);
    pos->resumeHeldBill(pos->heldBills()[0]);
    QCOMPARE(pos->activeHeldBillId(), idB);
    QCOMPARE(titles(*pos), QStringList({u"B"_s, u"A"_s}));
    QCOMPARE(pos->heldBills()[1].id, idA);
    QCOMPARE(pos->heldBills()[1].items.size(), size_t(2));
    QCOMPARE(pos->cartItems().size(), size_t(1));
    QCOMPARE(pos->cartItems()[0].product->name, u"Cake"_s);
    // The cart and the held bill never share a line.
    pos->updateCartItemQuantity(qsizetype(0), 5);
    QCOMPARE(pos->heldBills()[0].items[0].quantity, 1);

    // Parking B again keeps its place, id and title.
    pos->holdCurrentBill(u""_s);
    QCOMPARE(titles(*pos), QStringList({u"B"_s, u"A"_s}));
    QCOMPARE(pos->heldBills()[0].items[0].quantity, 6);

    // A fresh cart is parked at the end under the suggested label.
    pos->addToCart(tea);
    pos->resumeHeldBill(pos->heldBills()[1]);
    QCOMPARE(pos->heldBills().size(), 3);
    QVERIFY(pos->heldBills()[2].id.startsWith(u"HOLD-"_s));
    QVERIFY(pos->heldBills()[2].id.endsWith(u"-AUTO"_s));
    QCOMPARE(pos->heldBills()[2].title, u"Hold #3 - Walk-in"_s);

    // Resuming while a saved bill is edited drops the edit without parking it.
    pos->loadBillForEditing(Bill::fromMap(
        JsonDocument::parse(
            QByteArray(R"({"id":5,"items":[{"id":1,"product_id":1,"price_used":10,"quantity":1}]})"))
            ->root()));
    pos->resumeHeldBill(pos->heldBills()[0]);
    QCOMPARE(pos->heldBills().size(), 3);
    QVERIFY(!pos->editingBill());
    QCOMPARE(readBack(), u"B: Cake x6; A: Tea x1, Cake x1; Hold #3 - Walk-in: Tea x1"_s);
}

void TestHeldBills::resumeCustomerFields_data() {
    QTest::addColumn<qint64>("customerId");
    QTest::addColumn<QString>("customerNameOfRecord");
    QTest::addColumn<QString>("phoneOfRecord"); // "-": none
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedPhone");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::newRow("customer's own details")
        << qint64(9) << u"Meera"_s << u"9000000001"_s << u""_s << u""_s << u"Meera"_s << u"9000000001"_s;
    QTest::newRow("typed details win")
        << qint64(9) << u"Meera"_s << u"9000000001"_s << u"M. K."_s << u"98"_s << u"M. K."_s << u"98"_s;
    QTest::newRow("walk-in is anonymous")
        << qint64(1) << u"Walk-in Customer"_s << u"0000000000"_s << u""_s << u""_s << u""_s << u""_s;
    QTest::newRow("no phone") << qint64(9) << u"Meera"_s << u"-"_s << u""_s << u""_s << u"Meera"_s << u""_s;
}

void TestHeldBills::resumeCustomerFields() {
    QFETCH(qint64, customerId);
    QFETCH(QString, customerNameOfRecord);
    QFETCH(QString, phoneOfRecord);
    HeldBill bill;
    bill.id = u"H1"_s;
    bill.customer =
        makeCustomer(customerId, customerNameOfRecord,
                     phoneOfRecord == u"-"_s ? std::nullopt : std::optional<QString>(phoneOfRecord));
    QFETCH(QString, storedName);
    QFETCH(QString, storedPhone);
    bill.customerName = storedName;
    bill.customerPhone = storedPhone;
    bill.items.emplace_back(makeProduct(1, u"Tea"_s, 10), 1);
    auto pos = f.makeTill();
    pos->resumeHeldBill(bill);
    QTEST(pos->customerName(), "name");
    QTEST(pos->customerPhone(), "phone");
    QCOMPARE(pos->selectedCustomer().id, customerId);
}

void TestHeldBills::storedReading_data() {
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("discountType");
    QTest::addColumn<QString>("paymentMethod");
    QTest::addColumn<bool>("isPaid");
    QTest::addColumn<double>("discountValue");
    QTest::addColumn<qint64>("customerId");
    QTest::addColumn<QDateTime>("heldAt");  // invalid: the time of reading
    QTest::addColumn<double>("firstPrice"); // -1: no lines
    const QDateTime now;
    QTest::newRow("defaults") << QByteArray("{}") << u"Parked Bill"_s << u"fixed"_s << u"cash"_s << false
                              << 0.0 << qint64(1) << now << -1.0;
    QTest::newRow("paid only as true") << QByteArray(R"({"is_paid":true,"title":"T"})") << u"T"_s
                                       << u"fixed"_s << u"cash"_s << true << 0.0 << qint64(1) << now << -1.0;
    QTest::newRow("1 is not paid") << QByteArray(R"({"is_paid":1})") << u"Parked Bill"_s << u"fixed"_s
                                   << u"cash"_s << false << 0.0 << qint64(1) << now << -1.0;
    QTest::newRow("text true is not paid")
        << QByteArray(R"({"is_paid":"true"})") << u"Parked Bill"_s << u"fixed"_s << u"cash"_s << false << 0.0
        << qint64(1) << now << -1.0;
    QTest::newRow("discount as text")
        << QByteArray(R"({"discount_value":"12.5","discount_type":"percentage"})") << u"Parked Bill"_s
        << u"percentage"_s << u"cash"_s << false << 12.5 << qint64(1) << now << -1.0;
    QTest::newRow("unreadable discount")
        << QByteArray(R"({"discount_value":"abc","payment_method":"upi"})") << u"Parked Bill"_s << u"fixed"_s
        << u"upi"_s << false << 0.0 << qint64(1) << now << -1.0;
    QTest::newRow("customer not a map")
        << QByteArray(R"({"customer":"Meera"})") << u"Parked Bill"_s << u"fixed"_s << u"cash"_s << false
        << 0.0 << qint64(1) << now << -1.0;
    QTest::newRow("customer map") << QByteArray(R"({"customer":{"id":9,"name":"Meera"}})") << u"Parked Bill"_s
                                  << u"fixed"_s << u"cash"_s << false << 0.0 << qint64(9) << now << -1.0;
    QTest::newRow("held at") << QByteArray(R"({"held_at":"2026-03-01T10:20:30.123"})") << u"Parked Bill"_s
                             << u"fixed"_s << u"cash"_s << false << 0.0 << qint64(1)
                             << QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30, 123)) << -1.0;
    QTest::newRow("unreadable time") << QByteArray(R"({"held_at":"yesterday"})") << u"Parked Bill"_s
                                     << u"fixed"_s << u"cash"_s << false << 0.0 << qint64(1) << now << -1.0;
    QTest::newRow("unreadable price: the product's")
        << QByteArray(
               R"({"items":[{"product":{"id":1,"name":"Tea","price":100,"sale_price":80},"quantity":2,"price_used":"abc"}]})")
        << u"Parked Bill"_s << u"fixed"_s << u"cash"_s << false << 0.0 << qint64(1) << now << 80.0;
    QTest::newRow("price 0 is kept")
        << QByteArray(
               R"({"items":[{"product":{"id":1,"name":"Tea","price":100},"quantity":2,"price_used":0}]})")
        << u"Parked Bill"_s << u"fixed"_s << u"cash"_s << false << 0.0 << qint64(1) << now << 0.0;
}

void TestHeldBills::storedReading() {
    QFETCH(QByteArray, element);
    QFETCH(QDateTime, heldAt);
    QFETCH(double, firstPrice);
    AppClock::setNow(QDateTime(QDate(2026, 5, 5), QTime(9, 0)));
    f.prefs().values[u"held_bills_12"_s] = QString::fromUtf8("[" + element + "]");
    auto pos = f.makeTill();
    QCoro::waitFor(pos->loadHeldBills());
    QCOMPARE(pos->heldBills().size(), 1);
    const HeldBill& b = pos->heldBills()[0];
    QTEST(b.title, "title");
    QTEST(b.discountType, "discountType");
    QTEST(b.paymentMethod, "paymentMethod");
    QTEST(b.isPaid, "isPaid");
    QTEST(b.discountValue, "discountValue");
    QTEST(b.customer.id, "customerId");
    QCOMPARE(b.heldAt, heldAt.isValid() ? heldAt : AppClock::nowLocal());
    if (firstPrice < 0)
        QVERIFY(b.items.empty());
    else
        QCOMPARE(b.items[0].priceUsed, firstPrice);
    QCOMPARE(b.id, u"HOLD-"_s + QString::number(AppClock::nowMsecsSinceEpoch()));
}

void TestHeldBills::unreadableStoreKeepsList_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("logs");
    QTest::newRow("empty text") << u""_s << false;
    QTest::newRow("not JSON") << u"[{"_s << true;
    QTest::newRow("not a list") << uR"({"id":"H1"})"_s << true;
    QTest::newRow("element not a map") << uR"([{"id":"H1"},5])"_s << true;
    QTest::newRow("line without a product") << uR"([{"id":"H1","items":[{"quantity":1}]}])"_s << true;
    QTest::newRow("line not a map") << uR"([{"id":"H1","items":[7]}])"_s << true;
    QTest::newRow("payment not a map") << uR"([{"id":"H1","split_payments":["cash"]}])"_s << true;
}

void TestHeldBills::unreadableStoreKeepsList() {
    QFETCH(QString, text);
    QFETCH(bool, logs);
    f.prefs().values[u"held_bills_12"_s] = uR"([{"id":"OLD","title":"Kept"}])"_s;
    auto pos = f.makeTill();
    QCoro::waitFor(pos->loadHeldBills());
    QCOMPARE(titles(*pos), QStringList{u"Kept"_s});

    f.prefs().values[u"held_bills_12"_s] = text;
    debugLines().clear();
    QSignalSpy spy(pos.get(), &PosProvider::changed);
    QCoro::waitFor(pos->loadHeldBills());
    QCOMPARE(titles(*pos), QStringList{u"Kept"_s});
    QCOMPARE(spy.count(), 0);
    QCOMPARE(logged(u"Error loading held bills: Exception: "_s), logs);
}

void TestHeldBills::oneShopPerKey() {
    auto pos = f.makeTill();
    QCOMPARE(pos->heldBillsStorageKey(), u"held_bills_12"_s);
    QCoro::waitFor(pos->loadHeldBills());
    pos->addToCart(makeProduct(1, u"Tea"_s, 10));
    pos->setCustomerDetails(u"Meera"_s, u"9000000001"_s);
    pos->holdCurrentBill(u"Shop 12 bill"_s);
    const QString shop12 = stored(12);
    QVERIFY(shop12.contains(u"9000000001"_s));

    // Another shop with nothing stored: the list is cleared before its key is read ...
    f.config->businessId = 13;
    QSignalSpy spy(pos.get(), &PosProvider::changed);
    QCoro::waitFor(pos->loadHeldBills());
    QVERIFY(pos->heldBills().isEmpty());
    QCOMPARE(spy.count(), 1);
    // ... so what is parked now is written under shop 13 alone.
    pos->addToCart(makeProduct(2, u"Cake"_s, 20));
    pos->holdCurrentBill(u"Shop 13 bill"_s);
    QCOMPARE(stored(12), shop12);
    QVERIFY(stored(13).contains(u"Shop 13 bill"_s));
    QVERIFY(!stored(13).contains(u"9000000001"_s));

    // Back at shop 12, then the shop changes without a reload: a change to the list in memory is
    // still saved under the shop it belongs to.
    f.config->businessId = 12;
    QCoro::waitFor(pos->loadHeldBills());
    QCOMPARE(titles(*pos), QStringList{u"Shop 12 bill"_s});
    f.config->businessId = 13;
    pos->removeHeldBill(pos->heldBills()[0]);
    QCOMPARE(stored(12), u"[]"_s);
    QVERIFY(stored(13).contains(u"Shop 13 bill"_s));

    // Without a business the key ends in 0.
    f.config->businessId.reset();
    QCOMPARE(pos->heldBillsStorageKey(), u"held_bills_0"_s);
}

// Tea 100 at 18 % and Rice 250 x 2 at rate 0 (the store's 5 %): subtotal 600. The GST on top is
// 100 x 0.18 + 500 x 0.05 = 18 + 25 = 43; inside included prices 100 x 18 / 118 + 500 x 5 / 105
// = 15.25 + 23.81, which the customer does not pay again. Worked by hand per row.
void TestHeldBills::parkedTotalIsTheTillTotal_data() {
    QTest::addColumn<QString>("gstType");
    QTest::addColumn<QString>("discountType");
    QTest::addColumn<double>("discountValue");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("total");
    // 600 - 25 = 575; + 43 = 618.
    QTest::newRow("excluded, fixed") << u"excluded"_s << u"fixed"_s << 25.0 << 25.0 << 618.0;
    QTest::newRow("included, fixed") << u"included"_s << u"fixed"_s << 25.0 << 25.0 << 575.0;
    // 150 % takes off the whole 600: only the GST on top is left.
    QTest::newRow("excluded, 150 %") << u"excluded"_s << u"percentage"_s << 150.0 << 600.0 << 43.0;
    QTest::newRow("included, 150 %") << u"included"_s << u"percentage"_s << 150.0 << 600.0 << 0.0;
    // 10 % of 600 = 60: 540 left; + 43 = 583.
    QTest::newRow("excluded, 10 %") << u"excluded"_s << u"percentage"_s << 10.0 << 60.0 << 583.0;
    QTest::newRow("included, 10 %") << u"included"_s << u"percentage"_s << 10.0 << 60.0 << 540.0;
}

void TestHeldBills::parkedTotalIsTheTillTotal() {
    QFETCH(QString, gstType);
    QFETCH(QString, discountType);
    QFETCH(double, discountValue);
    f.settings.gstType = gstType;
    f.settings.gstPercentage = 5;
    auto pos = f.makeTill();
    pos->addToCart(makeProduct(1, u"Tea"_s, 100, 18.0));
    pos->addToCart(makeProduct(2, u"Rice"_s, 250, 0.0)); // taxed at the store's 5 %
    pos->addToCart(makeProduct(2, u"Rice"_s, 250, 0.0));
    pos->setDiscount(discountType, discountValue);
    QTEST(pos->grandTotal(), "total");
    pos->holdCurrentBill(u"P"_s);
    const HeldBill& held = pos->heldBills()[0];
    QTEST(held.total(f.settings), "total");
    QCOMPARE(held.subtotal(), 600.0);
    QTEST(held.discountAmount(), "discount");
    QCOMPARE(held.totalItemCount(), 3);

    // Read back from the store, as after a restart, and resumed: still worth the same.
    auto restarted = f.makeTill();
    QCoro::waitFor(restarted->loadHeldBills());
    QCOMPARE(restarted->heldBills().size(), 1);
    const HeldBill& back = restarted->heldBills()[0];
    QCOMPARE(back.discountType, discountType);
    QTEST(back.discountAmount(), "discount");
    QTEST(back.total(f.settings), "total");
    restarted->resumeHeldBill(back);
    QTEST(restarted->grandTotal(), "total");
}

void TestHeldBills::cancelledLinesAreNotStored() {
    auto pos = f.makeTill();
    pos->loadBillForEditing(Bill::fromMap(
        JsonDocument::parse(
            QByteArray(
                R"({"id":5,"items":[{"id":1,"product_id":1,"product_name":"Tea","price_used":10,"quantity":2},
            {"id":2,"product_id":2,"product_name":"Cake","price_used":30,"quantity":1,"is_cancelled":1}]})"))
            ->root()));
    // Tea 10 x 2 at the store's 18 % on top: 20 + 3.6; the cancelled Cake adds nothing.
    QCOMPARE(pos->grandTotal(), 23.6);
    pos->holdCurrentBill(u"Edited"_s);
    QVERIFY(!pos->editingBill());
    QCOMPARE(pos->heldBills()[0].items.size(), size_t(2));
    QCOMPARE(pos->heldBills()[0].totalItemCount(), 3); // cancelled lines counted in memory
    // Read back, the cancelled line must not come back as a line to charge.
    auto restarted = f.makeTill();
    QCoro::waitFor(restarted->loadHeldBills());
    const HeldBill& back = restarted->heldBills()[0];
    QCOMPARE(back.items.size(), size_t(1));
    QCOMPARE(back.items[0].product->name, u"Tea"_s);
    QCOMPARE(back.total(f.settings), 23.6);
}

// A bill parked before the till read the shop's stored list (right after a sign-in) goes in
// front of the stored ones; it never writes them away.
void TestHeldBills::parkedBeforeTheFirstLoad() {
    f.prefs().values.insert(
        u"held_bills_12"_s,
        uR"([{"id":"HOLD-1","title":"Stored one","items":[{"product":{"id":2,"name":"Cab","price":50},"quantity":1}]}])"_s);
    auto pos = f.makeTill();
    pos->addToCart(makeProduct(1, u"Tea"_s, 10));
    pos->holdCurrentBill(u"Parked now"_s);
    const QString stored = f.prefs().values.value(u"held_bills_12"_s).toString();
    QVERIFY2(stored.indexOf(u"Parked now"_s) >= 0 && stored.indexOf(u"Parked now"_s) < stored.indexOf(u"Stored one"_s),
             qPrintable(stored));
    QCoro::waitFor(pos->loadHeldBills());
    QCOMPARE(titles(*pos), QStringList({u"Parked now"_s, u"Stored one"_s}));
}

void TestHeldBills::removeClearAndFailedSave() {
    auto pos = f.makeTill();
    auto tea = makeProduct(1, u"Tea"_s, 10);
    for (const QString& t : {u"A"_s, u"B"_s}) {
        pos->addToCart(tea);
        pos->holdCurrentBill(t);
        AppClock::advance(3);
    }
    pos->resumeHeldBill(pos->heldBills()[0]);
    pos->removeHeldBill(pos->heldBills()[0]);
    QVERIFY(!pos->activeHeldBillId());
    QCOMPARE(titles(*pos), QStringList{u"A"_s});
    QCOMPARE(readBack(), u"A: Tea x1"_s);
    pos->clearAllHeldBills();
    QVERIFY(pos->heldBills().isEmpty());
    QCOMPARE(stored(12), u"[]"_s);

    // A failed write is logged; the bill stays in memory.
    f.prefs().failWrites = true;
    debugLines().clear();
    pos->addToCart(tea);
    pos->holdCurrentBill(u"C"_s);
    QCOMPARE(titles(*pos), QStringList{u"C"_s});
    QVERIFY(logged(u"Error saving held bills: "_s));
}

QTEST_GUILESS_MAIN(TestHeldBills)
#include "tst_held_bills.moc"
