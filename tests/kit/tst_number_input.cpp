// The kit's reader of the numbers typed into back-office forms: one table of texts against each
// field kind (money, whole quantity, rate, whole rate) with their limits, one past them, exponent
// forms, group separators, non-finite words, blanks and other digits; then the refusals' texts.

#include "views/common/inputs/number_input.h"

#include <QTest>
#include <optional>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

using Problem = NumberInput::Problem;
// These declarations let the two enums and the optional travel as test-data columns, which are
// looked up through Qt's meta-type system. They have to stay outside any namespace and ahead of
// the first use in a column.
Q_DECLARE_METATYPE(NumberKind)
Q_DECLARE_METATYPE(NumberInput::Problem)
Q_DECLARE_METATYPE(std::optional<double>)

class TestNumberInput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with reading() by the _data suffix and runs reading() once for each row.
    // The lambdas below each fix one field kind, so a row states little more than its text and
    // what should come of it.
    void reading_data() {
        QTest::addColumn<NumberKind>("kind");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<std::optional<double>>("blankAs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("value"); // none: refused
        QTest::addColumn<Problem>("problem");
        // Streamed values must have exactly the column's type, so a bare std::nullopt would not do
        // in a row. Both constants are empty: this one says that no value is expected, the next
        // that the rule gives a blank no meaning.
        const std::optional<double> none;
        const std::optional<double> noBlank;
        // The parameter order is not the column order: the limits come last so that they can be
        // left out, and the body streams everything in column order. The double parameter also
        // turns an integer 0 from a caller into the type the column needs.
        const auto money = [&](const char* name, const QString& text, std::optional<double> value, Problem p,
                               double minimum = 0, std::optional<double> blankAs = std::nullopt) {
            // The kind goes in front of the name, so that names used again for another kind, such
            // as "zero" or "empty", still give distinct row tags.
            QTest::addRow("money: %s", name) << NumberKind::Money << minimum << blankAs << text << value << p;
        };
        money("zero", u"0"_s, 0.0, Problem::None);
        money("the largest", u"9999999999.99"_s, 9999999999.99, Problem::None);
        money("the largest, blanks around", u"  9999999999.99 "_s, 9999999999.99, Problem::None);
        money("a paisa past it", u"10000000000.00"_s, none, Problem::OutOfRule);
        money("a rupee past it", u"10000000000"_s, none, Problem::OutOfRule);
        money("twenty digits", u"12345678901234567890"_s, none, Problem::OutOfRule);
        money("twenty digits with decimals", u"12345678901234567890.50"_s, none, Problem::OutOfRule);
        money("leading zeros", u"0012.50"_s, 12.5, Problem::None);
        // The text is much longer than the largest amount but has the same value, so a length
        // check on the raw text would wrongly refuse it.
        money("leading zeros do not count as digits", u"0000000009999999999.99"_s, 9999999999.99, Problem::None);
        money("two decimals", u"1200.55"_s, 1200.55, Problem::None);
        money("one decimal", u"0.5"_s, 0.5, Problem::None);
        money("a point first", u".5"_s, 0.5, Problem::None);
        money("a point last", u"5."_s, 5.0, Problem::None);
        money("three decimals", u"12.345"_s, none, Problem::OutOfRule);
        // The value equals 12.50, which would fit. The refusal shows that decimals are counted as
        // typed, trailing zeros included.
        money("three decimals, a zero last", u"12.500"_s, none, Problem::OutOfRule);
        // 1000 is well within the limits, so it is the notation that is refused. A well-formed
        // exponent counts as OutOfRule, not NotANumber, which decides the message a form shows.
        money("exponent", u"1e3"_s, none, Problem::OutOfRule);
        money("capital exponent", u"1E3"_s, none, Problem::OutOfRule);
        // A double ends near 1.8e308, so converting this text overflows. It must still be reported
        // like the other exponents and not as something that isn't a number.
        money("exponent past a double", u"1e309"_s, none, Problem::OutOfRule);
        money("negative exponent", u"2.5e-1"_s, none, Problem::OutOfRule);
        money("exponent with a plus", u"1e+2"_s, none, Problem::OutOfRule);
        money("Western grouping", u"1,234.50"_s, none, Problem::NotANumber);
        money("Indian grouping", u"1,23,456"_s, none, Problem::NotANumber);
        money("a blank as grouping", u"1 234"_s, none, Problem::NotANumber);
        money("comma as decimal mark", u"12,5"_s, none, Problem::NotANumber);
        money("rupee sign", u"₹50"_s, none, Problem::NotANumber);
        // A leading plus is refused as NotANumber, although the plus inside "1e+2" above leaves
        // that text an OutOfRule exponent.
        money("plus sign", u"+5"_s, none, Problem::NotANumber);
        // General-purpose number parsers often take this word and the next few as doubles; here
        // they have to end as NotANumber, before any range check.
        money("infinity", u"inf"_s, none, Problem::NotANumber);
        money("spelled infinity", u"Infinity"_s, none, Problem::NotANumber);
        money("minus infinity", u"-inf"_s, none, Problem::NotANumber);
        money("not a number", u"nan"_s, none, Problem::NotANumber);
        money("hexadecimal", u"0x10"_s, none, Problem::NotANumber);
        money("two points", u"1.2.3"_s, none, Problem::NotANumber);
        money("a point alone", u"."_s, none, Problem::NotANumber);
        money("an exponent alone", u"e5"_s, none, Problem::NotANumber);
        money("an exponent without digits", u"5e"_s, none, Problem::NotANumber);
        money("letters", u"abc"_s, none, Problem::NotANumber);
        // These are decimal digits by Unicode, so a test by character class would let them
        // through. This row and the next hold the reader to 0 to 9.
        money("Devanagari digits", u"१२"_s, none, Problem::NotANumber);
        money("Arabic-Indic digits", u"١٨"_s, none, Problem::NotANumber);
        money("empty", QString(), none, Problem::Blank);
        money("blanks", u"   "_s, none, Problem::Blank);
        money("negative", u"-1"_s, none, Problem::BelowMinimum);
        money("a negative paisa", u"-0.01"_s, none, Problem::BelowMinimum);
        // With a minimum of 0.01, zero falls short by one hundredth and is BelowMinimum. With the
        // default minimum of 0 the same text is accepted, as in the first row.
        money("above 0: zero", u"0"_s, none, Problem::BelowMinimum, 0.01);
        money("above 0: zero with decimals", u"0.00"_s, none, Problem::BelowMinimum, 0.01);
        money("above 0: a paisa", u"0.01"_s, 0.01, Problem::None, 0.01);
        // The 0 is the default minimum, repeated only to reach blankAs. Given a blankAs of 0.0, a
        // text of blanks is accepted as 0.0 and not reported as Blank.
        money("may be blank: empty", u" "_s, 0.0, Problem::None, 0, 0.0);
        money("may be blank: still refuses letters", u"x"_s, none, Problem::NotANumber, 0, 0.0);

        // The minimum defaults to 1 here, so "0" is BelowMinimum unless a row passes 0 itself.
        const auto quantity = [&](const char* name, const QString& text, std::optional<double> value, Problem p,
                                  double minimum = 1) {
            QTest::addRow("quantity: %s", name) << NumberKind::Quantity << minimum << noBlank << text << value << p;
        };
        quantity("one", u"1"_s, 1.0, Problem::None);
        quantity("the largest", u"999999999"_s, 999999999.0, Problem::None);
        quantity("one past it", u"1000000000"_s, none, Problem::OutOfRule);
        // This is more than a signed 64-bit integer can hold (about 9.22e18), so a failed integer
        // conversion must not turn the answer into NotANumber.
        quantity("twenty digits", u"12345678901234567890"_s, none, Problem::OutOfRule);
        quantity("leading zeros", u"000000000001"_s, 1.0, Problem::None);
        quantity("zero", u"0"_s, none, Problem::BelowMinimum);
        quantity("zero where it may be", u"0"_s, 0.0, Problem::None, 0);
        quantity("negative", u"-1"_s, none, Problem::BelowMinimum);
        quantity("a fraction", u"2.5"_s, none, Problem::OutOfRule);
        // 2.0 is a whole number, yet the typed decimals alone make it OutOfRule.
        quantity("a whole real", u"2.0"_s, none, Problem::OutOfRule);
        quantity("exponent", u"1e3"_s, none, Problem::OutOfRule);
        quantity("grouping", u"1,000"_s, none, Problem::NotANumber);
        quantity("infinity", u"inf"_s, none, Problem::NotANumber);
        quantity("empty", QString(), none, Problem::Blank);

        // The minimum is written 0.0 because it is streamed directly: a plain 0 would be an int
        // and not match the double column.
        const auto rate = [&](const char* name, const QString& text, std::optional<double> value, Problem p) {
            QTest::addRow("rate: %s", name) << NumberKind::Rate << 0.0 << noBlank << text << value << p;
        };
        rate("zero", u"0"_s, 0.0, Problem::None);
        rate("a hundred", u"100"_s, 100.0, Problem::None);
        rate("a hundred with decimals", u"100.00"_s, 100.0, Problem::None);
        // Together with "100.00" above, this pins the upper limit to the hundredth: 100 is
        // included and the next value with two decimals is not.
        rate("a hundredth past it", u"100.01"_s, none, Problem::OutOfRule);
        rate("one past it", u"101"_s, none, Problem::OutOfRule);
        rate("twenty digits", u"12345678901234567890"_s, none, Problem::OutOfRule);
        rate("two decimals", u"12.25"_s, 12.25, Problem::None);
        rate("three decimals", u"12.255"_s, none, Problem::OutOfRule);
        rate("negative", u"-1"_s, none, Problem::BelowMinimum);
        rate("exponent", u"1e1"_s, none, Problem::OutOfRule);
        rate("exponent past a double", u"1e309"_s, none, Problem::OutOfRule);
        rate("percent sign", u"18%"_s, none, Problem::NotANumber);
        rate("not a number", u"nan"_s, none, Problem::NotANumber);
        rate("empty", QString(), none, Problem::Blank);

        // Every row of this kind reads a blank as 0. The explicit optional is needed because a
        // bare 0.0 would be streamed as a double, not as the column's type.
        const auto wholeRate = [&](const char* name, const QString& text, std::optional<double> value, Problem p) {
            QTest::addRow("whole rate: %s", name) << NumberKind::WholeRate << 0.0 << std::optional<double>(0.0)
                                                  << text << value << p;
        };
        wholeRate("eighteen", u" 18 "_s, 18.0, Problem::None);
        wholeRate("blank is none", QString(), 0.0, Problem::None);
        wholeRate("a hundred", u"100"_s, 100.0, Problem::None);
        wholeRate("one past it", u"101"_s, none, Problem::OutOfRule);
        wholeRate("twenty digits", u"12345678901234567890"_s, none, Problem::OutOfRule);
        wholeRate("a fraction", u"12.5"_s, none, Problem::OutOfRule);
        wholeRate("a whole real", u"12.0"_s, none, Problem::OutOfRule);
        wholeRate("negative", u"-1"_s, none, Problem::BelowMinimum);
        wholeRate("plus sign", u"+5"_s, none, Problem::NotANumber);
        wholeRate("exponent", u"1e1"_s, none, Problem::OutOfRule);
        wholeRate("letters", u"abc"_s, none, Problem::NotANumber);
    }
    void reading() {
        QFETCH(NumberKind, kind);
        QFETCH(double, minimum);
        QFETCH(std::optional<double>, blankAs);
        QFETCH(QString, text);
        QFETCH(std::optional<double>, value);
        QFETCH(Problem, problem);
        // The same rule goes to read() and later to ruleText(), so the label can be any word as
        // long as both get it.
        const NumberRule rule{kind, u"Field"_s, minimum, blankAs};
        const NumberInput::Reading r = NumberInput::read(text, rule);
        QCOMPARE(r.problem, problem);
        // A failed comparison leaves the test function at once. The value is therefore
        // dereferenced below only when the reading was accepted, as the row expects.
        QCOMPARE(r.accepted(), value.has_value());
        if (value) {
            // Exactly the double nearest the typed decimal, as the request will print it.
            QVERIFY2(*r.value == *value, qPrintable(QString::number(*r.value, 'g', 17)));
            // An accepted reading carries no rule text.
            QVERIFY(r.rule.isEmpty());
        } else {
            // The rule text is filled in for every kind of refusal, blanks and letters included;
            // choosing whether to show it is left to message().
            QCOMPARE(r.rule, NumberInput::ruleText(rule));
        }
    }

    // The expected texts are complete sentences, so a change of wording, grouping commas or limits
    // in ruleText() has to be repeated here.
    void ruleTexts_data() {
        QTest::addColumn<NumberKind>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<QString>("text");
        QTest::newRow("money") << NumberKind::Money << u"Price"_s << 0.0
                               << u"Price: 0 to 9,999,999,999.99, digits only, at most 2 decimals."_s;
        // The minimum is printed as it stands: 0.01 here, but a plain 0 for the row above and 1
        // for the quantity.
        QTest::newRow("money above 0") << NumberKind::Money << u"Amount Spent (₹)"_s << 0.01
                                       << u"Amount Spent (₹): 0.01 to 9,999,999,999.99, digits only, at most 2 decimals."_s;
        QTest::newRow("quantity") << NumberKind::Quantity << u"Quantity"_s << 1.0
                                  << u"Quantity: a whole number from 1 to 999,999,999."_s;
        // A percent sign in the field's name has to come through unchanged, even though it is also
        // the mark that Qt's string formatting looks for.
        QTest::newRow("rate") << NumberKind::Rate << u"Tax % of Tea"_s << 0.0
                              << u"Tax % of Tea: 0 to 100, at most 2 decimals."_s;
        QTest::newRow("whole rate") << NumberKind::WholeRate << u"GST Rate %"_s << 0.0
                                    << u"GST Rate %: a whole number from 0 to 100."_s;
    }
    void ruleTexts() {
        QFETCH(NumberKind, kind);
        QFETCH(QString, field);
        QFETCH(double, minimum);
        // The braces fill a NumberRule in the order kind, field, minimum, blankAs. QTEST compares
        // the result with the current row's "text" column, so that column needs no QFETCH.
        QTEST(NumberInput::ruleText({kind, field, minimum, std::nullopt}), "text");
    }

    // A form keeps its own words for what it always refused; what it newly refuses names the rule.
    void refusalMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // This must stay the same as the words that refusalMessage() passes to message(), or the
        // rows expecting it fail.
        const QString plain = u"Please enter a valid amount"_s;
        const QString rule = u"Amount: 0.01 to 9,999,999,999.99, digits only, at most 2 decimals."_s;
        QTest::newRow("taken") << u"10"_s << QString();
        QTest::newRow("blank") << u""_s << plain;
        QTest::newRow("letters") << u"abc"_s << plain;
        QTest::newRow("grouped") << u"1,000"_s << plain;
        // Zero is a proper number but below the 0.01 minimum, and that refusal keeps the form's
        // own words, as blanks and letters do.
        QTest::newRow("zero") << u"0"_s << plain;
        QTest::newRow("negative") << u"-10"_s << plain;
        // From here on the texts are OutOfRule: numbers in form, but too large, with an exponent
        // or with too many decimals. These get the rule's sentence in place of the form's words.
        QTest::newRow("twenty digits") << u"12345678901234567890"_s << rule;
        QTest::newRow("exponent") << u"1e309"_s << rule;
        QTest::newRow("three decimals") << u"1.005"_s << rule;
    }
    // The rule is fixed at money from 0.01 with no blankAs, so an empty text is a refusal. An
    // accepted text has to give an empty message, as the "taken" row expects.
    void refusalMessage() {
        QFETCH(QString, text);
        const NumberInput::Reading r = NumberInput::read(text, {NumberKind::Money, u"Amount"_s, 0.01, std::nullopt});
        QTEST(r.message(u"Please enter a valid amount"_s), "message");
    }
};

// This main creates a QCoreApplication only, so the test runs without a display, and nothing it
// calls may need widgets or fonts.
QTEST_GUILESS_MAIN(TestNumberInput)
#include "tst_number_input.moc"
