/*
 * Reads and writes customers and supplies the built-in walk-in one.
 */
#include "customer.h"

#include "models/json_readers.h"

namespace veskora {

using namespace json;

Customer Customer::fromMap(const JsonValue& map) {
    Customer c;
    c.id = readInt(map["id"], 0);
    c.businessId = readInt(map["business_id"], 1);
    // A row without a name gets the default "Walk-in Customer", so isWalkIn() is then true
    // whatever its id.
    c.name = readText(map["name"], c.name);
    c.phone = readOptText(map["phone"]);
    c.email = readOptText(map["email"]);
    c.address = readOptText(map["address"]);
    return c;
}

OrderedJson Customer::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = id;
    j["business_id"] = businessId;
    j["name"] = text(name);
    j["phone"] = orNull(phone);
    j["email"] = orNull(email);
    j["address"] = orNull(address);
    return j;
}

Customer Customer::walkIn() {
    Customer c;
    // Must stay the id that isWalkIn() tests.
    c.id = 1;
    c.businessId = 1;
    c.name = QStringLiteral("Walk-in Customer");
    c.phone = QStringLiteral("0000000000");
    c.address = QStringLiteral("In-Store Cash Counter");
    return c;
}

bool Customer::isWalkIn() const {
    // The name test ignores case and matches anywhere in the name, so "WALK-IN 2" counts too.
    return id == 1 || name.toLower().contains(QLatin1String("walk-in"));
}

} // namespace veskora
