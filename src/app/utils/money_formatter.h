#pragma once

#include "app_export.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace veskora {

// Rupee text for amounts on screen: "₹" directly before the digits, a "-" before the sign for
// negative amounts, halves rounded away from zero, grouping and separators of the locale given
// ("en_IN" groups 12,34,567; no locale means "en_US", 1,234,567).
class VESKORA_APP_EXPORT MoneyFormatter {
public:
    explicit MoneyFormatter(int decimalDigits = 0, std::optional<QString> locale = QStringLiteral("en_IN"));

    QString format(double amount) const;

    int decimalDigits() const { return _decimalDigits; }
    std::optional<QString> locale() const { return _localeName; }

    static const QString symbol; // "₹"

private:
    int _decimalDigits;
    std::optional<QString> _localeName;
    QLocale _locale;
};

} // namespace veskora
