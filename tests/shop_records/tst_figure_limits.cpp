// Figures at their limits: the checked conversion of a double to an integer, GST rates the
// service sends outside 0-100, and quantities beyond 32 bits in bill lines, cart lines and held
// bills.

#include "models/bill_item.h"
#include "models/cart_item.h"
#include "models/category.h"
#include "models/held_bill.h"
#include "models/json_readers.h"
#include "models/product.h"
#include "utils/money_rounding.h"

#include "test_records.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace veskora;

namespace {
using test::doc;
using test::opt;

// Negated in the rows for the lower end, so one constant serves both infinities.
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

// Qt Test pairs each test slot with the slot of the same name ending in _data and runs it once per
// row. QFETCH finds a column by name and needs the exact type given to addColumn, so a column and
// its fetch must change together.
class TestFigureLimits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void checkedWhole_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("whole"); // "none": refused
        QTest::newRow("fraction cut toward zero") << 2.9 << "2";
        QTest::newRow("negative fraction cut toward zero") << -2.9 << "-2";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992";
        QTest::newRow("-2^53") << -9007199254740992.0 << "-9007199254740992";
        // Doubles step by 2 above 2^53, so 2^53 + 1 cannot be written as one. This is the nearest
        // double past the limit, and with the row for 2^53 it pins the edge from both sides.
        QTest::newRow("2^53 + 2") << 9007199254740994.0 << "none";
        QTest::newRow("-(2^53 + 2)") << -9007199254740994.0 << "none";
        QTest::newRow("1e308") << 1e308 << "none";
        QTest::newRow("inf") << kInf << "none";
        QTest::newRow("-inf") << -kInf << "none";
        QTest::newRow("nan") << std::nan("") << "none";
    }
    void checkedWhole() {
        QFETCH(double, value);
        QFETCH(QString, whole);
        // opt turns the result into text, "none" when it is empty, so a refused value and a
        // converted one fit the same column.
        QCOMPARE(opt(MoneyRounding::checkedWhole(value)), whole);
    }

    // Whole rupees for display: a figure the conversion refuses shows as 0, never as -2^63.
    void wholeRupees_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("rupees");
        QTest::newRow("half up") << 859.5 << qint64(860);
        // Ties move away from zero on both sides: -2.5 gives -3, where rounding half up would give
        // -2.
        QTest::newRow("negative half away from zero") << -2.5 << qint64(-3);
        QTest::newRow("1e308") << 1e308 << qint64(0);
        QTest::newRow("-1e308") << -1e308 << qint64(0);
        QTest::newRow("inf") << kInf << qint64(0);
        QTest::newRow("nan") << std::nan("") << qint64(0);
    }
    void wholeRupees() {
        QFETCH(double, amount);
        QFETCH(qint64, rupees);
        QCOMPARE(MoneyRounding::wholeRupees(amount), rupees);
    }

    // A product's GST rate outside 0-100 reads as none given (the category's or the shop's rate
    // applies), as an unreadable one does.
    void productGstRate_data() {
        QTest::addColumn<QByteArray>("rate");
        QTest::addColumn<QString>("read");
        QTest::newRow("18") << QByteArray("18") << "18";
        QTest::newRow("12.5") << QByteArray("12.5") << "12.5";
        QTest::newRow("0") << QByteArray("0") << "0";
        QTest::newRow("100") << QByteArray("100") << "100";
        QTest::newRow("100.5") << QByteArray("100.5") << "none";
        QTest::newRow("-5") << QByteArray("-5") << "none";
        QTest::newRow("1e308") << QByteArray("1e308") << "none";
        QTest::newRow("text 1e308") << QByteArray("\"1e308\"") << "none";
        // 1e400 is past the largest double, about 1.8e308, so the text has no finite value at all,
        // while "1e308" parses and fails on the range.
        QTest::newRow("text 1e400") << QByteArray("\"1e400\"") << "none";
        QTest::newRow("text 28") << QByteArray("\"28\"") << "28";
        QTest::newRow("null") << QByteArray("null") << "none";
    }
    void productGstRate() {
        QFETCH(QByteArray, rate);
        QFETCH(QString, read);
        // The rate is pasted into the JSON as it stands, so a row for a text value must bring its
        // own quotes.
        const JsonDocument d = doc(R"({"id":1,"name":"Tea","gst_percentage":)" + rate + "}");
        QCOMPARE(opt(Product::fromMap(d.root()).gstPercentage), read);
    }

    // A category's whole-number rate outside 0-100 reads as 0, its value for an unreadable rate.
    void categoryGstRate_data() {
        QTest::addColumn<QByteArray>("rate");
        QTest::addColumn<qint64>("read");
        QTest::newRow("28") << QByteArray("28") << qint64(28);
        QTest::newRow("100") << QByteArray("100") << qint64(100);
        QTest::newRow("101") << QByteArray("101") << qint64(0);
        QTest::newRow("-1") << QByteArray("-1") << qint64(0);
        // The largest qint64, 2^63 - 1. It fits the type, so it is the 0-100 range that turns it
        // into 0, not an overflow.
        QTest::newRow("huge") << QByteArray("9223372036854775807") << qint64(0);
        QTest::newRow("1e308") << QByteArray("1e308") << qint64(0);
    }
    void categoryGstRate() {
        QFETCH(QByteArray, rate);
        QFETCH(qint64, read);
        const JsonDocument d = doc(R"({"id":1,"name":"Snacks","gst_percentage":)" + rate + "}");
        QCOMPARE(Category::fromMap(d.root()).gstPercentage, read);
    }

    // Quantities beyond 32 bits stay whole: 4294967297 is 2^32 + 1 and once read as 1.
    void billLineQuantity() {
        const JsonDocument d = doc(R"({"id":1,"product_id":7,"quantity":4294967297})");
        QCOMPARE(BillItem::fromMap(d.root()).quantity, qint64(4294967297LL));
    }

    void cartLineQuantity() {
        const JsonDocument d = doc(R"({"product":{"id":7,"name":"Tea","price":2.0},"quantity":4294967297,)"
                                   R"("price_used":2.0,"gst_percentage":0.0})");
        const CartItem line = CartItem::fromMap(d.root());
        QCOMPARE(line.quantity, qint64(4294967297LL));
        // The product stays far below 2^53, so the double holds it exactly.
        QCOMPARE(line.subtotal(), 8589934594.0); // 2 x 4294967297
        // Comparing the dumped text also pins the form: a whole number, with no ".0" and no
        // exponent.
        QCOMPARE(line.toMap()["quantity"].dump(), std::string("4294967297"));
    }

    void heldBillItemCount() {
        const JsonDocument d = doc(R"({"id":"h1","title":"Table 4","items":[)"
                                   R"({"product":{"id":7,"name":"Tea","price":2.0},"quantity":4294967297},)"
                                   R"({"product":{"id":8,"name":"Bun","price":5.0},"quantity":3}]})");
        const HeldBill bill = HeldBill::fromMap(d.root());
        QCOMPARE(bill.items.size(), size_t(2));
        // 4294967297 + 3. A sum kept in 32 bits would wrap to 4, so the total needs the wide type
        // as much as each line does.
        QCOMPARE(bill.totalItemCount(), qint64(4294967300LL));
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestFigureLimits)
#include "tst_figure_limits.moc"
