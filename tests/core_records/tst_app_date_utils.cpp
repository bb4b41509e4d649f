// The service time rule. CTest runs this twice, with TZ=UTC and TZ=America/New_York: texts the rule
// reads in the machine's zone are checked against that zone's own conversion.

#include "models/json_readers.h"
#include "utils/app_clock.h"
#include "utils/app_date_utils.h"

#include <QTest>
#include <time.h>

using namespace veskora;

namespace {
const QDateTime kNow(QDate(2024, 6, 15), QTime(8, 20, 5, 250), Qt::UTC);

QDateTime ist(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// What a zone-less text means on this machine, shown in India.
QDateTime localShown(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    const QDateTime local(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
    if (!local.isValid()) // a time the zone skips: unreadable, so "now"
        return kNow.addSecs(19800);
    return local.toUTC().addSecs(19800);
}
const QByteArray kStartZone = qgetenv("TZ");

// Moves this process into another zone; Qt reads the C library's zone for local times.
void useZone(const QByteArray& zone) {
    if (zone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

// The zones the calendar rule is checked in, each with its offset on 2026-12-30 (winter in the
// north), so a test can see that the switch took hold.
struct Zone {
    QByteArray name;
    int winterOffsetSecs;
};
const QList<Zone> kZones{{"UTC", 0},
                         {"America/New_York", -5 * 3600},
                         {"Asia/Kolkata", 19800},
                         {"Pacific/Kiritimati", 14 * 3600}};

QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}
} // namespace

class TestAppDateUtils : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        qInfo() << "TZ =" << qgetenv("TZ") << "offset in January (s):"
                << QDateTime(QDate(2024, 1, 15), QTime(12, 0), Qt::LocalTime).offsetFromUtc();
    }
    void init() { AppClock::setNow(kNow); }
    void cleanup() {
        AppClock::reset();
        useZone(kStartZone);
    }

    void toAppTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("shown");

        const QDateTime now = kNow.addSecs(19800);
        QTest::newRow("empty") << "" << now;
        QTest::newRow("blanks") << "  \t " << now;
        QTest::newRow("no date") << "yesterday" << now;
        QTest::newRow("no date with dash") << "not-a-date" << now;
        QTest::newRow("invalid month") << "2024-13-01 10:00:00" << now;
        QTest::newRow("a number") << "5" << now;

        // The service's own form is UTC.
        QTest::newRow("service form") << "2024-03-01 10:00:00" << ist(2024, 3, 1, 15, 30);
        QTest::newRow("service form, next day") << "2024-03-01 23:45:00" << ist(2024, 3, 2, 5, 15);
        QTest::newRow("service form, blanks around") << " 2024-03-01 10:00:00 " << ist(2024, 3, 1, 15, 30);
        QTest::newRow("Z") << "2024-03-01T10:00:00Z" << ist(2024, 3, 1, 15, 30);
        QTest::newRow("Z with fraction") << "2024-03-01T10:00:00.123456Z" << ist(2024, 3, 1, 15, 30, 0, 123);
        QTest::newRow("India offset") << "2024-03-01T10:00:00+05:30" << ist(2024, 3, 1, 10, 0);
        QTest::newRow("negative offset") << "2024-03-01T10:00:00-0200" << ist(2024, 3, 1, 17, 30);
        QTest::newRow("hour offset") << "2024-03-01T10:00:00+05" << ist(2024, 3, 1, 10, 30);
        QTest::newRow("basic form, no zone sign") << "20240301T101500" << ist(2024, 3, 1, 15, 45);
        QTest::newRow("slashes are no date") << "2024/03/01" << now;

        // Zone-less texts with dashes are read in the machine's zone.
        QTest::newRow("ISO without zone") << "2024-03-01T10:00:00" << localShown(2024, 3, 1, 10, 0);
        QTest::newRow("ISO without zone, summer") << "2024-07-01T10:00:00" << localShown(2024, 7, 1, 10, 0);
        QTest::newRow("bare date") << "2024-03-01" << localShown(2024, 3, 1, 0, 0);
        QTest::newRow("fraction, not 19 characters") << "2024-03-01 10:00:00.5" << localShown(2024, 3, 1, 10, 0, 0, 500);
        QTest::newRow("minutes only") << "2024-03-01 10:00" << localShown(2024, 3, 1, 10, 0);
        QTest::newRow("compact date") << "20240301" << localShown(2024, 3, 1, 0, 0);
        QTest::newRow("skipped by daylight saving in New York") << "2024-03-10T02:30:00"
                                                                 << localShown(2024, 3, 10, 2, 30);
    }
    void toAppTime() {
        QFETCH(QString, text);
        QFETCH(QDateTime, shown);
        const QDateTime t = AppDateUtils::toAppTime(text);
        QCOMPARE(t, shown);
        QCOMPARE(t.timeSpec(), Qt::UTC);
        // The wall-clock fields are what screens print.
        QCOMPARE(t.toString("yyyy-MM-dd HH:mm:ss.zzz"), shown.toString("yyyy-MM-dd HH:mm:ss.zzz"));
    }

