#pragma once

#include "app_export.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// One of the shop's vendors, with what was spent on it.
class VESKORA_APP_EXPORT Supplier {
public:
    static Supplier fromMap(const JsonValue& map);
    OrderedJson toMap() const;

    qint64 id = 0;
    qint64 businessId = 1;
    QString name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> description;
    qint64 expenseCount = 0;
    double totalSpent = 0;
};

} // namespace veskora
