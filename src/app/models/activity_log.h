#pragma once

#include "app_export.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// One entry of the store's audit trail.
class VESKORA_APP_EXPORT ActivityLog {
public:
    // Never fails: every field has a default, and an unreadable time becomes the current time.
    static ActivityLog fromMap(const JsonValue& map);
    OrderedJson toMap() const;

    // An ISO 8601 date-time as the service wrote it: with a zone designator the instant in UTC,
    // without one a local date-time; nullopt when the text is no such date-time.
    static std::optional<QDateTime> parseLogTime(const QString& text);

    qint64 id = 0;
    std::optional<qint64> businessId;
    std::optional<QString> storeName;
    std::optional<QString> userName;
    QString action = QStringLiteral("UNKNOWN");
    QString entityType;
    std::optional<QString> entityId;
    std::optional<QString> details;
    std::optional<QString> ipAddress;
    QDateTime createdAt;
};

} // namespace veskora
