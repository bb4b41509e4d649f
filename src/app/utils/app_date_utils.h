#pragma once

#include "app_export.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace veskora {

class JsonValue;

// Moves the service's times to the shop's wall clock, India Standard Time. The results are
// marked UTC but carry the Indian wall-clock fields, so screens format them directly.
//
// Two kinds of time value meet here, and they must not be mixed:
// - an app time: what toAppTime gives, Indian wall-clock fields marked UTC; its date() is already
//   the Indian calendar date;
// - an instant: a real moment (AppClock::nowUtc(), QDateTime::currentDateTimeUtc(), a local time).
// "Today", date filters and report periods are calendar days in India whatever the machine's zone:
// a sale at 00:30 in India belongs to that Indian day even on a machine set to UTC.
class VESKORA_APP_EXPORT AppDateUtils {
public:
    // The display forms, with English (United States) month names and AM/PM, whatever the
    // machine's language.
    enum class DateForm {
        Date,            // "05 Mar 2025"
        DateTime,        // "05 Mar 2025, 02:07 PM"
        Time,            // "02:07 PM"
        TimeLower,       // "02:07 pm"
        DayMonthTime,    // "05 Mar, 02:07 PM"
        NumericDateTime, // "05/03/2025, 02:07 PM"
        MonthDayYear,    // "03/05/2025" (date pickers)
        DayMonth,        // "05/03" (narrow date filters)
        Wire,            // "2025-03-05", the date the service reads in requests
    };

    // The Qt pattern of a form ("dd MMM yyyy, hh:mm AP").
    static QString pattern(DateForm form);
    // Formats the fields of an app time as they stand; an invalid value gives the empty text.
    static QString format(const QDateTime& appTime, DateForm form);
    // A calendar day; the time forms read it as midnight.
    static QString format(const QDate& day, DateForm form);

    // The current moment as an app time (from AppClock, so tests can fix it).
    static QDateTime nowAppTime();
    // Today's calendar date in India, from AppClock.
    static QDate todayInAppZone();
    // The Indian calendar date of an instant in any zone; invalid for an invalid instant.
    static QDate appDateOf(const QDateTime& instant);
    // Whether an instant falls on today's Indian calendar date.
    static bool isTodayInAppZone(const QDateTime& instant);
    // The real moment an app time stands for, in UTC.
    static QDateTime instantOf(const QDateTime& appTime);
    // 00:00:00.000 in India of a day, as a UTC instant (the day before, 18:30 UTC).
    static QDateTime appDayStartUtc(const QDate& day);
    // The last millisecond of a day in India, 23:59:59.999, as a UTC instant (18:29:59.999 UTC).
    static QDateTime appDayEndUtc(const QDate& day);

    // Null or missing gives none; any other value gives toAppTime of it.
    static std::optional<QDateTime> parse(const JsonValue& value);
    static std::optional<QDateTime> parse(const std::optional<QString>& value);
    // As parse, but none also for an empty or unreadable text instead of the current time: for a
    // screen that shows "-" where the service gave no time.
    static std::optional<QDateTime> parseReadable(const JsonValue& value);

    static QDateTime toAppTime(const JsonValue& value);
    static QDateTime toAppTime(const QString& value);
    static QDateTime toAppTime(const QDateTime& value);

    // An ISO 8601 text read as a moment; none when it is no such text. Texts without "Z" or an
    // offset are read in the machine's zone. The result is in UTC.
    static std::optional<QDateTime> parseIso(const QString& text);

    static constexpr qint64 appOffsetSecs = 19800; // 5 h 30 min
};

} // namespace veskora
