// The update check: version comparison, installed version, the two sources with their order,
// flags and time limits (against the fake service), and the update dialog.
#include "config/app_theme.h"
#include "fake_platform.h"
#include "fake_service.h"
#include "services/app_update_service.h"
#include "services/update_available_notifier.h"
#include "views/common/dialogs/update_dialog.h"
#include "views/shell/update_prompt.h"
#include "widget_helpers.h"

#include <QCoro/QCoroTask>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the answer of the settings address. force is pasted in as raw JSON, so a caller chooses
// the type as well as the value: "\"1\"" gives the text "1", "1" the number and "true" the
// boolean. extra lands inside the data object after the last field, so it has to begin with a
// comma.
QByteArray settingsBody(const QByteArray& version, const QByteArray& force = "\"0\"",
                        const QByteArray& extra = {}) {
    return R"({"success":true,"data":{"app_version":")" + version +
           R"(","app_release_notes":"  Faster till  ",)" + R"("app_force_update":)" + force + extra + "}}";
}

// The check never throws; waiting on it directly is safe.
std::optional<AppUpdateInfo> runCheck() {
    // Runs an event loop until the check has finished, so network replies and timers are handled
    // while the test waits.
    return QCoro::waitFor(AppUpdateService::checkUpdate());
}

// An update from 2.0.3 to 2.1.0. The linux argument also fills the macOS link, so a test that
// passes a link gets it on both systems; Windows and Android keep fixed links unless the test
// changes them.
AppUpdateInfo sampleInfo(bool forced, const QString& linux = u"https://veskora.app/downloads/kelvara.deb"_s) {
    AppUpdateInfo info;
    info.latestVersion = u"2.1.0"_s;
    info.currentVersion = u"2.0.3"_s;
    info.releaseNotes = u"Faster checkout.\nHeld bills show their customer."_s;
    info.windowsUrl = u"https://veskora.app/downloads/kelvara.exe"_s;
    info.linuxUrl = linux;
    info.macosUrl = linux;
    info.androidUrl = u"https://veskora.app/downloads/kelvara.apk"_s;
    info.forceUpdate = forced;
    return info;
}

// Finds the dialog among the children of the window and returns null once it has been deleted.
// Polling for null therefore waits for the deletion, not just for the dialog to be hidden.
UpdateDialog* openDialog(QWidget* context) {
    return context->window()->findChild<UpdateDialog*>();
}

} // namespace

// Tests of the check talk to the fake service, and tests of the dialog to the fake platform's
// launcher. Both are made anew for each run, so recorded requests and launches start at zero.
class TstUpdateCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void isNewer_data();
    void isNewer();
    void installedVersion();
    void sources_data();
    void sources();
    void requestHeaders();
    void timeLimits();
    void downloadLinkPerPlatform();

    void dialogOptional();
    void dialogForced();
    void launchFailures_data();
    void launchFailures();
    void dialogScreenshots();

private:
    std::unique_ptr<test::FakePlatform> _platform;
    std::unique_ptr<test::FakeService> _service;
};

// Set once for the whole run. sources() expects the default download links to start with this
// host.
void TstUpdateCheck::initTestCase() {
    qputenv("VESKORA_WEB_HOST", "https://downloads.example.test");
}

// Runs before each test and each data row. The installed version 1.4.0 is the baseline for the
// tables below: 1.4.0 is not newer, 1.6.0 is.
void TstUpdateCheck::init() {
    _platform = std::make_unique<test::FakePlatform>();
    _platform->packageInfo->installedVersion = u"1.4.0"_s;
    _service = std::make_unique<test::FakeService>();
    QVERIFY(_service->start());
    // Read from the service only after start() has succeeded, and set again each time because
    // every run has a new service.
    qputenv("VESKORA_API_BASE_URL", _service->baseUrl().toUtf8());
    // Also restores the limits after timeLimits(), which shortens them for the whole process.
    AppUpdateService::setTimeLimits(std::chrono::milliseconds(2000), std::chrono::milliseconds(2000));
}

