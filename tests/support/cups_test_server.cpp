/*
 * Runs a throwaway print server for tests that need real printing. start() checks that the machine
 * can run it, writes a configuration into a temporary folder, launches cupsd and waits for its
 * socket, then writes a cups-pdf configuration and adds the queue with lpadmin. Each step needs
 * the one before, and the first that fails leaves its reason in the skip text or the error text.
 * After that a test prints to the queue and finds its PDF with waitForNewOutput(), which compares
 * the output folder with an earlier listing.
 */
#include "cups_test_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace veskora::test {

namespace {

// cups-pdf takes an instance name from its device address ("cups-pdf:/<name>") and then reads
// /etc/cups/cups-pdf-<name>.conf instead of the shared configuration.
const QString kPdfConfigFolder = QStringLiteral("/etc/cups");
const QString kInstancePrefix = QStringLiteral("veskoratest");

// Files of runs that ended without cleaning up (a crash, a kill): their process is gone.
void removeStaleConfigurations() {
    // The captured digits are the process id of the run that wrote the file:
    // cups-pdf-veskoratest4711x2.conf gives 4711. Other cups-pdf configurations in the folder do
    // not match and stay.
    const QRegularExpression own(QStringLiteral("^cups-pdf-%1(\\d+)x\\d+\\.conf$").arg(kInstancePrefix));
    for (const QString& name :
         QDir(kPdfConfigFolder).entryList({QStringLiteral("cups-pdf-*.conf")}, QDir::Files)) {
        const QRegularExpressionMatch m = own.match(name);
        // Signal 0 delivers nothing and only tests whether the process exists. ESRCH means it is
        // gone; another error, such as EPERM for another user's process, means it still runs, so
        // its file is kept.
        if (m.hasMatch() && ::kill(pid_t(m.captured(1).toLongLong()), 0) != 0 && errno == ESRCH)
            QFile::remove(kPdfConfigFolder + u'/' + name);
    }
}

} // namespace

CupsTestServer::CupsTestServer(QString queueName)
    : m_queue(std::move(queueName)), m_root(QDir::tempPath() + QStringLiteral("/veskora-cups-XXXXXX")) {}

CupsTestServer::~CupsTestServer() {
    // cupsd gets 5 s to end by itself before it is killed. The temporary folder outlives the
    // process object, because members are destroyed in the reverse order of their declaration.
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000))
            m_cupsd.kill();
    }
    if (!m_pdfConfig.isEmpty())
        QFile::remove(m_pdfConfig);
}

QString CupsTestServer::uniqueJobName(const QString& base) {
    return base + u'-' + QString::number(QCoreApplication::applicationPid());
}