    void timeValues() {
        const QDateTime utc(QDate(2024, 3, 1), QTime(18, 30), Qt::UTC);
        QCOMPARE(AppDateUtils::toAppTime(utc), ist(2024, 3, 2, 0, 0));
        const QDateTime local(QDate(2024, 3, 1), QTime(9, 0), Qt::LocalTime);
        QCOMPARE(AppDateUtils::toAppTime(local), local.toUTC().addSecs(19800));
        QCOMPARE(AppDateUtils::toAppTime(local).timeSpec(), Qt::UTC);
    }

    void parseJsonValues() {
        auto doc = JsonDocument::parse(std::string_view(
            R"({"created":"2024-03-01 10:00:00","none":null,"number":20240301,"flag":true})"));
        QVERIFY(doc);
        const JsonValue root = doc->root();
        QCOMPARE(AppDateUtils::parse(root["created"]), std::optional(ist(2024, 3, 1, 15, 30)));
        QCOMPARE(AppDateUtils::parse(root["none"]), std::nullopt);
        QCOMPARE(AppDateUtils::parse(root["missing"]), std::nullopt);
        // Any present value becomes a time: its text form is read like any text.
        QCOMPARE(AppDateUtils::parse(root["number"]), std::optional(localShown(2024, 3, 1, 0, 0)));
        QCOMPARE(AppDateUtils::parse(root["flag"]), std::optional(kNow.addSecs(19800)));
        QCOMPARE(AppDateUtils::parse(std::optional<QString>()), std::nullopt);
        QCOMPARE(AppDateUtils::parse(std::optional<QString>("2024-03-01T10:00:00Z")),
                 std::optional(ist(2024, 3, 1, 15, 30)));
    }

    void clockIsSettable() {
        QCOMPARE(AppClock::nowUtc(), kNow);
        AppClock::advance(1500);
        QCOMPARE(AppClock::nowMsecsSinceEpoch(), kNow.toMSecsSinceEpoch() + 1500);
        AppClock::reset();
        QVERIFY(qAbs(AppClock::nowUtc().secsTo(QDateTime::currentDateTimeUtc())) < 5);
    }