// Runs after each test, also after a failed one that left its dialog open.
void TstUpdateCheck::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        w->deleteLater();
    // Whether a prompt is showing is kept in UpdatePrompt itself and outlives a test. If it stayed
    // set, the next show() would do nothing, so the loop waits here until the dialogs are gone.
    QTRY_VERIFY(!UpdatePrompt::isShowing());
    _service.reset();
    _platform.reset();
}

void TstUpdateCheck::isNewer_data() {
    QTest::addColumn<QString>("published");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<bool>("newer");
    QTest::newRow("build suffix") << u"1.2.0"_s << u"1.2.0+5"_s << false;
    // As text "1.10.0" sorts before "1.9.9"; as numbers 10 is greater than 9, so the published
    // version is newer.
    QTest::newRow("numbers, not text") << u"1.10.0"_s << u"1.9.9"_s << true;
    QTest::newRow("fourth number ignored") << u"1.2.0.7"_s << u"1.2"_s << false;
    // Read as 0.5.0, which is older than 1.0.0 although its second number is greater.
    QTest::newRow("a letter counts as 0") << u"x.5.0"_s << u"1.0.0"_s << false;
    QTest::newRow("older") << u"1.3.9"_s << u"1.4.0"_s << false;
    QTest::newRow("patch") << u"1.4.1"_s << u"1.4.0"_s << true;
    QTest::newRow("short published") << u"2"_s << u"1.9.9"_s << true;
    QTest::newRow("blanks around") << u" 1.5.0 "_s << u"1.4.0"_s << true;
    // Both sides become 0.0.0. Equal versions are not newer, so an unreadable answer offers no
    // update.
    QTest::newRow("nonsense") << u"abc"_s << u""_s << false;
}

void TstUpdateCheck::isNewer() {
    QFETCH(QString, published);
    QFETCH(QString, installed);
    QFETCH(bool, newer);
    QCOMPARE(AppUpdateService::_isNewer(published, installed), newer);
}

// Walks through the order of the sources: a stored preference wins if it is more than blanks, then
// comes the package's own version, and 1.0.0 is the last resort.
void TstUpdateCheck::installedVersion() {
    QCOMPARE(QCoro::waitFor(AppUpdateService::getInstalledVersion()), u"1.4.0"_s);
    _platform->preferences->values.insert(AppUpdateService::installedVersionKey, u"   "_s);
    QCOMPARE(QCoro::waitFor(AppUpdateService::getInstalledVersion()), u"1.4.0"_s); // blanks are ignored
    // The value is trimmed before use, so " 0.9.1 " is reported as 0.9.1 and now hides the
    // package's 1.4.0.
    _platform->preferences->values.insert(AppUpdateService::installedVersionKey, u" 0.9.1 "_s);
    QCOMPARE(QCoro::waitFor(AppUpdateService::getInstalledVersion()), u"0.9.1"_s);
    // Both sources have to be emptied to reach the default.
    _platform->preferences->values.clear();
    _platform->packageInfo->installedVersion = QString();
    QCOMPARE(QCoro::waitFor(AppUpdateService::getInstalledVersion()), u"1.0.0"_s);
}

