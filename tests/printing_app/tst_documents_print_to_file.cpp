// Each printed document of the program through its own print button and the desktop print
// plug-in, with "Print to File (PDF)" chosen in the print dialog: the file holds the document as
// the program built it, and poppler reads back every heading and figure in order.

#include "config/app_theme.h"
#include "fake_platform.h"
#include "models/cashier_shift.h"
#include "models/item_return.h"
#include "models/purchase_order.h"
#include "models/purchase_receipt.h"
#include "platform.h"
#include "print_choice.h"
#include "printing_fixtures.h"
#include "test_records.h"
#include "views/cash_drawer/z_report_dialog.h"
#include "views/common/look/notices.h"
#include "views/purchases/purchase_detail_dialog.h"
#include "views/purchases/purchase_document.h"
#include "views/purchases/purchase_record.h"
#include "views/reports/report_pdf_export.h"
#include "views/returns/return_detail_dialog.h"
#include "views/sale_dialogs/receipt_dialog.h"
#include "widget_helpers.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// A document's bytes without the moment it was made: two builds a second apart differ there only.
QByteArray withoutCreationDate(const QByteArray& pdf) {
    // The pattern runs to the first closing bracket after "D:", so it takes in the date with its
    // time zone. Being static, it is compiled once.
    static const QRegularExpression stamp(uR"(/CreationDate \(D:[^)]*\))"_s);
    // Latin-1 maps each byte to one character and back, so compressed streams survive the round
    // trip; UTF-8 would damage them. The shorter text shifts the offsets inside the PDF, so the
    // result is good for comparing only, not for opening.
    return QString::fromLatin1(pdf).replace(stamp, u"/CreationDate ()"_s).toLatin1();
}

// A file that cannot be opened gives empty bytes, which then differ from the built document, so
// the comparison in the test fails instead of being skipped.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? withoutCreationDate(f.readAll()) : QByteArray();
}

} // namespace

// Each test builds a dialog from a fixed record, and printedLines presses its button and reads the
// file back. What the print dialog "chooses" is set through m_choice, which the installed print
// service shares, so a test steers the next print by changing it and afterwards finds the job name
// in it. The service, choice, folder and window are made anew by init for each test and each data
// row.
class TestDocumentsPrintToFile : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FakePlatform> m_platform;
    std::shared_ptr<test::PrintChoice> m_choice;
    // A new folder for each row, removed with its content when the pointer is replaced or the test
    // object goes.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Owned by this class through a plain pointer: made in init, deleted in cleanup.
    QWidget* m_window = nullptr;

    // Presses the dialog's print button and answers poppler's lines of the file it printed to.
    QStringList printedLines(QWidget* dialog, const QString& printButton) {
        // Has to be set before the click, as the print service reads its target from the shared
        // choice when the print runs.
        m_choice->file = m_dir->filePath(u"printed.pdf"_s);
        // Without this, output of an earlier print would satisfy the wait below straight away.
        QFile::remove(m_choice->file);
        dialog->show();
        test::step();
        // This helper returns a list, so it cannot use QVERIFY, which returns nothing. A marker
        // line takes the place of the document instead, and the caller's QCOMPARE shows it as the
        // difference.
        if (!test::click(test::findByName<QPushButton>(dialog, printButton)))
            return {u"<no print button>"_s};
        // Printing goes on in the event loop after the click. A fresh QFile on each poll asks the
        // disk for the current size, and a file that is not there yet counts as 0.
        if (!test::waitUntil([&] { return QFile(m_choice->file).size() > 0; }))
            return {u"<nothing printed>"_s};
        test::step();
        return test::popplerLines(m_choice->file);
    }

