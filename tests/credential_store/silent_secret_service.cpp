// A secret service that never answers: it owns org.freedesktop.secrets on the session bus and
// takes every call without replying, as a keyring does while its password prompt stays open.
// Prints "ready" once it owns the name; runs until it is stopped.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QTextStream>

namespace {

class SilentObject : public QDBusVirtualObject {
public:
    using QDBusVirtualObject::QDBusVirtualObject;
    QString introspect(const QString&) const override { return QString(); }
    // Taken, never answered: the caller waits until its own time limit.
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QTextStream(stderr) << "silent_secret_service: no session bus\n";
        return 1;
    }
    SilentObject object;
    if (!bus.registerVirtualObject(QStringLiteral("/"), &object, QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("org.freedesktop.secrets"))) {
        QTextStream(stderr) << "silent_secret_service: could not own org.freedesktop.secrets\n";
        return 1;
    }
    QTextStream(stdout) << "ready\n";
    return app.exec();
}
