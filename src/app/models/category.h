#pragma once

#include "app_export.h"

#include <QString>
#include <nlohmann/json.hpp>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// A product category with its own whole-number GST rate.
class VESKORA_APP_EXPORT Category {
public:
    qint64 id = 0;
    qint64 businessId = 1;
    QString name = QStringLiteral("Category");
    QString description;
    // Whole percent: a rate written as 18.0 is not read as 18.
    qint64 gstPercentage = 0;

    static Category fromMap(const JsonValue& map);
    OrderedJson toMap() const;
};

} // namespace veskora
