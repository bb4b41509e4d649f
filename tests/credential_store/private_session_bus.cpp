/*
 * Runs a dbus-daemon for a test, with its socket and the process's home and XDG folders under one
 * given folder. start() writes the bus configuration there, launches the daemon, reads the address
 * it prints and puts that into the environment. It must run before the test connects to the
 * session bus or launches a child, because both take the address from the environment at that
 * moment. stop() hands the daemon to end(), which returns at once if it is not running, so calling
 * stop() again from the destructor does no harm.
 */
#include "private_session_bus.h"

#include "widget_helpers.h"

#include <QDir>
#include <QFile>

namespace veskora::test {

using namespace Qt::Literals::StringLiterals;

QString PrivateSessionBus::start(const QString& home) {
    const QDir dir(home);
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath(u"data"_s).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(u"config"_s).toUtf8());
    qputenv("XDG_RUNTIME_DIR", dir.filePath(u"run"_s).toUtf8());
    QDir().mkpath(dir.filePath(u"run"_s));
    // The XDG specification requires a runtime folder that only its owner can use.
    QFile::setPermissions(dir.filePath(u"run"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");

    const QString busConfig = dir.filePath(u"session-bus.conf"_s);
    QFile conf(busConfig);
    if (!conf.open(QIODevice::WriteOnly))
        return u"cannot write "_s + busConfig;
    conf.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:tmpdir=" +
               home.toUtf8() +
               "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
               "<allow own=\"*\"/></policy></busconfig>\n");
    conf.close();
    m_bus.setStandardErrorFile(QProcess::nullDevice());
    m_bus.start(u"dbus-daemon"_s, {u"--config-file="_s + busConfig, u"--nofork"_s, u"--print-address=1"_s});
    if (!m_bus.waitForStarted(5000))
        return u"dbus-daemon did not start"_s;
    QByteArray address;
    waitUntil(
        [&] {
            // The address may arrive in pieces, so output is gathered until a newline ends it.
            address += m_bus.readAllStandardOutput();
            return address.contains('\n');
        },
        5000);
    address = address.left(address.indexOf('\n')).trimmed();
    if (address.isEmpty())
        return u"dbus-daemon gave no address"_s;
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    return QString();
}

void PrivateSessionBus::stop() { end(m_bus); }

void PrivateSessionBus::end(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        // The second wait lets QProcess see the exit before the object goes away.
        process.kill();
        process.waitForFinished(3000);
    }
}

} // namespace veskora::test
