// Every rupee form the screens use, on one table of amounts. Expected texts are written out by hand.
#include "utils/money_formatter.h"

#include <QtTest>
#include <limits>

using namespace veskora;

namespace {
// The non-finite amounts have no decimal text of their own. They serve both the preset table and
// the formatter table, which expect different results for them.
const double kInf = std::numeric_limits<double>::infinity();
// NaN is not equal even to itself, so the tests compare the texts written for it and not the
// amounts.
const double kNan = std::numeric_limits<double>::quiet_NaN();
} // namespace

// QtTest runs each slot once per row of the table that its _data partner fills, so a new case is a
// new row and needs no new code. The three pairs go from fixed to free: ready-made static forms, a
// formatter object built once and asked for texts, and a style spelled out field by field. QFETCH
// finds a column by its name, so a column and the variable that reads it must be renamed together.
class TstMoneyForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void presets_data();
    void presets();
    void formatterKeepsItsForms_data();
    void formatterKeepsItsForms();
    void styles_data();
    void styles();
};

// Columns: grouped whole rounded, grouped whole truncated, grouped two decimals, plain two decimals,
// plain whole rounded, plain whole truncated, thousands truncated, "#,##,##0", signed (0 dp),
// difference (0 dp).
void TstMoneyForms::presets_data() {
    QTest::addColumn<double>("amount");
    // One list holds the ten texts for an amount, matched by position with the calls in presets().
    // Adding a form means adding a text at the same place in each row.
    QTest::addColumn<QStringList>("expected");

    // Zero separates the last two columns: the signed form leaves it bare, while the difference
    // form writes a plus.
    QTest::newRow("0") << 0.0
                       << QStringList{"₹0", "₹0", "₹0.00", "₹0.00", "₹0", "₹0", "₹0", "₹0", "₹0", "+₹0"};
    // Negative zero carries a sign bit that a plain number-to-text conversion can show as a minus.
    // It must read exactly like the row above.
    QTest::newRow("-0") << -0.0
                        << QStringList{"₹0", "₹0", "₹0.00", "₹0.00", "₹0", "₹0", "₹0", "₹0", "₹0", "+₹0"};
    QTest::newRow("0.5") << 0.5
                         << QStringList{"₹1", "₹0", "₹0.50", "₹0.50", "₹1", "₹0", "₹0", "₹1", "+₹1", "+₹1"};
    QTest::newRow("1.5") << 1.5
                         << QStringList{"₹2", "₹1", "₹1.50", "₹1.50", "₹2", "₹1", "₹1", "₹2", "+₹2", "+₹2"};
    // This row pins halves to rounding away from zero: rounding to the even neighbour would give 2
    // here, although it agrees on 2 for the 1.5 row.
    QTest::newRow("2.5") << 2.5
                         << QStringList{"₹3", "₹2", "₹2.50", "₹2.50", "₹3", "₹2", "₹2", "₹3", "+₹3", "+₹3"};
    // The negative half shows both places for the minus: before the symbol in the grouped and
    // signed forms, after it in the plain and difference forms. The truncated forms reach zero and
    // lose the minus altogether.
    QTest::newRow("-0.5") << -0.5
                          << QStringList{"-₹1", "₹0", "-₹0.50", "₹-0.50", "₹-1", "₹0", "₹0", "₹-1", "-₹1", "₹-1"};
    // Cut or rounded to nothing: no minus in front of a zero.
    QTest::newRow("-0.4") << -0.4
                          << QStringList{"₹0", "₹0", "-₹0.40", "₹-0.40", "₹0", "₹0", "₹0", "₹0", "₹0", "+₹0"};
    // The sign has to be decided after rounding: -0.004 at two decimals is 0.00, so even the
    // two-decimal forms show no minus, unlike -0.4 above.
    QTest::newRow("-0.004") << -0.004
                            << QStringList{"₹0", "₹0", "₹0.00", "₹0.00", "₹0", "₹0", "₹0", "₹0", "₹0", "+₹0"};
    QTest::newRow("0.004") << 0.004
                           << QStringList{"₹0", "₹0", "₹0.00", "₹0.00", "₹0", "₹0", "₹0", "₹0", "₹0", "+₹0"};
    QTest::newRow("99.99") << 99.99
                           << QStringList{"₹100", "₹99", "₹99.99", "₹99.99", "₹100", "₹99", "₹99", "₹100", "+₹100",
                                          "+₹100"};
    // Here the carry runs through the decimals into the whole part, 99.999 to 100.00, while the
    // truncated forms stay at 99.
    QTest::newRow("99.999") << 99.999
                            << QStringList{"₹100", "₹99", "₹100.00", "₹100.00", "₹100", "₹99", "₹99", "₹100",
                                           "+₹100", "+₹100"};
    QTest::newRow("999") << 999.0
                         << QStringList{"₹999", "₹999", "₹999.00", "₹999.00", "₹999", "₹999", "₹999", "₹999", "+₹999",
                                        "+₹999"};
    // From four digits on the columns differ in grouping: the plain, signed and difference forms
    // have no commas.
    QTest::newRow("1234.5") << 1234.5
                            << QStringList{"₹1,235", "₹1,234", "₹1,234.50", "₹1234.50", "₹1235", "₹1234", "₹1,234",
                                           "₹1,235", "+₹1235", "+₹1235"};
    QTest::newRow("1249.5") << 1249.5
                            << QStringList{"₹1,250", "₹1,249", "₹1,249.50", "₹1249.50", "₹1250", "₹1249", "₹1,249",
                                           "₹1,250", "+₹1250", "+₹1250"};
    QTest::newRow("1250.75") << 1250.75
                             << QStringList{"₹1,251", "₹1,250", "₹1,250.75", "₹1250.75", "₹1251", "₹1250", "₹1,250",
                                            "₹1,251", "+₹1251", "+₹1251"};
    QTest::newRow("-350.7") << -350.7
                            << QStringList{"-₹351", "-₹350", "-₹350.70", "₹-350.70", "₹-351", "₹-350", "₹-350",
                                           "₹-351", "-₹351", "₹-351"};
    // Truncation goes toward zero, not down: -1500.5 is cut to -1500, where a floor would give
    // -1501, the same as the rounded result.
    QTest::newRow("-1500.5") << -1500.5
                             << QStringList{"-₹1,501", "-₹1,500", "-₹1,500.50", "₹-1500.50", "₹-1501", "₹-1500",
                                            "₹-1,500", "₹-1,501", "-₹1501", "₹-1501"};
    QTest::newRow("12500") << 12500.0
                           << QStringList{"₹12,500", "₹12,500", "₹12,500.00", "₹12500.00", "₹12500", "₹12500",
                                          "₹12,500", "₹12,500", "+₹12500", "+₹12500"};
    // This is the smallest power of ten where the two groupings part: 1,00,000 in the Indian forms
    // and 100,000 in the thousands form. Up to 99,999 they look alike.
    QTest::newRow("100000") << 100000.0
                            << QStringList{"₹1,00,000", "₹1,00,000", "₹1,00,000.00", "₹100000.00", "₹100000",
                                           "₹100000", "₹100,000", "₹1,00,000", "+₹100000", "+₹100000"};
    QTest::newRow("1234567.89") << 1234567.89
                                << QStringList{"₹12,34,568", "₹12,34,567", "₹12,34,567.89", "₹1234567.89",
                                               "₹1234568", "₹1234567", "₹1,234,567", "₹12,34,568", "+₹1234568",
                                               "+₹1234568"};
    QTest::newRow("-1234567.5") << -1234567.5
                                << QStringList{"-₹12,34,568", "-₹12,34,567", "-₹12,34,567.50", "₹-1234567.50",
                                               "₹-1234568", "₹-1234567", "₹-1,234,567", "₹-12,34,568", "-₹1234568",
                                               "₹-1234568"};
    // 1e15 is below 2^53, so the double holds it exactly and each digit can be checked.
    QTest::newRow("1e15") << 1e15
                          << QStringList{"₹1,00,00,00,00,00,00,000", "₹1,00,00,00,00,00,00,000",
                                         "₹1,00,00,00,00,00,00,000.00", "₹1000000000000000.00", "₹1000000000000000",
                                         "₹1000000000000000", "₹1,000,000,000,000,000", "₹1,00,00,00,00,00,00,000",
                                         "+₹1000000000000000", "+₹1000000000000000"};
    // Beyond a 64-bit integer: whole digits, not an overflowed number.
    QTest::newRow("1e20") << 1e20
                          << QStringList{"₹10,00,00,00,00,00,00,00,00,000", "₹10,00,00,00,00,00,00,00,00,000",
                                         "₹10,00,00,00,00,00,00,00,00,000.00", "₹100000000000000000000.00",
                                         "₹100000000000000000000", "₹100000000000000000000",
                                         "₹100,000,000,000,000,000,000", "₹10,00,00,00,00,00,00,00,00,000",
                                         "+₹100000000000000000000", "+₹100000000000000000000"};
    // A non-finite amount gives a bare dash in all ten forms, with no rupee symbol, no decimals
    // and no sign, not even for minus infinity.
    QTest::newRow("inf") << kInf << QStringList{"-", "-", "-", "-", "-", "-", "-", "-", "-", "-"};
    QTest::newRow("-inf") << -kInf << QStringList{"-", "-", "-", "-", "-", "-", "-", "-", "-", "-"};
    QTest::newRow("nan") << kNan << QStringList{"-", "-", "-", "-", "-", "-", "-", "-", "-", "-"};
}

