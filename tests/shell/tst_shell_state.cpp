// The shared state objects of the shell: who is signed in and the shop's settings.
#include "config/db_config.h"
#include "fake_platform.h"
#include "fake_service.h"
#include "log_capture.h"
#include "models/store_settings.h"
#include "models/user_session.h"
#include "providers/auth_provider.h"
#include "providers/settings_provider.h"
#include "services/auth_http_client.h"
#include "services/data_repository.h"
#include "services/secure_session_storage.h"
#include "widget_helpers.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QtTest>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Differs from the built-in defaults in name, colour, GST rate and GST type ("Corner Mart" against
// "Test Store", blue against emerald, 5 against 18, included against excluded), so a check on one
// of these values shows that a load really took effect.
const QByteArray settingsBody =
    R"({"storeName":"Corner Mart","storeDescription":"","gstNumber":"29ABCDE1234F1Z5","gstPercentage":5,)"
    R"("gstType":"included","siteColor":"blue","logoUrl":null})";

// Returned by value, so a test can change the name or the ids on its own copy. Id 7 and business 3
// are the numbers that the restore checks look for.
UserSession cashier() {
    return UserSession{
        .id = 7, .name = u"Asha"_s, .email = u"asha@shop.in"_s, .role = u"cashier"_s, .businessId = 3};
}

// Gives the upload's address, or the failure's text after "failed: ".
QCoro::Task<QString> uploadOrFailure(SettingsProvider* settings, QString fileName) {
    // Turning the exception into text lets one expected column hold both outcomes: an answer of
    // 500 with "nope" becomes "failed: Failed to upload image: nope", while a success gives the
    // bare address.
    try {
        QString url = co_await settings->uploadLogo(QByteArray("png-bytes"), fileName);
        co_return url;
    } catch (const std::exception& e) {
        co_return u"failed: "_s + QString::fromUtf8(e.what());
    }
}

// Keeps three outcomes apart: true or false is what saveStoreSettings returned, nullopt means it
// threw. The provider is passed as a plain pointer, so it has to outlive the task; the caller
// waits for the task while the provider is still in scope.
QCoro::Task<std::optional<bool>> saveOrNone(SettingsProvider* settings, StoreSettings s) {
    try {
        const bool saved = co_await settings->saveStoreSettings(s);
        co_return saved;
    } catch (...) {
        // The type thrown is dropped, so a 500 and a 401 are checked the same way.
        co_return std::nullopt;
    }
}

} // namespace

// Drives AuthProvider and SettingsProvider without a window, against a scripted local service and
// in-memory preference and credential stores. Each test puts the service or the stores into a
// state, runs the provider's coroutines, and then checks the provider, its change signals, the
// requests received and what was stored. A restart is played by constructing a second provider
// over the same stores. The two providers meet in the DataRepository, which SettingsProvider owns
// and AuthProvider is handed by pointer, so the settings object is declared first and outlives the
// auth object.
class TestShellState : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FakeService> fake;
    // Rebuilt before each test and each data row, so a record saved by one is not found by the
    // next. Tests reach the stores through its preferences: the session record is in values, the
    // token in secureValues.
    std::unique_ptr<test::FakePlatform> platform;

    // The variable belongs to the whole process and keeps its value until set again. Call it
    // before constructing the provider that should use the address; init() points it back at the
    // fake service for the next test.
    void useService(const QString& base) { qputenv("VESKORA_API_BASE_URL", base.toUtf8()); }