// Each row scripts both answers and states which one should win. versionAsked tells whether the
// second address may be called at all: a newer version from the settings ends the check.
void TstUpdateCheck::sources_data() {
    QTest::addColumn<int>("settingsStatus");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("versionStatus");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QString>("found"); // empty: no update
    QTest::addColumn<bool>("forced");
    QTest::addColumn<bool>("versionAsked");

    // Uses 1.6.0, while the settings rows use 2.0.0 or 3.0.0, so the version found shows which
    // source was believed.
    const QByteArray clientNewer =
        R"({"success":true,"version":"1.6.0","releaseNotes":"","forceUpdate":true})";
    QTest::newRow("settings newer, forced by text 1")
        << 200 << settingsBody("2.0.0", "\"1\"") << 200 << clientNewer << u"2.0.0"_s << true << false;
    QTest::newRow("forced by number 1")
        << 200 << settingsBody("2.0.0", "1") << 200 << clientNewer << u"2.0.0"_s << true << false;
    QTest::newRow("forced by true") << 200 << settingsBody("2.0.0", "true") << 200 << clientNewer
                                    << u"2.0.0"_s << true << false;
    // The settings force an update for the text "1", the number 1 and the boolean true. The text
    // "true" is none of these, so the update is found but stays optional.
    QTest::newRow("text true does not force")
        << 200 << settingsBody("2.0.0", "\"true\"") << 200 << clientNewer << u"2.0.0"_s << false << false;
    // 1.4.0 equals the installed version, so the settings offer nothing and the second address is
    // asked.
    QTest::newRow("settings same version: client decides")
        << 200 << settingsBody("1.4.0") << 200 << clientNewer << u"1.6.0"_s << true << true;
    // success holds the text "true" and not the boolean, so the 3.0.0 in this body must not be
    // used.
    QTest::newRow("settings not successful")
        << 200 << QByteArray(R"({"success":"true","data":{"app_version":"3.0.0"}})") << 200 << clientNewer
        << u"1.6.0"_s << true << true;
    QTest::newRow("settings data no object") << 200 << QByteArray(R"({"success":true,"data":"3.0.0"})") << 200
                                             << clientNewer << u"1.6.0"_s << true << true;
    // The body alone would be a valid offer of 3.0.0. The status 401 is enough to reject it.
    QTest::newRow("settings refused")
        << 401 << settingsBody("3.0.0") << 200 << clientNewer << u"1.6.0"_s << true << true;
    QTest::newRow("settings not json")
        << 200 << QByteArray("<html>") << 200 << clientNewer << u"1.6.0"_s << true << true;
    // The second source is stricter about forcing: only the boolean counts, so the text "true"
    // leaves the update optional.
    QTest::newRow("client force only for true")
        << 500 << QByteArray() << 200
        << QByteArray(R"({"success":true,"version":"1.6.0","forceUpdate":"true"})") << u"1.6.0"_s << false
        << true;
    // The part after + is dropped, which leaves 1.4.0 against 1.4.0: the source answered, but
    // there is no update.
    QTest::newRow("client not newer")
        << 500 << QByteArray() << 200 << QByteArray(R"({"success":true,"version":"1.4.0+9"})") << QString()
        << false << true;
    QTest::newRow("client empty version")
        << 500 << QByteArray() << 200 << QByteArray(R"({"success":true})") << QString() << false << true;
    QTest::newRow("both fail") << 404 << QByteArray() << 500 << QByteArray() << QString() << false << true;
}

