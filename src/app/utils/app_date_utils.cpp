/*
 * Reads time texts into UTC instants, shifts them by a fixed offset to Indian wall-clock fields,
 * and formats or reverses the result. Service texts pass through serviceInstant, which settles the
 * zone, then parseIso, which does the strict reading; toAppTime and parseReadable add the offset
 * afterwards. The day functions start from AppClock or a given instant instead. The offset must be
 * added only once, as nothing in a QDateTime tells an app time from a true UTC moment.
 */
#include "app_date_utils.h"

#include "app_clock.h"
#include "models/json_readers.h"

#include <QLocale>
#include <QRegularExpression>

namespace veskora {

// Only a null value gives none: an empty or unreadable text goes on to toAppTime and comes back as
// the current time.
std::optional<QDateTime> AppDateUtils::parse(const JsonValue& value) {
    if (value.isNull())
        return std::nullopt;
    return toAppTime(value);
}

std::optional<QDateTime> AppDateUtils::parse(const std::optional<QString>& value) {
    if (!value)
        return std::nullopt;
    return toAppTime(*value);
}

QDateTime AppDateUtils::toAppTime(const JsonValue& value) { return toAppTime(value.textForm()); }

// Converts to UTC first, so the input may be in any zone; an app time passed in would be shifted a
// second time.
QDateTime AppDateUtils::toAppTime(const QDateTime& value) {
    return value.toUTC().addSecs(appOffsetSecs);
}

namespace {

// The moment a service time text stands for, in UTC; none for an empty or unreadable text.
std::optional<QDateTime> serviceInstant(const QString& value) {
    const QString text = value.trimmed();
    if (text.isEmpty())
        return std::nullopt;

    // The service writes "YYYY-MM-DD HH:MM:SS" in UTC without saying so; texts without any zone
    // sign are taken as UTC too.
    const bool serviceForm = text.size() == 19 && text.at(10) == QLatin1Char(' ');
    const bool noZoneSign = !text.endsWith(QLatin1Char('Z')) && !text.contains(QLatin1Char('+'))
                            && !text.contains(QLatin1Char('-'));
    std::optional<QDateTime> parsed;
    if (serviceForm || noZoneSign) {
        // "2025-03-05 08:37:00" becomes "2025-03-05T08:37:00Z", which parseIso reads as 08:37 UTC;
        // without the added Z it would use the machine's zone.
        QString asUtc = text;
        const qsizetype blank = asUtc.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            asUtc[blank] = QLatin1Char('T');
        parsed = AppDateUtils::parseIso(asUtc + QLatin1Char('Z'));
    }
    // Texts that bring their own zone, such as "2025-03-05T14:07:00+05:30", are read here as they
    // stand.
    if (!parsed)
        parsed = AppDateUtils::parseIso(text);
    return parsed;
}

} // namespace

QDateTime AppDateUtils::toAppTime(const QString& value) {
    const std::optional<QDateTime> utc = serviceInstant(value);
    return (utc ? *utc : AppClock::nowUtc()).addSecs(appOffsetSecs);
}

std::optional<QDateTime> AppDateUtils::parseReadable(const JsonValue& value) {
    if (value.isNull())
        return std::nullopt;
    const std::optional<QDateTime> utc = serviceInstant(value.textForm());
    if (!utc)
        return std::nullopt;
    return utc->addSecs(appOffsetSecs);
}
std::optional<QDateTime> AppDateUtils::parseIso(const QString& text) {
    // Date, then optionally a time, then optionally "Z" or an offset (only after a time).
    static const QRegularExpression re(QStringLiteral(
        "^([+-]\\d{6}|\\d{4})-?(\\d\\d)-?(\\d\\d)"
        "(?:[ T](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?"
        "( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?$"));
    // Groups 1 to 3 are the date, 4 to 7 the time and its fraction, 8 the whole zone, 9 to 11 the
    // offset's sign, hours and minutes. A group that took no part reads as 0, so "2025-03-05T14"
    // gives the time 14:00:00.
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks digits, not the calendar, so "2025-02-30" gets this far and is dropped as
    // no real date.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    int msecs = 0;
    // Cut, not rounded, to milliseconds: ".5" is padded to 500 and ".123456" gives 123.
    if (m.hasCaptured(7))
        msecs = m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msecs);
    if (!time.isValid())
        return std::nullopt;
    if (!m.hasCaptured(8)) {
        const QDateTime local(date, time, Qt::LocalTime);
        if (!local.isValid()) // a wall-clock time the zone skips
            return std::nullopt;
        return local.toUTC();
    }
    QDateTime utc(date, time, Qt::UTC);
    if (m.hasCaptured(9)) {
        const int sign = m.captured(9) == QLatin1String("-") ? -1 : 1;
        const int offset = m.captured(10).toInt() * 3600 + m.captured(11).toInt() * 60;
        // An offset says how far the text is ahead of UTC, so it is taken away: 14:07+05:30
        // becomes 08:37 UTC.
        utc = utc.addSecs(-sign * offset);
    }
    return utc;
}

