#pragma once

#include "app_export.h"

#include <QString>
#include <optional>

namespace veskora {

// The rule both split-payment entries follow: the fields show whole rupees, so a split is
// matched against the bill in whole rupees (halves away from zero), not against its paise.
namespace SplitAmounts {

// The amount a bill is matched against: its total in whole rupees; 0 for a figure that is not a
// number.
VESKORA_APP_EXPORT double payableOf(double total);
// A field's text: empty reads as 0; otherwise a finite number of 0 or more, else none.
VESKORA_APP_EXPORT std::optional<double> read(const QString& text);
// An amount as a field shows it: whole rupees, halves away from zero, no grouping.
VESKORA_APP_EXPORT QString fieldText(double amount);
// Within half a rupee of the payable figure.
VESKORA_APP_EXPORT bool matches(double entered, double payable);

} // namespace SplitAmounts

} // namespace veskora
