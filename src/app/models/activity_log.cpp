/*
 * Converts an audit trail entry from the service's JSON and back. fromMap reads each field with a
 * fallback and leaves the timestamp to parseLogTime, which checks the text's shape with a pattern,
 * then the calendar and clock values, and finally applies any zone offset. toMap writes the same
 * keys, with null for absent optionals.
 */
#include "activity_log.h"

#include "json_readers.h"
#include "utils/app_clock.h"

#include <QRegularExpression>

namespace veskora {

std::optional<QDateTime> ActivityLog::parseLogTime(const QString& text) {
    // Unlike other service times, log times are not moved to the shop's zone: they are kept as
    // the service wrote them.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[Tt ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)"
                       R"(([Zz]|[+-]\d{2}(?::?\d{2})?)?)?$)"));
    // A date alone is accepted, and so is a time without seconds, but a zone may only follow a
    // time.
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int msec = 0;
    // Pads or cuts the fraction to three digits, so "5" becomes 500 ms and "123456" becomes 123,
    // truncated rather than rounded.
    if (const QString fraction = m.captured(7); !fraction.isEmpty())
        msec = (fraction + QStringLiteral("00")).left(3).toInt();
    // A missing time means midnight; missing seconds are an empty capture, which toInt reads as 0.
    const QTime time = m.capturedLength(4) > 0
                           ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msec)
                           : QTime(0, 0);
    // The pattern only counts digits, so month 13, 30 February or hour 24 is turned away here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    int offsetSeconds = 0;
    if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) != 0) {
        // "+05:30", "+0530" and "+05" all reduce to bare digits, the last leaving the minutes at
        // 0.
        const QString digits = QString(zone.mid(1)).remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        if (minutes > 59)
            return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    // The written clock time is ahead of UTC by the offset, so it is subtracted: 10:00+05:30 is
    // 19800 seconds ahead and becomes 04:30 UTC.
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}

ActivityLog ActivityLog::fromMap(const JsonValue& map) {
    ActivityLog r;
    r.id = json::readInt(map["id"]);
    r.businessId = json::readOptInt(map["business_id"]);
    r.storeName = json::readOptText(map["store_name"]);
    r.userName = json::readOptText(map["user_name"]);
    r.action = json::readText(map["action"], QStringLiteral("UNKNOWN"));
    r.entityType = json::readText(map["entity_type"]);
    r.entityId = json::readOptText(map["entity_id"]);
    r.details = json::readOptText(map["details"]);
    r.ipAddress = json::readOptText(map["ip_address"]);
    const JsonValue created = map["created_at"];
    std::optional<QDateTime> when;
    // A null time skips parsing and ends up with the same current-time fallback as an unreadable
    // one.
    if (!created.isNull())
        when = parseLogTime(created.textForm());
    r.createdAt = when ? *when : AppClock::nowLocal();
    return r;
}

OrderedJson ActivityLog::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = id;
    j["business_id"] = json::orNull(businessId);
    j["store_name"] = json::orNull(storeName);
    j["user_name"] = json::orNull(userName);
    j["action"] = json::text(action);
    j["entity_type"] = json::text(entityType);
    j["entity_id"] = json::orNull(entityId);
    j["details"] = json::orNull(details);
    j["ip_address"] = json::orNull(ipAddress);
    // A UTC time is written with a trailing Z and a local one without a zone, so parseLogTime
    // reads either back as the same kind.
    j["created_at"] = createdAt.toString(Qt::ISODateWithMs).toStdString();
    return j;
}

} // namespace veskora