QString AppDateUtils::pattern(DateForm form) {
    switch (form) {
    case DateForm::Date:
        return QStringLiteral("dd MMM yyyy");
    case DateForm::DateTime:
        return QStringLiteral("dd MMM yyyy, hh:mm AP");
    case DateForm::Time:
        return QStringLiteral("hh:mm AP");
    case DateForm::TimeLower:
        return QStringLiteral("hh:mm ap");
    case DateForm::DayMonthTime:
        return QStringLiteral("dd MMM, hh:mm AP");
    case DateForm::NumericDateTime:
        return QStringLiteral("dd/MM/yyyy, hh:mm AP");
    case DateForm::MonthDayYear:
        return QStringLiteral("MM/dd/yyyy");
    case DateForm::DayMonth:
        return QStringLiteral("dd/MM");
    case DateForm::Wire:
        return QStringLiteral("yyyy-MM-dd");
    }
    return QStringLiteral("dd MMM yyyy");
}

QString AppDateUtils::format(const QDateTime& appTime, DateForm form) {
    if (!appTime.isValid())
        return QString();
    // The fields are formatted as they stand: an app time already carries the Indian wall clock,
    // whatever its zone mark says.
    const QDateTime fields(appTime.date(), appTime.time(), Qt::UTC);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(fields, pattern(form));
}

QString AppDateUtils::format(const QDate& day, DateForm form) {
    if (!day.isValid())
        return QString();
    return format(QDateTime(day, QTime(0, 0), Qt::UTC), form);
}

QDateTime AppDateUtils::nowAppTime() { return toAppTime(AppClock::nowUtc()); }

QDate AppDateUtils::todayInAppZone() { return appDateOf(AppClock::nowUtc()); }

// Expects an instant, not an app time: 19:00 UTC on 4 March is 00:30 on 5 March in India, so the
// result is 5 March.
QDate AppDateUtils::appDateOf(const QDateTime& instant) {
    if (!instant.isValid())
        return QDate();
    return instant.toUTC().addSecs(appOffsetSecs).date();
}

bool AppDateUtils::isTodayInAppZone(const QDateTime& instant) {
    return instant.isValid() && appDateOf(instant) == todayInAppZone();
}

// Undoes toAppTime from the fields alone, ignoring the zone mark: 14:07 becomes 08:37 UTC.
QDateTime AppDateUtils::instantOf(const QDateTime& appTime) {
    if (!appTime.isValid())
        return QDateTime();
    return QDateTime(appTime.date(), appTime.time(), Qt::UTC).addSecs(-appOffsetSecs);
}

QDateTime AppDateUtils::appDayStartUtc(const QDate& day) {
    if (!day.isValid())
        return QDateTime();
    return QDateTime(day, QTime(0, 0), Qt::UTC).addSecs(-appOffsetSecs);
}

QDateTime AppDateUtils::appDayEndUtc(const QDate& day) {
    if (!day.isValid())
        return QDateTime();
    // Working back from the next day's start ties the two bounds together, so at millisecond
    // precision neighbouring days neither overlap nor leave a gap.
    return appDayStartUtc(day.addDays(1)).addMSecs(-1);
}

} // namespace veskora
