/*
 * Builds a dashboard best seller from a JSON object, with the class's own initial texts as
 * fallbacks for name and category.
 */
#include "top_product_item.h"

#include "models/dashboard_numbers.h"

namespace veskora {

using namespace json;

TopProductItem TopProductItem::fromMap(const JsonValue& map) {
    TopProductItem t;
    t.name = readText(map["name"], t.name);
    t.category = readText(map["category"], t.category);
    t.sold = decimalWhole(map, "sold");
    t.revenue = readReal(map["revenue"], 0);
    return t;
}

} // namespace veskora
