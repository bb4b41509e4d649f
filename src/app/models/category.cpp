/*
 * Reads and writes a product category, checking the GST rate only on reading.
 */
#include "category.h"

#include "models/json_readers.h"

namespace veskora {

using namespace json;

Category Category::fromMap(const JsonValue& map) {
    Category c;
    c.id = readInt(map["id"], 0);
    c.businessId = readInt(map["business_id"], 1);
    c.name = readText(map["name"], c.name);
    c.description = readText(map["description"]);
    // A rate outside 0-100 reads as an unreadable one: 0, so the shop's rate applies.
    c.gstPercentage = readInt(map["gst_percentage"], 0);
    // 0 and 100 are both kept, while -5 or 101 becomes 0.
    if (c.gstPercentage < 0 || c.gstPercentage > 100)
        c.gstPercentage = 0;
    return c;
}

OrderedJson Category::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = id;
    j["business_id"] = businessId;
    j["name"] = text(name);
    j["description"] = text(description);
    // Written unchecked: a 150 set directly on the field goes out as 150 and reads back as 0.
    j["gst_percentage"] = gstPercentage;
    return j;
}

} // namespace veskora
