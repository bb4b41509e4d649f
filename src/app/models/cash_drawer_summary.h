#pragma once

#include "app_export.h"
#include "cash_drawer_transaction.h"
#include "cashier_shift.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// The counter's cash balance, its ledger and its shifts.
class VESKORA_APP_EXPORT CashDrawerSummary {
public:
    // Throws when "transactions" or "recent_shifts" is not a list of objects.
    static CashDrawerSummary fromMap(const JsonValue& map);
    OrderedJson toMap() const;

    double currentBalance = 0;
    double todayCashIn = 0;
    double todayCashOut = 0;
    std::vector<CashDrawerTransaction> transactions;
    std::optional<CashierShift> activeShift;
    std::vector<CashierShift> recentShifts;
};

} // namespace veskora
