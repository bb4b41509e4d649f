#pragma once

#include "app_export.h"

#include <QString>

namespace veskora {

class JsonValue;

// A best seller on the dashboard.
class VESKORA_APP_EXPORT TopProductItem {
public:
    QString name = QStringLiteral("Unknown");
    QString category = QStringLiteral("General");
    qint64 sold = 0;
    double revenue = 0;

    static TopProductItem fromMap(const JsonValue& map);
};

} // namespace veskora
