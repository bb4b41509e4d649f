/*
 * Turns an amount into rupee text through one path: the presets and the formatter objects fill a
 * MoneyStyle and hand it to text(). There the magnitude becomes decimal digits, the whole part is
 * grouped, and the sign is chosen last, from digits already rounded or cut. A new form belongs in
 * a style rather than in code of its own, so that rounding and signs stay alike. A formatter's
 * style is set once, in its constructor.
 */
#include "money_formatter.h"

#include "money_rounding.h"

#include <algorithm>
#include <cmath>

namespace veskora {

const QString MoneyFormatter::symbol = QStringLiteral("\u20B9");
const QString MoneyFormatter::notANumber = QStringLiteral("-");

namespace {

// The territory decides, not the language, so "hi_IN" gives Indian groups just as "en_IN" does.
MoneyStyle::Grouping groupingOf(const std::optional<QString>& localeName) {
    if (!localeName)
        return MoneyStyle::Grouping::Thousands;
    // Only India groups in twos above the thousands; every other locale the screens could name
    // writes groups of three.
    return QLocale(*localeName).territory() == QLocale::India ? MoneyStyle::Grouping::Indian
                                                              : MoneyStyle::Grouping::Thousands;
}

// The magnitude's digits with exactly `decimals` fraction digits, "1234.50". Works on the decimal
// text of the amount rather than on binary arithmetic, so amounts beyond the range of a 64-bit
// integer (1e20) come out whole instead of overflowing.
QString magnitudeDigits(double magnitude, int decimals, MoneyStyle::Rounding rounding) {
    // From 2^53 on every double is whole: nothing to round or cut, and both rules write the same digits.
    if (rounding == MoneyStyle::Rounding::HalfAwayFromZero || magnitude >= 9007199254740992.0)
        return QString::number(MoneyRounding::round(magnitude, decimals), 'f', decimals);

    // This is the shortest text that reads back as the same double, and the cut is made on it:
    // 0.29 stays "0.29", while 0.29 * 100 in binary falls just under 29 and would be cut to 28.
    QString text = QString::number(magnitude, 'f', QLocale::FloatingPointShortest);
    qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        if (decimals == 0)
            return text;
        // A whole amount has no point: "1250" gets one at its end, and with two decimals the
        // padding below makes it "1250.00".
        dot = text.size();
        text += QLatin1Char('.');
    }
    if (decimals == 0)
        return text.left(dot);
    // With two decimals 1250.756 is cut to "1250.75"; 350.7 is too short to cut and is padded to
    // "350.70".
    text.truncate(std::min(text.size(), dot + 1 + decimals));
    return text.leftJustified(dot + 1 + decimals, QLatin1Char('0'));
}

// The last three digits stand alone, then groups are put in front from right to left. "123456" in
// Indian form starts as "456", gains "23" and then "1", giving "1,23,456".
QString grouped(const QString& whole, MoneyStyle::Grouping grouping) {
    if (grouping == MoneyStyle::Grouping::None || whole.size() <= 3)
        return whole;
    const int step = grouping == MoneyStyle::Grouping::Indian ? 2 : 3;
    QString out = whole.right(3);
    qsizetype end = whole.size() - 3;
    while (end > 0) {
        // The lower bound of 0 lets the leading group be shorter than a full step.
        const qsizetype start = std::max<qsizetype>(0, end - step);
        out.prepend(QLatin1Char(','));
        out.prepend(whole.mid(start, end - start));
        end = start;
    }
    return out;
}

} // namespace

