/*
 * Builds a dashboard row from parsed JSON; a missing or null name or category keeps the default
 * its member starts with.
 */
#include "low_stock_item.h"

#include "models/dashboard_numbers.h"

namespace veskora {

using namespace json;

LowStockItem LowStockItem::fromMap(const JsonValue& map) {
    LowStockItem l;
    l.name = readText(map["name"], l.name);
    l.category = readText(map["category"], l.category);
    l.stock = strictWhole(map, "stock");
    l.price = readReal(map["price"], 0);
    return l;
}

} // namespace veskora
