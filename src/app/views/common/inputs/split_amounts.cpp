/*
 * Turns a bill's total and the typed parts of a split payment into figures that can be compared in
 * whole rupees.
 */
#include "split_amounts.h"

#include "models/json_readers.h"
#include "utils/money_rounding.h"

#include <cmath>

namespace veskora::SplitAmounts {

double payableOf(double total) {
    return std::isfinite(total) ? double(MoneyRounding::wholeRupees(total)) : 0.0;
}

std::optional<double> read(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    const std::optional<double> value = json::parseDecimal(t);
    if (!value || !std::isfinite(*value) || *value < 0)
        return std::nullopt;
    return value;
}

QString fieldText(double amount) {
    return QString::number(MoneyRounding::wholeRupees(amount));
}

bool matches(double entered, double payable) {
    const double difference = payable - entered;
    // Exactly half a rupee apart is no match: 99.5 against 100 fails, 99.6 passes.
    return std::isfinite(difference) && std::abs(difference) < 0.5;
}

} // namespace veskora::SplitAmounts
