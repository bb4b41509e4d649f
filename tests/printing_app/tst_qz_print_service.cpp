// The receipt printer's preferences and the silent print, against the fake print service.

#include "printing_fixtures.h"
#include "services/qz_print_service.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace veskora;
using namespace veskora::test;

namespace {
// The same instance serves all tests in this program, so its printer and switch carry over from
// one to the next. Tests set the state they depend on.
QzPrintService& service() {
    return QzPrintService::instance();
}

// The silent print's outcome: "printed on " and the printer that took it, or the message it
// failed with.
QCoro::Task<QString> printOutcome(QByteArray pdf) {
    try {
        // The task rethrows the service's exception at this co_await, inside the try, so success
        // and failure both come back as plain text and a single column can describe either.
        const QString printer = co_await service().printPdfBytes(pdf);
        co_return QStringLiteral("printed on ") + printer;
    } catch (const std::exception& e) {
        co_return QString::fromUtf8(e.what());
    }
}
} // namespace

// Tests build a PrintingPlatform first, because the service reads and writes through its fake
// store and printers, and then run each task to its end with QCoro::waitFor.
class TestQzPrintService : public QObject {
    Q_OBJECT

private slots:
    void initReadsPreferences_data() {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("printer"); // "" for none
        QTest::addColumn<bool>("direct");
        QTest::newRow("nothing stored") << QVariantMap{} << QString() << true;
        QTest::newRow("both stored") << QVariantMap{{"qz_preferred_printer", "Counter"},
                                                    {"qz_direct_print_enabled", false}}
                                     << "Counter" << false;
        // A bool stored as the printer and a string stored as the switch count as not stored: no
        // printer, and direct printing on.
        QTest::newRow("values of another type")
            << QVariantMap{{"qz_preferred_printer", true}, {"qz_direct_print_enabled", "no"}} << QString()
            << true;
    }

    void initReadsPreferences() {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, printer);
        QFETCH(bool, direct);
        PrintingPlatform platform;
        // Leave a different state behind first, so that init must replace it.
        QCoro::waitFor(service().setSelectedPrinter(QStringLiteral("Old")));
        // The opposite of the expected value goes in first; a row expecting true starts from
        // false, so an init that did nothing would fail.
        QCoro::waitFor(service().setDirectPrintEnabled(!direct));
        // The two setters above also wrote to the store. Without clearing it, the "nothing stored"
        // row would read "Old" back.
        platform.preferences->values.clear();
        for (auto it = stored.begin(); it != stored.end(); ++it)
            platform.preferences->values[it.key()] = it.value();

