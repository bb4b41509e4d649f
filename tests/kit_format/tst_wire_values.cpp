// Fixed service words and their enums, both ways; the offer-price rule of a product.
#include "models/cart_item.h"
#include "models/product.h"
#include "models/wire_values.h"

#include <QtTest>
#include <limits>
#include <memory>

using namespace veskora;

// Checks that enum values and their service words convert into one another, that other words are
// refused or fall back, and which price a product and its cart line charge. QtTest calls each test
// slot once for every row of the slot with the same name plus _data. The words and unknownWords
// tests both pass through roundTrip, which picks the conversion by a family name, while fallbacks
// and offerPrice call the readers and the product directly. Rows share no state, so they can be
// added or reordered freely.
class TstWireValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void words_data();
    void words();
    void unknownWords_data();
    void unknownWords();
    void fallbacks_data();
    void fallbacks();
    void offerPrice_data();
    void offerPrice();
};

// One row per enum value: the family, the value as a number, and its word.
void TstWireValues::words_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("word");
    // The enum goes in as an int because one column has to hold values of seven different enum
    // types; the family tells roundTrip which type to turn it back into.
    QTest::newRow("fixed") << "discount" << int(DiscountType::Fixed) << "fixed";
    QTest::newRow("percentage") << "discount" << int(DiscountType::Percentage) << "percentage";
    QTest::newRow("cash") << "payment" << int(PaymentMethod::Cash) << "cash";
    QTest::newRow("upi") << "payment" << int(PaymentMethod::Upi) << "upi";
    QTest::newRow("card") << "payment" << int(PaymentMethod::Card) << "card";
    QTest::newRow("split") << "payment" << int(PaymentMethod::Split) << "split";
    QTest::newRow("excluded") << "gst" << int(GstType::Excluded) << "excluded";
    QTest::newRow("included") << "gst" << int(GstType::Included) << "included";
    QTest::newRow("draft") << "order" << int(PurchaseOrderStatus::Draft) << "draft";
    QTest::newRow("confirmed") << "order" << int(PurchaseOrderStatus::Confirmed) << "confirmed";
    QTest::newRow("received") << "order" << int(PurchaseOrderStatus::Received) << "received";
    QTest::newRow("cancelled") << "order" << int(PurchaseOrderStatus::Cancelled) << "cancelled";
    QTest::newRow("open") << "shift" << int(ShiftStatus::Open) << "open";
    QTest::newRow("closed") << "shift" << int(ShiftStatus::Closed) << "closed";
    // Here "cash" is a family, while in the payment rows it is a word. The two columns keep them
    // apart.
    QTest::newRow("cash_in") << "cash" << int(CashMovementType::CashIn) << "cash_in";
    QTest::newRow("cash_out") << "cash" << int(CashMovementType::CashOut) << "cash_out";
    QTest::newRow("increase") << "stock" << int(StockAdjustmentType::Increase) << "increase";
    QTest::newRow("decrease") << "stock" << int(StockAdjustmentType::Decrease) << "decrease";
}

namespace {
// The word of a value and the value read back from a word, as numbers (-1 for none).
std::pair<QString, int> roundTrip(const QString& family, int value, const QString& word) {
    // Takes the result of any of the readers and tests it before dereferencing, so a refused word
    // becomes -1. The mark works only while no enumerator has the value -1.
    const auto n = [](auto v) { return v ? int(*v) : -1; };
    if (family == QLatin1String("discount"))
        return {wireText(DiscountType(value)), n(discountTypeFromWire(word))};
    if (family == QLatin1String("payment"))
        return {wireText(PaymentMethod(value)), n(paymentMethodFromWire(word))};
    if (family == QLatin1String("gst"))
        return {wireText(GstType(value)), n(gstTypeFromWire(word))};
    if (family == QLatin1String("order"))
        return {wireText(PurchaseOrderStatus(value)), n(purchaseOrderStatusFromWire(word))};
    if (family == QLatin1String("shift"))
        return {wireText(ShiftStatus(value)), n(shiftStatusFromWire(word))};
    if (family == QLatin1String("cash"))
        return {wireText(CashMovementType(value)), n(cashMovementTypeFromWire(word))};
    // "stock" has no test of its own: any family not named above ends here, so a new family needs
    // its own branch before this line.
    return {wireText(StockAdjustmentType(value)), n(stockAdjustmentTypeFromWire(word))};
}
} // namespace

