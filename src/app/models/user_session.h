#pragma once

#include "app_export.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace veskora {

class JsonValue;

// The signed-in user as the application knows it. A value type: build it with designated
// initialisers, e.g. UserSession{.id = 3, .name = u"Asha"_s, ...}.
struct VESKORA_APP_EXPORT UserSession {
    qint64 id = 0;
    QString name{};
    QString email{};
    QString role{};
    std::optional<qint64> businessId{};

    // E-mail given to a stored user object that has none.
    static const QString placeholderEmail;

    static UserSession fromMap(const JsonValue& map);
    nlohmann::ordered_json toMap() const;
    // Nobody signed in.
    static UserSession empty();

    // Role words compare lower-cased and untrimmed, so " admin" is no admin.
    bool isSuperAdmin() const;
    bool isAdmin() const;
    bool isCashier() const;

    bool operator==(const UserSession&) const = default;
};

} // namespace veskora
