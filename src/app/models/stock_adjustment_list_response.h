#pragma once

#include "app_export.h"
#include "stock_adjustment.h"
#include "stock_adjustment_summary.h"

#include <QList>

namespace veskora {

// The answer of the stock adjustment list: the entries and their totals.
class VESKORA_APP_EXPORT StockAdjustmentListResponse {
public:
    QList<StockAdjustment> adjustments;
    StockAdjustmentSummary summary;
};

} // namespace veskora
