#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace veskora::test {

// A private cupsd for one test: its own configuration, spool and socket in a temporary folder,
// never the machine's print server. It adds one cups-pdf queue; cups-pdf writes to ~/PDF.
class CupsTestServer {
public:
    explicit CupsTestServer(QString queueName = QStringLiteral("VeskoraPDF"));
    ~CupsTestServer(); // stops cupsd by its pid

    // Starts cupsd and adds the queue. False with skipReason() when this machine cannot run it
    // (no cupsd, no cups-pdf, not root), or with error() when it failed.
    bool start();
    QString skipReason() const { return m_skipReason; }
    QString error() const { return m_error; }

    QString queueName() const { return m_queue; }
    QString socketPath() const { return m_socket; }
    QString outputFolder() const;
    QStringList outputFiles() const;
    // Waits until a PDF not in `before` appears whose pdfinfo mentions `jobName` (other printing
    // tests may write to the same folder at the same time); its path, or empty on time-out.
    QString waitForNewOutput(const QStringList& before, const QString& jobName, int timeoutMs = 60000) const;
    QString scratchPath(const QString& name) const { return m_root.filePath(name); }

    // Runs a command, giving its output; exitCode -1 when it did not end normally.
    static QString run(const QString& program, const QStringList& args, int* exitCode = nullptr);

private:
    QString m_queue;
    QTemporaryDir m_root;
    QProcess m_cupsd;
    QString m_socket;
    QString m_skipReason;
    QString m_error;
};

} // namespace veskora::test