void TstMoneyForms::presets() {
    QFETCH(double, amount);
    QFETCH(QStringList, expected);
    // The order of these calls is the order of the texts in each row. On a mismatch QCOMPARE
    // reports the index in the list, counted from zero, which leads back to the form at fault.
    const QStringList actual{MoneyFormatter::wholeRupees(amount),         MoneyFormatter::wholeRupeesTruncated(amount),
                             MoneyFormatter::groupedTwoDecimals(amount),  MoneyFormatter::plainTwoDecimals(amount),
                             MoneyFormatter::plainWholeRounded(amount),   MoneyFormatter::plainWholeTruncated(amount),
                             MoneyFormatter::thousandsTruncated(amount),  MoneyFormatter::indianPattern(amount),
                             MoneyFormatter::signedAmount(amount),        MoneyFormatter::difference(amount)};
    QCOMPARE(actual, expected);
}

// The formatter object the screens already hold: its texts, its older reading of a non-finite
// amount as 0, and the checked path that writes "-" instead.
void TstMoneyForms::formatterKeepsItsForms_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("indian");
    // The two text columns differ only for non-finite amounts; for ordinary ones both paths must
    // give the same text.
    QTest::addColumn<QString>("formatted");
    QTest::addColumn<QString>("checked");

    QTest::newRow("lakhs") << 1234567.8 << 0 << true << "₹12,34,568" << "₹12,34,568";
    QTest::newRow("two digits") << 1234.5 << 2 << true << "₹1,234.50" << "₹1,234.50";
    QTest::newRow("negative") << -50.0 << 0 << true << "-₹50" << "-₹50";
    // With the Indian grouping off, the same formatter groups by threes: 1,234,567 instead of
    // 12,34,567.
    QTest::newRow("en_US") << 1234567.0 << 0 << false << "₹1,234,567" << "₹1,234,567";
    QTest::newRow("en_US half") << -1249.5 << 0 << false << "-₹1,250" << "-₹1,250";
    QTest::newRow("nan") << kNan << 0 << true << "₹0" << "-";
    QTest::newRow("inf, two digits") << kInf << 2 << true << "₹0.00" << "-";
    // Minus infinity is read as 0 before the sign is chosen, so the unchecked text has no minus.
    QTest::newRow("-inf, en_US") << -kInf << 0 << false << "₹0" << "-";
}