// Runs one check against the two scripted answers, then compares the requests made, the notifier
// and the returned offer.
void TstUpdateCheck::sources() {
    QFETCH(int, settingsStatus);
    QFETCH(QByteArray, settings);
    QFETCH(int, versionStatus);
    QFETCH(QByteArray, version);
    QFETCH(QString, found);
    QFETCH(bool, forced);
    QFETCH(bool, versionAsked);
    _service->on("GET", "/api/superadmin/settings", settingsStatus, settings);
    _service->on("GET", "/api/auth/app-version", versionStatus, version);
    // The body that is not JSON is the one expected to log this message. It has to be announced
    // before the check runs, and Qt Test fails the test if an announced message never comes.
    if (settings == "<html>")
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression(u"^\\[AppUpdateService\\] SuperAdmin settings fetch error: "_s));

    // A stale result must be replaced: the notifier follows every check.
    AppUpdateService::updateAvailableNotifier().setValue(sampleInfo(false));
    const std::optional<AppUpdateInfo> info = runCheck();
    // One request each at most: a failed source is not tried again within a check.
    QCOMPARE(_service->requestsTo("/api/superadmin/settings").size(), 1);
    QCOMPARE(_service->requestsTo("/api/auth/app-version").size(), versionAsked ? 1 : 0);
    // Holds for an empty result as well, so the sample value set above must be cleared when no
    // update is found.
    QCOMPARE(AppUpdateService::updateAvailableNotifier().value(), info);
    if (found.isEmpty()) {
        QVERIFY(!info);
        return;
    }
    QVERIFY(info);
    QCOMPARE(info->latestVersion, found);
    QCOMPARE(info->currentVersion, u"1.4.0"_s);
    QCOMPARE(info->forceUpdate, forced);
    // Empty links take the defaults on the product's web host.
    QCOMPARE(info->linuxUrl, u"https://downloads.example.test/downloads/kelvara.deb"_s);
    QCOMPARE(info->windowsUrl, u"https://downloads.example.test/downloads/kelvara.exe"_s);
    QCOMPARE(info->macosUrl, u"https://downloads.example.test/downloads/kelvara.dmg"_s);
    QCOMPARE(info->androidUrl, u"https://downloads.example.test/downloads/kelvara.apk"_s);
    // The notes keep their outer blanks, unlike the links, which requestHeaders() expects to be
    // trimmed.
    if (!versionAsked)
        QCOMPARE(info->releaseNotes, u"  Faster till  "_s); // as received
}

// Checks what is sent to the settings address, and that links in its answer replace the defaults.
void TstUpdateCheck::requestHeaders() {
    _service->on(
        "GET", "/api/superadmin/settings", 200,
        settingsBody(
            "2.0.0", "\"0\"",
            R"(,"ubuntu_download_url":" https://cdn.example.test/pos.deb ","mac_download_url":"https://cdn.example.test/pos.dmg")"));
    // The key is taken from the environment, so it is set just for this check. It is removed
    // before the first QVERIFY, because a failing check returns at once and would leave the key
    // set for later tests.
    qputenv("VESKORA_API_KEY", QByteArray(64, 'a'));
    const std::optional<AppUpdateInfo> info = runCheck();
    qunsetenv("VESKORA_API_KEY");
    QVERIFY(info);
    // The answer has blanks around this link; they must be gone here.
    QCOMPARE(info->linuxUrl, u"https://cdn.example.test/pos.deb"_s);
    QCOMPARE(info->macosUrl, u"https://cdn.example.test/pos.dmg"_s);
    const test::RecordedRequest request = _service->requestsTo("/api/superadmin/settings").first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.header("content-type"), QByteArray("application/json"));
    QCOMPARE(request.header("accept"), QByteArray("application/json"));
    QCOMPARE(request.header("x-api-key"), QByteArray(64, 'a'));
    // The request carries the API key but nothing that names a signed-in user or a business.
    for (const QByteArray name : {"authorization", "x-business-id", "x-user-id"})
        QVERIFY2(!request.hasHeader(name), name.constData());
}

// Neither address answers, so the check can end only through its own limits.
void TstUpdateCheck::timeLimits() {
    test::ScriptedResponse held;
    // A held request is accepted but gets no reply until releaseAllHeld() is called.
    held.hold = true;
    _service->on("GET", "/api/superadmin/settings", held);
    _service->on("GET", "/api/auth/app-version", held);
    // The sources are asked one after the other, so the check should take about 150 + 200 = 350
    // ms.
    AppUpdateService::setTimeLimits(std::chrono::milliseconds(150), std::chrono::milliseconds(200));
    QTest::ignoreMessage(
        QtDebugMsg,
        QRegularExpression(u"^\\[AppUpdateService\\] SuperAdmin settings fetch error: .*timed out"_s));
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression(u"^\\[AppUpdateService\\] Version check error: .*timed out"_s));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!runCheck());
    // The bound leaves room for a slow machine, yet lies below the 2000 ms set in init(). A check
    // that ignored either new limit would exceed it.
    QVERIFY2(clock.elapsed() < 1500, "both limits were applied");
    // A timeout of the first source counts as a failure like any other, so the second is still
    // asked.
    QCOMPARE(_service->requestCount(), 2);
    QVERIFY(!AppUpdateService::updateAvailableNotifier().value());
    // Lets the held requests go before cleanup() destroys the service.
    _service->releaseAllHeld();
}

