#pragma once

// The demo service as a child process of a test: started on a free loopback port, its address
// read from its ready line, killed when the object goes.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

namespace veskora::test {

class DemoServiceProcess {
public:
    ~DemoServiceProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The service's base address, or empty (with the line it printed in error()) when it failed.
    QString start() {
        m_process.setProgram(QStringLiteral(VESKORA_BINARY_DIR "/bin/veskora_demo_service"));
        m_process.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(5000)) {
            m_error = m_process.errorString();
            return {};
        }
        QByteArray output;
        QDeadlineTimer deadline(15000);
        while (!output.contains('\n') && !deadline.hasExpired() && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(100);
            output += m_process.readAllStandardOutput();
        }
        const QByteArray line = output.left(output.indexOf('\n')).trimmed();
        const QByteArray prefix = "demo service listening on http://127.0.0.1:";
        if (!line.startsWith(prefix) || line.mid(prefix.size()).toInt() <= 0) {
            m_error = QString::fromUtf8(line);
            return {};
        }
        return QString::fromLatin1(line.mid(line.indexOf("http://")));
    }

    QString error() const { return m_error; }

private:
    QProcess m_process;
    QString m_error;
};

} // namespace veskora::test
