// The purchase editors' arithmetic, the rules that fill an order from a draft or a receipt, how a
// new selection merges with the lines, and which values may not be sent. Expected figures are
// worked by hand.

#include "utils/money_formatter.h"
#include "views/purchases/purchase_draft.h"
#include "views/purchases/purchase_order_dialog.h"

#include <QTest>
#include <cmath>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Sets the figures directly and not through setCostText() or setTaxText(), so the line counts as
// one nobody typed into. The problems() cases rely on that: held figures are checked by range
// only.
PurchaseDraftLine line(qint64 id, const QString& name, int qty, double cost, double tax, qint64 stock = 0) {
    PurchaseDraftLine l;
    l.productId = id;
    l.productName = name;
    l.quantity = qty;
    l.unitCost = cost;
    l.taxRate = tax;
    l.currentStock = stock;
    return l;
}

// A product may come without a GST rate; selectionMerge() uses that to see the rate become 0 on
// the new line.
Product product(qint64 id, const QString& name, double price, std::optional<double> gst, qint64 stock) {
    Product p;
    p.id = id;
    p.name = name;
    p.price = price;
    p.gstPercentage = gst;
    p.stock = stock;
    return p;
}

// Amounts are compared as shown, with the rupee sign and two decimals, so tiny binary remainders
// in the sums do not matter.
QString money(double v) {
    return MoneyFormatter::plainTwoDecimals(v);
}

// The line total is passed as 0 because the tests that prefill from these items look only at the
// other figures. The stock is set afterwards and may be missing.
PurchaseLine item(qint64 id, const QString& name, qint64 qty, double cost, double tax, std::optional<qint64> stock) {
    PurchaseLine i(id, name, qty, cost, tax, 0);
    i.currentStock = stock;
    return i;
}

} // namespace

using Lines = std::vector<PurchaseDraftLine>;
// Lets a list of lines be a column of a QTest data table. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Lines)

