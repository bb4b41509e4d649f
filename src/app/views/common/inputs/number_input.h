#pragma once

#include "app_export.h"

#include <QString>
#include <optional>

namespace veskora {

// The numbers a back-office form takes, each kind with its own range:
//  - money: 0 to 9,999,999,999.99, at most two decimals;
//  - a whole quantity: 0 to 999,999,999;
//  - a rate: 0 to 100 percent, at most two decimals, or a whole rate (a category's GST).
// A field's text is read exactly as typed, in plain ASCII digits with at most one point; blanks
// around it are ignored. Group separators ("1,234.50", "1,23,456") are refused, not guessed at:
// a comma is a decimal mark in some hands and a grouping in others, and either guess would send
// a figure the user did not type. So are exponent forms ("1e3", "1e309"), a sign other than a
// leading minus (which reads as below the minimum), non-finite words ("inf", "nan") and other
// digits. Nothing beyond a range is clamped: it is refused, so nothing is sent.
enum class NumberKind { Money, Quantity, Rate, WholeRate };

struct VESKORA_APP_EXPORT NumberRule {
    NumberKind kind = NumberKind::Money;
    // The field as its label names it ("Amount Spent (₹)"); the refusal starts with it.
    QString field;
    // The least value taken: 0, or 0.01 (money) / 1 (quantity) where nothing is no entry.
    double minimum = 0;
    // What a blank field stands for, when it may be left blank (a discount, a sale price).
    std::optional<double> blankAs;
};

class VESKORA_APP_EXPORT NumberInput {
public:
    static constexpr double maxMoney = 9999999999.99;
    static constexpr qint64 maxQuantity = 999999999;
    static constexpr double maxRate = 100;

    enum class Problem {
        None,
        Blank,        // nothing typed, where the field needs a value
        NotANumber,   // letters, a currency sign, group separators, "inf": no number at all
        BelowMinimum, // a number under the field's least value (zero, negative)
        OutOfRule,    // a number the field does not take: exponent form, too many decimals, beyond the range
    };

    struct Reading {
        std::optional<double> value; // set when the text is taken
        Problem problem = Problem::None;
        QString rule; // the field and what it takes, for a refusal; empty when taken

        bool accepted() const { return value.has_value(); }
        qint64 whole() const { return value ? qint64(*value) : 0; }
        // The refusal to show: a form's own words for a blank field, a text that is no number
        // or one below the minimum (as the form always said); the field's rule for the rest.
        QString message(const QString& plainRefusal) const;
    };

    static Reading read(const QString& text, const NumberRule& rule);
    // "<field>: 0 to 9,999,999,999.99, digits only, at most 2 decimals." and the like, for the
    // rule's kind and minimum: short enough to sit under a field in two lines.
    static QString ruleText(const NumberRule& rule);
};

} // namespace veskora
