#pragma once

#include "app_export.h"

#include <QtGlobal>
#include <optional>

namespace veskora {

// The one rounding rule for rupees: halves away from zero. The amount is rounded as it reads in
// its shortest decimal form, so 1.005 rounds to 1.01 although its binary value lies a hair below.
class VESKORA_APP_EXPORT MoneyRounding {
public:
    MoneyRounding() = delete;

    // `decimals` fraction digits (0 to 15). Non-finite amounts come back unchanged.
    static double round(double amount, int decimals = 0);
    // Whole rupees, rounded as round() does; 0 for an amount checkedWhole refuses.
    static qint64 wholeRupees(double amount);

    // The largest magnitude every whole number up to which a double holds exactly: 2^53.
    static constexpr double kLargestExactWhole = 9007199254740992.0;
    // The whole part of a value (cut toward zero) as an integer; nullopt when the value is not
    // finite or lies beyond ±2^53, where a double no longer holds every whole number and a cast
    // to an integer could overflow. The one conversion of a double to an integer.
    static std::optional<qint64> checkedWhole(double value);
};

} // namespace veskora
