#pragma once

#include "app_export.h"

#include <QString>

namespace veskora {

class JsonValue;

// A purchase order awaiting confirmation, on the dashboard.
class VESKORA_APP_EXPORT PendingPoItem {
public:
    qint64 id = 0;
    QString poNumber;
    QString supplierName = QStringLiteral("General Supplier");
    double totalAmount = 0;

    // Throws when "id" is present but not a JSON number.
    static PendingPoItem fromMap(const JsonValue& map);
};

} // namespace veskora