private slots:
    void init() {
        AppTheme::getLightTheme(u"emerald"_s).apply(*qApp);
        m_platform = std::make_unique<test::FakePlatform>();
        m_choice = std::make_shared<test::PrintChoice>();
        // Comes after the fake platform is made, so that the desktop plug-in with its scripted
        // dialog takes the place of the fake print service.
        engine::Platform::install(std::shared_ptr<engine::PdfPrinting>(test::printingThatChooses(m_choice)));
        // With direct printing on, the receipt would not go through the print dialog, and no file
        // would be written.
        m_platform->preferences->values["qz_direct_print_enabled"] = false;
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_window = new QWidget;
        m_window->resize(900, 700);
        m_window->show();
    }
    // Runs after a failed test as well. The window goes first and the platform last, so widgets
    // being destroyed can still reach the services they use.
    void cleanup() {
        delete m_window;
        m_window = nullptr;
        // deleteLater() takes effect only when its event is delivered; sending those events now
        // destroys such objects while the platform still stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_platform.reset();
    }

    // Card and UPI sales of their own figures, so that each row is seen to print its own.
    void zReport_data() {
        QTest::addColumn<QByteArray>("shift");
        QTest::addColumn<QStringList>("lines");
        // The closing time 15:35 UTC is expected as 09:05 PM, five and a half hours ahead.
        // Expected cash is 3000 + 500 - 200 - 120 - 300 = 2880, and the counted 2854.5 leaves the
        // drawer 25.50 short.
        QTest::newRow("closed, short") << test::kClosedShiftJson << test::closedShiftReportLines();
        // An open shift has no closing number, no closing time and no counted cash, so the heading
        // changes and the "Closed", "Actual Counted Cash" and "Short / Over" lines are absent. The
        // figures agree with each other: 410 + 95.25 + 60.1 = 565.35 in sales, and 410 - 45 - 12.5
        // = 352.5 in expected cash.
        QTest::newRow("live")
            << QByteArray(R"({"id":3,"status":"open","cash_sales":410,"card_sales":95.25,"upi_sales":60.1,
                "total_sales":565.35,"total_returns":0,"total_expenses":45,"total_cash_in":0,"total_cash_out":12.5,
                "expected_cash":352.5})")
            << QStringList{u"LIVE DAY-END Z-REPORT"_s,
                           u"Status: OPEN"_s,
                           u"Sales Breakdown"_s,
                           u"Cash Sales INR 410.00"_s,
                           u"Card Sales INR 95.25"_s,
                           u"UPI Sales INR 60.10"_s,
                           u"Total Sales INR 565.35"_s,
                           u"Deductions & Drawer Movements"_s,
                           u"Total Returns INR 0.00"_s,
                           u"Total Expenses INR 45.00"_s,
                           u"Drawer Cash In +INR 0.00"_s,
                           u"Drawer Cash Out -INR 12.50"_s,
                           u"Cash Reconciliation"_s,
                           u"Expected Cash INR 352.50"_s};
    }
    void zReport() {
        QFETCH(QByteArray, shift);
        QFETCH(QStringList, lines);
        auto* dialog = new ZReportDialog(test::recordFrom<CashierShift>(shift), m_window);
        QCOMPARE(printedLines(dialog, u"zReportPrint"_s), lines);
        QCOMPARE(m_choice->jobName, u"Document"_s);
        // The button is enabled again when the print has ended. Waiting for that keeps the dialog
        // from being deleted in the middle of it.
        QVERIFY(test::waitUntil([&] { return test::findByName<QPushButton>(dialog, u"zReportPrint"_s)->isEnabled(); }));
        delete dialog;
    }

    // The report export lays its document out when the dialog has settled on a page.
    void reportExport() {
        // The figures are handed over ready made and must be printed as given. The net profit does
        // not follow from the others (4350.5 - 1200 would be 3150.5), so a report that worked it
        // out itself would fail; being negative, it also shows that the minus sign is printed.
        ReportExportFigures f;
        f.totalOrders = 12;
        f.totalRevenue = 4500.5;
        f.totalReturns = 150;
        f.netRevenue = 4350.5;
        f.totalExpenses = 1200;
        f.netProfit = -349.5;
        f.gstCollected = 214.3;
        f.totalPurchases = 3000;
        f.pendingDuesTotal = 640;
        f.cashDrawerBalance = 18250;
        const QDateTime generated(QDate(2026, 3, 10), QTime(17, 30));
        // Captures copies, so the callback does not depend on this function's locals however late
        // the print service calls it. The page format is ignored, which is why the call with an
        // empty format further down builds the same document.
        const engine::PdfLayoutCallback layout = [f, generated](const engine::PdfPageFormat&) {
            return ReportPdfExport::build(f, u"sunrise cafe"_s, u"Last 7 Days"_s, generated);
        };
        m_choice->file = m_dir->filePath(u"report.pdf"_s);
        // Calls the installed print service directly, with no report page or button involved;
        // waitFor returns once the file is written or the print has failed.
        QVERIFY(QCoro::waitFor(engine::Platform::pdfPrinting()->layoutPdf(u"Document"_s, layout, m_window)));
        // The store name goes in as "sunrise cafe" and must come out in capitals, while the period
        // "Last 7 Days" keeps its spelling.
        QCOMPARE(test::popplerLines(m_choice->file),
                 (QStringList{u"SUNRISE CAFE"_s,
                              u"Financial & Operations Report (Last 7 Days)"_s,
                              u"Generated: 10 Mar 2026, 05:30 PM"_s,
                              u"Metric Value"_s,
                              u"Gross Revenue (12 orders) 4500.50"_s,
                              u"Total Returns 150.00"_s,
                              u"Net Revenue 4350.50"_s,
                              u"Total Expenses 1200.00"_s,
                              u"Net Profit -349.50"_s,
                              u"GST Collected 214.30"_s,
                              u"Confirmed Purchases (PO) 3000.00"_s,
                              u"Pending Credit Dues 640.00"_s,
                              u"Cash Counter Balance 18250.00"_s}));
        // The file is the program's document itself, not a redrawing of it.
        QVERIFY(fileBytes(m_choice->file).contains("/CreationDate ()"));
        // The document is built a second time for this. The check above shows that the creation
        // date was found and blanked, without which two builds in different seconds would not
        // match.
        QCOMPARE(fileBytes(m_choice->file), withoutCreationDate(layout({})));
    }

    // The head row's right half (number, date) is centred on the taller left half (store name,
    // title), so the date sits between the two lines of the left half.
    void returnReceipt() {
        // The second item's line_total is 151 although 1 x 150.5 is 150.50, so a receipt that
        // multiplied for itself would fail. The total agrees with the sent lines: 80 + 151 = 231.
        // There is no user name, only user_id 7, so "User #7" is expected in its place.
        const ItemReturn r = test::recordFrom<ItemReturn>(
            R"({"id":5,"return_number":"RET-0005","customer_name":"Meena","user_id":7,
                "return_date":"2025-03-03T15:35:00Z","reason":"Damaged packaging","notes":"Refunded in cash",
                "total_amount":231,"items":[
                {"product_name":"Masala Chai","quantity":2,"unit_price":40,"line_total":80},
                {"product_name":"Veg Sandwich","quantity":1,"unit_price":150.5,"line_total":151}]})");
        auto* dialog = new ReturnDetailDialog(r, u"Sunrise Cafe"_s, m_window);
        QCOMPARE(printedLines(dialog, u"returnDetailPrint"_s),
                 (QStringList{u"SUNRISE CAFE RET-0005"_s,
                              u"03 Mar 2025, 09:05 PM"_s,
                              u"RETURN RECEIPT"_s,
                              u"Customer: Meena"_s,
                              u"Created By: User #7"_s,
                              u"Reason: Damaged packaging"_s,
                              u"# Product Qty Unit Price Line Total"_s,
                              u"1 Masala Chai 2 40.00 80.00"_s,
                              u"2 Veg Sandwich 1 150.50 151.00"_s,
                              u"Total Return Value: 231.00"_s,
                              u"Notes: Refunded in cash"_s}));
        QCOMPARE(m_choice->jobName, u"Document"_s);
        delete dialog;
    }

    void purchaseDocument_data() {
        QTest::addColumn<bool>("isOrder");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("lines");
        // Ten at 120 make 1200, and 5% tax brings that line to 1260; the untaxed sugar adds
        // 227.50. The subtotal is before tax, 1200 + 227.5 = 1427.50, and with 60 tax gives
        // 1487.50. A discount of nothing still prints, as "-0.00". With no store name in the
        // record, the one handed to the dialog heads the page.
        QTest::newRow("order") << true
                               << QByteArray(R"({"id":42,"po_number":"PO-0042","order_date":"2025-03-03T15:35:00Z",
            "status":"confirmed","supplier_name":"Fresh Farms","user_name":"Ravi","subtotal":1427.5,"tax_amount":60,
            "discount_amount":0,"total_amount":1487.5,"notes":"Deliver before noon","items":[
            {"product_name":"Tea Leaves","quantity":10,"unit_cost":120,"tax_rate":5,"line_total":1260},
            {"product_name":"Sugar","quantity":5,"unit_cost":45.5,"tax_rate":0,"line_total":227.5}]})")
                               << QStringList{u"SUNRISE CAFE PO-0042"_s,
                                              u"03 Mar 2025, 09:05 PM"_s,
                                              u"PURCHASE ORDER"_s,
                                              u"Supplier: Fresh Farms"_s,
                                              u"Created By: Ravi"_s,
                                              u"Status: CONFIRMED"_s,
                                              u"# Product Qty Unit Cost Tax % Line Total"_s,
                                              u"1 Tea Leaves 10 120.00 5.0% 1260.00"_s,
                                              u"2 Sugar 5 45.50 0.0% 227.50"_s,
                                              u"Subtotal: 1427.50"_s,
                                              u"Tax: 60.00"_s,
                                              u"Discount: -0.00"_s,
                                              u"Grand Total: 1487.50"_s,
                                              u"Notes: Deliver before noon"_s};
        // Covers the fallbacks: the record's own store name wins over the dialog's, a missing
        // supplier reads "General / Walk-in", a missing user name becomes "User #3", and without
        // notes there is no notes line. The linked order takes the place of the status. The total
        // is 240 + 12 - 10.5 = 241.50.
        QTest::newRow("receipt") << false
                                 << QByteArray(R"({"id":9,"receipt_number":"GRN-0009","po_number":"PO-0042",
            "receipt_date":"2025-03-04T04:30:00Z","store_name":"Hill Road Store","user_id":3,"subtotal":240,
            "tax_amount":12,"discount_amount":10.5,"total_amount":241.5,"items":[
            {"product_name":"Tea Leaves","quantity":2,"unit_cost":120,"tax_rate":5,"line_total":252}]})")
                                 << QStringList{u"HILL ROAD STORE GRN-0009"_s,
                                                u"04 Mar 2025, 10:00 AM"_s,
                                                u"PURCHASE RECEIPT"_s,
                                                u"Supplier: General / Walk-in"_s,
                                                u"Created By: User #3"_s,
                                                u"Linked PO: PO-0042"_s,
                                                u"# Product Qty Unit Cost Tax % Line Total"_s,
                                                u"1 Tea Leaves 2 120.00 5.0% 252.00"_s,
                                                u"Subtotal: 240.00"_s,
                                                u"Tax: 12.00"_s,
                                                u"Discount: -10.50"_s,
                                                u"Grand Total: 241.50"_s};
    }
    void purchaseDocument() {
        QFETCH(bool, isOrder);
        QFETCH(QByteArray, record);
        QFETCH(QStringList, lines);
        // Orders and receipts are brought into one common record here, so the same dialog and the
        // same document builder serve both.
        const PurchaseRecord r = isOrder ? PurchaseRecord::of(test::recordFrom<PurchaseOrder>(record))
                                         : PurchaseRecord::of(test::recordFrom<PurchaseReceipt>(record));
        auto* dialog = new PurchaseDetailDialog(r, u"Sunrise Cafe"_s, m_window);
        QCOMPARE(printedLines(dialog, u"purchaseDetailPrint"_s), lines);
        // The printed file must equal a document built straight from the record, so neither the
        // dialog nor the plug-in may alter or redraw it. A print that had failed would already
        // have stopped at the lines above.
        QCOMPARE(fileBytes(m_choice->file), withoutCreationDate(PurchaseDocument::build(r, u"Sunrise Cafe"_s)));
        delete dialog;
    }

    // The receipt's "Print / PDF" with instant printing off goes to the print dialog.
    void receipt() {
        // Starts from the shared walk-in bill and keeps its number and its time; 19:42 UTC is
        // expected as 07:42 PM, without a shift.
        Bill bill = test::walkInBill();
        bill.customerName = u"Ravi Kumar"_s;
        bill.customerPhone = u"9876543210"_s;
        bill.userName = u"Asha"_s;
        bill.paymentMethod = u"upi"_s;
        bill.items = {test::line(u"Masala Chai"_s, 2, 40, 80),
                      test::line(u"Veg Sandwich"_s, 1, 150, 135, u"percentage"_s, 10, 15)};
        // The subtotal is taken after the item discount: 80 + 135 = 215, where the sandwich's 150
        // less 10% leaves 135. The bill's own discount and the tax follow: 215 - 5 + 10.5 = 220.5.
        bill.subtotal = 215;
        bill.discountAmount = 5;
        bill.gstAmount = 10.5;
        bill.totalAmount = 220.5;
        auto* dialog = new ReceiptDialog(bill, test::shopSettings(), [] {}, {}, m_window);
        // A discounted item takes two lines: the first shows it at full price, 150, and the "Disc"
        // line below carries the rate and the reduced 135.
        QCOMPARE(printedLines(dialog, u"printButton"_s),
                 (QStringList{u"SUNRISE CAFE"_s,
                              u"Fresh every morning"_s,
                              u"GSTIN: 29ABCDE1234F1Z5"_s,
                              u"TAX INVOICE"_s,
                              u"Bill No: INV-0007"_s,
                              u"Date: 26 Dec 2026, 07:42 PM"_s,
                              u"Customer: Ravi Kumar"_s,
                              u"Phone: 9876543210"_s,
                              u"Cashier: Asha"_s,
                              u"Payment: UPI"_s,
                              u"ITEM QTY RATE TOTAL"_s,
                              u"Masala Chai 2 Rs 40 Rs 80"_s,
                              u"Veg Sandwich 1 Rs 150 Rs 150"_s,
                              u"Disc: -10% Rs 135"_s,
                              u"Subtotal: Rs 215.00"_s,
                              u"Discount: - Rs 5.00"_s,
                              u"GST (excluded): Rs 10.50"_s,
                              u"GRAND TOTAL: Rs 220.50"_s,
                              u"*** THANK YOU FOR YOUR PURCHASE! ***"_s,
                              u"Please visit us again"_s}));
        // The receipt names its job after the bill number, unlike the other dialogs here, which
        // send plain "Document".
        QCOMPARE(m_choice->jobName, u"Receipt_INV-0007"_s);
        // The file can be complete before the dialog has finished its print, so the test waits for
        // that before deleting it.
        QVERIFY(test::waitUntil([&] { return !dialog->isPrinting(); }));
        delete dialog;
    }
    // A print the plug-in could not carry out (here a file in a folder that is not there) is told
    // in the page's red notice with the plug-in's reason; the page can print again.
    void failureSaysSoOnThePage_data() {
        // The prefix is the page's own wording and differs between the dialogs; the reason after
        // it comes from the plug-in and is the same for all three.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("Z-report") << u"z-report"_s << u"zReportPrint"_s << u"Error printing Z-report: "_s;
        QTest::newRow("return receipt") << u"return"_s << u"returnDetailPrint"_s
                                        << u"Error printing return receipt: "_s;
        QTest::newRow("purchase order") << u"purchase"_s << u"purchaseDetailPrint"_s
                                        << u"Could not print the document: "_s;
    }
    // The records carry little or nothing beyond a number where the layout is not at stake; the
    // print has to get as far as saving the file and fail there.
    void failureSaysSoOnThePage() {
        QFETCH(QString, document);
        QFETCH(QString, button);
        QFETCH(QString, prefix);
        QWidget* dialog = nullptr;
        if (document == u"z-report"_s)
            dialog = new ZReportDialog(test::recordFrom<CashierShift>(test::kClosedShiftJson), m_window);
        else if (document == u"return"_s)
            dialog = new ReturnDetailDialog(test::recordFrom<ItemReturn>(R"({"return_number":"RET-1"})"),
                                            u"Sunrise Cafe"_s, m_window);
        else
            dialog = new PurchaseDetailDialog(PurchaseRecord::of(test::recordFrom<PurchaseOrder>(R"({"po_number":"PO-1"})")),
                                              u"Sunrise Cafe"_s, m_window);
        // The folder "missing" is never made, so opening the file for writing fails.
        const QString file = m_dir->filePath(u"missing/printed.pdf"_s);
        m_choice->file = file;
        dialog->show();
        test::step();
        auto* print = test::findByName<QPushButton>(dialog, button);
        QVERIFY(test::click(print));
        // The notice appears only after the print has failed in the event loop, so it may not
        // exist yet on the first polls; hence the null check before isVisible.
        QVERIFY(test::waitUntil([&] { return Notices::current(dialog) && Notices::current(dialog)->isVisible(); }));
        const QString notice = Notices::current(dialog)->text();
        // Ends at the colon because the system's own words follow, and those differ between
        // platforms. The full path is part of the text, so the notice must name the file it could
        // not save.
        const QString reason = u"Exception: Could not save \""_s + file + u"\": "_s;
        QVERIFY2(notice.startsWith(prefix + reason), qPrintable(notice));
        // The dialog must recover after a failure: a button left disabled would make another try
        // impossible.
        QVERIFY(test::waitUntil([&] { return print->isEnabled(); }));
        QVERIFY(!QFile::exists(file));
        delete dialog;
    }
};

// The tests show widgets and init applies a theme to qApp, so this needs the QApplication that
// QTEST_MAIN creates when Qt Widgets is in use.
QTEST_MAIN(TestDocumentsPrintToFile)
#include "tst_documents_print_to_file.moc"
