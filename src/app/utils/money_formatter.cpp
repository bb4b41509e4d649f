#include "money_formatter.h"

#include "money_rounding.h"

#include <algorithm>
#include <cmath>

namespace veskora {

const QString MoneyFormatter::symbol = QStringLiteral("\u20B9");

MoneyFormatter::MoneyFormatter(int decimalDigits, std::optional<QString> locale)
    : _decimalDigits(std::clamp(decimalDigits, 0, 15)), _localeName(std::move(locale)),
      _locale(_localeName ? QLocale(*_localeName) : QLocale(QLocale::English, QLocale::UnitedStates)) {
    // Grouping is part of the text; a locale's default options never drop it here.
    _locale.setNumberOptions(QLocale::DefaultNumberOptions);
}

QString MoneyFormatter::format(double amount) const {
    // Not-a-number and infinities have no rupee text; show them as nothing owed rather than "nan".
    if (!std::isfinite(amount))
        amount = 0.0;
    const bool negative = amount < 0;
    const double rounded = MoneyRounding::round(std::fabs(amount), _decimalDigits);
    const QString digits = _locale.toString(rounded, 'f', _decimalDigits);
    return (negative ? QStringLiteral("-") : QString()) + symbol + digits;
}

} // namespace veskora