void TstMoneyForms::formatterKeepsItsForms() {
    QFETCH(double, amount);
    QFETCH(int, decimals);
    QFETCH(bool, indian);
    QFETCH(QString, formatted);
    QFETCH(QString, checked);
    // The one-argument constructor gives Indian grouping; passing an empty optional as the second
    // argument selects groups of three.
    const MoneyFormatter f = indian ? MoneyFormatter(decimals) : MoneyFormatter(decimals, std::nullopt);
    QCOMPARE(f.format(amount), formatted);
    QCOMPARE(f.formatChecked(amount), checked);
}

void TstMoneyForms::styles_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("decimals");
    // The enum values travel through the table as int, a type QtTest stores in a column as it
    // stands. styles() casts them back to their enums.
    QTest::addColumn<int>("grouping");
    QTest::addColumn<int>("rounding");
    QTest::addColumn<int>("negativeSign");
    QTest::addColumn<int>("plusSign");
    QTest::addColumn<QString>("expected");
    using S = MoneyStyle;
    const int indian = int(S::Grouping::Indian), none = int(S::Grouping::None),
              thousands = int(S::Grouping::Thousands);
    const int half = int(S::Rounding::HalfAwayFromZero), cut = int(S::Rounding::TowardZero);
    const int before = int(S::NegativeSign::BeforeSymbol), after = int(S::NegativeSign::AfterSymbol);
    const int never = int(S::PlusSign::Never), positive = int(S::PlusSign::WhenPositive),
              notNegative = int(S::PlusSign::WhenNotNegative);

    // Rounding would carry 19.999 up to 20.00, so the expected 19.99 proves that the digits are
    // cut.
    QTest::newRow("two decimals cut") << 19.999 << 2 << none << cut << after << never << "₹19.99";
    QTest::newRow("two decimals cut, whole amount") << 7.0 << 2 << none << cut << after << never << "₹7.00";
    QTest::newRow("one decimal cut, negative") << -3.99 << 1 << indian << cut << before << never << "-₹3.9";
    // The double nearest to 1.005 lies slightly below it, so rounding the stored binary value
    // would give 1.00. The expected 1.01 comes from rounding the decimal digits as a person writes
    // them.
    QTest::newRow("decimal half as written") << 1.005 << 2 << indian << half << before << never << "₹1.01";
    // Commas must be placed after rounding: 9,99,999 grows by a digit to 10,00,000, and its groups
    // shift with it.
    QTest::newRow("carry into a new group") << 999999.5 << 0 << indian << half << before << never
                                            << "₹10,00,000";
    QTest::newRow("carry, groups of three") << 999999.5 << 0 << thousands << half << before << never
                                            << "₹1,000,000";
    QTest::newRow("plus when positive, zero") << 0.0 << 2 << none << half << before << positive << "₹0.00";
    // The two plus rules differ only at zero: WhenNotNegative writes the plus that WhenPositive
    // leaves out in the row above.
    QTest::newRow("plus when not negative, zero") << 0.0 << 2 << none << half << before << notNegative
                                                  << "+₹0.00";
    QTest::newRow("over by") << 10.0 << 2 << none << half << before << positive << "+₹10.00";
    // A request for 20 decimals is held to 15, and the text is still padded with zeros to that
    // length.
    QTest::newRow("decimals above the limit") << 0.5 << 20 << none << half << before << never
                                              << "₹0.500000000000000";
    // A whole double beyond 2^53 is written with its own digits by both rules.
    QTest::newRow("1e23 rounded") << 1e23 << 0 << none << half << after << never << "₹99999999999999991611392";
    // No double equals 1e23; the nearest one is the number expected here, so a text of a 1 and 23
    // zeros would be wrong for both rules.
    QTest::newRow("1e23 cut") << 1e23 << 0 << none << cut << after << never << "₹99999999999999991611392";
    // A count of -1 acts as 0 decimals, so 2.5 rounds to 3 with no decimal point.
    QTest::newRow("negative decimals read as none") << 2.5 << -1 << none << half << before << never << "₹3";
}

void TstMoneyForms::styles() {
    QFETCH(double, amount);
    QFETCH(int, decimals);
    QFETCH(int, grouping);
    QFETCH(int, rounding);
    QFETCH(int, negativeSign);
    QFETCH(int, plusSign);
    QFETCH(QString, expected);
    // The five fields set below are all taken from the row, so a row does not lean on the defaults
    // of the style for them.
    MoneyStyle s;
    s.decimals = decimals;
    s.grouping = MoneyStyle::Grouping(grouping);
    s.rounding = MoneyStyle::Rounding(rounding);
    s.negativeSign = MoneyStyle::NegativeSign(negativeSign);
    s.plusSign = MoneyStyle::PlusSign(plusSign);
    QCOMPARE(MoneyFormatter::text(amount, s), expected);
}

QTEST_GUILESS_MAIN(TstMoneyForms)
#include "tst_money_forms.moc"