QString MoneyFormatter::text(double amount, const MoneyStyle& style) {
    if (!std::isfinite(amount))
        return notANumber;
    // Callers can fill in a style freely, so the range is enforced here.
    const int decimals = std::clamp(style.decimals, 0, 15);
    const QString digits = magnitudeDigits(std::fabs(amount), decimals, style.rounding);
    // Checks the digits, not the amount: -0.4 in whole rupees gives "0", so it takes no minus, and
    // difference() writes it as "+₹0".
    const bool isZero = std::all_of(digits.cbegin(), digits.cend(),
                                    [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); });
    const bool negative = amount < 0 && !isZero;

    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    QString number = grouped(dot < 0 ? digits : digits.left(dot), style.grouping);
    if (dot >= 0)
        number += digits.mid(dot);

    QString out;
    if (negative) {
        out = style.negativeSign == MoneyStyle::NegativeSign::BeforeSymbol
                  ? QStringLiteral("-") + symbol + number
                  : symbol + QStringLiteral("-") + number;
        return out;
    }
    const bool plus = (style.plusSign == MoneyStyle::PlusSign::WhenNotNegative)
                      || (style.plusSign == MoneyStyle::PlusSign::WhenPositive && !isZero);
    return (plus ? QStringLiteral("+") : QString()) + symbol + number;
}

MoneyFormatter::MoneyFormatter(int decimalDigits, std::optional<QString> locale)
    : _decimalDigits(std::clamp(decimalDigits, 0, 15)), _localeName(std::move(locale)) {
    _style.decimals = _decimalDigits;
    // Reads the member, as the locale argument has been moved from by now.
    _style.grouping = groupingOf(_localeName);
}

QString MoneyFormatter::format(double amount) const {
    // Not-a-number and infinities have no rupee text; show them as nothing owed rather than "nan".
    return text(std::isfinite(amount) ? amount : 0.0, _style);
}

QString MoneyFormatter::formatChecked(double amount) const { return text(amount, _style); }

QString MoneyFormatter::wholeRupees(double amount) { return text(amount, MoneyStyle{}); }

QString MoneyFormatter::wholeRupeesTruncated(double amount) {
    MoneyStyle s;
    s.rounding = MoneyStyle::Rounding::TowardZero;
    return text(amount, s);
}

QString MoneyFormatter::groupedTwoDecimals(double amount) {
    MoneyStyle s;
    s.decimals = 2;
    return text(amount, s);
}

namespace {
// Base for the forms with the minus after the symbol; callers that need grouping or other signs
// change those fields on the returned copy.
MoneyStyle plain(int decimals, MoneyStyle::Rounding rounding) {
    MoneyStyle s;
    s.decimals = decimals;
    s.grouping = MoneyStyle::Grouping::None;
    s.rounding = rounding;
    s.negativeSign = MoneyStyle::NegativeSign::AfterSymbol;
    return s;
}
} // namespace

QString MoneyFormatter::plainTwoDecimals(double amount) {
    return text(amount, plain(2, MoneyStyle::Rounding::HalfAwayFromZero));
}

QString MoneyFormatter::plainWholeRounded(double amount) {
    return text(amount, plain(0, MoneyStyle::Rounding::HalfAwayFromZero));
}

QString MoneyFormatter::plainWholeTruncated(double amount) {
    return text(amount, plain(0, MoneyStyle::Rounding::TowardZero));
}

QString MoneyFormatter::thousandsTruncated(double amount) {
    MoneyStyle s = plain(0, MoneyStyle::Rounding::TowardZero);
    s.grouping = MoneyStyle::Grouping::Thousands;
    return text(amount, s);
}

QString MoneyFormatter::indianPattern(double amount) {
    MoneyStyle s = plain(0, MoneyStyle::Rounding::HalfAwayFromZero);
    s.grouping = MoneyStyle::Grouping::Indian;
    return text(amount, s);
}

QString MoneyFormatter::signedAmount(double amount, int decimals) {
    MoneyStyle s = plain(decimals, MoneyStyle::Rounding::HalfAwayFromZero);
    s.negativeSign = MoneyStyle::NegativeSign::BeforeSymbol;
    // The plus, too, is decided after rounding: 0.4 in whole rupees is "₹0", and 0.5 is "+₹1".
    s.plusSign = MoneyStyle::PlusSign::WhenPositive;
    return text(amount, s);
}

QString MoneyFormatter::difference(double amount, int decimals) {
    MoneyStyle s = plain(decimals, MoneyStyle::Rounding::HalfAwayFromZero);
    s.plusSign = MoneyStyle::PlusSign::WhenNotNegative;
    return text(amount, s);
}

} // namespace veskora
