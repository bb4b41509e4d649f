/*
 * Reads the totals of the stock adjustments from a JSON map and writes them back under the same
 * keys. They are taken from the answer, never summed from the entries.
 */
#include "stock_adjustment_summary.h"

#include "json_readers.h"

namespace veskora {

StockAdjustmentSummary StockAdjustmentSummary::fromMap(const JsonValue& map) {
    StockAdjustmentSummary r;
    r.totalRecords = json::readInt(map["total_records"]);
    r.expiredQty = json::readInt(map["expired_qty"]);
    r.damagedQty = json::readInt(map["damaged_qty"]);
    r.lostQty = json::readInt(map["lost_qty"]);
    r.auditCount = json::readInt(map["audit_count"]);
    r.totalLossValue = json::readReal(map["total_loss_value"]);
    return r;
}

OrderedJson StockAdjustmentSummary::toMap() const {
    // Starts as an object and keeps the order of the assignments; every field is a plain number,
    // so none is written as null.
    OrderedJson j = OrderedJson::object();
    j["total_records"] = totalRecords;
    j["expired_qty"] = expiredQty;
    j["damaged_qty"] = damagedQty;
    j["lost_qty"] = lostQty;
    j["audit_count"] = auditCount;
    j["total_loss_value"] = totalLossValue;
    return j;
}

} // namespace veskora
