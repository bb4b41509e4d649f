// The service time rule. CTest runs this twice, with TZ=UTC and TZ=America/New_York: texts the rule
// reads in the machine's zone are checked against that zone's own conversion.

#include "models/json_readers.h"
#include "utils/app_clock.h"
#include "utils/app_date_utils.h"

#include <QTest>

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
} // namespace

class TestAppDateUtils : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        qInfo() << "TZ =" << qgetenv("TZ") << "offset in January (s):"
                << QDateTime(QDate(2024, 1, 15), QTime(12, 0), Qt::LocalTime).offsetFromUtc();
    }
    void init() { AppClock::setNow(kNow); }
    void cleanup() { AppClock::reset(); }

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
};

QTEST_GUILESS_MAIN(TestAppDateUtils)
#include "tst_app_date_utils.moc"
