/*
 * Holds one returned product and gives it two JSON forms: toMap for the full record, which fromMap
 * can read back, and toPayload for the create request.
 */
#include "item_return_line.h"

#include "json_readers.h"

namespace veskora {

// The line total is stored as passed, not computed from quantity and price, so the caller must
// keep the three in step.
ItemReturnLine::ItemReturnLine(qint64 productId, QString productName, qint64 quantity, double unitPrice,
                               double lineTotal)
    : productId(productId), productName(std::move(productName)), quantity(quantity), unitPrice(unitPrice),
      lineTotal(lineTotal) {}

ItemReturnLine ItemReturnLine::fromMap(const JsonValue& map) {
    ItemReturnLine r;
    r.id = json::readOptInt(map["id"]);
    r.productId = json::readInt(map["product_id"]);
    r.productName = json::readText(map["product_name"], QStringLiteral("Product"));
    // Only a null or unreadable quantity becomes 1; a sent 0 stays 0.
    r.quantity = json::readInt(map["quantity"], 1);
    r.unitPrice = json::readReal(map["unit_price"]);
    r.lineTotal = json::readReal(map["line_total"]);
    return r;
}

OrderedJson ItemReturnLine::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = json::orNull(id);
    j["product_id"] = productId;
    j["product_name"] = json::text(productName);
    j["quantity"] = quantity;
    j["unit_price"] = unitPrice;
    j["line_total"] = lineTotal;
    return j;
}

// Leaves out the id and the line total, so a total changed locally does not reach the request.
OrderedJson ItemReturnLine::toPayload() const {
    OrderedJson j = OrderedJson::object();
    j["product_id"] = productId;
    j["product_name"] = json::text(productName);
    j["quantity"] = quantity;
    j["unit_price"] = unitPrice;
    return j;
}

} // namespace veskora
