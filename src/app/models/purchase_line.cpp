/*
 * Converts a purchase line from JSON to fields and back. toMap writes each key that fromMap reads,
 * so a line written by it can be read again, while toPayload writes a shorter form for requests.
 */
#include "purchase_line.h"

#include "json_readers.h"

namespace veskora {

PurchaseLine::PurchaseLine(qint64 productId, QString productName, qint64 quantity, double unitCost,
                           double taxRate, double lineTotal)
    : productId(productId), productName(std::move(productName)), quantity(quantity), unitCost(unitCost),
      taxRate(taxRate), lineTotal(lineTotal) {}

PurchaseLine PurchaseLine::fromMap(const JsonValue& map) {
    PurchaseLine r;
    r.id = json::readOptInt(map["id"]);
    r.productId = json::readInt(map["product_id"]);
    r.productName = json::readText(map["product_name"], QStringLiteral("Product"));
    // A missing or unreadable quantity gives 1, but a 0 that was sent stays 0. The number 2.0
    // reads as 2; 2.5 is no integer and so gives 1.
    r.quantity = json::readInt(map["quantity"], 1);
    r.unitCost = json::readReal(map["unit_cost"]);
    r.taxRate = json::readReal(map["tax_rate"]);
    r.lineTotal = json::readReal(map["line_total"]);
    r.currentStock = json::readOptInt(map["current_stock"]);
    return r;
}

OrderedJson PurchaseLine::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = json::orNull(id);
    j["product_id"] = productId;
    j["product_name"] = json::text(productName);
    j["quantity"] = quantity;
    j["unit_cost"] = unitCost;
    j["tax_rate"] = taxRate;
    j["line_total"] = lineTotal;
    j["current_stock"] = json::orNull(currentStock);
    return j;
}

// Leaves out the id, the line total and the stock figure, which toMap does write.
OrderedJson PurchaseLine::toPayload() const {
    OrderedJson j = OrderedJson::object();
    j["product_id"] = productId;
    j["product_name"] = json::text(productName);
    j["quantity"] = quantity;
    j["unit_cost"] = unitCost;
    j["tax_rate"] = taxRate;
    return j;
}

} // namespace veskora
