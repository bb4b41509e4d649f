// The remembered session against a real credential store: a private D-Bus session bus and an
// unlocked gnome-keyring, the desktop preference-store plug-in (QtKeychain) on top. Sign in, start
// the program state afresh, find the session restored, sign out, find the secret gone. Skipped,
// with its reason, where dbus-daemon, gnome-keyring-daemon or secret-tool is missing.
#include "fake_service.h"
#include "platform.h"
#include "preference_store_plugin.h"
#include "private_session_bus.h"
#include "providers/auth_provider.h"
#include "providers/settings_provider.h"
#include "services/data_repository.h"
#include "services/secure_session_storage.h"
#include "widget_helpers.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;
using plugins::JsonPreferenceStore;

namespace {

// QtKeychain's entries under this service name; the attributes secret-tool looks them up by.
const QString kService = u"veskora-credential-store-test"_s;

const QByteArray kSignInAnswer =
    R"({"success":true,"token":"tok-5f2a9c","user":{"id":7,"name":"Asha","email":"asha@example.in",)"
    R"("role":"cashier","business_id":12}})";

} // namespace

class TestCredentialStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    test::PrivateSessionBus m_bus;
    QProcess m_keyring;
    std::unique_ptr<test::FakeService> m_fake;
    QString m_prefsPath;

    // What the credential store holds for the session token, looked up from outside the program.
    std::optional<QString> tokenInKeyring() {
        QProcess lookup;
        lookup.start(u"secret-tool"_s, {u"lookup"_s, u"server"_s, kService, u"user"_s, SecureSessionStorage::tokenKey});
        if (!lookup.waitForFinished(5000) || lookup.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(lookup.readAllStandardOutput());
    }

    // The program state as it is after a start: a new preference store on the same file and
    // credential store, new settings and auth state.
    struct ProgramState {
        std::unique_ptr<SettingsProvider> settings;
        std::unique_ptr<AuthProvider> auth;
    };
    ProgramState startProgram() {
        engine::Platform::reset();
        engine::Platform::install(
            std::shared_ptr<engine::PreferenceStore>(std::make_shared<JsonPreferenceStore>(m_prefsPath, kService)));
        ProgramState state;
        state.settings = std::make_unique<SettingsProvider>();
        state.auth = std::make_unique<AuthProvider>(&state.settings->repository());
        return state;
    }

private slots:
    void initTestCase() {
        for (const QString& tool : {u"dbus-daemon"_s, u"gnome-keyring-daemon"_s, u"secret-tool"_s})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(tool + u" is not installed (Debian packages dbus, gnome-keyring, "
                                        u"libsecret-tools): the credential store cannot be tested"_s));
        QVERIFY(m_home.isValid());
        const QString failure = m_bus.start(m_home.path());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        // An empty password (a bare newline on stdin) creates and unlocks the login keyring.
        m_keyring.setStandardOutputFile(QProcess::nullDevice());
        m_keyring.setStandardErrorFile(QProcess::nullDevice());
        m_keyring.start(u"gnome-keyring-daemon"_s, {u"--foreground"_s, u"--unlock"_s, u"--components=secrets"_s});
        QVERIFY2(m_keyring.waitForStarted(5000), "gnome-keyring-daemon did not start");
        m_keyring.write("\n");
        m_keyring.closeWriteChannel();
        // The login keyring is written once the daemon has taken the password; a request before
        // that would wait for a prompt nobody can answer.
        QVERIFY2(test::waitUntil(
                     [&] { return QFile::exists(m_home.filePath(u"data/keyrings/login.keyring"_s)); }, 10000),
                 "gnome-keyring-daemon made no login keyring");
        // Ready once an entry can be stored.
        QVERIFY2(test::waitUntil(
                     [&] {
                         QProcess probe;
                         probe.start(u"secret-tool"_s, {u"store"_s, u"--label=probe"_s, u"probe"_s, u"1"_s});
                         if (!probe.waitForStarted(3000))
                             return false;
                         probe.write("ready");
                         probe.closeWriteChannel();
                         return probe.waitForFinished(3000) && probe.exitCode() == 0;
                     },
                     10000),
                 "the keyring never took an entry");

        m_fake = std::make_unique<test::FakeService>();
        QVERIFY(m_fake->start());
        qputenv("VESKORA_API_BASE_URL", m_fake->baseUrl().toUtf8());
        m_fake->on("POST", "/api/auth/login", 200, kSignInAnswer);
        m_fake->on("POST", "/api/auth/logout", 200, R"({"success":true})");
        m_prefsPath = m_home.filePath(u"config/preferences.json"_s);
    }

    void cleanupTestCase() {
        engine::Platform::reset();
        m_fake.reset();
        test::PrivateSessionBus::end(m_keyring);
        m_bus.stop();
    }

    void sessionSurvivesARestartAndSignOutRemovesTheSecret() {
        {
            ProgramState first = startProgram();
            const SignInResult result =
                QCoro::waitFor(first.settings->repository().authenticateUser(u"asha"_s, u"pw"_s));
            QVERIFY2(result.success, qPrintable(result.error));
            QCoro::waitFor(first.auth->setUser(*result.user, u"Corner Mart"_s, result.token));
            QVERIFY(first.auth->isLoggedIn());
            // Saving runs after the sign-in: the record is written once the keyring holds the token.
            QVERIFY(test::waitUntil(
                [] { return engine::Platform::preferences()->contains(SecureSessionStorage::sessionKey); }, 10000));
        }
        // The token sits in the credential store, never in the preference file.
        QCOMPARE(tokenInKeyring(), std::optional<QString>(u"tok-5f2a9c"_s));
        QFile file(m_prefsPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("tok-5f2a9c"));
        file.close();

        {
            ProgramState second = startProgram();
            QVERIFY(!second.auth->isLoggedIn());
            QVERIFY(QCoro::waitFor(second.auth->loadSavedSession()));
            QVERIFY(second.auth->isLoggedIn());
            QCOMPARE(second.auth->user().id, 7);
            QCOMPARE(second.auth->user().name, u"Asha"_s);
            QCOMPARE(second.auth->user().role, u"cashier"_s);
            QCOMPARE(second.auth->user().businessId, std::optional<qint64>(12));
            QCOMPARE(second.auth->businessName(), u"Corner Mart"_s);
            QCOMPARE(second.auth->token(), std::optional<QString>(u"tok-5f2a9c"_s));

            QCoro::waitFor(second.auth->logout());
            QVERIFY(!second.auth->isLoggedIn());
            QVERIFY(!engine::Platform::preferences()->contains(SecureSessionStorage::sessionKey));
        }
        // The keyring lets the token go after sign-out has finished.
        QVERIFY(test::waitUntil([&] { return !tokenInKeyring(); }, 10000));

        ProgramState third = startProgram();
        QVERIFY(!QCoro::waitFor(third.auth->loadSavedSession()));
        QVERIFY(!third.auth->isLoggedIn());
    }
};

QTEST_GUILESS_MAIN(TestCredentialStore)
#include "tst_credential_store.moc"
