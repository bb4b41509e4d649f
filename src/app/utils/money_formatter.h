#pragma once

#include "app_export.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace veskora {

// How one kind of rupee text is written. Screens show money in several fixed forms (grouped whole
// rupees on lists, bare two-decimal figures on editors, signed movements on the cash drawer); each
// form is one of these, so every form goes through the same digits, rounding and grouping code.
struct VESKORA_APP_EXPORT MoneyStyle {
    enum class Grouping {
        None,      // 1234567
        Indian,    // 12,34,567: the last three digits, then groups of two
        Thousands, // 1,234,567
    };
    enum class Rounding {
        HalfAwayFromZero, // 2.5 -> 3, -2.5 -> -3 (MoneyRounding's rule)
        TowardZero,       // 1250.75 -> 1250, -350.7 -> -350
    };
    enum class NegativeSign {
        BeforeSymbol, // -₹50
        AfterSymbol,  // ₹-50
    };
    enum class PlusSign {
        Never,           // ₹50
        WhenPositive,    // +₹50, ₹0
        WhenNotNegative, // +₹50, +₹0
    };

    int decimals = 0; // 0 to 15
    Grouping grouping = Grouping::Indian;
    Rounding rounding = Rounding::HalfAwayFromZero;
    NegativeSign negativeSign = NegativeSign::BeforeSymbol;
    PlusSign plusSign = PlusSign::Never;

    bool operator==(const MoneyStyle&) const = default;
};

// Rupee text for amounts on screen: "₹" directly before the digits, a "-" before the sign for
// negative amounts, halves rounded away from zero, grouping and separators of the locale given
// ("en_IN" groups 12,34,567; no locale means "en_US", 1,234,567).
//
// The static presets are the forms screens use; all of them, and format(), share one
// implementation (text(amount, style)). The presets and formatChecked() write "-" for an amount
// that is not a number or infinite; format() keeps its older reading of such an amount as 0.
// An amount that rounds (or is cut) to zero never carries a minus: -0.4 in whole rupees is "₹0".
class VESKORA_APP_EXPORT MoneyFormatter {
public:
    explicit MoneyFormatter(int decimalDigits = 0, std::optional<QString> locale = QStringLiteral("en_IN"));

    QString format(double amount) const;
    // As format(), but "-" for an amount that is not a number or infinite.
    QString formatChecked(double amount) const;

    int decimalDigits() const { return _decimalDigits; }
    std::optional<QString> locale() const { return _localeName; }
    // This formatter's form as a style.
    MoneyStyle style() const { return _style; }

    // Any form; "-" for an amount that is not a number or infinite.
    static QString text(double amount, const MoneyStyle& style);

    // "₹12,34,568", "-₹1,250": Indian grouping, whole rupees, halves away from zero.
    static QString wholeRupees(double amount);
    // "₹12,34,567", "-₹1,250": Indian grouping, whole rupees cut toward zero.
    static QString wholeRupeesTruncated(double amount);
    // "₹1,23,456.50", "-₹50.00": Indian grouping, two decimals.
    static QString groupedTwoDecimals(double amount);
    // "₹12500.00", "₹-25.50": two decimals, no grouping, the minus after the symbol.
    static QString plainTwoDecimals(double amount);
    // "₹1235", "₹-121": whole rupees, halves away from zero, no grouping, the minus after the symbol.
    static QString plainWholeRounded(double amount);
    // "₹1250", "₹-350": whole rupees cut toward zero, no grouping, the minus after the symbol.
    static QString plainWholeTruncated(double amount);
    // "₹1,234,567", "₹-1,500": whole rupees cut toward zero, groups of three, the minus after the symbol.
    static QString thousandsTruncated(double amount);
    // "₹12,34,568", "₹-1,250": the number pattern "#,##,##0" (Indian grouping, whole rupees rounded),
    // the minus after the symbol.
    static QString indianPattern(double amount);
    // "+₹50", "-₹50", "₹0": a movement with its direction, no grouping.
    static QString signedAmount(double amount, int decimals = 0);
    // "+₹3", "+₹0", "₹-12": a short/over difference, a plus unless below zero, no grouping.
    static QString difference(double amount, int decimals = 0);

    static const QString symbol;     // "₹"
    static const QString notANumber; // "-"

private:
    int _decimalDigits;
    std::optional<QString> _localeName;
    MoneyStyle _style;
};

} // namespace veskora
