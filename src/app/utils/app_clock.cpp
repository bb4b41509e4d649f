/*
 * Answers each reading of the time from one optional fixed moment, or from the system clock when
 * none is set.
 */
#include "app_clock.h"

namespace veskora {

namespace {
std::optional<QDateTime>& fixedNow() {
    static std::optional<QDateTime> value;
    return value;
}
} // namespace

QDateTime AppClock::nowUtc() {
    if (fixedNow())
        return fixedNow()->toUTC();
    return QDateTime::currentDateTimeUtc();
}

QDateTime AppClock::nowLocal() { return nowUtc().toLocalTime(); }

qint64 AppClock::nowMsecsSinceEpoch() { return nowUtc().toMSecsSinceEpoch(); }

void AppClock::setNow(const QDateTime& moment) { fixedNow() = moment.toUTC(); }

// With 08:00 fixed, advance(60000) gives 08:01; without a fixed moment the clock stops at now plus
// msecs.
void AppClock::advance(qint64 msecs) { fixedNow() = nowUtc().addMSecs(msecs); }

void AppClock::reset() { fixedNow().reset(); }

} // namespace veskora