    // Instants around midnight in India; the Indian calendar date does not depend on the
    // machine's zone, nor on the zone the instant is written in.
    void appCalendarDate_data() {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QDate>("appDate");
        QTest::newRow("last second of 30 Dec") << utc(2026, 12, 30, 18, 29, 59) << QDate(2026, 12, 30);
        QTest::newRow("last millisecond of 30 Dec") << utc(2026, 12, 30, 18, 29, 59, 999) << QDate(2026, 12, 30);
        QTest::newRow("midnight, 31 Dec") << utc(2026, 12, 30, 18, 30, 0) << QDate(2026, 12, 31);
        QTest::newRow("00:30 in India, still 30 Dec in UTC") << utc(2026, 12, 30, 19, 0) << QDate(2026, 12, 31);
        QTest::newRow("UTC midnight is 05:30 in India") << utc(2026, 12, 31, 0, 0) << QDate(2026, 12, 31);
        QTest::newRow("New York evening is India's next day") << utc(2026, 12, 31, 2, 0) << QDate(2026, 12, 31);
        QTest::newRow("last second of the year") << utc(2026, 12, 31, 18, 29, 59) << QDate(2026, 12, 31);
        QTest::newRow("new year in India") << utc(2026, 12, 31, 18, 30) << QDate(2027, 1, 1);
        QTest::newRow("leap day begins") << utc(2028, 2, 28, 18, 30) << QDate(2028, 2, 29);
        QTest::newRow("New York clocks spring forward") << utc(2026, 3, 8, 7, 0) << QDate(2026, 3, 8);
        QTest::newRow("invalid") << QDateTime() << QDate();
    }
    void appCalendarDate() {
        QFETCH(QDateTime, instant);
        QFETCH(QDate, appDate);
        for (const Zone& zone : kZones) {
            useZone(zone.name);
            QCOMPARE(QDateTime(QDate(2026, 12, 30), QTime(12, 0), Qt::LocalTime).offsetFromUtc(),
                     zone.winterOffsetSecs);
            QCOMPARE(AppDateUtils::appDateOf(instant), appDate);
            if (!instant.isValid())
                continue;
            QCOMPARE(AppDateUtils::appDateOf(instant.toLocalTime()), appDate);
            QCOMPARE(AppDateUtils::appDateOf(instant.toOffsetFromUtc(-7 * 3600)), appDate);
            AppClock::setNow(instant);
            QCOMPARE(AppDateUtils::todayInAppZone(), appDate);
            QVERIFY(AppDateUtils::isTodayInAppZone(instant));
            QVERIFY(AppDateUtils::isTodayInAppZone(AppDateUtils::appDayStartUtc(appDate)));
            QVERIFY(AppDateUtils::isTodayInAppZone(AppDateUtils::appDayEndUtc(appDate)));
            QVERIFY(!AppDateUtils::isTodayInAppZone(AppDateUtils::appDayEndUtc(appDate).addMSecs(1)));
            QVERIFY(!AppDateUtils::isTodayInAppZone(AppDateUtils::appDayStartUtc(appDate).addMSecs(-1)));
        }
    }

