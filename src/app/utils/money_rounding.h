#pragma once

#include "app_export.h"

#include <QtGlobal>

namespace veskora {

// The one rounding rule for rupees: halves away from zero. The amount is rounded as it reads in
// its shortest decimal form, so 1.005 rounds to 1.01 although its binary value lies a hair below.
class VESKORA_APP_EXPORT MoneyRounding {
public:
    MoneyRounding() = delete;

    // `decimals` fraction digits (0 to 15). Non-finite amounts come back unchanged.
    static double round(double amount, int decimals = 0);
    // Whole rupees, for the amounts a request writes as JSON integers.
    static qint64 wholeRupees(double amount);
};

} // namespace veskora
