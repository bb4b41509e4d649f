// The application frame against the fake service: start-up, sign-in, themes and the end of a
// session, driven through the real widgets.
#include "app_context.h"
#include "config/app_theme.h"
#include "fake_platform.h"
#include "fake_service.h"
#include "general_pos_app.h"
#include "models/bill.h"
#include "models/product.h"
#include "models/user_session.h"
#include "providers/auth_provider.h"
#include "providers/bills_provider.h"
#include "providers/dashboard_provider.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/auth_http_client.h"
#include "services/data_repository.h"
#include "services/secure_session_storage.h"
#include "start_destination_page.h"
#include "utils/app_clock.h"
#include "views/auth/login_screen.h"
#include "views/common/look/notices.h"
#include "views/navigation/navigator.h"
#include "views/navigation/navigator_key.h"
#include "views/splash_screen/splash_screen.h"
#include "widget_helpers.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// What the service gives for a shop's settings unless a test scripts otherwise. The values differ
// from what the app has by itself: the name "Corner Mart" is not the "Test Store" seen before any
// answer, and blue is not the emerald of a super-admin. A check on either therefore tells where
// the value came from.
const QByteArray shopSettings =
    R"({"storeName":"Corner Mart","storeDescription":"","gstNumber":"29ABCDE1234F1Z5","gstPercentage":5,)"
    R"("gstType":"included","siteColor":"blue","logoUrl":null})";

// The role goes between quotes but businessId is pasted in as raw JSON. "3" becomes the number 3
// and "null" becomes a JSON null, which is how a super-admin without a shop is written; a text id
// would need its own quotes.
QByteArray signInAnswer(const QByteArray& role, const QByteArray& businessId) {
    return R"({"success":true,"token":"tok-new","user":{"id":7,"name":"Asha","email":"asha@shop.in","role":")" +
           role + R"(","business_id":)" + businessId + "}}";
}

// Used to end a session: init() scripts a 401 for the bills, so this read sets off the expiry
// handling. The exception is dropped because the tests look at what the 401 does to the app, not
// at the read. The coroutine keeps just the pointer, so the repository must outlive the task.
QCoro::Task<> readBillsIgnoringFailures(DataRepository* repository) {
    try {
        co_await repository->fetchBills();
    } catch (...) {
    }
}

} // namespace

// Each test runs a new GeneralPosApp against its own fake service and fake platform. Sessions and
// service answers are scripted before startApp(), and the checks then wait for a page or a state,
// because start-up, sign-in and expiry run on the event loop.
class TestShellApp : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FakeService> fake;
    std::unique_ptr<test::FakePlatform> platform;
    // Declared last, so that it is destroyed first even without cleanup(): the app uses the
    // platform and the service above it.
    std::unique_ptr<GeneralPosApp> app;

    AppContext* context() const { return app->context(); }
    Navigator* navigator() const { return app->navigator(); }
    // Null when the page on top is of another type, so it serves both as a check of which page is
    // showing and as access to it. The pointer is good only while that page stays.
    template <typename T> T* current() const { return qobject_cast<T*>(navigator()->currentPage()); }

    // Saved sessions and scripted answers must be in place before this call. The factory is set
    // before the window is shown and before a test waits on the event loop, so no sign-in or
    // restored session can ask for the main screen too early.
    void startApp(QSize size = QSize(1280, 800)) {
        app = std::make_unique<GeneralPosApp>();
        // These tests end where the shell hands over: a page naming the start destination stands
        // in for the main screen, which has tests of its own.
        navigator()->mainScreenFactory = [](SidebarDestination start) { return new StartDestinationPage(start); };
        app->resize(size);
        app->show();
    }

    // Waits until the page of type T is the only page left.
    template <typename T> bool settlesOn(int ms = 5000) {
        // The page type alone is not enough: a page left underneath or still on its way out keeps
        // the count above 1, and the wait goes on. Returns false when ms run out, so callers wrap
        // it in QVERIFY.
        return test::waitUntil([&] { return current<T>() && navigator()->pageCount() == 1; }, ms);
    }

    // Stores a session as an earlier run would have left it, and blocks until it is written. Call
    // it before startApp(), since the splash looks for a saved session while it starts.
    void saveSession(const UserSession& user, const QString& token) {
        QCoro::waitFor(SecureSessionStorage::saveSession(u"Corner Mart"_s, user.toMap(), token));
    }

    // Returns as soon as Enter is pressed, without waiting for the service; the caller waits for
    // the next page or for the error. The login page must already be current. A failed QVERIFY
    // here leaves just this helper, and the test itself runs on.
    void signIn(const QString& username, const QString& password) {
        auto* login = current<LoginScreen>();
        QVERIFY(login);
        auto* user = test::findByName<QLineEdit>(login, u"usernameField"_s);
        auto* pass = test::findByName<QLineEdit>(login, u"passwordField"_s);
        QVERIFY(user && pass);
        // setText replaces what the field holds, while keyClicks adds to it, so the password is
        // right only when its field starts empty.
        user->setText(username);
        QTest::keyClicks(pass, password);
        QTest::keyClick(pass, Qt::Key_Return);
    }