// Gives each system a different link, so a mix-up between two of them shows.
void TstUpdateCheck::downloadLinkPerPlatform() {
    AppUpdateInfo info = sampleInfo(false, u"https://x.test/a.deb"_s);
    info.macosUrl = u"https://x.test/a.dmg"_s;
    using Os = AppUpdateInfo::OsFamily;
    QCOMPARE(info.downloadUrlFor(Os::Linux), u"https://x.test/a.deb"_s);
    QCOMPARE(info.downloadUrlFor(Os::MacOs), u"https://x.test/a.dmg"_s);
    QCOMPARE(info.downloadUrlFor(Os::Windows), u"https://veskora.app/downloads/kelvara.exe"_s);
    QCOMPARE(info.downloadUrlFor(Os::Android), u"https://veskora.app/downloads/kelvara.apk"_s);
    info.macosUrl.clear();
    QCOMPARE(info.downloadUrlFor(Os::MacOs), QString()); // never another system's installer
#if defined(Q_OS_LINUX)
    // downloadUrl() picks the link for the system it runs on, so this comparison is valid on Linux
    // only.
    QCOMPARE(info.downloadUrl(), info.linuxUrl);
#endif
}

// An optional update can be put off with the button or with Escape. Both ways must also reset
// UpdatePrompt, or no later offer could appear.
void TstUpdateCheck::dialogOptional() {
    QWidget screen;
    screen.resize(900, 600);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    UpdatePrompt::show(&screen, sampleInfo(false));
    UpdateDialog* dialog = openDialog(&screen);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(UpdatePrompt::isShowing());
    QVERIFY(test::findByText(dialog, u"New Version Available"_s));
    QVERIFY(test::findByText(dialog, u"v2.0.3"_s));
    QVERIFY(test::findByText(dialog, u"v2.1.0"_s));
    QVERIFY(test::findByText(dialog, u"Faster checkout.\nHeld bills show their customer."_s));

    // A second call while it is open does nothing.
    UpdatePrompt::show(&screen, sampleInfo(true));
    QCOMPARE(screen.findChildren<UpdateDialog*>().size(), 1);

    QVERIFY(test::clickText(dialog, u"Later"_s));
    // Two separate waits: first the prompt reports that it is closed, then the dialog object is
    // really gone. Without the second, openDialog() below could return the old dialog.
    QTRY_VERIFY(!UpdatePrompt::isShowing());
    QTRY_VERIFY(!openDialog(&screen));

    // Closed otherwise (Escape), the next call opens it again.
    UpdatePrompt::show(&screen, sampleInfo(false));
    dialog = openDialog(&screen);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!UpdatePrompt::isShowing());
    QTRY_VERIFY(!openDialog(&screen));
}

// A forced update may not be dismissed by the user, and stays open even after the download link
// has been opened.
void TstUpdateCheck::dialogForced() {
    QWidget screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    UpdatePrompt::show(&screen, sampleInfo(true));
    UpdateDialog* dialog = openDialog(&screen);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(!test::findByText(dialog, u"Later"_s));
    QTest::keyClick(dialog, Qt::Key_Escape);
    // close() returns false when the widget refuses the close event, so this covers the window's
    // own close button too.
    QVERIFY(!dialog->close());
    // Gives a delayed close the time to happen; checking at once could pass too early.
    QTest::qWait(50);
    QVERIFY(dialog->isVisible());

    QVERIFY(test::clickText(dialog, u"Update Now"_s));
    // Polls, since the launch may come some turns of the event loop after the click.
    QTRY_COMPARE(_platform->urlLauncher->launched.size(), 1);
    QCOMPARE(_platform->urlLauncher->launched.first(), QUrl(sampleInfo(true).downloadUrl()));
    QCOMPARE(_platform->urlLauncher->modes.first(), engine::LaunchMode::ExternalApplication);
    QVERIFY(dialog->isVisible());
    QVERIFY(UpdatePrompt::isShowing());
    // No notice after a successful launch; launchFailures() covers the texts for the other cases.
    QCOMPARE(dialog->noticeText(), QString());
    // An ended session still closes it through the navigator's reject.
    dialog->reject();
    QTRY_VERIFY(!UpdatePrompt::isShowing());
}

