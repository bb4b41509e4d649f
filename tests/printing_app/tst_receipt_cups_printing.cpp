// A receipt printed silently through the application's print service and the real desktop plug-in,
// and a Z-report printed from its dialog to the printer chosen there: the test starts its own cupsd
// with a private configuration, adds a cups-pdf queue, prints, and reads back the PDF that cups-pdf
// wrote.

#include "cups_test_server.h"
#include "cups_text_queue.h"
#include "fake_platform.h"
#include "models/cashier_shift.h"
#include "pdf_printing_plugin.h"
#include "platform.h"
#include "print_choice.h"
#include "printing_fixtures.h"
#include "services/qz_print_service.h"
#include "services/receipt_document.h"
#include "test_records.h"
#include "views/cash_drawer/z_report_dialog.h"
#include "widget_helpers.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace veskora;

namespace {
// "printed on " and the printer that took the receipt, or the message the print failed with.
QCoro::Task<QString> printReceipt(QByteArray pdf) {
    try {
        const QString printer = co_await QzPrintService::instance().printPdfBytes(pdf);
        co_return QStringLiteral("printed on ") + printer;
    } catch (const std::exception& e) {
        co_return QString::fromUtf8(e.what());
    }
}
} // namespace

class TestReceiptCupsPrinting : public QObject {
    Q_OBJECT
    test::CupsTestServer m_cups{QStringLiteral("VeskoraReceipt")};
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

    void receiptPrintsSilently() {
        test::FakePlatform platform; // preferences in memory
        engine::Platform::install(
            std::shared_ptr<engine::PdfPrinting>(std::make_shared<plugins::QtPdfPrinting>()));
        QzPrintService& service = QzPrintService::instance();
        QVERIFY(QCoro::waitFor(service.fetchPrinters()).contains(QStringLiteral("VeskoraReceipt")));
        QCoro::waitFor(service.setSelectedPrinter(QStringLiteral("VeskoraReceipt")));

        const QStringList before = m_cups.outputFiles();
        QVERIFY(before.isEmpty()); // this run's own output folder
        const QByteArray receipt = ReceiptDocument::build(test::walkInBill(), test::shopSettings());
        QCOMPARE(QCoro::waitFor(printReceipt(receipt)), QStringLiteral("printed on VeskoraReceipt"));

        // The service names its jobs itself; the output folder is this run's alone.
        const QString printed = m_cups.waitForNewOutput(before, QStringLiteral("Thermal_Receipt"));
        const QString info = test::CupsTestServer::run(QStringLiteral("pdfinfo"), {printed});
        QVERIFY2(!printed.isEmpty(), "cups-pdf wrote no file for the receipt");
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))), qPrintable(info));
        // The plug-in sizes the printer's page to the receipt's: 80 mm wide.
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        QVERIFY2(qAbs(size.captured(1).toDouble() - 226.77) < 1.5, qPrintable(info));

        int rc = -1;
        const QString png = m_cups.scratchPath(QStringLiteral("receipt"));
        test::CupsTestServer::run(QStringLiteral("pdftoppm"),
                                  {"-png", "-r", "72", "-singlefile", printed, png}, &rc);
        QCOMPARE(rc, 0);
        const QImage page(png + QStringLiteral(".png"));
        QVERIFY(!page.isNull());
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 100;
        QVERIFY2(dark > 500, "the printed receipt is blank");
        // The receipt went as a PDF: the printer received its text.
        const QStringList lines = test::popplerLines(printed);
        QVERIFY2(lines.contains(QStringLiteral("SUNRISE CAFE")), qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.contains(QStringLiteral("GRAND TOTAL: Rs 230.00")), qPrintable(lines.join(u'\n')));
        QFile::remove(printed);
    }

    // The chosen printer was removed from the system since it was chosen: the receipt goes to
    // the printer that is listed, and the service names it.
    void receiptGoesToTheListedPrinterWhenTheChosenIsGone() {
        test::FakePlatform platform;
        engine::Platform::install(
            std::shared_ptr<engine::PdfPrinting>(std::make_shared<plugins::QtPdfPrinting>()));
        QzPrintService& service = QzPrintService::instance();
        QCoro::waitFor(service.setSelectedPrinter(QStringLiteral("Removed_Counter")));

        const QStringList before = m_cups.outputFiles();
        const QByteArray receipt = ReceiptDocument::build(test::walkInBill(), test::shopSettings());
        QCOMPARE(QCoro::waitFor(printReceipt(receipt)), QStringLiteral("printed on VeskoraReceipt"));
        const QString printed = m_cups.waitForNewOutput(before, QStringLiteral("Thermal_Receipt"));
        QVERIFY2(!printed.isEmpty(), "cups-pdf wrote no file for the receipt");
        // The receipt is known by its one 80 mm page.
        const QString info = test::CupsTestServer::run(QStringLiteral("pdfinfo"), {printed});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+22[67](\\.[0-9]+)? x"))), qPrintable(info));
        QFile::remove(printed);
    }
    // "Print / PDF Z-Report" with the queue chosen in the print dialog: the printer receives the
    // report itself, each row with its own figure.
    void zReportPrintedFromItsDialog() {
        test::FakePlatform platform;
        auto choice = std::make_shared<test::PrintChoice>();
        choice->printer = m_cups.queueName();
        engine::Platform::install(std::shared_ptr<engine::PdfPrinting>(test::printingThatChooses(choice)));
        const QStringList before = m_cups.outputFiles();
        auto* dialog = new ZReportDialog(test::recordFrom<CashierShift>(test::kClosedShiftJson));
        dialog->show();
        QVERIFY(test::click(test::findByName<QPushButton>(dialog, QStringLiteral("zReportPrint"))));
        QVERIFY(test::waitUntil([&] { return choice->dialogs == 1; }));
        // The report's job carries the service's default name, which the queue's other jobs share.
        const QString printed = m_cups.waitForNewOutput(before, QStringLiteral("Document"));
        QVERIFY2(!printed.isEmpty(), "cups-pdf wrote no file for the Z-report");
        const QStringList lines = test::popplerLines(printed);
        QCOMPARE(lines, test::closedShiftReportLines());
        QVERIFY(test::waitUntil([&] { return test::findByName<QPushButton>(dialog, QStringLiteral("zReportPrint"))->isEnabled(); }));
        delete dialog;
        QFile::remove(printed);
    }
};

QTEST_MAIN(TestReceiptCupsPrinting)
#include "tst_receipt_cups_printing.moc"
