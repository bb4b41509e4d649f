#pragma once

#include "app_export.h"

#include <QString>

namespace veskora {

class JsonValue;

// A product running out, on the dashboard.
class VESKORA_APP_EXPORT LowStockItem {
public:
    QString name = QStringLiteral("Unknown");
    QString category = QStringLiteral("General");
    qint64 stock = 0;
    double price = 0;

    // Throws when "stock" is present but not a JSON number.
    static LowStockItem fromMap(const JsonValue& map);
};

} // namespace veskora
