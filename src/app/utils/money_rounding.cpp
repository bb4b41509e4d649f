#include "money_rounding.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <cmath>

namespace veskora {

double MoneyRounding::round(double amount, int decimals) {
    if (!std::isfinite(amount))
        return amount;
    decimals = std::clamp(decimals, 0, 15);
    // Beyond 2^53 every double is a whole number; nothing is left to round.
    if (std::fabs(amount) >= kLargestExactWhole)
        return amount;

    // Work on the decimal digits: "12.345" with 2 decimals looks at the '5'.
    QString text = QString::number(std::fabs(amount), 'f', QLocale::FloatingPointShortest);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0 || text.size() - dot - 1 <= decimals)
        return amount;
    const bool roundUp = text.at(dot + 1 + decimals) >= QLatin1Char('5');
    text.truncate(decimals == 0 ? dot : dot + 1 + decimals);
    if (roundUp) {
        // Add one unit in the last kept place, carrying through the digits.
        qsizetype i = text.size() - 1;
        for (; i >= 0; --i) {
            const QChar ch = text.at(i);
            if (ch == QLatin1Char('.'))
                continue;
            if (ch == QLatin1Char('9')) {
                text[i] = QLatin1Char('0');
            } else {
                text[i] = QChar(ch.unicode() + 1);
                break;
            }
        }
        if (i < 0)
            text.prepend(QLatin1Char('1'));
    }
    const double magnitude = text.toDouble();
    return amount < 0 ? -magnitude : magnitude;
}

qint64 MoneyRounding::wholeRupees(double amount) {
    return checkedWhole(round(amount, 0)).value_or(0);
}

std::optional<qint64> MoneyRounding::checkedWhole(double value) {
    // Also false for NaN.
    if (!(std::fabs(value) <= kLargestExactWhole))
        return std::nullopt;
    return static_cast<qint64>(value);
}

} // namespace veskora
