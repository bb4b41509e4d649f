#pragma once

#include "app_export.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace veskora {

class JsonValue;

// Moves the service's times to the shop's wall clock, India Standard Time. The results are
// marked UTC but carry the Indian wall-clock fields, so screens format them directly.
class VESKORA_APP_EXPORT AppDateUtils {
public:
    // Null or missing gives none; any other value gives toAppTime of it.
    static std::optional<QDateTime> parse(const JsonValue& value);
    static std::optional<QDateTime> parse(const std::optional<QString>& value);

    static QDateTime toAppTime(const JsonValue& value);
    static QDateTime toAppTime(const QString& value);
    static QDateTime toAppTime(const QDateTime& value);

    // An ISO 8601 text read as a moment; none when it is no such text. Texts without "Z" or an
    // offset are read in the machine's zone. The result is in UTC.
    static std::optional<QDateTime> parseIso(const QString& text);

    static constexpr qint64 appOffsetSecs = 19800; // 5 h 30 min
};

} // namespace veskora
