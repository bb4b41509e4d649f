// The remembered session against a real credential store: a private D-Bus session bus and an
// unlocked gnome-keyring, the desktop preference-store plug-in (QtKeychain) on top. Sign in, start
// the program state afresh, find the session restored, sign out, find the secret gone. Skipped,
// with its reason, where dbus-daemon, gnome-keyring-daemon or secret-tool is missing.
#include "fake_service.h"
#include "platform.h"
#include "preference_store_plugin.h"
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
    QProcess m_bus;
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
        // Everything the bus and the keyring keep stays in this run's own folder; the bus is ours,
        // whatever session the machine may have.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(u"data"_s).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(u"config"_s).toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_home.filePath(u"run"_s).toUtf8());
        QDir().mkpath(m_home.filePath(u"run"_s));
        QFile::setPermissions(m_home.filePath(u"run"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");

        // A session bus that starts no services of its own: the first request for secrets must
        // not start a second, locked keyring before ours has claimed the name.
        const QString busConfig = m_home.filePath(u"session-bus.conf"_s);
        QFile conf(busConfig);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:tmpdir=" +
                   m_home.path().toUtf8() +
                   "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                   "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                   "<allow own=\"*\"/></policy></busconfig>\n");
        conf.close();
        m_bus.setStandardErrorFile(QProcess::nullDevice());
        m_bus.start(u"dbus-daemon"_s, {u"--config-file="_s + busConfig, u"--nofork"_s, u"--print-address=1"_s});
        QVERIFY2(m_bus.waitForStarted(5000), "dbus-daemon did not start");
        QByteArray address;
        QVERIFY(test::waitUntil(
            [&] {
                address += m_bus.readAllStandardOutput();
                return address.contains('\n');
            },
            5000));
        address = address.left(address.indexOf('\n')).trimmed();
        QVERIFY2(!address.isEmpty(), "dbus-daemon gave no address");
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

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
        for (QProcess* process : {&m_keyring, &m_bus}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(3000)) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }

    void sessionSurvivesARestartAndSignOutRemovesTheSecret() {
        {
            ProgramState first = startProgram();
            const SignInResult result =
                QCoro::waitFor(first.settings->repository().authenticateUser(u"asha"_s, u"pw"_s));
            QVERIFY2(result.success, qPrintable(result.error));
            QCoro::waitFor(first.auth->setUser(*result.user, u"Corner Mart"_s, result.token));
            QVERIFY(first.auth->isLoggedIn());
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
        }
        QCOMPARE(tokenInKeyring(), std::nullopt);

        ProgramState third = startProgram();
        QVERIFY(!QCoro::waitFor(third.auth->loadSavedSession()));
        QVERIFY(!third.auth->isLoggedIn());
    }
};

QTEST_GUILESS_MAIN(TestCredentialStore)
#include "tst_credential_store.moc"