private slots:
    // These limits are static and hold for the whole run, so they are set once. A test that
    // changes one has to put it back, as screenshots() does with the splash timings.
    void initTestCase() {
        GeneralPosApp::installSessionExpiryHandler();
        ApiService::timeLimits().standard = std::chrono::milliseconds(2000);
        // Longer than the splash's settingsLimit of 400 ms on purpose: a health check can outlast
        // the splash's wait and still succeed. An answer after 700 ms, as in
        // slowStartupKeepsTheRestoredUserOnTheOneRepository, falls between the two.
        ApiService::timeLimits().health = std::chrono::milliseconds(1000);
        SplashScreen::timings() = SplashScreen::Timings{.startDelay = std::chrono::milliseconds(10),
                                                        .settingsLimit = std::chrono::milliseconds(400),
                                                        .sessionLimit = std::chrono::milliseconds(400),
                                                        .loginDelay = std::chrono::milliseconds(10)};
        Navigator::setFadeDuration(std::chrono::milliseconds(30));
        GeneralPosApp::setThemeFadeDuration(std::chrono::milliseconds(30));
        // Shorter than the 400 ms that signInWithoutACredentialStoreReachesTheTill waits at its
        // end, so the limit has passed by the time the notices are counted.
        SecureSessionStorage::credentialStoreLimit() = std::chrono::milliseconds(300);
    }

    void init() {
        fake = std::make_unique<test::FakeService>();
        QVERIFY(fake->start());
        // The address is known once the service has started, and it must be in the environment
        // before startApp() builds the app; otherwise the app would talk to the previous test's
        // service.
        qputenv("VESKORA_API_BASE_URL", fake->baseUrl().toUtf8());
        fake->on("GET", "/health", 200, "ok");
        fake->on("GET", "/api/settings", 200, shopSettings);
        // Every read of the bills counts as an expired session unless a test scripts it anew;
        // readBillsIgnoringFailures relies on this.
        fake->on("GET", "/api/bills", 401, R"({"error":"Session expired"})");
        platform = std::make_unique<test::FakePlatform>();
        // The guard that lets one 401 through and ignores those close behind it is static. Left
        // over from the test before, it could swallow the first 401 of this one.
        AuthHttpClient::resetExpiryGuard();
    }

    void cleanup() {
        // The app goes first, while the platform and the service it may still be using exist.
        app.reset();
        platform.reset();
        fake.reset();
        AuthHttpClient::resetExpiryGuard();
    }

    // ---- Start-up ----

    void withoutSavedSessionSplashLeadsToLogin() {
        startApp();
        // Checked before any wait: the splash's 10 ms delay needs the event loop to run out, so
        // the splash is still the current page here.
        QVERIFY(current<SplashScreen>());
        QVERIFY(test::findByName(current<SplashScreen>(), u"splashPulseLoader"_s));
        QVERIFY(settlesOn<LoginScreen>());
        QCOMPARE(fake->requestsTo("/health").size(), 1);
        // The settings and the theme are checked apart: the colour has to arrive in the provider
        // and then be applied to the application's style.
        QCOMPARE(context()->settings()->storeSettings().siteColor, u"blue"_s);
        QCOMPARE(AppTheme::currentSiteColor(), u"blue"_s);
        QCOMPARE(app->windowTitle(), u"Talvik POS"_s);
    }

    void serviceThatNeverAnswersStillReachesLogin() {
        test::ScriptedResponse held;
        held.body = "ok";
        // A held answer is not sent until releaseAllHeld(), so the request reaches the service and
        // stays open for as long as the test wants.
        held.hold = true;
        fake->on("GET", "/health", held);
        startApp();
        // The splash's delays and limits add up to 10 + 400 + 400 + 10 = 820 ms, so 3000 ms is
        // ample for a splash that gives up, but not for one that waits for the service.
        QVERIFY(settlesOn<LoginScreen>(3000));
        QVERIFY(!context()->settings()->isConnected());
        // Not the "Corner Mart" of the scripted settings: nothing from the service has been
        // applied yet.
        QCOMPARE(context()->settings()->storeSettings().storeName, u"Test Store"_s);
        // The start-up that ran out of time still completes in the background.
        fake->releaseAllHeld();
        QVERIFY(test::waitUntil([&] { return context()->settings()->isConnected(); }));
        QVERIFY(
            test::waitUntil([&] { return context()->settings()->storeSettings().siteColor == u"blue"_s; }));
        // The late answer updates the settings and the colour behind the login page, and must not
        // move the user to another page.
        QVERIFY(current<LoginScreen>());
    }

    void restoredSessionOpensTheStartPage_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<std::optional<qint64>>("businessId");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("siteColor");
        // Left empty, it also covers the cashier without a shop: the choice rests on the shop id,
        // not on the role.
        QTest::addColumn<QByteArray>("refreshQuery"); // none: no refresh for the user's shop
        // The scripted settings say blue, so emerald here shows that a super-admin does not take
        // the colour of the settings read at start-up.
        QTest::newRow("super-admin") << u"superadmin"_s << std::optional<qint64>() << u"dashboard"_s
                                     << u"emerald"_s << QByteArray();
        QTest::newRow("cashier") << u"cashier"_s << std::optional<qint64>(3) << u"pos"_s << u"blue"_s
                                 << QByteArray("business_id=3");
        QTest::newRow("admin") << u"admin"_s << std::optional<qint64>(4) << u"pos"_s << u"blue"_s
                               << QByteArray("business_id=4");
        QTest::newRow("cashier without shop")
            << u"cashier"_s << std::optional<qint64>() << u"pos"_s << u"blue"_s << QByteArray();
    }
    void restoredSessionOpensTheStartPage() {
        QFETCH(QString, role);
        QFETCH(std::optional<qint64>, businessId);
        QFETCH(QString, destination);
        QFETCH(QString, siteColor);
        QFETCH(QByteArray, refreshQuery);
        // A missing businessId is saved as well, so the restored user must come back with no shop
        // rather than with some default id.
        saveSession(
            UserSession{
                .id = 7, .name = u"Asha"_s, .email = u"a@x.in"_s, .role = role, .businessId = businessId},
            u"tok-saved"_s);
        startApp();
        QVERIFY(settlesOn<StartDestinationPage>());
        auto* label = test::findByName<QLabel>(current<StartDestinationPage>(), u"startDestinationLabel"_s);
        QVERIFY(label);
        QCOMPARE(label->text(), destination);
        QCOMPARE(current<QWidget>()->objectName(), u"startDestinationPage"_s);

        const ApiService& api = context()->repository().apiService();
        QCOMPARE(api.currentUserId, std::optional<qint64>(7));
        QCOMPARE(api.userToken, std::optional<QString>(u"tok-saved"_s));
        QCOMPARE(context()->settings()->config->businessId, businessId);
        if (refreshQuery.isEmpty()) {
            // Nothing can be waited for when no request is expected. The pause gives an unwanted
            // second read time to reach the service before the count is taken.
            QTest::qWait(50);
            QCOMPARE(fake->requestsTo("/api/settings").size(), 1); // only start-up's own read
        } else {
            // The first read belongs to start-up and the second to the refresh for the restored
            // user's shop. The last one must name that shop and carry the saved token, for
            // instance business_id=3 with tok-saved for the cashier.
            QVERIFY(test::waitUntil([&] { return fake->requestsTo("/api/settings").size() == 2; }));
            QCOMPARE(fake->requestsTo("/api/settings").last().query(), refreshQuery);
            QCOMPARE(fake->requestsTo("/api/settings").last().header("x-user-token"),
                     QByteArray("tok-saved"));
        }
        QVERIFY(test::waitUntil([&] { return AppTheme::currentSiteColor() == siteColor; }));
        // The palette is compared as well as the colour's name, since the name alone would not
        // show that the widgets were given the new colour.
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), AppTheme::getPalette(siteColor).primary);
    }

    void slowStartupKeepsTheRestoredUserOnTheOneRepository() {
        // The connection test outlasts the limit; start-up goes on and the test ends later.
        fake->on("GET", "/health", 200, "ok", 700);
        saveSession(
            UserSession{
                .id = 9, .name = u"Ravi"_s, .email = u"r@x.in"_s, .role = u"cashier"_s, .businessId = 5},
            u"tok-slow"_s);
        // The splash stops waiting at 400 ms and opens the start page, while the health answer
        // arrives at 700 ms. From then on the restored session and the unfinished start-up work on
        // the same state.
        startApp();
        QVERIFY(settlesOn<StartDestinationPage>());
        DataRepository* repository = &context()->repository();
        // Two reads are expected, one from the refresh for the restored user and one from the
        // start-up that finishes late. The test must see both before it compares their queries.
        QVERIFY(test::waitUntil([&] { return fake->requestsTo("/api/settings").size() >= 2; }, 3000));
        QTest::qWait(50);
        // The same address as before the late end of start-up: had the repository been replaced,
        // the user id, token and shop set on the first one would be lost to later requests.
        QCOMPARE(&context()->repository(), repository);
        QCOMPARE(repository->apiService().currentUserId, std::optional<qint64>(9));
        QCOMPARE(repository->apiService().userToken, std::optional<QString>(u"tok-slow"_s));
        QCOMPARE(repository->config->businessId, std::optional<qint64>(5));
        // This takes in the late start-up read too. Without the shop's id it could bring back
        // settings that are not shop 5's and lay them over the right ones.
        for (const auto& read : fake->requestsTo("/api/settings"))
            QCOMPARE(read.query(), QByteArray("business_id=5"));
        QVERIFY(context()->settings()->isConnected());
    }

    void leavingTheSplashEarlyNavigatesNowhere() {
        fake->on("GET", "/health", 200, "ok", 150);
        startApp();
        auto* other = new QWidget;
        other->setObjectName(u"elsewhere"_s);
        // Takes the splash away while its health check is still open. The start-up it began ends
        // later and must notice that its page has gone.
        navigator()->replaceAll(other, false);
        // The splash would move on after about 10 + 150 + 10 = 170 ms, so 400 ms leaves time for a
        // wrong navigation to show itself.
        QTest::qWait(400);
        QCOMPARE(navigator()->currentPage(), other);
        QCOMPARE(navigator()->pageCount(), 1);
    }

    // ---- Sign-in ----

    void refusedSignInShowsWhy_data() {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error"); // a trailing "*" matches any rest
        QTest::addColumn<int>("requests");
        // Blanks alone count as empty, and the page refuses them itself. With no request expected,
        // the status and answer of these two rows are never used.
        QTest::newRow("blank username") << u"   "_s << u"pw"_s << 200 << QByteArray()
                                        << u"Username/Email and Password are required"_s << 0;
        QTest::newRow("blank password") << u"asha"_s << u"  "_s << 200 << QByteArray()
                                        << u"Username/Email and Password are required"_s << 0;
        QTest::newRow("service's reason")
            << u"asha"_s << u"wrong"_s << 401 << QByteArray(R"({"success":false,"error":"Account locked"})")
            << u"Account locked"_s << 1;
        QTest::newRow("no reason") << u"asha"_s << u"wrong"_s << 401 << QByteArray(R"({"success":false})")
                                   << u"Invalid credentials"_s << 1;
        // The status is 200, so the failure comes from reading the body. The rest of the message
        // is the parser's own wording, hence the "*".
        QTest::newRow("not JSON") << u"asha"_s << u"pw"_s << 200 << QByteArray("<html>")
                                  << u"Login error: *"_s << 1;
        // A 200 is not enough for a sign-in: with success false the page must refuse, even though
        // a user object, here an empty one, is present.
        QTest::newRow("success without user")
            << u"asha"_s << u"pw"_s << 200 << QByteArray(R"({"success":false,"user":{}})")
            << u"Invalid credentials"_s << 1;
    }
    void refusedSignInShowsWhy() {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, error);
        QFETCH(int, requests);
        fake->on("POST", "/api/auth/login", status, answer);
        startApp();
        QVERIFY(settlesOn<LoginScreen>());
        // Kept to compare at the end: a refused sign-in must leave the very same page, not open a
        // second login page that looks alike.
        auto* login = current<LoginScreen>();
        signIn(username, password);
        // Both conditions are needed, as the button and the request count are checked next and
        // should be read when the attempt is over.
        QVERIFY(test::waitUntil([&] { return login->errorText() && !login->isLoading(); }));
        auto* shown = test::findByName<QLabel>(login, u"loginError"_s);
        QVERIFY(shown && shown->isVisible());
        // The "*" is cut off and the rest compared as a prefix: "Login error: *" accepts any text
        // that begins with "Login error: ".
        if (error.endsWith(u'*'))
            QVERIFY2(shown->text().startsWith(error.chopped(1)), qPrintable(shown->text()));
        else
            QCOMPARE(shown->text(), error);
        // The text can come straight from the service, so it must be shown literally; a QLabel
        // left on automatic format would render anything that looks like markup.
        QCOMPARE(shown->textFormat(), Qt::PlainText);
        QCOMPARE(int(fake->requestsTo("/api/auth/login").size()), requests);
        QVERIFY(test::findByName<QPushButton>(login, u"signInButton"_s)->isEnabled());
        QVERIFY(!context()->auth()->isLoggedIn());
        QVERIFY(!platform->preferences->values.contains(SecureSessionStorage::sessionKey));
        QCOMPARE(current<LoginScreen>(), login);
    }

    void successfulSignInOpensTheStartPage_data() {
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<QByteArray>("businessId");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("siteColor");
        QTest::addColumn<int>("settingsReads"); // start-up's, plus the user's shop's
        // Start-up reads the settings once and the sign-in reads shop 3's, which makes 2. The
        // super-admin has no shop, so start-up's read stays the only one.
        QTest::newRow("cashier") << QByteArray("cashier") << QByteArray("3") << u"pos"_s << u"blue"_s << 2;
        QTest::newRow("super-admin") << QByteArray("superadmin") << QByteArray("null") << u"dashboard"_s
                                     << u"emerald"_s << 1;
    }
    void successfulSignInOpensTheStartPage() {
        QFETCH(QByteArray, role);
        QFETCH(QByteArray, businessId);
        QFETCH(QString, destination);
        QFETCH(QString, siteColor);
        QFETCH(int, settingsReads);
        // A slow answer, so that the second Enter and the click land while the sign-in runs.
        fake->on("POST", "/api/auth/login", 200, signInAnswer(role, businessId), 200);
        startApp();
        QVERIFY(settlesOn<LoginScreen>());
        auto* login = current<LoginScreen>();
        // The blanks around the name and after the password are there for the check of the
        // request's body below.
        signIn(u" asha "_s, u"secret "_s);
        // Checked without a wait: the page must be busy by the time the key press returns, or a
        // second press could start another sign-in.
        QVERIFY(login->isLoading());
        auto* button = test::findByName<QPushButton>(login, u"signInButton"_s);
        QVERIFY(!button->isEnabled());
        QVERIFY(test::findByName(login, u"signInSpinner"_s)->isVisible());
        // QPushButton::click() does nothing on a disabled button, so this Enter is the press that
        // tries the page's own check for a sign-in already running. One recorded login request
        // proves that both were ignored.
        QTest::keyClick(test::findByName<QLineEdit>(login, u"usernameField"_s), Qt::Key_Return);
        button->click();

        QVERIFY(settlesOn<StartDestinationPage>());
        QCOMPARE(fake->requestsTo("/api/auth/login").size(), 1);
        // The user name is trimmed; the password goes as typed, as it was set.
        QCOMPARE(fake->requestsTo("/api/auth/login").first().body,
                 QByteArray(R"({"username":"asha","password":"secret "})"));
        QCOMPARE(current<StartDestinationPage>()->destination(),
                 destination == u"pos"_s ? SidebarDestination::pos : SidebarDestination::dashboard);
        // The shop's settings were in place before the page opened.
        QCOMPARE(fake->requestsTo("/api/settings").size(), settingsReads);
        QCOMPARE(AppTheme::currentSiteColor(), siteColor);

        AuthProvider* auth = context()->auth();
        QVERIFY(auth->isLoggedIn());
        QCOMPARE(auth->token(), std::optional<QString>(u"tok-new"_s));
        QCOMPARE(context()->repository().apiService().currentUserId, std::optional<qint64>(7));
        QCOMPARE(context()->repository().apiService().userToken, std::optional<QString>(u"tok-new"_s));
        // A second provider shares no memory with the app's, so what it restores can only have
        // come from the stored session, as after a restart.
        AuthProvider restarted;
        QVERIFY(QCoro::waitFor(restarted.loadSavedSession()));
        QCOMPARE(restarted.user().role, QString::fromLatin1(role));
        QCOMPARE(restarted.token(), std::optional<QString>(u"tok-new"_s));
    }

    // A keyring behind a password prompt that stays open (no answer), or none at all (refused):
    // the sign-in reaches the till all the same, and one notice says the session is not kept.
    void signInWithoutACredentialStoreReachesTheTill_data() {
        QTest::addColumn<bool>("answers");
        QTest::newRow("no answer") << false;
        QTest::newRow("refused") << true;
    }
    void signInWithoutACredentialStoreReachesTheTill() {
        QFETCH(bool, answers);
        // The two settings are set apart from each other: without an answer the store is there but
        // its requests stay open, and when refused it replies at once that it is not available.
        platform->preferences->holdSecureRequests = !answers;
        platform->preferences->secureAvailable = !answers;
        fake->on("POST", "/api/auth/login", 200, signInAnswer("cashier", "3"));
        startApp(QSize(1024, 700));
        QVERIFY(settlesOn<LoginScreen>());
        // Made before the sign-in, so that no signal is missed. The count is read after the
        // store's limit has passed, which would show a second signal caused by the time-out.
        QSignalSpy told(context()->auth(), &AuthProvider::sessionNotRemembered);
        signIn(u"asha"_s, u"secret"_s);

        QVERIFY(settlesOn<StartDestinationPage>());
        QCOMPARE(current<StartDestinationPage>()->destination(), SidebarDestination::pos);
        // The notice may come after the page: with no answer from the store, it takes the 300 ms
        // limit to find out that the session is not kept.
        QVERIFY(test::waitUntil([&] { return Notices::current(navigator()) != nullptr; }));
        QLabel* notice = Notices::current(navigator());
        QCOMPARE(notice->text(), u"This computer will not remember your sign-in"_s);
        QCOMPARE(notice->property("noticeColor").value<QColor>(), Notices::warning);
        test::saveScreenshot(app.get(), answers ? u"notice_store_refused"_s : u"notice_store_unanswered"_s);
        QTest::qWait(400); // past the store's limit: nothing more is said
        QCOMPARE(told.count(), 1);

        AuthProvider restarted;
        // Loading must come to an end with false in both rows, even while the store still leaves
        // its requests open.
        QVERIFY(!QCoro::waitFor(restarted.loadSavedSession()));
    }

    // Sign-out clears the user id and token in the service client: the next sign-in carries
    // neither, while the requests of the signed-in user did.
    void theSignInAfterASignOutCarriesNoSession() {
        fake->on("POST", "/api/auth/login", 200, signInAnswer("cashier", "3"));
        startApp();
        QVERIFY(settlesOn<LoginScreen>());
        signIn(u"asha"_s, u"secret"_s);
        QVERIFY(settlesOn<StartDestinationPage>());
        QCOMPARE(fake->requestsTo("/api/settings").last().header("x-user-token"), QByteArray("tok-new"));
        QCOMPARE(fake->requestsTo("/api/settings").last().header("authorization"), QByteArray("Bearer tok-new"));

        // The logout is called directly and does not open the login page here, so the page is
        // asked for separately. It is waited for first, so that the second sign-in starts from the
        // cleared state.
        QCoro::waitFor(context()->auth()->logout());
        navigator()->showLogin();
        QVERIFY(settlesOn<LoginScreen>());
        signIn(u"ravi"_s, u"secret"_s);
        QVERIFY(settlesOn<StartDestinationPage>());
        const QList<test::RecordedRequest> logins = fake->requestsTo("/api/auth/login");
        QCOMPARE(logins.size(), 2);
        // An empty value stands for a header that was not sent. The first login cannot show this
        // fault, as no session existed before it; the second one can.
        QCOMPARE(logins[1].header("x-user-token"), QByteArray());
        QCOMPARE(logins[1].header("x-user-id"), QByteArray());
        // The client's own key again, as at the first sign-in, not the signed-out user's token.
        QCOMPARE(logins[1].header("authorization"), logins[0].header("authorization"));
        QVERIFY(!logins[1].header("authorization").contains("tok-new"));
    }

    // The settings read at start-up carry blue: the super-admin still sees emerald; signed out,
    // the frame wears no shop's colour (the built-in emerald); a shop user's sign-in reads the
    // shop's settings and shows its colour.
    void superAdminColourGivesWayToTheShopsAfterwards() {
        // One route serves both users and picks the role by the name sent. The quotes are part of
        // the search, so it matches a whole JSON string "root" and not a longer word containing
        // it.
        fake->route("POST", "/api/auth/login", [](const test::RecordedRequest& r) {
            const bool root = r.body.contains("\"root\"");
            return test::ScriptedResponse{200, root ? signInAnswer("superadmin", "null") : signInAnswer("cashier", "3")};
        });
        startApp();
        QVERIFY(settlesOn<LoginScreen>());
        QCOMPARE(context()->settings()->storeSettings().siteColor, u"blue"_s);
        signIn(u"root"_s, u"pw"_s);
        QVERIFY(settlesOn<StartDestinationPage>());
        QCOMPARE(AppTheme::currentSiteColor(), u"emerald"_s);
        QCoro::waitFor(context()->auth()->logout());
        // Checked before the login page opens: the logout itself must not bring back the blue that
        // start-up read.
        QCOMPARE(AppTheme::currentSiteColor(), u"emerald"_s);
        navigator()->showLogin();
        QVERIFY(settlesOn<LoginScreen>());
        signIn(u"shop"_s, u"pw"_s);
        QVERIFY(settlesOn<StartDestinationPage>());
        QCOMPARE(fake->requestsTo("/api/settings").last().query(), QByteArray("business_id=3"));
        QCOMPARE(AppTheme::currentSiteColor(), u"blue"_s);
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), AppTheme::getPalette(u"blue"_s).primary);
    }

    // ---- The end of a session ----

    void expiryWithADialogOpenLeavesOnlyTheLogin() {
        saveSession(UserSession{.id = 7, .name = u"Asha"_s, .role = u"cashier"_s, .businessId = 3}, u"tok"_s);
        startApp();
        QVERIFY(settlesOn<StartDestinationPage>());
        // The navigator disposes of the dialog when the session ends. A QPointer turns null at
        // that moment, so the test can wait for the deletion without touching a dead object;
        // sheetGuard does the same for the overlay.
        QPointer<QDialog> dialog = new QDialog;
        dialog->setObjectName(u"someDialog"_s);
        navigator()->openDialog(dialog);
        auto* sheet = new QWidget;
        navigator()->openOverlay(sheet);
        QPointer<QWidget> sheetGuard(sheet);
        QVERIFY(dialog->isVisible());
        // The dialog and the sheet are both counted, so both have to go when the session ends.
        QCOMPARE(navigator()->openOverlays().size(), 2);
        QSignalSpy finished(dialog.data(), &QDialog::finished);

        QCoro::waitFor(readBillsIgnoringFailures(&context()->repository()));
        QVERIFY(settlesOn<LoginScreen>());
        QVERIFY(test::waitUntil([&] { return dialog.isNull() && sheetGuard.isNull(); }));
        // Being closed by the expiry still ends the dialog through finished(), and once only, so
        // code waiting for its result is told exactly one time.
        QCOMPARE(finished.count(), 1);
        QVERIFY(navigator()->openOverlays().isEmpty());
        QVERIFY(!context()->auth()->isLoggedIn());
        QCOMPARE(context()->repository().apiService().userToken, std::nullopt);
        // Waited for rather than checked at once, since the stored session may be removed after
        // the login page is already showing.
        QVERIFY(test::waitUntil(
            [&] { return !platform->preferences->values.contains(SecureSessionStorage::sessionKey); }));
    }

    // The session ends with a sale open: it is parked under the shop and the login screen says so.
    void expiryHoldsTheOpenSale() {
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "UTC"); // the held bill records a local time
        // A fixed clock makes the bill's id and held_at predictable, which the comparison with the
        // whole stored text depends on.
        AppClock::setNow(QDateTime(QDate(2026, 12, 31), QTime(9, 5, 0, 0), Qt::UTC));
        saveSession(UserSession{.id = 7, .name = u"Asha"_s, .role = u"cashier"_s, .businessId = 3}, u"tok"_s);
        startApp();
        QVERIFY(settlesOn<StartDestinationPage>());
        Product tea;
        tea.id = 4;
        tea.businessId = 3;
        tea.name = u"Tea"_s;
        tea.price = 20;
        tea.gstPercentage = 5.0;
        PosProvider* pos = context()->pos();
        pos->addToCart(tea);
        // Just the phone number is given. With no name the title falls back to "Walk-in" and
        // customer_name is stored empty, while the number must survive in customer_phone.
        pos->setCustomerDetails(std::nullopt, u"9876543210"_s);

        QCoro::waitFor(readBillsIgnoringFailures(&context()->repository()));
        QVERIFY(settlesOn<LoginScreen>());
        auto* login = current<LoginScreen>();
        const QString notice =
            u"Your session expired. The sale in progress was held as \"Hold #1 - Walk-in\"; resume it from the held "
            "bills after signing in."_s;
        QCOMPARE(login->sessionNotice(), std::optional<QString>(notice));
        auto* shown = test::findByName<QLabel>(login, u"loginSessionNoticeText"_s);
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->text(), notice);
        // The sale has moved to the held bills and must not stay in the cart as well, or it could
        // be sold twice.
        QVERIFY(pos->cartItems().empty());
        // Screenshot step: the notice stands above the form, inside the card, on its lines.
        QVERIFY(shown->mapTo(login, QPoint(0, 0)).y() <
                test::findByName(login, u"usernameField"_s)->mapTo(login, QPoint(0, 0)).y());
        // The notice is three lines at the card's width; none of them is cut.
        QVERIFY2(test::waitUntil([&] { return shown->height() >= 3 * shown->fontMetrics().height(); }, 1000),
                 qPrintable(QString::number(shown->height())));
        QVERIFY(!test::saveScreenshot(app.get(), u"login_session_expired_sale_held"_s).isEmpty());

        // 2026-12-31T09:05:00Z is 1798707900000 ms after the epoch.
        const QString stored =
            uR"([{"id":"HOLD-1798707900000","title":"Hold #1 - Walk-in",)"
            uR"("customer":{"id":1,"business_id":1,"name":"Walk-in Customer","phone":"0000000000","email":null,"address":"In-Store Cash Counter"},)"
            uR"("customer_name":"","customer_phone":"9876543210",)"
            uR"("items":[{"product":{"id":4,"business_id":3,"name":"Tea","type":"package","category_id":null,)"
            uR"("media_id":null,"stock":0,"price":20.0,"sale_price":0.0,"gst_percentage":5.0,"barcode":null},)"
            uR"("quantity":1,"price_used":20.0,"gst_percentage":5.0,"discount_type":"fixed","discount_value":0.0}],)"
            uR"("discount_value":0.0,"discount_type":"fixed","payment_method":"cash","is_paid":false,)"
            uR"("split_payments":[],"held_at":"2026-12-31T09:05:00.000"}])"_s;
        // The key ends in the shop of the user whose session expired, 3, not in the business_id 1
        // of the walk-in customer inside the bill. The text is compared whole, so a change in
        // field order or in number form, such as 20 for 20.0, fails here.
        QCOMPARE(platform->preferences->values.value(u"held_bills_3"_s).toString(), stored);
        AppClock::reset();
        qputenv("TZ", zone);
    }

    // Nothing was open: no notice.
    void expiryWithAnEmptyTillSaysNothing() {
        saveSession(UserSession{.id = 7, .name = u"Asha"_s, .role = u"cashier"_s, .businessId = 3}, u"tok"_s);
        startApp();
        QVERIFY(settlesOn<StartDestinationPage>());
        QCoro::waitFor(readBillsIgnoringFailures(&context()->repository()));
        QVERIFY(settlesOn<LoginScreen>());
        QCOMPARE(current<LoginScreen>()->sessionNotice(), std::nullopt);
        // The label exists on the page even without a notice and is merely hidden, so it is found
        // first and then checked for visibility.
        QVERIFY(!test::findByName<QLabel>(current<LoginScreen>(), u"loginSessionNoticeText"_s)->isVisible());
        QVERIFY(!platform->preferences->values.contains(u"held_bills_3"_s));
    }

    void aBurstOfExpiredAnswersSignsOutOnce() {
        saveSession(UserSession{.id = 7, .name = u"Asha"_s, .role = u"cashier"_s, .businessId = 3}, u"tok"_s);
        startApp();
        QVERIFY(settlesOn<StartDestinationPage>());
        QSignalSpy pages(navigator(), &Navigator::pageChanged);
        QSignalSpy authChanges(context()->auth(), &AuthProvider::changed);
        DataRepository* repository = &context()->repository();
        // A QCoro task starts running when it is called, so all three reads are under way before
        // the first is waited for. Waiting for each in turn before starting the next would not
        // make a burst.
        auto a = readBillsIgnoringFailures(repository);
        auto b = readBillsIgnoringFailures(repository);
        auto c = readBillsIgnoringFailures(repository);
        QCoro::waitFor(std::move(a));
        QCoro::waitFor(std::move(b));
        QCoro::waitFor(std::move(c));
        QVERIFY(settlesOn<LoginScreen>());
        // Three 401 answers, yet one move to the login page and one change of the signed-in user:
        // the answers after the first must find the expiry already dealt with.
        QCOMPARE(pages.count(), 1);
        QCOMPARE(authChanges.count(), 1);

        // Once signed out, a later 401 (after the guard period) changes nothing.
        AuthHttpClient::resetExpiryGuard();
        auto* login = current<LoginScreen>();
        // With the guard cleared, this 401 is not held back as part of the burst. What keeps the
        // page in place is that nobody is signed in any more.
        QCoro::waitFor(readBillsIgnoringFailures(repository));
        QTest::qWait(50);
        QCOMPARE(current<LoginScreen>(), login);
        QCOMPARE(pages.count(), 1);
    }

    void expiryBeforeAnyoneSignedInChangesNothing() {
        fake->on("GET", "/api/settings", 401, R"({"error":"no"})");
        startApp();
        QVERIFY(settlesOn<LoginScreen>());
        QSignalSpy pages(navigator(), &Navigator::pageChanged);
        // The 401 for the settings may already have set the guard. Cleared, it cannot be the
        // reason why nothing happens, and the test shows that the missing session is.
        AuthHttpClient::resetExpiryGuard();
        QCoro::waitFor(readBillsIgnoringFailures(&context()->repository()));
        QTest::qWait(50);
        QCOMPARE(pages.count(), 0);
    }

    // ---- The shared state ----

    void theSharedStateIsMadeOncePerRun() {
        startApp();
        QVERIFY(settlesOn<LoginScreen>());
        AppContext* ctx = context();
        QCOMPARE(appNavigatorKey().currentState(), navigator());
        // Code that reaches the app through the key rather than through a widget must get this
        // same context, or it would work on a second set of state.
        QCOMPARE(appNavigatorKey().currentContext(), ctx);
        PosProvider* pos = ctx->pos();
        QVERIFY(pos);
        // A second request gives the same object; a new one each time would lose the cart between
        // two pages.
        QCOMPARE(ctx->pos(), pos);
        QCOMPARE(ctx->bills(), ctx->bills());
        // Compared by address: the user id and token are set on one repository's client, so a
        // provider with a repository of its own would send its requests without them.
        QCOMPARE(&ctx->bills()->repository(), &ctx->repository());
        QCOMPARE(&ctx->dashboard()->repository(), &ctx->repository());
        QVERIFY(ctx->bills()->bills().isEmpty());
        QCOMPARE(ctx->bills()->statusFilter(), u"all"_s);
        QVERIFY(!ctx->dashboard()->isLoading());
    }

    void darkModeSwitchesTheThemeInMemory() {
        startApp();
        QVERIFY(settlesOn<LoginScreen>());
        SettingsProvider* settings = context()->settings();
        const QColor lightWindow = QApplication::palette().color(QPalette::Window);
        settings->toggleTheme();
        // Read straight after the switch, with no wait: the palette changes at once and the
        // cross-fade merely covers the change. Lightness runs from 0 to 255, so below 128 is the
        // dark half.
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 128);
        QVERIFY(test::findByName(app.get(), u"themeCrossFade"_s));
        // The fade's widget has to remove itself after its 30 ms; left behind, it would keep
        // covering the window.
        QVERIFY(test::waitUntil([&] { return !test::findByName(app.get(), u"themeCrossFade"_s); }));
        settings->toggleTheme();
        QCOMPARE(QApplication::palette().color(QPalette::Window), lightWindow);
    }

    // ---- Pictures for people to look at ----

    void screenshots_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("wide light") << QSize(1280, 800) << false << u"wide_light"_s;
        QTest::newRow("wide dark") << QSize(1280, 800) << true << u"wide_dark"_s;
        QTest::newRow("narrow light") << QSize(390, 844) << false << u"narrow_light"_s;
        QTest::newRow("narrow dark") << QSize(390, 844) << true << u"narrow_dark"_s;
    }
    void screenshots() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(QString, suffix);
        fake->on("POST", "/api/auth/login", 401, R"({"success":false,"error":"Invalid credentials"})");
        const SplashScreen::Timings saved = SplashScreen::timings();
        // The usual 10 ms would be over before the picture is taken. With 300 ms the splash is
        // still up after the 100 ms wait below, by which time the 30 ms theme fade has ended too.
        SplashScreen::timings().startDelay = std::chrono::milliseconds(300);
        startApp(size);
        if (dark)
            context()->settings()->toggleTheme();
        QTest::qWait(100);
        QVERIFY(current<SplashScreen>());
        test::saveScreenshot(app.get(), u"splash_"_s + suffix);
        // The timings are static, so the longer delay would otherwise slow the start-up of the
        // tests that follow.
        SplashScreen::timings() = saved;

        QVERIFY(settlesOn<LoginScreen>());
        QTest::qWait(80);
        test::saveScreenshot(app.get(), u"login_"_s + suffix);
        signIn(u"asha"_s, u"wrong"_s);
        QVERIFY(test::waitUntil([&] { return current<LoginScreen>()->errorText().has_value(); }));
        QTest::qWait(50);
        test::saveScreenshot(app.get(), u"login_error_"_s + suffix);

        test::ScriptedResponse held;
        held.status = 401;
        held.body = R"({"success":false})";
        held.hold = true;
        fake->on("POST", "/api/auth/login", held);
        // Pressing Enter again is enough, because the refused attempt leaves both fields filled.
        // Had the password been cleared, the page would refuse the blank at once and not be
        // loading.
        QTest::keyClick(test::findByName<QLineEdit>(app.get(), u"passwordField"_s), Qt::Key_Return);
        QVERIFY(current<LoginScreen>()->isLoading());
        QTest::qWait(50);
        test::saveScreenshot(app.get(), u"login_loading_"_s + suffix);
        // The picture is taken, so the open request is answered and the attempt ends before
        // cleanup() takes the app down.
        fake->releaseAllHeld();
        QVERIFY(test::waitUntil([&] { return !current<LoginScreen>()->isLoading(); }));
    }
};

// Supplies main() with a QApplication, which the widgets, the palette and the style checked above
// need.
QTEST_MAIN(TestShellApp)
#include "tst_shell_app.moc"
