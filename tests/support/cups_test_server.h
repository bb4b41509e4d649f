#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace veskora::test {

// A private cupsd for one test: its own configuration, spool and socket in a temporary folder,
// never the machine's print server. It adds one cups-pdf queue with a cups-pdf configuration of
// its own, so the PDFs of this run land in its temporary folder, apart from any other suite
// printing at the same time. cups-pdf reads its configuration only from /etc/cups: the file of
// this run is written there under a name of its own and removed again when the server stops.
class CupsTestServer {
public:
    explicit CupsTestServer(QString queueName = QStringLiteral("VeskoraPDF"));
    ~CupsTestServer(); // stops cupsd by its pid and removes the cups-pdf configuration

    // Starts cupsd and adds the queue. False with skipReason() when this machine cannot run it
    // (no cupsd, no cups-pdf, not root), or with error() when it failed.
    bool start();
    QString skipReason() const { return m_skipReason; }
    QString error() const { return m_error; }

    QString queueName() const { return m_queue; }
    QString socketPath() const { return m_socket; }
    // Where cups-pdf writes the PDFs of this server's queue, inside the temporary folder.
    QString outputFolder() const;
    QStringList outputFiles() const;
    // Waits until a PDF not in `before` appears whose pdfinfo mentions `jobName`; its path, or
    // empty on time-out.
    QString waitForNewOutput(const QStringList& before, const QString& jobName, int timeoutMs = 60000) const;
    QString scratchPath(const QString& name) const { return m_root.filePath(name); }
    // `base` with this process's id, so no other run prints a job of the same name.
    static QString uniqueJobName(const QString& base);

    // Runs a command, giving its output; exitCode -1 when it did not end normally.
    static QString run(const QString& program, const QStringList& args, int* exitCode = nullptr);

private:
    QString m_queue;
    QTemporaryDir m_root;
    QProcess m_cupsd;
    QString m_socket;
    QString m_pdfConfig; // this run's cups-pdf configuration in /etc/cups, empty until written
    QString m_skipReason;
    QString m_error;
};

} // namespace veskora::test
