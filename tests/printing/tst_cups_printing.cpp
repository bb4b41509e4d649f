// The silent-print path against a real print server: this test starts its own cupsd with a private
// configuration, adds a cups-pdf queue, prints through the plug-in and reads the PDF cups-pdf wrote.

#include "pdf_printing_plugin.h"

#include <QApplication>
#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <pwd.h>
#include <unistd.h>

using namespace veskora;

namespace {
QString run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(30000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

QByteArray samplePdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(80, 120), QPageSize::Millimeter));
    writer.setResolution(300);
    QPainter p(&writer);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(14);
    p.setFont(f);
    p.drawText(QRect(0, 0, writer.width(), writer.height() / 3), Qt::AlignCenter, QStringLiteral("TEST RECEIPT"));
    p.fillRect(QRect(0, writer.height() / 2, writer.width(), 40), Qt::black);
    p.end();
    return bytes;
}

QString cupsPdfOutputFolder() {
    const passwd* pw = getpwuid(geteuid());
    return QString::fromLocal8Bit(pw ? pw->pw_dir : qgetenv("HOME").constData()) + QStringLiteral("/PDF");
}
} // namespace

class TestCupsPrinting : public QObject {
    Q_OBJECT
    QTemporaryDir m_root{QDir::tempPath() + QStringLiteral("/veskora-cups-XXXXXX")};
    QProcess m_cupsd;
    QString m_socket;
    QString m_skipReason;

private slots:
    void initTestCase() {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/local/sbin"});
        if (cupsd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty()) {
            m_skipReason = QStringLiteral("cupsd is not installed (scripts/bootstrap installs cups)");
            return;
        }
        if (!QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf"))) {
            m_skipReason = QStringLiteral("the cups-pdf backend is not installed");
            return;
        }
        if (geteuid() != 0) {
            // cups-pdf only runs under a cupsd started by root.
            m_skipReason = QStringLiteral("the cups-pdf backend needs cupsd to run as root");
            return;
        }
        QVERIFY(m_root.isValid());
        const QString r = m_root.path();
        for (const char* sub : {"spool", "cache", "state", "tmp", "log"})
            QVERIFY(QDir(r).mkpath(QString::fromLatin1(sub)));
        // The filters run as an unprivileged user: they must reach the folder and its temp.
        QFile::setPermissions(r, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                     QFileDevice::ExeOther);
        QVERIFY(QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("1777"), r + QStringLiteral("/tmp")}) == 0);
        m_socket = r + QStringLiteral("/cups.sock");
        QFile conf(r + QStringLiteral("/cupsd.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("Listen %1\nLogLevel warn\nDefaultAuthType None\nBrowsing Off\n"
                                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                  "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                  "  </Limit>\n</Policy>\n")
                       .arg(m_socket)
                       .toUtf8());
        conf.close();
        QFile files(r + QStringLiteral("/cups-files.conf"));
        QVERIFY(files.open(QIODevice::WriteOnly));
        files.write(QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                   "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                   "PageLog %1/log/page_log\n")
                        .arg(r)
                        .toUtf8());
        files.close();

        m_cupsd.setProcessChannelMode(QProcess::ForwardedChannels);
        m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), conf.fileName(), QStringLiteral("-s"),
                              files.fileName()});
        QVERIFY(m_cupsd.waitForStarted(5000));
        QDeadlineTimer ready(5000);
        while (!QFile::exists(m_socket) && !ready.hasExpired())
            QTest::qWait(20);
        QVERIFY2(QFile::exists(m_socket), "cupsd did not open its socket");

        // libcups reads the server once, before Qt's print support first asks it.
        qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        int rc = 0;
        const QString out = run(QStringLiteral("lpadmin"),
                                {"-h", m_socket, "-p", "VeskoraPDF", "-v", "cups-pdf:/", "-m",
                                 "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd", "-E"},
                                &rc);
        if (rc != 0) // older driver databases do not list the model; the file itself always works
            run(QStringLiteral("lpadmin"), {"-h", m_socket, "-p", "VeskoraPDF", "-v", "cups-pdf:/", "-P",
                                            "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "-E"},
                &rc);
        QVERIFY2(rc == 0, qPrintable(out));
        run(QStringLiteral("cupsenable"), {"-h", m_socket, "VeskoraPDF"});
        run(QStringLiteral("cupsaccept"), {"-h", m_socket, "VeskoraPDF"});
    }

    void cleanupTestCase() {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate(); // stops cupsd by its pid
            if (!m_cupsd.waitForFinished(5000))
                m_cupsd.kill();
        }
    }

    void theQueueIsListed() {
        if (!m_skipReason.isEmpty())
            QSKIP(qPrintable(m_skipReason));
        plugins::QtPdfPrinting printing;
        const auto printers = printing.listPrinters();
        auto it = std::find_if(printers.begin(), printers.end(),
                               [](const engine::PrinterInfo& p) { return p.name == QLatin1String("VeskoraPDF"); });
        QVERIFY2(it != printers.end(), "the cups-pdf queue is not listed");
        QVERIFY(it->isAvailable);
    }

    void silentPrintReachesThePrinter() {
        if (!m_skipReason.isEmpty())
            QSKIP(qPrintable(m_skipReason));
        const QDir out(cupsPdfOutputFolder());
        const QStringList before = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);

        plugins::QtPdfPrinting printing;
        engine::PrinterInfo target{QStringLiteral("VeskoraPDF"), QStringLiteral("VeskoraPDF"), false, true};
        QVERIFY(QCoro::waitFor(printing.directPrintPdf(target, samplePdf(), QStringLiteral("Receipt-42"))));

        QString printed;
        QDeadlineTimer deadline(60000);
        while (printed.isEmpty() && !deadline.hasExpired()) {
            for (const QString& f : out.entryList({QStringLiteral("*.pdf")}, QDir::Files))
                if (!before.contains(f))
                    printed = out.filePath(f);
            QTest::qWait(100);
        }
        QVERIFY2(!printed.isEmpty(), "cups-pdf wrote no file");
        QTest::qWait(300); // cups-pdf renames the file into place when it is complete

        int rc = -1;
        const QString info = run(QStringLiteral("pdfinfo"), {printed}, &rc);
        QCOMPARE(rc, 0);
        QVERIFY2(info.contains(QLatin1String("Receipt-42")), qPrintable(info)); // the job name reached CUPS
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))), qPrintable(info));
        // The plug-in paints the pages as pictures, so there is no text layer to read back; pdftotext
        // must still read the file as a whole PDF.
        run(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")}, &rc);
        QCOMPARE(rc, 0);
        // And the page carries the black bar of the sample, not a blank sheet.
        const QString png = m_root.filePath(QStringLiteral("page"));
        run(QStringLiteral("pdftoppm"), {"-png", "-r", "50", "-singlefile", printed, png}, &rc);
        QCOMPARE(rc, 0);
        const QImage page(png + QStringLiteral(".png"));
        QVERIFY(!page.isNull());
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 80;
        QVERIFY2(dark > page.width() / 2, "the printed page is blank");
        QFile::remove(printed);
    }
};

QTEST_MAIN(TestCupsPrinting)
#include "tst_cups_printing.moc"
