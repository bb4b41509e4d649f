#pragma once

#include "app_export.h"

#include <nlohmann/json.hpp>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// The totals shown above the stock adjustment list.
class VESKORA_APP_EXPORT StockAdjustmentSummary {
public:
    static StockAdjustmentSummary fromMap(const JsonValue& map);
    OrderedJson toMap() const;

    qint64 totalRecords = 0;
    qint64 expiredQty = 0;
    qint64 damagedQty = 0;
    qint64 lostQty = 0;
    qint64 auditCount = 0;
    double totalLossValue = 0;
};

} // namespace veskora
