/*
 * Converts a stock adjustment between the service's JSON map and a plain record, key by key in
 * both directions. The stock figures are copied as given, with no arithmetic between them.
 */
#include "stock_adjustment.h"

#include "back_office_json.h"
#include "json_readers.h"
#include "utils/app_date_utils.h"

namespace veskora {

StockAdjustment StockAdjustment::fromMap(const JsonValue& map) {
    StockAdjustment r;
    r.id = json::readInt(map["id"]);
    r.productName = json::readText(map["product_name"]);
    r.productSku = json::readOptText(map["product_sku"]);
    r.userName = json::readOptText(map["user_name"]);
    // The fallback repeats the field's default in the class; keep the two equal.
    r.reason = json::readText(map["reason"], QStringLiteral("damaged"));
    // The change and the two stock levels are read independently, so a missing one is not worked
    // out from the others.
    r.quantityChange = json::readInt(map["quantity_change"]);
    r.previousStock = json::readInt(map["previous_stock"]);
    r.newStock = json::readInt(map["new_stock"]);
    r.totalValue = json::readReal(map["total_value"]);
    r.notes = json::readOptText(map["notes"]);
    r.createdAt = AppDateUtils::parse(map["created_at"]);
    return r;
}

OrderedJson StockAdjustment::toMap() const {
    // An ordered object: keys come out in the order they are assigned below.
    OrderedJson j = OrderedJson::object();
    j["id"] = id;
    j["product_name"] = json::text(productName);
    j["product_sku"] = json::orNull(productSku);
    j["user_name"] = json::orNull(userName);
    j["reason"] = json::text(reason);
    j["quantity_change"] = quantityChange;
    j["previous_stock"] = previousStock;
    j["new_stock"] = newStock;
    j["total_value"] = totalValue;
    j["notes"] = json::orNull(notes);
    j["created_at"] = json::appTimeOrNull(createdAt);
    return j;
}

} // namespace veskora