private slots:
    // Runs once, and the limits then hold for the whole run. They are shortened so that tests with
    // a silent or unreachable peer finish quickly: 2 s for ordinary requests, 1 s for the health
    // check, 300 ms for the credential store.
    void initTestCase() {
        ApiService::timeLimits().standard = std::chrono::milliseconds(2000);
        ApiService::timeLimits().health = std::chrono::milliseconds(1000);
        SecureSessionStorage::credentialStoreLimit() = std::chrono::milliseconds(300);
    }

    // The service has to be running before its address is passed on. If it fails to start, QVERIFY
    // returns early and Qt Test does not run the test function. The expiry guard is static state
    // that no fixture object owns, so it has to be reset by hand.
    void init() {
        fake = std::make_unique<test::FakeService>();
        QVERIFY(fake->start());
        useService(fake->baseUrl());
        platform = std::make_unique<test::FakePlatform>();
        AuthHttpClient::resetExpiryGuard();
    }

    // Runs after the test function has returned, so the providers declared there as locals are
    // already destroyed when the stores and the service go.
    void cleanup() {
        platform.reset();
        fake.reset();
    }

    // ---- Authentication state ----

    void restoreReadsTheSavedRecord() {
        QCoro::waitFor(SecureSessionStorage::saveSession(u"Corner Mart"_s, cashier().toMap(), u"tok-1"_s));
        AuthProvider auth;
        QSignalSpy changed(&auth, &AuthProvider::changed);
        QVERIFY(QCoro::waitFor(auth.loadSavedSession()));
        QVERIFY(auth.isLoggedIn());
        QCOMPARE(auth.user().id, 7);
        QCOMPARE(auth.user().role, u"cashier"_s);
        QCOMPARE(auth.user().businessId, std::optional<qint64>(3));
        QCOMPARE(auth.businessName(), u"Corner Mart"_s);
        QCOMPARE(auth.token(), std::optional<QString>(u"tok-1"_s));
        // User, business name and token are all filled in, yet listeners are told once, not once
        // per value.
        QCOMPARE(changed.count(), 1);
    }

    void restoreWithoutBusinessNameStillSignsIn() {
        // The record is written as an older client would have, without "business_name".
        OrderedJson user = cashier().toMap();
        QCoro::waitFor(SecureSessionStorage::saveSession(QString(), user, std::nullopt));
        AuthProvider auth;
        QVERIFY(QCoro::waitFor(auth.loadSavedSession()));
        QCOMPARE(auth.businessName(), QString());
        // The record was saved without a token as well, so a user alone is enough to count as
        // signed in.
        QVERIFY(auth.isLoggedIn());
    }

    void restoreOfARecordWithoutUserObjectFailsQuietly() {
        // The user part is valid JSON but an array, while the name and token are fine, so the user
        // part alone makes the restore fail.
        QCoro::waitFor(SecureSessionStorage::saveSession(u"X"_s, OrderedJson::array({1, 2}), u"tok"_s));
        AuthProvider auth;
        QSignalSpy changed(&auth, &AuthProvider::changed);
        QVERIFY(!QCoro::waitFor(auth.loadSavedSession()));
        QVERIFY(!auth.isLoggedIn());
        QCOMPARE(auth.user(), UserSession::empty());
        QCOMPARE(auth.token(), std::nullopt);
        // A failed restore takes over nothing, not even the token that was stored, and so has no
        // change to announce.
        QCOMPARE(changed.count(), 0);

        AuthProvider empty; // nothing stored at all
        // Both stores are emptied, since the record and the token are kept apart and either one
        // left behind would make this a different case.
        platform->preferences->values.clear();
        platform->preferences->secureValues.clear();
        QVERIFY(!QCoro::waitFor(empty.loadSavedSession()));
    }

    void setUserKeepsWhatIsNotGivenAndSaves() {
        AuthProvider auth;
        QSignalSpy changed(&auth, &AuthProvider::changed);
        // No business name is given here, so it stays empty. The second call below gives a name
        // but leaves the token out, and "tok-9" must survive it.
        QCoro::waitFor(auth.setUser(cashier(), std::nullopt, u"tok-9"_s));
        QCOMPARE(auth.businessName(), QString());
        UserSession renamed = cashier();
        renamed.name = u"Asha R"_s;
        QCoro::waitFor(auth.setUser(renamed, u"Corner Mart"_s));
        QCOMPARE(auth.token(), std::optional<QString>(u"tok-9"_s));
        QCOMPARE(changed.count(), 2);

        // A fresh provider shares no memory with the first, so what it finds can only come from
        // the stores.
        AuthProvider next; // the next start finds both changes
        QVERIFY(QCoro::waitFor(next.loadSavedSession()));
        QCOMPARE(next.user().name, u"Asha R"_s);
        QCOMPARE(next.businessName(), u"Corner Mart"_s);
        QCOMPARE(next.token(), std::optional<QString>(u"tok-9"_s));
    }

    void switchActiveBusinessKeepsTheUserAndSaves() {
        AuthProvider auth;
        QCoro::waitFor(auth.setUser(
            UserSession{.id = 1, .name = u"Root"_s, .email = u"r@x.in"_s, .role = u"superadmin"_s},
            std::nullopt, u"tok-s"_s));
        // This user starts without a business. Only the business id and name change; the role
        // stays superadmin.
        auth.switchActiveBusiness(12, u"Branch 12"_s);
        QCOMPARE(auth.user().businessId, std::optional<qint64>(12));
        QCOMPARE(auth.user().role, u"superadmin"_s);
        QCOMPARE(auth.businessName(), u"Branch 12"_s);
        AuthProvider next;
        // The switch is not awaited, so its save may still be under way. An early load can find
        // the record from the sign-in, without business 12, hence the repeated loading until the
        // id appears.
        QVERIFY(test::waitUntil([&] {
            return QCoro::waitFor(next.loadSavedSession()) &&
                   next.user().businessId == std::optional<qint64>(12);
        }));
        QCOMPARE(next.businessName(), u"Branch 12"_s);
    }

    // A keyring behind its password prompt (no answer) or no keyring at all (refused): the user is
    // signed in and out at once, and told once per sign-in that the session is not remembered.
    void signInAndOutDoNotWaitOnTheCredentialStore_data() {
        QTest::addColumn<bool>("answers");
        QTest::newRow("no answer") << false;
        QTest::newRow("refused") << true;
    }
    void signInAndOutDoNotWaitOnTheCredentialStore() {
        QFETCH(bool, answers);
        test::FakePreferenceStore& prefs = *platform->preferences;
        // With answers false, the store is available but holds each request; with answers true,
        // nothing is held and the store is unavailable, so requests are refused.
        prefs.holdSecureRequests = !answers;
        prefs.secureAvailable = !answers;
        test::LogCapture log(QList<QtMsgType>{QtDebugMsg}, u"[SecureSession]"_s);
        SettingsProvider settings;
        AuthProvider auth(&settings.repository());
        QSignalSpy told(&auth, &AuthProvider::sessionNotRemembered);

        QCoro::Task<> signIn = auth.setUser(cashier(), std::nullopt, u"tok-1"_s);
        // Checked before the event loop runs again: waiting for the task here would hide a sign-in
        // that had suspended on the credential store.
        QVERIFY(signIn.isReady());
        QVERIFY(auth.isLoggedIn());
        QVERIFY(test::waitUntil([&] { return told.count() == 1; }));
        // The shop switch's save fails the same way: not told twice.
        auth.switchActiveBusiness(12, u"Branch 12"_s);
        // One line is logged for each failed save. Waiting for the second makes sure the switch's
        // save has failed too before the count below is checked; otherwise a count of 1 could just
        // mean that it was checked too early.
        QVERIFY(test::waitUntil([&] { return log.lines().size() == 2; }));
        test::step();
        QCOMPARE(told.count(), 1);

        QCoro::Task<> signOut = auth.logout();
        QVERIFY(signOut.isReady());
        // The record is gone as soon as logout returns, even while the credential store is still
        // silent.
        QVERIFY(!prefs.values.contains(SecureSessionStorage::sessionKey));
        // The prompt answered at last changes nothing: no record, no token.
        prefs.holdSecureRequests = false;
        // The store is made to accept requests before the held ones are answered, so a late token
        // write would succeed if it were still allowed to. In the refused row nothing is held and
        // the wait ends at once.
        prefs.secureAvailable = true;
        prefs.answerHeldRequests();
        QVERIFY(test::waitUntil([&] { return prefs.heldRequests == 0; }));
        test::step();
        QVERIFY(!prefs.values.contains(SecureSessionStorage::sessionKey));
        QVERIFY(prefs.secureValues.isEmpty());

        // The next sign-in is told again when its session is not kept either.
        prefs.secureAvailable = false;
        // Refuses in both rows now. The count goes from 1 to 2, so the notice is limited per
        // sign-in and not per provider.
        QCoro::waitFor(auth.setUser(cashier(), std::nullopt, u"tok-2"_s));
        QVERIFY(test::waitUntil([&] { return told.count() == 2; }));
    }

    // The splash gave up on a restore whose store had not answered, and the user signed in: the
    // answer that comes late neither replaces nor clears that user.
    void restoreThatOutlastsASignInLeavesIt() {
        QCoro::waitFor(SecureSessionStorage::saveSession(u"Corner Mart"_s, cashier().toMap(), u"tok-1"_s));
        test::FakePreferenceStore& prefs = *platform->preferences;
        // Set only after the record is saved, or that save would be held up as well.
        prefs.holdSecureRequests = true;
        AuthProvider auth;
        QCoro::Task<bool> restoring = auth.loadSavedSession();
        QVERIFY(!restoring.isReady());
        const UserSession ravi{.id = 8, .name = u"Ravi"_s, .role = u"cashier"_s, .businessId = 3};
        // Not awaited, because the store is still holding requests. The restore is suspended at
        // this point, so the sign-in overtakes it.
        auth.setUser(ravi, u"Corner Mart"_s, u"tok-8"_s);

        prefs.holdSecureRequests = false;
        prefs.answerHeldRequests();
        QVERIFY(test::waitUntil([&] { return restoring.isReady() && prefs.heldRequests == 0; }));
        test::step();
        // False although a valid record for user 7 was stored: a restore overtaken by a sign-in
        // reports that it restored nothing.
        QVERIFY(!QCoro::waitFor(restoring));
        QVERIFY(auth.isLoggedIn());
        QCOMPARE(auth.user().id, 8);
        QCOMPARE(auth.token(), std::optional<QString>(u"tok-8"_s));
        // The stores must agree with memory: the next start finds user 8, so the late answer did
        // not remove or overwrite the new record either.
        AuthProvider next;
        QVERIFY(QCoro::waitFor(next.loadSavedSession()));
        QCOMPARE(next.user().id, 8);
    }

    void logoutClearsStateStoreAndServiceClient() {
        SettingsProvider settings;
        DataRepository& repo = settings.repository();
        AuthProvider auth(&repo);
        QCoro::waitFor(auth.setUser(cashier(), u"Corner Mart"_s, u"tok-1"_s));
        // Given by hand, because setUser does not pass the session to the service client. Without
        // these two lines the nullopt checks below would hold even if logout cleared nothing
        // there.
        repo.setCurrentUserId(7);
        repo.setUserToken(u"tok-1"_s);

        QSignalSpy changed(&auth, &AuthProvider::changed);
        QCoro::waitFor(auth.logout());
        QVERIFY(!auth.isLoggedIn());
        QCOMPARE(auth.user(), UserSession::empty());
        QCOMPARE(auth.businessName(), QString());
        QCOMPARE(auth.token(), std::nullopt);
        QCOMPARE(repo.apiService().userToken, std::nullopt);
        QCOMPARE(repo.apiService().currentUserId, std::nullopt);
        QVERIFY(!platform->preferences->values.contains(SecureSessionStorage::sessionKey));
        QVERIFY(!QCoro::waitFor(SecureSessionStorage::loadValidSession()).has_value());

        QCoro::waitFor(auth.logout()); // a second time finds nothing to clear
        QVERIFY(!auth.isLoggedIn());
        // One signal for each logout, the second included. The spy was created after the sign-in,
        // so that one is not counted.
        QCOMPARE(changed.count(), 2);
    }

    // The one way the session reaches the service client: the user's id, token and business
    // while signed in, neither id nor token once signed out (the business stays configured).
    void pushSessionToRepositoryFollowsTheSignedInUser() {
        SettingsProvider settings;
        DataRepository& repo = settings.repository();
        AuthProvider auth(&repo);
        UserSession user = cashier();
        // Ids other than the cashier's usual 7 and 3, so that a match further down can only come
        // from this user.
        user.id = 31;
        user.businessId = 12;
        QCoro::waitFor(auth.setUser(user, u"Corner Mart"_s, u"tok-9"_s));
        // Setting the user alone hands nothing over.
        QCOMPARE(repo.apiService().userToken, std::nullopt);

        auth.pushSessionToRepository();
        QCOMPARE(repo.apiService().currentUserId, std::optional<qint64>(31));
        QCOMPARE(repo.apiService().userToken, std::optional<QString>(u"tok-9"_s));
        QCOMPARE(repo.businessIdFor(), qint64(12));

        // Product images on the service's host carry the session, but no content type.
        QMap<QByteArray, QByteArray> image;
        // HTTP header names ignore case, so they are lowered before the lookups.
        for (const auto& [name, value] : repo.imageRequestHeaders())
            image.insert(name.toLower(), value);
        QVERIFY(!image.contains("content-type"));
        QCOMPARE(image.value("accept"), QByteArray("application/json"));
        QCOMPARE(image.value("authorization"), QByteArray("Bearer tok-9"));
        QCOMPARE(image.value("x-user-token"), QByteArray("tok-9"));
        QCOMPARE(image.value("x-user-id"), QByteArray("31"));
        QCOMPARE(image.value("x-business-id"), QByteArray("12"));

        QCoro::waitFor(auth.logout());
        QCOMPARE(repo.apiService().currentUserId, std::nullopt);
        QCOMPARE(repo.apiService().userToken, std::nullopt);
        QCOMPARE(repo.businessIdFor(), qint64(12));

        // Signed out, a push clears again (a token set by hand does not survive it).
        repo.setUserToken(u"stale"_s);
        // With nobody signed in, the push writes the missing token over the old one instead of
        // leaving it alone.
        auth.pushSessionToRepository();
        QCOMPARE(repo.apiService().userToken, std::nullopt);
    }

    // ---- Settings state ----

    void startsWithTheBuiltInDefaults() {
        SettingsProvider settings;
        QCOMPARE(settings.storeSettings(), StoreSettings{});
        QCOMPARE(settings.storeSettings().storeName, u"Test Store"_s);
        QCOMPARE(settings.storeSettings().siteColor, u"emerald"_s);
        QVERIFY(!settings.isDarkMode());
        QVERIFY(!settings.isConnected());
        QVERIFY(!settings.config->businessId);
    }

    void initConnectsAndLoadsIntoTheSameRepository() {
        // The health answer decides whether init counts as connected, and the settings are read
        // only then.
        fake->on("GET", "/health", 200, "ok");
        fake->on("GET", "/api/settings", 200, settingsBody);
        SettingsProvider settings;
        DataRepository* before = &settings.repository();
        // Set by a sign-in that finished while start-up was still running.
        settings.repository().setBusinessId(3);
        settings.repository().setCurrentUserId(7);
        settings.repository().setUserToken(u"tok-1"_s);

        QSignalSpy changed(&settings, &SettingsProvider::changed);
        QCoro::waitFor(settings.init());
        QVERIFY(settings.isConnected());
        // The repository must stay the same object, since others such as AuthProvider keep a
        // pointer to it. The configuration is shared as well, which is why the business id set
        // through the repository shows up in settings.config.
        QCOMPARE(&settings.repository(), before);
        QCOMPARE(settings.config.get(), settings.repository().config.get());
        QCOMPARE(settings.config->businessId, std::optional<qint64>(3));
        QCOMPARE(settings.repository().apiService().currentUserId, std::optional<qint64>(7));
        QCOMPARE(settings.repository().apiService().userToken, std::optional<QString>(u"tok-1"_s));
        QCOMPARE(settings.storeSettings().siteColor, u"blue"_s);
        QCOMPARE(settings.storeSettings().gstPercentage, 5.0);
        // A lower bound, so init may notify more often without breaking this test.
        QVERIFY(changed.count() >= 2);
        const auto reads = fake->requestsTo("/api/settings");
        QCOMPARE(reads.size(), 1);
        // Shows that init kept the business set beforehand and used it for its one settings
        // request.
        QCOMPARE(reads.first().query(), QByteArray("business_id=3"));
    }

    void initWithTheServiceUnreachableKeepsTheDefaults() {
        useService(u"http://127.0.0.1:1"_s);
        SettingsProvider settings;
        QCoro::waitFor(settings.init());
        QVERIFY(!settings.isConnected());
        QCOMPARE(settings.storeSettings().storeName, u"Test Store"_s);
    }

    void initNotConnectedReadsNoSettings() {
        // Unlike the unreachable case, the service does answer here, but with an error status, and
        // that must not count as connected.
        fake->on("GET", "/health", 503, "down");
        SettingsProvider settings;
        QCoro::waitFor(settings.init());
        QVERIFY(!settings.isConnected());
        QVERIFY(fake->requestsTo("/api/settings").isEmpty());
        // The message is built from the status and the body: 503 and "down" give "HTTP 503: down".
        const ConnectionTestResult test = QCoro::waitFor(settings.testConnection());
        QCOMPARE(test.message, u"HTTP 503: down"_s);
    }

    void aFailedRefreshKeepsTheLastLoadedSettings() {
        SettingsProvider settings;
        fake->on("GET", "/api/settings", 500, R"({"error":"boom"})");
        QCoro::waitFor(settings.refreshStoreSettings());
        QCOMPARE(settings.storeSettings(), StoreSettings{}); // nothing loaded yet: the defaults
        QVERIFY(!settings.hasLoadedSettings());

        fake->on("GET", "/api/settings", 200, settingsBody);
        QCoro::waitFor(settings.refreshStoreSettings());
        QCOMPARE(settings.storeSettings().gstType, u"included"_s);
        QVERIFY(settings.hasLoadedSettings());

        // Two kinds of failure follow the good load: a connection dropped without any answer, then
        // a 500. Neither may bring the defaults back.
        test::ScriptedResponse dropped;
        dropped.dropConnection = true;
        fake->on("GET", "/api/settings", dropped);
        QCoro::waitFor(settings.refreshStoreSettings());
        fake->on("GET", "/api/settings", 500, R"({"error":"boom"})");
        QCoro::waitFor(settings.refreshStoreSettings());
        QCOMPARE(settings.storeSettings().storeName, u"Corner Mart"_s);
        QCOMPARE(settings.storeSettings().gstPercentage, 5.0);
        QCOMPARE(settings.storeSettings().gstType, u"included"_s);
    }

    void settingsThatEqualTheDefaultsStillCountAsLoaded() {
        SettingsProvider settings;
        fake->on("GET", "/api/settings", 200,
                 R"({"storeName":"Test Store","storeDescription":"","gstNumber":"27AAAAA0000A1Z5",)"
                 R"("gstPercentage":18.0,"gstType":"excluded","siteColor":"emerald"})");
        QCoro::waitFor(settings.refreshStoreSettings());
        QCOMPARE(settings.storeSettings(), StoreSettings{});
        // The loaded flag cannot be worked out by comparing with the defaults, as the two are
        // equal here.
        QVERIFY(settings.hasLoadedSettings());
    }

    // Settings read for one shop are not another's: after the business changes, they count as
    // loaded only once read for the new one.
    void loadedSettingsBelongToTheirShop() {
        fake->on("GET", "/api/settings", 200, settingsBody);
        SettingsProvider settings;
        settings.repository().setBusinessId(3);
        QVERIFY(!settings.hasLoadedSettings());
        QCoro::waitFor(settings.refreshStoreSettings());
        QVERIFY(settings.hasLoadedSettings());

        // Changing the business is enough to drop the loaded state; no request has to be made
        // first.
        settings.repository().setBusinessId(4);
        QVERIFY(!settings.hasLoadedSettings());
        fake->on("GET", "/api/settings", 500, R"({"error":"down"})");
        QSignalSpy changed(&settings, &SettingsProvider::changed);
        QCoro::waitFor(settings.refreshStoreSettings());
        // A failed refresh still notifies once, so listeners hear that the attempt is over.
        QCOMPARE(changed.count(), 1);
        QVERIFY(!settings.hasLoadedSettings());

        fake->on("GET", "/api/settings", 200, settingsBody);
        QCoro::waitFor(settings.refreshStoreSettings());
        QVERIFY(settings.hasLoadedSettings());
    }

    void saveStoreSettings_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("saved");
        QTest::newRow("accepted") << 200 << true;
        QTest::newRow("refused") << 500 << false;
        QTest::newRow("session ended") << 401 << false;
    }
    void saveStoreSettings() {
        QFETCH(int, status);
        QFETCH(bool, saved);
        // The body reports success in every row, so only the status can make a save fail.
        fake->on("POST", "/api/settings", status, R"({"success":true})");
        SettingsProvider settings;
        StoreSettings edited = settings.storeSettings();
        edited.storeName = u"Renamed"_s;
        edited.siteColor = u"rose"_s;
        QSignalSpy changed(&settings, &SettingsProvider::changed);
        // A save the service refused throws (nullopt here), so the settings page can say so.
        QCOMPARE(QCoro::waitFor(saveOrNone(&settings, edited)),
                 saved ? std::optional<bool>(true) : std::optional<bool>());
        // The edit is kept only after the service accepts it; otherwise the name is still the
        // default one.
        QCOMPARE(settings.storeSettings().storeName, saved ? u"Renamed"_s : u"Test Store"_s);
        // Two signals whether the save succeeds or throws, so a failed save notifies as often as a
        // good one.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(fake->requestsTo("/api/settings").size(), 1);
    }

    void setSiteColorNotifiesOnlyOnChange() {
        SettingsProvider settings;
        QSignalSpy changed(&settings, &SettingsProvider::changed);
        // Emerald is already the default, so nothing changes and nobody is told.
        settings.setSiteColor(u"emerald"_s);
        QCOMPARE(changed.count(), 0);
        settings.setSiteColor(u"#FF8800"_s);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(settings.storeSettings().siteColor, u"#FF8800"_s);
        QVERIFY(fake->requests().isEmpty());
    }

    void uploadLogo_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected"); // "<base>" stands for the service address
        QTest::addColumn<bool>("changesSettings");
        QTest::newRow("service path")
            << QByteArray(R"({"id":4,"url":"/media/logo.png"})") << u"<base>/media/logo.png"_s << true;
        QTest::newRow("absolute") << QByteArray("{\"id\":4,\"url\":\"https:/"
                                                "/cdn.example.in/l.png\"}")
                                  << u"https://cdn.example.in/l.png"_s << true;
        // Covers two variations at once: the result is wrapped in "data", and the path needs a
        // slash put between it and the service address.
        QTest::newRow("path without slash") << QByteArray(R"({"data":{"id":4,"url":"media/logo.png"}})")
                                            << u"<base>/media/logo.png"_s << true;
        // An accepted upload without an address gives an empty string, not an exception, and
        // leaves the settings alone.
        QTest::newRow("no url") << QByteArray(R"({"id":4})") << QString() << false;
        QTest::newRow("refused") << QByteArray() << u"failed: Failed to upload image: nope"_s << false;
    }
    void uploadLogo() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        QFETCH(bool, changesSettings);
        // An empty answer marks the refused row and is scripted as a 500.
        if (answer.isEmpty())
            fake->on("POST", "/api/media/upload", 500, "nope");
        else
            fake->on("POST", "/api/media/upload", 201, answer);
        SettingsProvider settings;
        QSignalSpy changed(&settings, &SettingsProvider::changed);
        const QString url = QCoro::waitFor(uploadOrFailure(&settings, u"logo.png"_s));
        // The fake service's address is known only at run time, so the data rows carry a
        // placeholder. The absolute address has none and stays as it is.
        expected.replace(u"<base>"_s, fake->baseUrl());
        QCOMPARE(url, expected);
        QCOMPARE(changed.count(), changesSettings ? 1 : 0);
        QCOMPARE(settings.storeSettings().logoUrl,
                 changesSettings ? std::optional<QString>(expected) : std::nullopt);
        QVERIFY(fake->requestsTo("/api/settings").isEmpty()); // nothing saved
    }

    void toggleThemeIsInMemoryOnly() {
        {
            SettingsProvider settings;
            QSignalSpy changed(&settings, &SettingsProvider::changed);
            settings.toggleTheme();
            QVERIFY(settings.isDarkMode());
            settings.toggleTheme();
            QVERIFY(!settings.isDarkMode());
            QCOMPARE(changed.count(), 2);
            // The third toggle leaves dark mode on when the provider is destroyed, so a stored
            // theme would show up in the next one.
            settings.toggleTheme();
        }
        SettingsProvider restarted;
        QVERIFY(!restarted.isDarkMode());
        QVERIFY(platform->preferences->values.isEmpty());
    }
};

// Runs on a QCoreApplication: no display is needed, but there is still an event loop for the
// coroutines and timed waits.
QTEST_GUILESS_MAIN(TestShellState)
#include "tst_shell_state.moc"
