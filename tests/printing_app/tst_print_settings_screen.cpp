// The print settings page: printer list, choice, instant-print switch and the test receipt.

#include "config/app_theme.h"
#include "printing_fixtures.h"
#include "services/qz_print_service.h"
#include "views/settings/print_settings_screen.h"
#include "widget_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace veskora;
using namespace veskora::test;

namespace {

// Site colour and style must name the same theme, so both are set here. The cast result is
// dereferenced unchecked, which relies on QTEST_MAIN having created a QApplication before the
// first slot runs.
void applyTheme(bool dark) {
    AppTheme::setCurrentSiteColor(QStringLiteral("emerald"));
    const AppStyle style = dark ? AppTheme::getDarkTheme(QStringLiteral("emerald"))
                                : AppTheme::getLightTheme(QStringLiteral("emerald"));
    style.apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

// A missing label, a hidden one and one without text all give an empty string, so a test expecting
// text also proves that the label is showing.
QString shown(QWidget* root, const char* name) {
    auto* l = findByName<QLabel>(root, QString::fromLatin1(name));
    return l && l->isVisibleTo(root) ? l->text() : QString();
}

// Keeps the box's own order and leaves repeated or blank entries in, so a comparison catches them.
QStringList entries(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

// Tests declare the platform before the screen: the page finds its fakes when it loads, and is
// destroyed before them. They look at widgets only once isLoadingPrinters() is false, since the
// list arrives asynchronously.
class TestPrintSettingsScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { applyTheme(false); }

    // Four system entries, A, B, A and an unnamed one, must shrink to A and B, which is why the
    // banner counts 2.
    void loadsAndChoosesThePrinter() {
        PrintingPlatform platform;
        platform.addPrinter(QStringLiteral("A"));
        platform.addPrinter(QStringLiteral("B"));
        platform.addPrinter(QStringLiteral("A")); // listed twice by the system
        platform.addPrinter(QString());
        PrintSettingsScreen screen;
        screen.show();
        QVERIFY(waitUntil([&] { return !screen.isLoadingPrinters(); }));
        QCOMPARE(shown(&screen, "statusMessage"),
                 QStringLiteral("Thermal printer service ready! Found 2 printer(s)."));
        QCOMPARE(findByName(&screen, QStringLiteral("statusBanner"))->property("kind").toString(),
                 QStringLiteral("success"));
        auto* box = findByName<QComboBox>(&screen, QStringLiteral("printerList"));
        QCOMPARE(entries(box), (QStringList{"A", "B"}));
        QCOMPARE(box->currentText(), QStringLiteral("A"));
        // Nobody has picked a printer yet: the load itself chose the first entry and stored it.
        QCOMPARE(platform.preferences->values.value("qz_preferred_printer").toString(), QStringLiteral("A"));
        QVERIFY(findByName<QPushButton>(&screen, QStringLiteral("testPrintButton"))->isEnabled());

        // Picking an entry is stored at once.
        box->setCurrentIndex(1);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
        // emits it to stand in for the user.
        emit box->activated(1);
        QVERIFY(waitUntil([&] { return platform.preferences->values.value("qz_preferred_printer") == "B"; }));

        // A later load that no longer lists the choice moves it to the first listed printer.
        platform.printing->printers.clear();
        // B is gone now and C comes before A. Expecting C shows that list order decides, not which
        // printer was known earlier.
        platform.addPrinter(QStringLiteral("C"));
        platform.addPrinter(QStringLiteral("A"));
        QVERIFY(click(findByName(&screen, QStringLiteral("refreshPrintersButton"))));
        QVERIFY(waitUntil([&] { return !screen.isLoadingPrinters(); }));
        // The box pointer dates from before the refresh, so the page has to refill the same combo
        // box, not replace it.
        QCOMPARE(box->currentText(), QStringLiteral("C"));
        QCOMPARE(platform.preferences->values.value("qz_preferred_printer").toString(), QStringLiteral("C"));
    }

    // An empty list is a warning, not a reason to forget the stored printer.
    void noPrinters() {
        PrintingPlatform platform;
        platform.preferences->values["qz_preferred_printer"] = QStringLiteral("Gone");
        PrintSettingsScreen screen;
        screen.show();
        QVERIFY(waitUntil([&] { return !screen.isLoadingPrinters(); }));
        QCOMPARE(findByName(&screen, QStringLiteral("statusBanner"))->property("kind").toString(),
                 QStringLiteral("warning"));
        QVERIFY(shown(&screen, "statusMessage").startsWith(QStringLiteral("No thermal printers detected.")));
        QVERIFY(!findByName(&screen, QStringLiteral("printerList"))->isVisibleTo(&screen));
        QVERIFY(findByName(&screen, QStringLiteral("noPrintersBox"))->isVisibleTo(&screen));
        QVERIFY(findByText(
            &screen,
            QStringLiteral("No printers available. Make sure QZ Tray is started and click Refresh.")));
        // The choice stays, and so does the way to test it.
        QCOMPARE(QzPrintService::instance().selectedPrinter(),
                 std::optional<QString>(QStringLiteral("Gone")));
        // The button depends on a printer being chosen, not on one being listed;
        // noChoiceDisablesTestPrint covers the opposite case.
        QVERIFY(findByName<QPushButton>(&screen, QStringLiteral("testPrintButton"))->isEnabled());
    }

    void noChoiceDisablesTestPrint() {
        PrintingPlatform platform; // no printers, nothing stored
        // The service is one shared instance and can still hold a printer from an earlier test, so
        // the choice is cleared explicitly.
        QCoro::waitFor(QzPrintService::instance().setSelectedPrinter(std::nullopt));
        PrintSettingsScreen screen;
        screen.show();
        QVERIFY(waitUntil([&] { return !screen.isLoadingPrinters(); }));
        QVERIFY(!findByName<QPushButton>(&screen, QStringLiteral("testPrintButton"))->isEnabled());
    }

    void instantPrintSwitchIsStored() {
        PrintingPlatform platform;
        PrintSettingsScreen screen;
        screen.show();
        QVERIFY(waitUntil([&] { return !screen.isLoadingPrinters(); }));
        auto* toggle = findByName<QCheckBox>(&screen, QStringLiteral("instantPrintSwitch"));
        // The test has stored no value for the switch, and it starts on. The click therefore has
        // to write false.
        QVERIFY(toggle->isChecked());
        QVERIFY(click(toggle));
        QVERIFY(waitUntil([&] { return platform.preferences->values.contains("qz_direct_print_enabled"); }));
        QCOMPARE(platform.preferences->values.value("qz_direct_print_enabled"), QVariant(false));
        QVERIFY(!toggle->isChecked());
    }

    // A declined job and an exception both end in a notice with the same "Print failed: Exception:
    // " prefix. In the throwing row the answer column has no effect on the expected text.
    void testPrint_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QString>("notice");
        QTest::newRow("printed") << "A" << true << false << "Test print sent to \"A\"!";
        QTest::newRow("printer answers false")
            << "A" << false << false << "Print failed: Exception: Printer \"A\" did not take the job.";
        QTest::newRow("printer throws") << "A" << true << true << "Print failed: Exception: printer jammed";
    }

    void testPrint() {
        QFETCH(QString, chosen);
        QFETCH(bool, answer);
        QFETCH(bool, throws);
        QFETCH(QString, notice);
        PrintingPlatform platform;
        platform.addPrinter(QStringLiteral("A"));
        platform.preferences->values["qz_preferred_printer"] = chosen;
        platform.printing->directResult = answer;
        platform.printing->throwDirect = throws;
        // The delay keeps the job pending, so that the busy caption can be read right after the
        // click.
        platform.printing->delayMs = 20;
        PrintSettingsScreen screen;
        screen.show();
        QVERIFY(waitUntil([&] { return !screen.isLoadingPrinters(); }));
        auto* button = findByName<QPushButton>(&screen, QStringLiteral("testPrintButton"));
        QVERIFY(click(button));
        QCOMPARE(button->text(), QStringLiteral("Printing Test..."));
        QVERIFY(waitUntil([&] { return !screen.isTestPrinting(); }));
        QCOMPARE(button->text(), QStringLiteral("Test Print"));
        QCOMPARE(shown(&screen, "notice"), notice);
        // No job is recorded when the fake throws, so there is no PDF to read. A declined job is
        // recorded and goes through the checks below.
        if (throws)
            return;
        QCOMPARE(platform.printing->jobs.size(), 1);
        const PdfText pdf = readPdf(platform.printing->jobs.first().pdf);
        // The width is a floating-point value, so anything within 0.005 of 226.77 passes, for
        // example 226.773.
        QVERIFY(qAbs(pdf.firstPage.width() - 226.77) < 0.005);
        for (const char* s : {"QZ TRAY TEST RECEIPT", "One-Click Direct Print Working!",
                              "Printer:", "Date:", "*** Direct Silent Printing Verified ***"})
            QVERIFY2(pdf.all().contains(QString::fromUtf8(s)), qPrintable(pdf.all()));
        // Text extraction may put spaces or a line break between label and value, or nothing at
        // all; \s* accepts each of these.
        QVERIFY(pdf.all().contains(QRegularExpression(QStringLiteral("Printer:\\s*A"))));
        // Only the shape of the timestamp is checked, so the result does not depend on the clock.
        QVERIFY(pdf.all().contains(
            QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"))));
    }

    void screenshots() {
        for (bool dark : {false, true}) {
            // The theme is set before the page is built, so its widgets are created under the
            // style being pictured.
            applyTheme(dark);
            PrintingPlatform platform;
            platform.addPrinter(QStringLiteral("EPSON TM-T82 Receipt"));
            platform.addPrinter(QStringLiteral("Office LaserJet"));
            PrintSettingsScreen screen;
            screen.resize(1000, 860);
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            QVERIFY(waitUntil([&] { return !screen.isLoadingPrinters(); }));
            // Runs the event loop a little longer so that pending layout and paint events are
            // handled before the picture is taken.
            QTest::qWait(50);
            saveScreenshot(&screen, dark ? QStringLiteral("print_settings_dark")
                                         : QStringLiteral("print_settings_light"));
        }
        // The loop ends on dark; this puts back the light theme that initTestCase set.
        applyTheme(false);
    }
};

QTEST_MAIN(TestPrintSettingsScreen)
#include "tst_print_settings_screen.moc"
