/*
 * Converts the signed-in user to and from the JSON object kept for a session, and answers
 * questions about the role. Reading fills gaps with fallback values, so a restored user differs
 * from the blank one that empty() returns.
 */
#include "user_session.h"

#include "json_readers.h"

namespace veskora {

const QString UserSession::placeholderEmail = QStringLiteral("user@veskora.local");

UserSession UserSession::fromMap(const JsonValue& map) {
    UserSession u;
    u.id = json::readInt(map["id"], 1);
    u.name = json::readText(map["name"], QStringLiteral("Cashier"));
    u.email = json::readText(map["email"], placeholderEmail);
    u.role = json::readText(map["role"], QStringLiteral("cashier"));
    // No shop stays distinct from any shop number, and toMap writes it back as null.
    u.businessId = json::readOptInt(map["business_id"]);
    return u;
}

nlohmann::ordered_json UserSession::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = id;
    j["name"] = name.toStdString();
    j["email"] = email.toStdString();
    j["role"] = role.toStdString();
    j["business_id"] = json::orNull(businessId);
    return j;
}

UserSession UserSession::empty() { return UserSession{}; }

bool UserSession::isSuperAdmin() const { return role.toLower() == QLatin1String("superadmin"); }

// A super-admin passes too, so code meant for shop admins alone must also rule out isSuperAdmin.
bool UserSession::isAdmin() const {
    const QString r = role.toLower();
    return r == QLatin1String("admin") || r == QLatin1String("superadmin");
}

bool UserSession::isCashier() const { return role.toLower() == QLatin1String("cashier"); }

} // namespace veskora
