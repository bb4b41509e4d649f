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
    c.gstPercentage = readInt(map["gst_percentage"], 0);
    return c;
}

OrderedJson Category::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = id;
    j["business_id"] = businessId;
    j["name"] = text(name);
    j["description"] = text(description);
    j["gst_percentage"] = gstPercentage;
    return j;
}

} // namespace veskora
