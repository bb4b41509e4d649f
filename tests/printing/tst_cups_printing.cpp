// Printing against a real print server: a private cupsd with a cups-pdf queue, a print through the
// plug-in (silent, and from the print dialog with its copies and pages), and the PDF cups-pdf wrote
// read back.

#include "cups_test_server.h"
#include "cups_text_queue.h"
#include "pdf_printing_plugin.h"
#include "print_choice.h"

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
// Pages of a text each, "PAGE 1", "PAGE 2", ...
QByteArray pagesPdf(int pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter p(&writer);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(24);
    p.setFont(f);
    for (int i = 1; i <= pages; ++i) {
        if (i > 1)
            writer.newPage();
        p.drawText(QRect(0, 0, writer.width(), writer.height() / 4), Qt::AlignCenter,
                   QStringLiteral("PAGE %1").arg(i));
    }
    p.end();
    return bytes;
}

// What the dialog path answered: "printed", "cancelled" or the failure's words.
QCoro::Task<QString> printFromDialog(std::shared_ptr<plugins::QtPdfPrinting> printing, QByteArray pdf,
                                     QString jobName) {
    try {
        const engine::PdfLayoutCallback layout = [pdf](const engine::PdfPageFormat&) { return pdf; };
        const bool printed = co_await printing->layoutPdf(jobName, layout, nullptr);
        co_return printed ? QStringLiteral("printed") : QStringLiteral("cancelled");
    } catch (const std::exception& e) {
        co_return QString::fromUtf8(e.what());
    }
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
        QVERIFY2(test::keepTextThroughPostScript(m_cups), "could not set the queue's renderer");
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
        // The document went as a PDF, so the printer received its text, not a picture of it.
        const QString text = CupsTestServer::run(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")}, &rc);
        QCOMPARE(rc, 0);
        QCOMPARE(text.simplified(), QStringLiteral("TEST RECEIPT"));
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

    // From the print dialog: the chosen queue receives the document with the pages chosen, each
    // copy of them, and its text.
    void dialogPrintKeepsPagesAndCopies_data() {
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QStringList>("printedPages");
        QTest::newRow("all pages") << 1 << QString() << QStringList{"PAGE 1", "PAGE 2", "PAGE 3"};
        QTest::newRow("pages 2 to 3") << 1 << QStringLiteral("2-3") << QStringList{"PAGE 2", "PAGE 3"};
        QTest::newRow("page 3 twice") << 2 << QStringLiteral("3") << QStringList{"PAGE 3", "PAGE 3"};
    }
    void dialogPrintKeepsPagesAndCopies() {
        QFETCH(int, copies);
        QFETCH(QString, pages);
        QFETCH(QStringList, printedPages);
        auto choice = std::make_shared<test::PrintChoice>();
        choice->printer = m_cups.queueName();
        choice->copies = copies;
        choice->pages = pages;
        const QStringList before = m_cups.outputFiles();
        const QString job = CupsTestServer::uniqueJobName(QStringLiteral("Document-") + QTest::currentDataTag())
                                .replace(u' ', u'_');
        QCOMPARE(QCoro::waitFor(printFromDialog(test::printingThatChooses(choice), pagesPdf(3), job)),
                 QStringLiteral("printed"));
        const QString printed = m_cups.waitForNewOutput(before, job);
        QVERIFY2(!printed.isEmpty(), "cups-pdf wrote no file");
        QCOMPARE(test::popplerLines(printed), printedPages);
        QFile::remove(printed);
    }

    // A queue that has stopped taking jobs: the failure names the printer and gives the print
    // service's reason, and nothing is printed.
    void dialogPrintToAQueueThatRefusesSaysSo() {
        auto choice = std::make_shared<test::PrintChoice>();
        choice->printer = m_cups.queueName();
        int rc = -1;
        CupsTestServer::run(QStringLiteral("cupsreject"), {"-h", m_cups.socketPath(), m_cups.queueName()}, &rc);
        QCOMPARE(rc, 0);
        const QString answer =
            QCoro::waitFor(printFromDialog(test::printingThatChooses(choice), pagesPdf(1), QStringLiteral("Document")));
        CupsTestServer::run(QStringLiteral("cupsaccept"), {"-h", m_cups.socketPath(), m_cups.queueName()}, &rc);
        const QString prefix = QStringLiteral("The printer \"%1\" did not take the document: ").arg(m_cups.queueName());
        QVERIFY2(answer.startsWith(prefix), qPrintable(answer));
        QVERIFY2(answer.contains(QStringLiteral("not accepting jobs")), qPrintable(answer));
    }
};

QTEST_MAIN(TestCupsPrinting)
#include "tst_cups_printing.moc"