// Both output channels are merged, so the text start() puts in its error after a failed lpadmin
// includes what that wrote to stderr. The call blocks for at most 30 s without running the event
// loop.
QString CupsTestServer::run(const QString& program, const QStringList& args, int* exitCode) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(30000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

bool CupsTestServer::start() {
    // The sbin folders are named because they are often not in an ordinary PATH; with a list
    // given, only that list is searched.
    const QString cupsd =
        QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/local/sbin"});
    if (cupsd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty()) {
        m_skipReason = QStringLiteral("cupsd is not installed (scripts/bootstrap installs cups)");
        return false;
    }
    if (!QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf"))) {
        m_skipReason = QStringLiteral("the cups-pdf backend is not installed");
        return false;
    }
    if (geteuid() != 0) {
        // cups-pdf only runs under a cupsd started by root.
        m_skipReason = QStringLiteral("the cups-pdf backend needs cupsd to run as root");
        return false;
    }
    if (!m_root.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString r = m_root.path();
    for (const char* sub : {"spool", "cache", "state", "tmp", "log"})
        QDir(r).mkpath(QString::fromLatin1(sub));
    // The filters run as an unprivileged user: they must reach the folder and its temp.
    QFile::setPermissions(r, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                 QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                 QFileDevice::ExeOther);
    // Mode 1777 lets every user create files while the sticky bit keeps them from removing each
    // other's. QFile's permission flags have no sticky bit, hence the chmod command.
    run(QStringLiteral("chmod"), {QStringLiteral("1777"), r + QStringLiteral("/tmp")});
    m_socket = r + QStringLiteral("/cups.sock");

    QFile conf(r + QStringLiteral("/cupsd.conf"));
    QFile files(r + QStringLiteral("/cups-files.conf"));
    if (!conf.open(QIODevice::WriteOnly) || !files.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the cupsd configuration");
        return false;
    }
    conf.write(QStringLiteral("Listen %1\nLogLevel warn\nDefaultAuthType None\nBrowsing Off\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                              "  </Limit>\n</Policy>\n")
                   .arg(m_socket)
                   .toUtf8());
    // One arg() call replaces every %1, so all these folders end up below the temporary one.
    files.write(QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                               "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                               "PageLog %1/log/page_log\n")
                    .arg(r)
                    .toUtf8());
    // Closing flushes both files, so cupsd reads them complete.
    conf.close();
    files.close();

    m_cupsd.setProcessChannelMode(QProcess::ForwardedChannels);
    // With -f cupsd stays in the foreground, so the process held here is the server itself and the
    // destructor's terminate() reaches it.
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), conf.fileName(), QStringLiteral("-s"),
                          files.fileName()});
    if (!m_cupsd.waitForStarted(5000)) {
        m_error = QStringLiteral("cupsd did not start");
        return false;
    }
    // A started process is not yet a listening one: lpadmin below would find no server before the
    // socket file exists.
    QDeadlineTimer ready(5000);
    while (!QFile::exists(m_socket) && !ready.hasExpired())
        QTest::qWait(20);
    if (!QFile::exists(m_socket)) {
        m_error = QStringLiteral("cupsd did not open its socket");
        return false;
    }

    // This run's own cups-pdf configuration: the machine's settings, with the output, spool and
    // log folders moved into the temporary folder.
    static std::atomic<int> serial{0};
    removeStaleConfigurations();
    // Process id and serial keep instances apart, both between suites and between servers within
    // one process. The first server of process 4711 gets veskoratest4711x1, the form
    // removeStaleConfigurations() recognises.
    const QString instance = kInstancePrefix + QString::number(QCoreApplication::applicationPid()) + u'x' +
                             QString::number(++serial);
    QByteArray pdfConf;
    QFile shared(kPdfConfigFolder + QStringLiteral("/cups-pdf.conf"));
    if (shared.open(QIODevice::ReadOnly)) {
        // The whitespace after the name matters: "Log /var/log/cups" is dropped, while "LogType 3"
        // is another setting and is kept. Without a readable shared file, only the four folder
        // lines below are written.
        const QRegularExpression moved(QStringLiteral("^\\s*(Out|AnonDirName|Spool|Log)\\s"));
        for (const QByteArray& line : shared.readAll().split('\n'))
            if (!line.trimmed().startsWith('#') && !moved.match(QString::fromUtf8(line)).hasMatch())
                pdfConf += line + '\n';
    }
    QDir(r).mkpath(QStringLiteral("out"));
    pdfConf +=
        QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/pdf-spool\nLog %1/log\n").arg(r).toUtf8();
    QFile pdfConfFile(kPdfConfigFolder + QStringLiteral("/cups-pdf-") + instance + QStringLiteral(".conf"));
    // The path is remembered as soon as the file exists, so the destructor also removes it when
    // the write below fails.
    if (pdfConfFile.open(QIODevice::WriteOnly))
        m_pdfConfig = pdfConfFile.fileName();
    if (m_pdfConfig.isEmpty() || pdfConfFile.write(pdfConf) != pdfConf.size() || !pdfConfFile.flush()) {
        m_error = QStringLiteral("cannot write the cups-pdf configuration ") + pdfConfFile.fileName();
        return false;
    }
    pdfConfFile.close();
    // The part after the slash must equal the instance in the file name, since cups-pdf finds its
    // configuration through it.
    const QString device = QStringLiteral("cups-pdf:/") + instance;

    // libcups reads the server once, before Qt's print support first asks it.
    qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
    int rc = 0;
    QString out = run(
        QStringLiteral("lpadmin"),
        {"-h", m_socket, "-p", m_queue, "-v", device, "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd", "-E"}, &rc);
    if (rc != 0) // older driver databases do not list the model; the file itself always works
        out = run(QStringLiteral("lpadmin"),
                  {"-h", m_socket, "-p", m_queue, "-v", device, "-P",
                   "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "-E"},
                  &rc);
    if (rc != 0) {
        m_error = QStringLiteral("lpadmin failed: ") + out;
        return false;
    }
    run(QStringLiteral("cupsenable"), {"-h", m_socket, m_queue});
    run(QStringLiteral("cupsaccept"), {"-h", m_socket, m_queue});
    return true;
}

QString CupsTestServer::outputFolder() const {
    return m_root.filePath(QStringLiteral("out"));
}

QStringList CupsTestServer::outputFiles() const {
    return QDir(outputFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

QString CupsTestServer::waitForNewOutput(const QStringList& before, const QString& jobName,
                                         int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Waiting first means a time-out of 0 returns empty without looking. qWait() keeps the
        // event loop running, so a print job driven by this process can go on.
        QTest::qWait(200); // cups-pdf moves the file into place when it is complete
        for (const QString& f : outputFiles()) {
            const QString path = QDir(outputFolder()).filePath(f);
            // A new file alone is not enough: its pdfinfo output must also mention the job, so
            // another job's PDF in the same folder is passed over.
            if (!before.contains(f) && run(QStringLiteral("pdfinfo"), {path}).contains(jobName))
                return path;
        }
    }
    return {};
}

} // namespace veskora::test