        QCoro::waitFor(service().init());
        QCOMPARE(service().selectedPrinter().value_or(QString()), printer);
        // value_or() makes no printer and an empty name look alike; has_value() tells them apart.
        QCOMPARE(service().selectedPrinter().has_value(), !printer.isEmpty());
        QCOMPARE(service().directPrintEnabled(), direct);
    }

    void initWithoutStoreKeepsValues() {
        PrintingPlatform platform;
        QCoro::waitFor(service().setSelectedPrinter(QStringLiteral("Counter")));
        // Takes the store away while the service still holds "Counter" in memory.
        engine::Platform::reset();
        QCoro::waitFor(service().init()); // logs, never throws
        QCOMPARE(service().selectedPrinter(), std::optional<QString>(QStringLiteral("Counter")));
    }

    void writersStoreTheChoice() {
        PrintingPlatform platform;
        QCoro::waitFor(service().setSelectedPrinter(QStringLiteral("Counter")));
        QCOMPARE(platform.preferences->values.value("qz_preferred_printer").toString(),
                 QStringLiteral("Counter"));
        QCoro::waitFor(service().setSelectedPrinter(std::nullopt));
        // Clearing the choice removes the key, it does not store an empty name.
        QVERIFY(!platform.preferences->values.contains("qz_preferred_printer"));
        QVERIFY(!service().selectedPrinter());
        QCoro::waitFor(service().setDirectPrintEnabled(false));
        QCOMPARE(platform.preferences->values.value("qz_direct_print_enabled"), QVariant(false));

        // A failed write still changes the choice in memory.
        platform.preferences->failWrites = true;
        // waitFor would pass on an exception from the setter and fail the test, so a failed write
        // must also stay inside the service.
        QCoro::waitFor(service().setSelectedPrinter(QStringLiteral("Kitchen")));
        QCOMPARE(service().selectedPrinter(), std::optional<QString>(QStringLiteral("Kitchen")));
    }

    void fetchPrinters_data() {
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("chosen"); // "" for none
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("chosenAfter");
        QTest::newRow("first use picks the first")
            << QStringList{"A", "B"} << "" << QStringList{"A", "B"} << "A";
        QTest::newRow("listed choice stays") << QStringList{"A", "B"} << "B" << QStringList{"A", "B"} << "B";
        QTest::newRow("vanished choice moves to the first")
            << QStringList{"B", "C"} << "A" << QStringList{"B", "C"} << "B";
        // Blank names are dropped and a repeated one keeps its first place: A, "", B, A becomes A,
        // B.
        QTest::newRow("repeated and empty names")
            << QStringList{"A", "", "B", "A"} << "B" << QStringList{"A", "B"} << "B";
        QTest::newRow("no printers keeps the choice") << QStringList{} << "A" << QStringList{} << "A";
    }

    void fetchPrinters() {
        QFETCH(QStringList, system);
        QFETCH(QString, chosen);
        QFETCH(QStringList, listed);
        QFETCH(QString, chosenAfter);
        PrintingPlatform platform;
        for (const QString& name : system)
            platform.addPrinter(name, QStringLiteral("ipp://host/") + name);
        // The choice is set after the platform exists, so it also lands in the fake store. The "no
        // printers" row needs that, as it expects A to be stored still.
        QCoro::waitFor(service().setSelectedPrinter(chosen.isEmpty() ? std::nullopt : std::optional(chosen)));

        QCOMPARE(QCoro::waitFor(service().fetchPrinters()), listed);
        // The returned list and the one the service keeps must agree.
        QCOMPARE(service().availablePrinters(), listed);
        // Holds for the empty list too: finding no printers still counts as connected.
        QVERIFY(service().isConnected());
        QCOMPARE(service().selectedPrinter().value_or(QString()), chosenAfter);
        QCOMPARE(platform.preferences->values.value("qz_preferred_printer").toString(), chosenAfter);
    }

    void silentPrint_data() {
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("printedOn"); // "" when nothing was sent

        QTest::newRow("printed") << QStringList{"Counter", "Office"} << "Office" << true << false
                                 << "printed on Office" << "Office";
        // The outcome and the job carry the system's spelling, "Counter", not the stored
        // "COUNTER".
        QTest::newRow("name in another case")
            << QStringList{"Counter"} << "COUNTER" << true << false << "printed on Counter"
            << "Counter";
        // The stored choice may be a printer's address instead of its name; the result still gives
        // the name.
        QTest::newRow("chosen by address")
            << QStringList{"Counter"} << "ipp://host/Counter" << true << false << "printed on Counter"
            << "Counter";
        // A declined job did reach the printer, so printedOn is filled although the outcome is a
        // failure.
        QTest::newRow("printer answers false") << QStringList{"Counter"} << "Counter" << false << false
                                               << "Printer \"Counter\" did not take the job."
                                               << "Counter";
        QTest::newRow("printer throws")
            << QStringList{"Counter"} << "Counter" << true << true << "printer jammed"
            << "";
        // Having no choice is an error even with a printer listed. Falling back to the first one
        // is only for a choice that is no longer listed.
        QTest::newRow("no printer chosen")
            << QStringList{"Counter"} << "" << true << false << "No printer selected in Print Settings."
            << "";
        // A chosen printer that is gone: the first listed one takes the job.
        QTest::newRow("chosen printer missing, two others listed")
            << QStringList{"Office", "Counter"} << "Kitchen" << true << false << "printed on Office"
            << "Office";
        QTest::newRow("chosen printer missing, the first declines")
            << QStringList{"Office", "Counter"} << "Kitchen" << false << false
            << "Printer \"Office\" did not take the job." << "Office";
        // Nothing listed: the job goes to a printer described by the chosen name alone.
        QTest::newRow("no printers at all")
            << QStringList{} << "Kitchen" << true << false << "printed on Kitchen" << "Kitchen";
    }

    void silentPrint() {
        QFETCH(QStringList, system);
        QFETCH(QString, chosen);
        QFETCH(bool, answer);
        QFETCH(bool, throws);
        QFETCH(QString, outcome);
        QFETCH(QString, printedOn);
        PrintingPlatform platform;
        for (const QString& name : system)
            platform.addPrinter(name, QStringLiteral("ipp://host/") + name);
        platform.printing->directResult = answer;
        platform.printing->throwDirect = throws;
        // fetchPrinters() is not called before printing, so printPdfBytes has to look up the
        // current printers itself.
        QCoro::waitFor(service().setSelectedPrinter(chosen.isEmpty() ? std::nullopt : std::optional(chosen)));

        const QByteArray pdf("%PDF-1.4 receipt");
        QCOMPARE(QCoro::waitFor(printOutcome(pdf)), outcome);
        if (printedOn.isEmpty()) {
            QVERIFY(platform.printing->jobs.isEmpty());
            return;
        }
        // Exactly one job, even when the printer declines: with Office and Counter listed, a
        // refusal by Office is not followed by a try on Counter.
        QCOMPARE(platform.printing->jobs.size(), 1);
        const auto& job = platform.printing->jobs.first();
        QCOMPARE(job.kind, QStringLiteral("direct"));
        QCOMPARE(job.printer, printedOn);
        QCOMPARE(job.jobName, QStringLiteral("Thermal_Receipt"));
        // The bytes must arrive unchanged; they need not form a real PDF, as nothing here parses
        // them.
        QCOMPARE(job.pdf, pdf);
    }
};

// No widgets are used, so a QCoreApplication is enough; it provides the event loop that waitFor
// needs.
QTEST_GUILESS_MAIN(TestQzPrintService)
#include "tst_qz_print_service.moc"
