/*
 * Maps the name of a report period to the dates sent to the service and to the text shown for it.
 * Both datesFor and labelFor settle the custom range first and leave the other names to firstDay,
 * so dates and label start on the same day. The current day is passed in by the caller; no clock
 * is read here.
 */
#include "models/report_period.h"

#include "utils/app_date_utils.h"

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

using Form = AppDateUtils::DateForm;

QString wire(const QDate& d) { return AppDateUtils::format(d, Form::Wire); }
QString shown(const QDate& d) { return AppDateUtils::format(d, Form::Date); }

// The first day of the period, or none for an open start.
std::optional<QDate> firstDay(const QString& period, const QDate& today) {
    if (period == u"Today"_s)
        return today;
    if (period == u"Yesterday"_s)
        return today.addDays(-1);
    // Today counts as one of the seven: on the 10th the period runs from the 4th to the 10th.
    if (period == u"Last 7 Days"_s)
        return today.addDays(-6);
    if (period == u"Last 30 Days"_s)
        return today.addDays(-29);
    if (period == u"This Month"_s)
        return QDate(today.year(), today.month(), 1);
    // Reached by "All Time" and by any name not matched above. Names are compared exactly, so a
    // text changed in options() must change here too.
    return std::nullopt;
}

} // namespace

const QStringList& ReportPeriod::options() {
    static const QStringList list{u"All Time"_s,     u"Today"_s,      u"Yesterday"_s,   u"Last 7 Days"_s,
                                  u"Last 30 Days"_s, u"This Month"_s, u"Custom Range"_s};
    return list;
}

ReportPeriodDates ReportPeriod::datesFor(const QString& period, const QDate& today,
                                         const std::optional<ReportDateRange>& custom) {
    if (period == customRange()) {
        // Without a picked range both ends stay open, as for "All Time".
        if (!custom)
            return {};
        return {wire(custom->first), wire(custom->second)};
    }
    const std::optional<QDate> first = firstDay(period, today);
    if (!first)
        return {};
    // Yesterday starts and ends on the same day; the other named periods end today.
    const QDate last = period == u"Yesterday"_s ? *first : today;
    return {wire(*first), wire(last)};
}

QString ReportPeriod::labelFor(const QString& period, const QDate& today,
                               const std::optional<ReportDateRange>& custom) {
    if (period == customRange())
        return custom ? u"Custom ("_s + shown(custom->first) + u" - "_s + shown(custom->second) + u')'
                      : u"Custom Date Range"_s;
    const std::optional<QDate> first = firstDay(period, today);
    if (!first)
        return u"All Time Lifetime Data"_s;
    if (period == u"Today"_s || period == u"Yesterday"_s)
        return period + u" ("_s + shown(*first) + u')';
    return period + u" ("_s + shown(*first) + u" - "_s + shown(today) + u')';
}

ReportDateRange ReportPeriod::initialPickerRange(const QDate& today) {
    return {today.addDays(-6), today};
}

} // namespace veskora
