#pragma once

#include "app_export.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// A customer of the shop. Id 1 is the built-in walk-in customer.
class VESKORA_APP_EXPORT Customer {
public:
    qint64 id = 0;
    qint64 businessId = 1;
    QString name = QStringLiteral("Walk-in Customer");
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;

    static Customer fromMap(const JsonValue& map);
    OrderedJson toMap() const;

    // The anonymous counter customer every new sale starts with.
    static Customer walkIn();
    // Treated as anonymous: the walk-in id, or a name that says so.
    bool isWalkIn() const;
};

} // namespace veskora
