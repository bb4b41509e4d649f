/*
 * Checks the program around the application: plugin registration, the delegate's answers, the
 * first window size, and the start and end of a run. Registration is tried on a recording registry
 * and on a real engine view, and it fills the process-wide services in engine::Platform, which
 * cleanup() resets after each test. The window tests load the real main window and let the event
 * loop start the application in it. The last test runs the built program as a separate process and
 * watches its output.
 */
#include "app_delegate.h"
#include "application_main.h"
#include "engine_view_controller.h"
#include "generated_plugin_registrant.h"
#include "main_window.h"
#include "platform.h"
#include "widget_helpers.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace veskora;

namespace {
// Records which registrars were asked for, in order.
class RecordingRegistry : public engine::PluginRegistry {
public:
    // Makes a new registrar on each call, even for a key seen before, so the list mirrors the
    // calls one to one. The vector holds pointers, so a registrar handed out earlier stays where
    // it is when the vector grows.
    engine::PluginRegistrar* registrarForPlugin(const QString& key) override {
        asked << key;
        registrars.push_back(std::make_unique<engine::PluginRegistrar>(key));
        return registrars.back().get();
    }
    QStringList asked;
    std::vector<std::unique_ptr<engine::PluginRegistrar>> registrars;
};
} // namespace

class TestHost : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { engine::Platform::reset(); }

    void registersThePluginsInOrderUnderTheirKeys() {
        RecordingRegistry registry;
        RegisterGeneratedPlugins(&registry);
        QCOMPARE(registry.asked, (QStringList{"VeskoraFileChooserPlugin", "VeskoraPackageInfoPlugin",
                                              "VeskoraPdfPrintingPlugin", "VeskoraPreferenceStorePlugin",
                                              "VeskoraUrlLauncherPlugin"}));
        const QStringList services{"file_chooser", "package_info", "pdf_printing", "preferences", "url_launcher"};
        // Registrar i was made for key i, so comparing by position also shows that each plugin
        // published its service on its own registrar.
        for (size_t i = 0; i < registry.registrars.size(); ++i)
            QCOMPARE(registry.registrars[i]->publishedServices(), QStringList{services[int(i)]});
        QVERIFY(engine::Platform::fileChooser());
        QVERIFY(engine::Platform::packageInfo());
        QCOMPARE(engine::Platform::packageInfo()->version(), QStringLiteral(VESKORA_VERSION_TEXT));
        QVERIFY(engine::Platform::pdfPrinting());
        QVERIFY(engine::Platform::preferences());
        QVERIFY(engine::Platform::urlLauncher());
    }

    void theEngineViewOwnsOneRegistrarPerKey() {
        // The library path does not exist. Creating the view and registering plugins must work
        // without it; the failure comes from runApplication(), with a text in lastError().
        engine::EngineViewController view(QStringLiteral("/nonexistent/libApp.so"), QStringLiteral("x"));
        RegisterGeneratedPlugins(&view);
        // The second round finds its registrars already there, so the count stays at five.
        RegisterGeneratedPlugins(&view);
        QCOMPARE(view.registeredPluginKeys().size(), 5);
        QCOMPARE(view.registrarForPlugin(QStringLiteral("VeskoraUrlLauncherPlugin")),
                 view.registrarForPlugin(QStringLiteral("VeskoraUrlLauncherPlugin")));
        QVERIFY(!view.runApplication());
        QVERIFY(!view.lastError().isEmpty());
    }

    void delegateAnswersTrueToBothQuestions() {
        AppDelegate delegate;
        QVERIFY(delegate.applicationShouldTerminateAfterLastWindowClosed());
        QVERIFY(delegate.applicationSupportsSecureRestorableState());
    }

    // The wanted size is 1280 x 800, cut to the available area and centred in it. Full HD: (1920 -
    // 1280) / 2 = 320 and (1080 - 800) / 2 = 140. With the panel at the left, x is 64 + (1856 -
    // 1280) / 2 = 352. On the short screen the height drops to 741, so y stays at the area's top,
    // 27.
    void firstSizeFitsTheScreen_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("first");
        QTest::newRow("900 x 700 screen") << QRect(0, 0, 900, 700) << QRect(0, 0, 900, 700);
        QTest::newRow("full HD, centred") << QRect(0, 0, 1920, 1080) << QRect(320, 140, 1280, 800);
        QTest::newRow("panel at the left") << QRect(64, 0, 1856, 1050) << QRect(352, 125, 1280, 800);
        QTest::newRow("short screen, panel on top") << QRect(0, 27, 1366, 741) << QRect(43, 27, 1280, 741);
        QTest::newRow("exactly the size") << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800);
    }
    void firstSizeFitsTheScreen() {
        QFETCH(QRect, available);
        QFETCH(QRect, first);
        QCOMPARE(MainWindow::firstGeometry(QSize(1280, 800), available), first);
    }

    void windowFrameIsKeptAndTheEngineRunsTheApplication() {
        MainWindow* window = loadMainWindow();
        // As the interface file lays it out, fitted to the screen.
        const QRect first = MainWindow::firstGeometry(QSize(1280, 800), window->screen()->availableGeometry());
        QCOMPARE(window->geometry(), first);
        QCOMPARE(window->windowTitle(), QStringLiteral("Veskora POS"));
        auto* view = window->engineView();
        QVERIFY(view);
        QCOMPARE(view->registeredPluginKeys().size(), 5);
        // wait() counts signals that arrive after it is called, so the application has to start
        // from the event loop and not inside show().
        QSignalSpy started(view, &engine::EngineViewController::applicationStarted);
        window->show();
        QVERIFY(started.wait(5000));
        QVERIFY2(view->hasRun(), qPrintable(view->lastError()));
        QVERIFY(test::findByName(view, QStringLiteral("GeneralPosApp"))); // the application's own root
        QCOMPARE(window->size(), first.size());
        test::saveScreenshot(window, QStringLiteral("host_main_window"));
        delete window;
    }

    void closingTheLastWindowQuits() {
        AppDelegate delegate;
        configureApplication(*qApp, delegate);
        MainWindow* window = loadMainWindow();
        window->show();
        QTimer::singleShot(200, window, &QWidget::close);
        bool timedOut = false;
        QTimer::singleShot(10000, qApp, [&] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!timedOut);
        // This setting belongs to the whole application, so it is switched off before the next
        // test.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void hostProgramLoadsTheApplicationLibrary() {
        QProcess host;
        // Qt's log lines usually go to standard error, so both streams are read as one.
        host.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A folder of its own keeps the run away from the user's settings.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir::tempPath() + QStringLiteral("/veskora-host-test"));
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(VESKORA_BINARY_DIR "/bin/veskora_app"), {});
        QVERIFY(host.waitForStarted(5000));
        QByteArray output;
        QVERIFY(test::waitUntil(
            [&] {
                // Output is collected over the polls, because one read may end in the middle of
                // the awaited line.
                output += host.readAll();
                return output.contains("[App] entry point started");
            },
            15000));
        host.kill();
        host.waitForFinished(5000);
    }
};

QTEST_MAIN(TestHost)
#include "tst_host.moc"
