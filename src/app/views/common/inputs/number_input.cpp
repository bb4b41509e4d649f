/*
 * Turns the text of a number field into a value or a classed refusal, according to the field's
 * rule. read() trims the text, scans it character by character into whole and fraction digits,
 * then checks sign, decimals, upper limit and minimum in that order, and the first check that
 * fails names the problem. Limits are compared in integers, and a double is made only at the end.
 */
#include "number_input.h"

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

using Problem = NumberInput::Problem;

int decimalsOf(NumberKind kind) {
    return kind == NumberKind::Money || kind == NumberKind::Rate ? 2 : 0;
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// "e5", "E-3", "e+10": what follows the mantissa of an exponent form.
bool isExponentTail(QStringView s) {
    if (s.size() < 2 || (s[0] != u'e' && s[0] != u'E'))
        return false;
    // A sign needs a digit after it: "e+" is no exponent tail.
    qsizetype i = 1;
    if (s[i] == u'+' || s[i] == u'-')
        ++i;
    if (i == s.size())
        return false;
    for (; i < s.size(); ++i)
        if (!isAsciiDigit(s[i]))
            return false;
    return true;
}

QString minimumText(double minimum) {
    return QString::number(minimum, 'g', 12);
}

} // namespace

QString NumberInput::Reading::message(const QString& plainRefusal) const {
    if (accepted())
        return {};
    // Only this problem shows the rule's text; the others get the caller's wording, although
    // read() fills in the rule for each refusal.
    if (problem == Problem::OutOfRule)
        return rule;
    return plainRefusal;
}

QString NumberInput::ruleText(const NumberRule& rule) {
    const QString from = minimumText(rule.minimum);
    switch (rule.kind) {
    case NumberKind::Money:
        return u"%1: %2 to 9,999,999,999.99, digits only, at most 2 decimals."_s.arg(rule.field, from);
    case NumberKind::Quantity:
        return u"%1: a whole number from %2 to 999,999,999."_s.arg(rule.field, from);
    case NumberKind::Rate:
        return u"%1: %2 to 100, at most 2 decimals."_s.arg(rule.field, from);
    case NumberKind::WholeRate:
        return u"%1: a whole number from %2 to 100."_s.arg(rule.field, from);
    }
    return {};
}

NumberInput::Reading NumberInput::read(const QString& text, const NumberRule& rule) {
    Reading r;
    const auto refuse = [&](Problem p) {
        r.problem = p;
        r.rule = ruleText(rule);
        return r;
    };
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        if (rule.blankAs) {
            // The blank value is returned as given, without the minimum check below.
            r.value = *rule.blankAs;
            return r;
        }
        return refuse(Problem::Blank);
    }

    const bool negative = t.front() == u'-';
    QString whole;
    QString fraction;
    bool point = false;
    for (qsizetype i = negative ? 1 : 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isAsciiDigit(c)) {
            (point ? fraction : whole).append(c);
        } else if (c == u'.' && !point) {
            point = true;
        } else if ((!whole.isEmpty() || !fraction.isEmpty()) && isExponentTail(QStringView(t).mid(i))) {
            // A number, but not one written as a form takes it.
            return refuse(Problem::OutOfRule);
        } else {
            return refuse(Problem::NotANumber);
        }
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return refuse(Problem::NotANumber);
    // Tested after the scan, so "-abc" is still not a number; "-0" is refused here even where the
    // minimum is 0.
    if (negative)
        return refuse(Problem::BelowMinimum);
    const int decimals = decimalsOf(rule.kind);
    if ((point && decimals == 0) || fraction.size() > decimals)
        return refuse(Problem::OutOfRule);

    // Exactly, in hundredths (or units): the text never goes through a general conversion, so
    // nothing past a limit can come back rounded into it.
    qsizetype firstDigit = 0;
    while (firstDigit < whole.size() && whole.at(firstDigit) == u'0')
        ++firstDigit;
    whole = whole.mid(firstDigit);
    // Leading zeros are gone by now, so "00000000012" passes. Ten digits are enough for the
    // largest money amount and keep the conversion and scaling well inside 64 bits.
    if (whole.size() > 10)
        return refuse(Problem::OutOfRule);
    const quint64 units = whole.isEmpty() ? 0 : whole.toULongLong();
    const quint64 scale = decimals == 2 ? 100 : 1;
    // Padding the fraction to two digits makes it hundredths: "12.5" gives 12 * 100 + 50 = 1250,
    // and "12." gives 1200.
    const quint64 parts = units * scale + (decimals == 2 ? fraction.leftJustified(2, u'0').toULongLong() : 0);
    // In the same unit as parts: hundredths for Money and Rate, so 10000 is a rate of 100, and
    // whole units for the other two.
    const quint64 limit = [&]() -> quint64 {
        switch (rule.kind) {
        case NumberKind::Money:
            return 999999999999ULL;
        case NumberKind::Quantity:
            return quint64(maxQuantity);
        case NumberKind::Rate:
            return 10000;
        case NumberKind::WholeRate:
            return 100;
        }
        return 0;
    }();
    if (parts > limit)
        return refuse(Problem::OutOfRule);
    // Both are held exactly, so the quotient is the double nearest the typed decimal.
    const double value = double(parts) / double(scale);
    if (value < rule.minimum)
        return refuse(Problem::BelowMinimum);
    r.value = value;
    return r;
}

} // namespace veskora
