#pragma once

#include "app_export.h"

#include <QString>
#include <optional>

namespace veskora {

class JsonValue;

// An unpaid bill, on the dashboard.
class VESKORA_APP_EXPORT PendingDueItem {
public:
    qint64 id = 0;
    QString billNumber;
    QString customerName = QStringLiteral("Walk-in Customer");
    std::optional<QString> customerPhone;
    double totalAmount = 0;

    // Throws when "id" is present but not a JSON number.
    static PendingDueItem fromMap(const JsonValue& map);
};

} // namespace veskora