class TestPurchaseDraft : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arithmetic_data() {
        QTest::addColumn<Lines>("lines");
        // The discount is given as the raw text of the field, so the rows also cover how that text
        // is read.
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("firstLineTotal");
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("shownDiscount");
        QTest::addColumn<QString>("grand");
        // There is no first line to total, so that column stays null and arithmetic() leaves the
        // check out.
        QTest::newRow("no lines") << Lines{} << u"0"_s << QString() << u"₹0.00"_s << u"₹0.00"_s << u"-₹0.00"_s
                                  << u"₹0.00"_s;
        // 3 x 100 = 300, 18 % of it is 54, together 354.
        QTest::newRow("3 at 100, 18 %") << Lines{line(1, u"Tea"_s, 3, 100, 18)} << u"0"_s << u"₹354.00"_s
                                        << u"₹300.00"_s << u"₹54.00"_s << u"-₹0.00"_s << u"₹354.00"_s;
        // 100 + 5 - 10 = 95: the discount comes off after tax, and the tax is still taken on the
        // full 100.
        QTest::newRow("2 at 50, 5 %, discount 10") << Lines{line(1, u"Rice"_s, 2, 50, 5)} << u"10"_s << u"₹105.00"_s
                                                   << u"₹100.00"_s << u"₹5.00"_s << u"-₹10.00"_s << u"₹95.00"_s;
        // 100 + 5 - 200 would be -95; the grand total stops at 0 while the discount is still shown
        // as typed. The problem() check is what keeps such a draft from being saved.
        QTest::newRow("discount above the total gives 0") << Lines{line(1, u"Rice"_s, 2, 50, 5)} << u"200"_s
                                                          << u"₹105.00"_s << u"₹100.00"_s << u"₹5.00"_s
                                                          << u"-₹200.00"_s << u"₹0.00"_s;
        QTest::newRow("discount not a number counts 0") << Lines{line(1, u"Rice"_s, 2, 50, 5)} << u"ten"_s
                                                        << u"₹105.00"_s << u"₹100.00"_s << u"₹5.00"_s
                                                        << u"-₹0.00"_s << u"₹105.00"_s;
        QTest::newRow("discount trimmed") << Lines{line(1, u"Rice"_s, 2, 50, 5)} << u" 5 "_s << u"₹105.00"_s
                                          << u"₹100.00"_s << u"₹5.00"_s << u"-₹5.00"_s << u"₹100.00"_s;
        // 1 x 12.50 at 12 % = 14.00; 4 x 7.25 at 0 % = 29.00.
        QTest::newRow("two lines") << Lines{line(1, u"Soap"_s, 1, 12.5, 12), line(2, u"Salt"_s, 4, 7.25, 0)}
                                   << u"0"_s << u"₹14.00"_s << u"₹41.50"_s << u"₹1.50"_s << u"-₹0.00"_s << u"₹43.00"_s;
        // A discount the field refuses counts as none in the figures, as text that is no number
        // does; the save names it.
        QTest::newRow("negative discount counts 0") << Lines{line(1, u"Tea"_s, 1, 100, 0)} << u"-50"_s << u"₹100.00"_s
                                                    << u"₹100.00"_s << u"₹0.00"_s << u"-₹0.00"_s << u"₹100.00"_s;
        // Read as an exponent, 1e1 would be 10 and the grand total 90.00; the expected 100.00
        // shows that it is refused.
        QTest::newRow("exponent discount counts 0") << Lines{line(1, u"Tea"_s, 1, 100, 0)} << u"1e1"_s << u"₹100.00"_s
                                                    << u"₹100.00"_s << u"₹0.00"_s << u"-₹0.00"_s << u"₹100.00"_s;
    }
    void arithmetic() {
        QFETCH(Lines, lines);
        QFETCH(QString, discount);
        PurchaseDraft d;
        d.lines = lines;
        d.discountText = discount;
        // Calling front() on an empty vector is undefined, so the row without lines must skip this
        // check.
        if (!lines.empty())
            QTEST(money(d.lines.front().lineTotal()), "firstLineTotal");
        QTEST(money(d.subtotal()), "subtotal");
        QTEST(money(d.taxAmount()), "tax");
        // The minus is added here: discount() itself gives a figure that is not negative, and a
        // discount of 0 is shown as -₹0.00.
        QTEST(u"-"_s + money(d.discount()), "shownDiscount");
        QTEST(money(d.grandTotal()), "grand");
    }

    // A line's typed cost and tax as the figures take them: what the field refuses counts as 0
    // until the save names it.
    void fieldTexts_data() {
        // One text is typed into both fields, so a row tells cost and tax apart only where their
        // ranges differ: cost goes up to 9,999,999,999.99, tax up to 100.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("tax");
        QTest::newRow("decimal") << u"12.5"_s << 12.5 << 12.5;
        QTest::newRow("blanks around") << u" 18 "_s << 18.0 << 18.0;
        QTest::newRow("empty") << QString() << 0.0 << 0.0;
        QTest::newRow("comma as decimal mark") << u"12,5"_s << 0.0 << 0.0;
        QTest::newRow("percent sign") << u"18%"_s << 0.0 << 0.0;
        QTest::newRow("words") << u"abc"_s << 0.0 << 0.0;
        QTest::newRow("negative") << u"-3"_s << 0.0 << 0.0;
        // The largest double is about 1.8e308, so a plain conversion could end in infinity and
        // spoil every sum.
        QTest::newRow("exponent past a double") << u"1e309"_s << 0.0 << 0.0;
        // Allowed as a cost, but far above 100, so the tax is expected as 0.
        QTest::newRow("the largest amount") << u"9999999999.99"_s << 9999999999.99 << 0.0;
        // This one does fit a double; it is refused because it lies beyond the range of both
        // fields.
        QTest::newRow("twenty digits") << u"12345678901234567890"_s << 0.0 << 0.0;
    }
    void fieldTexts() {
        QFETCH(QString, text);
        // The line starts with 7 in both figures, so a refused text must really set 0; leaving the
        // earlier value in place would fail the test.
        PurchaseDraftLine l = line(1, u"Tea"_s, 1, 7, 7);
        l.setCostText(text);
        l.setTaxText(text);
        QTEST(l.unitCost, "cost");
        QTEST(l.taxRate, "tax");
        // The text is kept exactly as typed, blanks included, even where the figure became 0.
        // Without it the later check could not tell a refused entry from a real 0.
        QVERIFY(l.costText && l.taxText);
        QCOMPARE(*l.costText, text);
        QCOMPARE(*l.taxText, text);
    }

    // Bad values are named with their field's rule and block the save; a draft that may go gives
    // none. A typed text is read by the field's rule; a figure nobody typed (the record's or the
    // product's) only by its range.
    void problems_data() {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("cost"); // typed into the first line; null: not typed
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("problem");
        const Lines tea{line(1, u"Tea"_s, 3, 100, 18)}; // 354.00 with tax
        const QString teaCost = u"Cost ₹ of Tea: 0 to 9,999,999,999.99, digits only, at most 2 decimals."_s;
        const QString teaTax = u"Tax % of Tea: 0 to 100, at most 2 decimals."_s;
        const QString discountRule = u"Discount Amount (₹): 0 to 9,999,999,999.99, digits only, at most 2 decimals."_s;
        // A null string stands for "not typed" and is not the same as a blank text, which is typed
        // and gets checked.
        const QString none;
        QTest::newRow("no lines") << Lines{} << none << none << u"0"_s << u"Please select at least one product."_s;
        QTest::newRow("fine") << tea << none << none << u"0"_s << QString();
        // The limit itself is allowed and includes tax: 354 passes here, while 354.01 is refused
        // in the last row.
        QTest::newRow("discount equal to the total") << tea << none << none << u"354"_s << QString();
        // Blank means no discount, whereas a blank typed cost is refused further down.
        QTest::newRow("blank discount is none") << tea << none << none << u"  "_s << QString();
        QTest::newRow("held negative cost") << Lines{line(1, u"Tea"_s, 1, -5, 0)} << none << none << u"0"_s << teaCost;
        QTest::newRow("held cost not finite") << Lines{line(1, u"Tea"_s, 1, INFINITY, 0)} << none << none << u"0"_s
                                              << teaCost;
        // Every comparison with NaN is false, so a check that only asks for "below 0 or above the
        // maximum" would let it through.
        QTest::newRow("held cost not a number") << Lines{line(1, u"Tea"_s, 1, NAN, 0)} << none << none << u"0"_s
                                                << teaCost;
        // 1e11 is 100,000,000,000, about ten times the largest amount allowed.
        QTest::newRow("held cost beyond the range") << Lines{line(1, u"Tea"_s, 1, 1e11, 0)} << none << none << u"0"_s
                                                    << teaCost;
        // Passes because nobody typed it: only the range counts for a held figure. The same kind
        // of value typed, 12.345, is refused below.
        QTest::newRow("held cost with three decimals") << Lines{line(1, u"Tea"_s, 1, 12.345, 0)} << none << none
                                                       << u"0"_s << QString();
        // Another product name than in the other rows, so the message is seen to take the name
        // from the line.
        QTest::newRow("held negative tax") << Lines{line(1, u"Oil"_s, 1, 5, -1)} << none << none << u"0"_s
                                           << u"Tax % of Oil: 0 to 100, at most 2 decimals."_s;
        QTest::newRow("held tax above 100") << Lines{line(1, u"Tea"_s, 1, 5, 150)} << none << none << u"0"_s << teaTax;
        // One above the largest quantity allowed, yet still within a 32-bit int, so the range
        // check and not an overflow is what is tested.
        QTest::newRow("held quantity beyond the range")
            << Lines{line(1, u"Tea"_s, 1000000000, 1, 0)} << none << none << u"0"_s
            << u"Quantity of Tea: a whole number from 1 to 999,999,999."_s;
        QTest::newRow("typed cost, exponent past a double") << tea << u"1e309"_s << none << u"0"_s << teaCost;
        QTest::newRow("typed cost, twenty digits") << tea << u"12345678901234567890"_s << none << u"0"_s << teaCost;
        QTest::newRow("typed cost, three decimals") << tea << u"12.345"_s << none << u"0"_s << teaCost;
        QTest::newRow("typed cost, grouped") << tea << u"1,200"_s << none << u"0"_s << teaCost;
        QTest::newRow("typed cost, blank") << tea << u" "_s << none << u"0"_s << teaCost;
        QTest::newRow("typed cost, the largest") << tea << u"9999999999.99"_s << none << u"0"_s << QString();
        QTest::newRow("typed tax, twenty digits") << tea << none << u"12345678901234567890"_s << u"0"_s << teaTax;
        // Just past the limit; the row after it has exactly 100, which is allowed.
        QTest::newRow("typed tax, a hundredth past 100") << tea << none << u"100.01"_s << u"0"_s << teaTax;
        QTest::newRow("typed tax, 100") << tea << none << u"100"_s << u"0"_s << QString();
        QTest::newRow("negative discount") << tea << none << none << u"-50"_s << discountRule;
        QTest::newRow("discount infinite") << tea << none << none << u"inf"_s << discountRule;
        QTest::newRow("discount exponent") << tea << none << none << u"1e2"_s << discountRule;
        QTest::newRow("discount twenty digits") << tea << none << none << u"12345678901234567890"_s << discountRule;
        QTest::newRow("discount above the total") << tea << none << none << u"354.01"_s
                                                  << u"The discount cannot be more than the total with tax (₹354.00)."_s;
    }
    void problems() {
        QFETCH(Lines, lines);
        QFETCH(QString, cost);
        QFETCH(QString, tax);
        QFETCH(QString, discount);
        QFETCH(QString, problem);
        PurchaseDraft d;
        d.lines = lines;
        // The text goes into the first line, so a row that types a cost or a tax needs at least
        // one line. The row without lines leaves both null.
        if (!cost.isNull())
            d.lines.front().setCostText(cost);
        if (!tax.isNull())
            d.lines.front().setTaxText(tax);
        d.discountText = discount;
        // A draft that may be saved gives no problem at all, which is compared here as an empty
        // text.
        QCOMPARE(d.problem().value_or(QString()), problem);
    }

    // Kept lines keep place and values; new products come after them with quantity 1, their
    // price as cost and their rate or 0; a deselected product's line goes.
    void selectionMerge() {
        PurchaseDraft d;
        // Rice is held with cost 60 and tax 5, while the product selected below has price 99 and
        // rate 12, so overwriting the line's values would show. Tea is not selected again and must
        // go.
        d.lines = {line(1, u"Tea"_s, 5, 9, 3, 40), line(2, u"Rice"_s, 2, 60, 5, 7)};
        d.applySelection({product(2, u"Rice"_s, 99, 12, 7), product(3, u"Soap"_s, 20, 12, 4),
                          product(4, u"Salt"_s, 8.5, std::nullopt, 0)});
        // Checked first, because the rows below are read by index and QCOMPARE leaves the test
        // when it fails.
        QCOMPARE(int(d.lines.size()), 3);
        const auto row = [](const PurchaseDraftLine& l) {
            // Each arg() fills the lowest numbered place still open, so the calls have to follow
            // the order of the numbers.
            return u"%1 %2 stock %3 qty %4 cost %5 tax %6"_s.arg(l.productId).arg(l.productName).arg(l.currentStock)
                .arg(l.quantity).arg(l.unitCost).arg(l.taxRate);
        };
        QCOMPARE(row(d.lines[0]), u"2 Rice stock 7 qty 2 cost 60 tax 5"_s);
        QCOMPARE(row(d.lines[1]), u"3 Soap stock 4 qty 1 cost 20 tax 12"_s);
        QCOMPARE(row(d.lines[2]), u"4 Salt stock 0 qty 1 cost 8.5 tax 0"_s);
    }

    // What the selector is given for a line.
    void lineAsProduct() {
        const Product p = line(7, u"Ghee"_s, 3, 410.5, 12, 9).toProduct();
        QCOMPARE(p.id, qint64(7));
        QCOMPARE(p.name, u"Ghee"_s);
        QCOMPARE(p.stock, qint64(9));
        // The price handed over is the line's unit cost, the reverse of a newly selected product,
        // whose price becomes the cost.
        QCOMPARE(p.price, 410.5);
        QCOMPARE(p.gstPercentage, std::optional<double>(12));
        // The type, the business id and the sale price are not taken from anything set on the
        // line; they are expected as these fixed values.
        QCOMPARE(p.type, u"package"_s);
        QCOMPARE(p.businessId, qint64(1));
        QCOMPARE(p.salePrice, 0.0);
    }

    // A line's item: line total quantity x cost x (rate / 100 + 1).
    void lineAsItem() {
        // 3 x 100 x (18 / 100 + 1) = 354.
        const PurchaseLine i = line(7, u"Ghee"_s, 3, 100, 18).toItem();
        QCOMPARE(i.lineTotal, 354.0);
        // Compared as text, so key order and number form count: the quantity is whole, cost and
        // rate keep their ".0". The line total is not sent.
        QCOMPARE(QString::fromStdString(i.toPayload().dump()),
                 uR"({"product_id":7,"product_name":"Ghee","quantity":3,"unit_cost":100.0,"tax_rate":18.0})"_s);
    }

    // The lines copied from an order's items, in order; an item without a stock figure shows 0.
    void prefillLines() {
        PurchaseOrder o;
        // The second item has no stock figure, while the first has 12, so both ways of filling
        // currentStock are covered.
        o.items = {item(1, u"Tea"_s, 3, 100, 18, 12), item(2, u"Rice"_s, 1, 60.5, 5, std::nullopt)};
        const auto p = PurchaseOrderDialog::prefill(o, std::nullopt);
        QCOMPARE(int(p.draft.lines.size()), 2);
        QCOMPARE(p.draft.lines[0].currentStock, qint64(12));
        QCOMPARE(p.draft.lines[0].quantity, 3);
        QCOMPARE(p.draft.lines[1].productName, u"Rice"_s);
        QCOMPARE(p.draft.lines[1].currentStock, qint64(0));
        QCOMPARE(p.draft.lines[1].unitCost, 60.5);
        QCOMPARE(p.draft.lines[1].taxRate, 5.0);
    }

    void prefill_data() {
        QTest::addColumn<int>("source"); // 0 none, 1 order, 2 receipt, 3 both
        QTest::addColumn<QString>("receiptNotes");
        QTest::addColumn<QString>("expected");
        // A dash stands for a value that is not set. Without a source the discount text is a plain
        // 0; taken from an order or a receipt it has two decimals.
        QTest::newRow("nothing") << 0 << QString() << u"supplier - date - expense 0 cash 0 notes [] discount [0] lines 0"_s;
        // The order hands on its supplier, date, expense flag, notes and discount; 12.5 becomes
        // the text 12.50.
        QTest::newRow("draft order") << 1 << QString()
                                     << u"supplier 4 date 2027-01-05 expense 1 cash 0 notes [Rush] discount [12.50] lines 2"_s;
        // The receipt's notes are trimmed and its number is added in brackets. It sets neither a
        // date nor the expense flag.
        QTest::newRow("receipt with notes") << 2 << u" Bill 42 "_s
                                            << u"supplier 6 date - expense 0 cash 0 notes [Bill 42 (From R-7)] discount [0.00] lines 1"_s;
        // Notes of blanks only count as none, so a sentence naming the receipt takes their place.
        QTest::newRow("receipt with blank notes") << 2 << u"   "_s
                                                  << u"supplier 6 date - expense 0 cash 0 notes [Created from R-7] discount [0.00] lines 1"_s;
        // With both given, the result equals that of the order alone: nothing of supplier 6, R-7
        // or the receipt's single line is mixed in.
        QTest::newRow("order wins over receipt") << 3 << u"x"_s
                                                 << u"supplier 4 date 2027-01-05 expense 1 cash 0 notes [Rush] discount [12.50] lines 2"_s;
    }
    void prefill() {
        QFETCH(int, source);
        QFETCH(QString, receiptNotes);
        PurchaseOrder o;
        o.id = 9;
        o.poNumber = u"PO-9"_s;
        o.supplierId = 4;
        o.expectedDate = QDateTime(QDate(2027, 1, 5), QTime(0, 0));
        o.addToExpense = true;
        o.notes = u"Rush"_s;
        o.discountAmount = 12.5;
        o.items = {item(1, u"Tea"_s, 3, 100, 18, 12), item(2, u"Rice"_s, 1, 60, 5, std::nullopt)};
        PurchaseReceipt r;
        r.receiptNumber = u"R-7"_s;
        r.supplierId = 6;
        r.notes = receiptNotes;
        r.items = {item(3, u"Soap"_s, 2, 20, 12, 4)};
        // The source number is read as two bits, 1 for the order and 2 for the receipt, so 3
        // passes both and 0 passes neither.
        const auto p = PurchaseOrderDialog::prefill(source & 1 ? std::optional(o) : std::nullopt,
                                                    source & 2 ? std::optional(r) : std::nullopt);
        // All the fields go into one text, so a failing row shows the whole result at once. The
        // lines are only counted here; prefillLines() checks their values.
        const QString got = u"supplier %1 date %2 expense %3 cash %4 notes [%5] discount [%6] lines %7"_s
                                .arg(p.supplierId ? QString::number(*p.supplierId) : u"-"_s,
                                     p.expectedDate ? p.expectedDate->toString(u"yyyy-MM-dd"_s) : u"-"_s)
                                .arg(int(p.addToExpense))
                                .arg(int(p.deductFromCash))
                                .arg(p.notes, p.draft.discountText)
                                .arg(p.draft.lines.size());
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }
};

// No window is needed: prefill() is called on the dialog's class without making a dialog, so a
// main without the GUI is enough.
QTEST_GUILESS_MAIN(TestPurchaseDraft)
#include "tst_purchase_draft.moc"
