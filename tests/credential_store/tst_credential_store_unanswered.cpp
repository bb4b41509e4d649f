// Sign-in and sign-out where the credential store gives no answer, with the desktop
// preference-store plug-in (QtKeychain) on a private D-Bus session bus: either a secret service
// that takes every request and never replies (as a keyring does while its password prompt stays
// open), or no secret service at all. VESKORA_TEST_SECRET_SERVICE chooses: "silent" or "absent".
// Sign-in reaches its start page at once, the user is told once that this computer will not
// remember the sign-in, sign-out is done at once, and the next start asks for a sign-in again.
#include "app_context.h"
#include "fake_service.h"
#include "general_pos_app.h"
#include "platform.h"
#include "preference_store_plugin.h"
#include "private_session_bus.h"
#include "providers/auth_provider.h"
#include "services/secure_session_storage.h"
#include "start_destination_page.h"
#include "views/auth/login_screen.h"
#include "views/common/look/notices.h"
#include "views/navigation/navigator.h"
#include "widget_helpers.h"

#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;
using plugins::JsonPreferenceStore;

namespace {

const QString kService = u"veskora-unanswered-store-test"_s;
const QString kNotice = u"This computer will not remember your sign-in"_s;

const QByteArray kSignInAnswer =
    R"({"success":true,"token":"tok-5f2a9c","user":{"id":7,"name":"Asha","email":"asha@example.in",)"
    R"("role":"cashier","business_id":12}})";

} // namespace

class TestCredentialStoreUnanswered : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    test::PrivateSessionBus m_bus;
    QProcess m_silentService;
    std::unique_ptr<test::FakeService> m_fake;
    QString m_prefsPath;
    bool m_silent = false;

    void installStore() {
        engine::Platform::reset();
        engine::Platform::install(
            std::shared_ptr<engine::PreferenceStore>(std::make_shared<JsonPreferenceStore>(m_prefsPath, kService)));
    }

private slots:
    void initTestCase() {
        const QByteArray scenario = qgetenv("VESKORA_TEST_SECRET_SERVICE");
        QVERIFY2(scenario == "silent" || scenario == "absent", "VESKORA_TEST_SECRET_SERVICE: silent or absent");
        m_silent = scenario == "silent";
        if (QStandardPaths::findExecutable(u"dbus-daemon"_s).isEmpty())
            QSKIP("dbus-daemon is not installed (Debian package dbus): the credential store cannot be tested");
        QVERIFY(m_home.isValid());
        const QString failure = m_bus.start(m_home.path());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        if (m_silent) {
            m_silentService.setStandardErrorFile(QProcess::nullDevice());
            m_silentService.start(QStringLiteral(VESKORA_SILENT_SECRET_SERVICE), {});
            QVERIFY2(m_silentService.waitForStarted(5000), "the silent secret service did not start");
            QByteArray said;
            QVERIFY2(test::waitUntil(
                         [&] {
                             said += m_silentService.readAllStandardOutput();
                             return said.contains("ready\n");
                         },
                         5000),
                     "the silent secret service never owned its name");
        }

        m_fake = std::make_unique<test::FakeService>();
        QVERIFY(m_fake->start());
        qputenv("VESKORA_API_BASE_URL", m_fake->baseUrl().toUtf8());
        m_fake->on("GET", "/health", 200, "ok");
        m_fake->on("GET", "/api/settings", 200, R"({"storeName":"Corner Mart","siteColor":"blue"})");
        m_fake->on("POST", "/api/auth/login", 200, kSignInAnswer);
        m_prefsPath = m_home.filePath(u"config/preferences.json"_s);

        // Long enough that a sign-in which waited on the store would be seen waiting.
        SecureSessionStorage::credentialStoreLimit() = std::chrono::milliseconds(5000);
        installStore();
    }

    void cleanupTestCase() {
        engine::Platform::reset();
        m_fake.reset();
        test::PrivateSessionBus::end(m_silentService);
        m_bus.stop();
    }

    // Twice: the store's unanswered first request must not hold up the second sign-in either.
    void signInAndOutNeverWaitOnTheStore() {
        GeneralPosApp app;
        Navigator* navigator = app.navigator();
        navigator->mainScreenFactory = [](SidebarDestination start) { return new StartDestinationPage(start); };
        app.resize(1024, 700);
        app.show();
        AuthProvider* auth = app.context()->auth();
        QSignalSpy notRemembered(auth, &AuthProvider::sessionNotRemembered);

        for (int round = 1; round <= 2; ++round) {
            QVERIFY(test::waitUntil([&] { return qobject_cast<LoginScreen*>(navigator->currentPage()); }));
            auto* login = qobject_cast<LoginScreen*>(navigator->currentPage());
            test::findByName<QLineEdit>(login, u"usernameField"_s)->setText(u"asha"_s);
            auto* password = test::findByName<QLineEdit>(login, u"passwordField"_s);
            password->setText(u"pw"_s);
            QTest::keyClick(password, Qt::Key_Return);

            QVERIFY(test::waitUntil([&] { return qobject_cast<StartDestinationPage*>(navigator->currentPage()); }));
            QVERIFY(auth->isLoggedIn());
            if (m_silent) // the store has not answered, and the till is open all the same
                QCOMPARE(notRemembered.count(), round - 1);
            QVERIFY(test::waitUntil([&] { return notRemembered.count() == round; }, 10000));
            QLabel* notice = Notices::current(navigator);
            QVERIFY(notice);
            QCOMPARE(notice->text(), kNotice);
            QVERIFY(!engine::Platform::preferences()->contains(SecureSessionStorage::sessionKey));

            QCoro::Task<> signOut = auth->logout();
            QVERIFY(signOut.isReady());
            navigator->showLogin();
        }
        test::step();
        QCOMPARE(notRemembered.count(), 2);

        // The next start finds nothing to restore, on the same file and bus.
        installStore();
        AuthProvider restarted;
        QCoro::Task<bool> restore = restarted.loadSavedSession();
        QVERIFY(restore.isReady());
        QVERIFY(!QCoro::waitFor(std::move(restore)));
        QVERIFY(!restarted.isLoggedIn());
    }
};

QTEST_MAIN(TestCredentialStoreUnanswered)
#include "tst_credential_store_unanswered.moc"
