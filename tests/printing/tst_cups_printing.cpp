// The silent-print path against a real print server: a private cupsd with a cups-pdf queue, a print
// through the plug-in, and the PDF cups-pdf wrote read back.

#include "cups_test_server.h"
#include "pdf_printing_plugin.h"

#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTest>

using namespace veskora;
using test::CupsTestServer;

namespace {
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
    p.drawText(QRect(0, 0, writer.width(), writer.height() / 3), Qt::AlignCenter,
               QStringLiteral("TEST RECEIPT"));
    p.fillRect(QRect(0, writer.height() / 2, writer.width(), 40), Qt::black);
    p.end();
    return bytes;
}
} // namespace

class TestCupsPrinting : public QObject {
    Q_OBJECT
    CupsTestServer m_cups;
    bool m_running = false;

private slots:
    // Without a print server the whole suite is skipped, and CTest reports it as skipped.
    void initTestCase() {
        m_running = m_cups.start();
        QVERIFY2(m_running || !m_cups.skipReason().isEmpty(), qPrintable(m_cups.error()));
        if (!m_running)
            QSKIP(qPrintable(m_cups.skipReason()));
    }

    void theQueueIsListed() {
        plugins::QtPdfPrinting printing;
        const auto printers = printing.listPrinters();
        auto it = std::find_if(printers.begin(), printers.end(),
                               [this](const engine::PrinterInfo& p) { return p.name == m_cups.queueName(); });
        QVERIFY2(it != printers.end(), "the cups-pdf queue is not listed");
        QVERIFY(it->isAvailable);
    }

    void silentPrintReachesThePrinter() {
        const QStringList before = m_cups.outputFiles();
        QVERIFY(before.isEmpty()); // this run's own output folder
        plugins::QtPdfPrinting printing;
        engine::PrinterInfo target{m_cups.queueName(), m_cups.queueName(), false, true};
        const QString job = CupsTestServer::uniqueJobName(QStringLiteral("Receipt-42"));
        QVERIFY(QCoro::waitFor(printing.directPrintPdf(target, samplePdf(), job)));
        const QString printed = m_cups.waitForNewOutput(before, job);
        QVERIFY2(!printed.isEmpty(), "cups-pdf wrote no file");
        QVERIFY2(printed.startsWith(m_cups.outputFolder() + u'/'), qPrintable(printed));

        int rc = -1;
        const QString info = CupsTestServer::run(QStringLiteral("pdfinfo"), {printed}, &rc);
        QCOMPARE(rc, 0);
        QVERIFY2(info.contains(job), qPrintable(info)); // the job name reached CUPS
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))), qPrintable(info));
        // The plug-in paints the pages as pictures, so there is no text layer to read back; pdftotext
        // must still read the file as a whole PDF.
        CupsTestServer::run(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")}, &rc);
        QCOMPARE(rc, 0);
        // And the page carries the black bar of the sample, not a blank sheet.
        const QString png = m_cups.scratchPath(QStringLiteral("page"));
        CupsTestServer::run(QStringLiteral("pdftoppm"), {"-png", "-r", "50", "-singlefile", printed, png},
                            &rc);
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