    void appDayBounds_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::newRow("31 Dec") << QDate(2026, 12, 31) << utc(2026, 12, 30, 18, 30) << utc(2026, 12, 31, 18, 29, 59, 999);
        QTest::newRow("1 Jan") << QDate(2027, 1, 1) << utc(2026, 12, 31, 18, 30) << utc(2027, 1, 1, 18, 29, 59, 999);
        QTest::newRow("leap day") << QDate(2028, 2, 29) << utc(2028, 2, 28, 18, 30) << utc(2028, 2, 29, 18, 29, 59, 999);
        QTest::newRow("New York's short day") << QDate(2026, 3, 8) << utc(2026, 3, 7, 18, 30)
                                              << utc(2026, 3, 8, 18, 29, 59, 999);
        QTest::newRow("invalid") << QDate() << QDateTime() << QDateTime();
    }
    void appDayBounds() {
        QFETCH(QDate, day);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        for (const Zone& zone : kZones) {
            useZone(zone.name);
            const QDateTime s = AppDateUtils::appDayStartUtc(day);
            const QDateTime e = AppDateUtils::appDayEndUtc(day);
            QCOMPARE(s, start);
            QCOMPARE(e, end);
            if (day.isValid()) {
                QCOMPARE(s.timeSpec(), Qt::UTC);
                QCOMPARE(e.timeSpec(), Qt::UTC);
            }
        }
    }

    // An app time and the instant it stands for, both ways, and "now" as an app time.
    void appTimeAndInstant() {
        for (const Zone& zone : kZones) {
            useZone(zone.name);
            const QDateTime shown = ist(2026, 12, 31, 0, 30);
            QCOMPARE(AppDateUtils::instantOf(shown), utc(2026, 12, 30, 19, 0));
            QCOMPARE(AppDateUtils::toAppTime(utc(2026, 12, 30, 19, 0)), shown);
            QCOMPARE(AppDateUtils::instantOf(QDateTime()), QDateTime());
            AppClock::setNow(utc(2026, 12, 30, 19, 0));
            QCOMPARE(AppDateUtils::nowAppTime(), shown);
            QCOMPARE(AppDateUtils::nowAppTime().date(), AppDateUtils::todayInAppZone());
        }
    }

    void displayForms_data() {
        QTest::addColumn<QDateTime>("appTime");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("text");
        using F = AppDateUtils::DateForm;
        const QDateTime afternoon = ist(2025, 3, 5, 14, 7, 41);
        const QDateTime afterMidnight = ist(2026, 12, 31, 0, 5);
        const QDateTime noon = ist(2026, 1, 9, 12, 30);
        QTest::newRow("date") << afternoon << int(F::Date) << "05 Mar 2025";
        QTest::newRow("date and time") << afternoon << int(F::DateTime) << "05 Mar 2025, 02:07 PM";
        QTest::newRow("time") << afternoon << int(F::Time) << "02:07 PM";
        QTest::newRow("time, lower case") << afternoon << int(F::TimeLower) << "02:07 pm";
        QTest::newRow("day, month and time") << afternoon << int(F::DayMonthTime) << "05 Mar, 02:07 PM";
        QTest::newRow("numeric date and time") << afternoon << int(F::NumericDateTime) << "05/03/2025, 02:07 PM";
        QTest::newRow("month first") << afternoon << int(F::MonthDayYear) << "03/05/2025";
        QTest::newRow("day and month") << afternoon << int(F::DayMonth) << "05/03";
        QTest::newRow("wire") << afternoon << int(F::Wire) << "2025-03-05";
        QTest::newRow("after midnight") << afterMidnight << int(F::DateTime) << "31 Dec 2026, 12:05 AM";
        QTest::newRow("after midnight, lower case") << afterMidnight << int(F::TimeLower) << "12:05 am";
        QTest::newRow("noon") << noon << int(F::Time) << "12:30 PM";
        QTest::newRow("September") << ist(2026, 9, 1, 9, 0) << int(F::Date) << "01 Sep 2026";
        QTest::newRow("marked local, fields kept")
            << QDateTime(QDate(2025, 3, 5), QTime(14, 7), Qt::LocalTime) << int(F::DateTime) << "05 Mar 2025, 02:07 PM";
        QTest::newRow("invalid") << QDateTime() << int(F::DateTime) << "";
    }
    void displayForms() {
        QFETCH(QDateTime, appTime);
        QFETCH(int, form);
        QFETCH(QString, text);
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        for (const Zone& zone : kZones) {
            useZone(zone.name);
            QCOMPARE(AppDateUtils::format(appTime, AppDateUtils::DateForm(form)), text);
        }
        QLocale::setDefault(before);
    }

    void displayFormsOfDays_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("text");
        using F = AppDateUtils::DateForm;
        QTest::newRow("date") << QDate(2026, 12, 31) << int(F::Date) << "31 Dec 2026";
        QTest::newRow("wire") << QDate(2026, 1, 2) << int(F::Wire) << "2026-01-02";
        QTest::newRow("picker") << QDate(2026, 1, 2) << int(F::MonthDayYear) << "01/02/2026";
        QTest::newRow("time of a day is midnight") << QDate(2026, 1, 2) << int(F::DateTime) << "02 Jan 2026, 12:00 AM";
        QTest::newRow("invalid") << QDate() << int(F::Date) << "";
    }
    void displayFormsOfDays() {
        QFETCH(QDate, day);
        QFETCH(int, form);
        QFETCH(QString, text);
        QCOMPARE(AppDateUtils::format(day, AppDateUtils::DateForm(form)), text);
    }
};

QTEST_GUILESS_MAIN(TestAppDateUtils)
#include "tst_app_date_utils.moc"
