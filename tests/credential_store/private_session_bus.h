#pragma once

#include <QProcess>
#include <QString>

namespace veskora::test {

// A D-Bus session bus of the test's own, with HOME and the XDG folders in the test's folder, so
// whatever session the machine has is never touched. It starts no services by itself: only what
// the test starts answers on it (a request for secrets must not start a keyring of its own).
class PrivateSessionBus {
public:
    ~PrivateSessionBus() { stop(); }

    // Points the environment at `home` and the new bus. Gives why it failed, or the empty text.
    QString start(const QString& home);
    void stop();

    // Ends a process the test started: asked first, then killed.
    static void end(QProcess& process);

private:
    QProcess m_bus;
};

} // namespace veskora::test