void TstWireValues::words() {
    QFETCH(QString, family);
    QFETCH(int, value);
    QFETCH(QString, word);
    const auto [text, readBack] = roundTrip(family, value, word);
    // The text comes from the value alone and the number from the word alone, so an error in one
    // direction cannot cancel out an error in the other.
    QCOMPARE(text, word);
    QCOMPARE(readBack, value);
}

// Words are compared exactly, as the service does: another case, blanks or a near word are none.
void TstWireValues::unknownWords_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("word");
    // One capital letter is enough for a word to be refused.
    QTest::newRow("upper case discount") << "discount" << "Percentage";
    QTest::newRow("percent") << "discount" << "percent";
    QTest::newRow("amount") << "discount" << "amount";
    QTest::newRow("empty discount") << "discount" << "";
    QTest::newRow("upper case payment") << "payment" << "CASH";
    QTest::newRow("blank around payment") << "payment" << " upi";
    QTest::newRow("credit") << "payment" << "credit";
    QTest::newRow("inclusive") << "gst" << "inclusive";
    QTest::newRow("upper case gst") << "gst" << "INCLUDED";
    QTest::newRow("pending order") << "order" << "pending";
    QTest::newRow("canceled order") << "order" << "canceled";
    QTest::newRow("closing shift") << "shift" << "Closed";
    // Only the hyphen differs from the valid "cash_in".
    QTest::newRow("cash-in") << "cash" << "cash-in";
    QTest::newRow("in") << "stock" << "in";
}

void TstWireValues::unknownWords() {
    QFETCH(QString, family);
    QFETCH(QString, word);
    // The 0 is a filler: only the half read from the word is compared.
    QCOMPARE(roundTrip(family, 0, word).second, -1);
}

void TstWireValues::fallbacks_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("percentage");
    QTest::addColumn<bool>("included");
    // Every word goes to both readers, so a valid word of one family is also a foreign word for
    // the other: "percentage" must not read as Included.
    QTest::newRow("the words") << "percentage" << true << false;
    QTest::newRow("included") << "included" << false << true;
    QTest::newRow("fixed, excluded") << "fixed" << false << false;
    QTest::newRow("excluded") << "excluded" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("other case") << "Percentage" << false << false;
    QTest::newRow("other case gst") << "Included" << false << false;
}

void TstWireValues::fallbacks() {
    QFETCH(QString, word);
    QFETCH(bool, percentage);
    QFETCH(bool, included);
    // A false in the row says only that the reader did not give Percentage, not which value it
    // gave.
    QCOMPARE(readDiscountType(word) == DiscountType::Percentage, percentage);
    QCOMPARE(readGstType(word) == GstType::Included, included);
}

void TstWireValues::offerPrice_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("salePrice");
    QTest::addColumn<bool>("onOffer");
    QTest::addColumn<double>("charged");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("offer below the price") << 100.0 << 80.0 << true << 80.0;
    // The offer has to be strictly below the price: 99.98 against 99.99 counts, 100.0 against
    // 100.0 does not.
    QTest::newRow("offer a paisa below") << 99.99 << 99.98 << true << 99.98;
    QTest::newRow("no offer") << 100.0 << 0.0 << false << 100.0;
    QTest::newRow("offer equal to the price") << 100.0 << 100.0 << false << 100.0;
    QTest::newRow("offer above the price") << 100.0 << 120.0 << false << 100.0;
    QTest::newRow("negative offer") << 100.0 << -5.0 << false << 100.0;
    QTest::newRow("free product") << 0.0 << 0.0 << false << 0.0;
    // NaN is neither below, equal to nor above any number, so this row pins down that the full
    // 100.0 is charged.
    QTest::newRow("unreadable offer") << 100.0 << nan << false << 100.0;
}

void TstWireValues::offerPrice() {
    QFETCH(double, price);
    QFETCH(double, salePrice);
    QFETCH(bool, onOffer);
    QFETCH(double, charged);
    auto p = std::make_shared<Product>();
    p->price = price;
    p->salePrice = salePrice;
    QCOMPARE(p->hasOffer(), onOffer);
    // QCOMPARE allows doubles a tiny relative difference, far smaller than the step from 99.98 to
    // 99.99.
    QCOMPARE(p->effectivePrice(), charged);
    // A cart line given no price charges the same.
    const CartItem line(p, 2);
    QCOMPARE(line.priceUsed, charged);
    // A price given to the line wins in every row, even in the first one, where the product itself
    // would charge 80.0.
    const CartItem priced(p, 1, 55.0);
    QCOMPARE(priced.priceUsed, 55.0);
}

// Runs on QCoreApplication, so no display is needed. The moc include has to follow because the
// Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TstWireValues)
#include "tst_wire_values.moc"