// launcherResult is what the fake launcher answers, and attempts is how often it should be asked.
// The rows with 0 attempts use true, so their notice can only come from a check made before the
// launcher.
void TstUpdateCheck::launchFailures_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("launcherResult");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("notice");
    // A refused launch is tried once more in another mode, hence 2 attempts before the notice
    // appears.
    QTest::newRow("refused twice")
        << u"https://veskora.app/downloads/kelvara.deb"_s << false << 2
        << u"Could not open download link: https://veskora.app/downloads/kelvara.deb"_s;
    QTest::newRow("no link") << QString() << true << 0 << u"No download URL configured for this platform."_s;
    QTest::newRow("file link not opened")
        << u"file:///etc/passwd"_s << true << 0 << u"Could not open download link: file:///etc/passwd"_s;
    QTest::newRow("custom scheme not opened")
        << u"vnd-installer://run"_s << true << 0 << u"Could not open download link: vnd-installer://run"_s;
    // Only the start of this notice is given, since the text after it describes the error in
    // detail.
    QTest::newRow("unparsable") << u"https://exa mple.test/%zz"_s << true << 0 << u"Update error: "_s;
}

void TstUpdateCheck::launchFailures() {
    QFETCH(QString, link);
    QFETCH(bool, launcherResult);
    QFETCH(int, attempts);
    QFETCH(QString, notice);
    _platform->urlLauncher->result = launcherResult;
    QWidget screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    AppUpdateInfo info = sampleInfo(false, link);
    // Together with sampleInfo(), which fills Linux and macOS, this puts the same link on all four
    // systems, so the rows hold wherever the test runs.
    info.windowsUrl = info.androidUrl = link;
    UpdatePrompt::show(&screen, info);
    UpdateDialog* dialog = openDialog(&screen);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(test::clickText(dialog, u"Update Now"_s));
    // Compares only the beginning, which the unparsable link needs. For the other rows the
    // expected text is the full message.
    QTRY_VERIFY(dialog->noticeText().startsWith(notice));
    QCOMPARE(_platform->urlLauncher->launched.size(), attempts);
    // The order counts as well: the external application first, the platform's default second.
    if (attempts == 2)
        QCOMPARE(_platform->urlLauncher->modes,
                 (QList<engine::LaunchMode>{engine::LaunchMode::ExternalApplication,
                                            engine::LaunchMode::PlatformDefault}));
    // A failed launch keeps the dialog open, so the notice can be read and the button used again.
    QVERIFY(dialog->isVisible());
    dialog->reject();
}

// Builds the dialog directly instead of through UpdatePrompt, so each round has its own dialog on
// the stack and the prompt's state is not involved.
void TstUpdateCheck::dialogScreenshots() {
    QWidget screen;
    screen.resize(600, 500);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    for (const bool forced : {false, true}) {
        // Two images cover both kinds of dialog and both themes: optional in light, forced in
        // dark.
        const bool dark = forced; // one of each theme
        (dark ? AppTheme::getDarkTheme(u"emerald"_s) : AppTheme::getLightTheme(u"emerald"_s)).apply(*qApp);
        UpdateDialog dialog(sampleInfo(forced));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(QFile::exists(test::saveScreenshot(&dialog, forced ? u"update_dialog_forced_dark"_s
                                                                   : u"update_dialog_light"_s)));
    }
}

QTEST_MAIN(TstUpdateCheck)
#include "tst_update_check.moc"
