// The 80 mm receipt and the document builder under it, read back from the PDF's own text.

#include "printing_fixtures.h"
#include "services/pdf_document_builder.h"
#include "services/receipt_document.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QBuffer>
#include <QPdfDocument>
#include <QTest>

using namespace veskora;
using namespace veskora::test;

// Turns Bill fixtures into receipts with ReceiptDocument::build, reads the finished PDF bytes back
// with readPdf and searches the extracted text, so the checks cover what ends up in the file. A
// slot ending in _data fills the table that the slot of the same name fetches, usually a bill with
// the strings that must and must not appear. Two slots drive PdfDocumentBuilder without a bill,
// for exact text and for page breaks. The last slot renders a receipt and leaves a PNG and a PDF
// on disk. Declaring Bill as a metatype lets it travel through the table columns.
Q_DECLARE_METATYPE(veskora::Bill)

class TestReceiptDocument : public QObject {
    Q_OBJECT

private slots:
    // Each row starts from walkInBill() and changes only what it is about. The strings are matched
    // as substrings of the whole text, so a row proves that a string occurs, not where or how
    // often.
    void receiptText_data() {
        QTest::addColumn<Bill>("bill");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");

        // Item amounts print as whole rupees and the sums with two decimals: lines of Rs 80 and Rs
        // 150 give a subtotal of Rs 230.00. A walk-in sale shows no customer block at all, and
        // amounts are written with "Rs", so the rupee sign must not turn up.
        const Bill walkIn = walkInBill();
        QTest::newRow("walk-in cash sale") << walkIn
                                           << QStringList{"SUNRISE CAFE",
                                                          "Fresh every morning",
                                                          "GSTIN: 29ABCDE1234F1Z5",
                                                          "TAX INVOICE",
                                                          "Bill No:",
                                                          "INV-0007",
                                                          "26 Dec 2026, 07:42 PM",
                                                          "Cashier:",
                                                          "Store Admin",
                                                          "Payment:",
                                                          "CASH",
                                                          "ITEM",
                                                          "QTY",
                                                          "RATE",
                                                          "TOTAL",
                                                          "Masala Chai",
                                                          "Rs 40",
                                                          "Rs 80",
                                                          "Veg Sandwich",
                                                          "Rs 150",
                                                          "Subtotal:",
                                                          "Rs 230.00",
                                                          "GST (excluded):",
                                                          "Rs 0.00",
                                                          "GRAND TOTAL:",
                                                          "*** THANK YOU FOR YOUR PURCHASE! ***",
                                                          "Please visit us again"}
                                           << QStringList{"Customer:", "Phone:", "Walk-in",   "0000000000",
                                                          "Discount:", "Disc:",  "CANCELLED", "₹"};

        // The store name prints in capitals, so "Corner Mart" is looked for as "CORNER MART". An
        // emptied description or GST number drops its line and does not fall back to the one in
        // the shop settings.
        Bill named = walkInBill();
        named.storeName = QStringLiteral("Corner Mart");
        named.storeDescription = QString();
        named.gstNumber = QString();
        named.customerName = QStringLiteral("Asha Rao");
        named.customerPhone = QStringLiteral("9876543210");
        named.userName = QStringLiteral("Ravi");
        named.gstType = QStringLiteral("included");
        named.discountAmount = 50;
        // Sums are rounded to two decimals: 27.456 prints as 27.46 and 180.005 as 180.01. The
        // second is the delicate one, because a double cannot hold 180.005 exactly and the half
        // must still go up.
        named.gstAmount = 27.456;
        named.totalAmount = 180.005;
        // The two parts add up to 1000 while the total is 180.005: payments print as they are
        // recorded and are not fitted to the total.
        named.payments = {BillPayment{QStringLiteral("cash"), 500}, BillPayment{QStringLiteral("upi"), 500}};
        QTest::newRow("named customer, split payment, bill discount")
            << named << QStringList{"CORNER MART",
                                    "Customer:",
                                    "Asha Rao",
                                    "Phone:",
                                    "9876543210",
                                    "Ravi",
                                    "CASH Rs 500 + UPI Rs 500",
                                    "Discount:",
                                    "- Rs 50.00",
                                    "GST (included):",
                                    "Rs 27.46",
                                    "Rs 180.01"}
            << QStringList{"SUNRISE", "Fresh every morning", "GSTIN", "Store Admin", "₹"};

        // Cancelling the bill replaces the "TAX INVOICE" title and keeps the amounts. A single
        // cancelled line is left out altogether, so neither its name nor its Rs 90 may appear.
        Bill cancelled = walkInBill();
        cancelled.isCancelled = true;
        cancelled.items.push_back(
            line(QStringLiteral("Cold Coffee"), 1, 90, 90, QStringLiteral("fixed"), 0, 0, true));
        QTest::newRow("cancelled bill with a cancelled line")
            << cancelled << QStringList{"★ CANCELLED INVOICE ★", "Masala Chai", "Veg Sandwich", "Rs 230.00"}
            << QStringList{"TAX INVOICE", "Cold Coffee", "Rs 90"};

        // The arguments after the name are quantity, rate, line total, discount type, discount
        // value and discount amount. For Lassi, 2 x 40 gives 80 gross, 12.5 percent of that is 10,
        // and 70 remains: the receipt shows "Disc: -12.5%", Rs 80 and Rs 70. For Samosa, 3 x 40
        // gives 120 against a total of 100, and that gap alone brings up the discount line.
        Bill discounts = walkInBill();
        discounts.items = {
            line(QStringLiteral("Paneer Roll"), 1, 100, 90, QStringLiteral("percentage"), 10, 10),
            line(QStringLiteral("Lassi"), 2, 40, 70, QStringLiteral("percentage"), 12.5, 10),
            line(QStringLiteral("Thali"), 1, 220.4, 200, QStringLiteral("fixed"), 20.4, 20.4),
            line(QStringLiteral("Samosa"), 3, 40, 100),    // no discount recorded, total below gross
            line(QStringLiteral("Biscuit"), 1, 2.5, 2.5)}; // half rounds away from zero
        // "Disc: -Rs 20" would also be found inside "Disc: -Rs 20.4", so the longer form is listed
        // as absent to prove the rounding. In the same way "12.50" guards against a padded
        // percentage. Line discounts must not produce the bill's own "Discount:" row either.
        QTest::newRow("line discounts")
            << discounts << QStringList{"Disc: -10%",   "Rs 100", "Rs 90",  "Disc: -12.5%", "Rs 80",  "Rs 70",
                                        "Disc: -Rs 20", "Rs 220", "Rs 200", "Disc: -Rs 0",  "Rs 120", "Rs 3"}
            << QStringList{"Discount:", "Disc: -Rs 20.4", "12.50"};

        // A name made only of spaces counts as missing, and the shop's name from the settings
        // takes its place. A bill without a GST type is labelled "excluded" instead of getting
        // empty brackets.
        Bill blank = walkInBill();
        blank.storeName = QStringLiteral("   ");
        blank.gstType = QString();
        QTest::newRow("blank own store name, no GST type of its own")
            << blank << QStringList{"SUNRISE CAFE", "GST (excluded):"} << QStringList{"GST ():"};
    }

    // A receipt never shows an unpaid bill as paid.
    void paymentDue_data() {
        QTest::addColumn<Bill>("bill");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");

        // The payment method is still printed for an unpaid bill; the status and the amount due
        // tell that the money has not come in. 271.4 is padded to Rs 271.40.
        Bill unpaid = walkInBill();
        unpaid.isPaid = false;
        unpaid.totalAmount = 271.4;
        QTest::newRow("unpaid cash sale") << unpaid
                                          << QStringList{"Payment:", "CASH", "Status:", "UNPAID - PAYMENT DUE",
                                                         "AMOUNT DUE:", "Rs 271.40"}
                                          << QStringList{};
        QTest::newRow("paid sale") << walkInBill() << QStringList{"Payment:", "CASH", "Rs 230.00"}
                                   << QStringList{"Status:", "UNPAID", "AMOUNT DUE"};
        // Both flags are set to show which one wins: cancellation suppresses the unpaid status and
        // the amount due.
        Bill cancelled = walkInBill();
        cancelled.isPaid = false;
        cancelled.isCancelled = true;
        QTest::newRow("unpaid but cancelled: nothing is due")
            << cancelled << QStringList{"★ CANCELLED INVOICE ★"} << QStringList{"UNPAID", "AMOUNT DUE"};
    }

    // The present strings matter for the absent ones too: every row has at least one, so a receipt
    // whose text came back empty fails in the first loop instead of passing the second on nothing.
    void paymentDue() {
        QFETCH(Bill, bill);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const QString text = readPdf(ReceiptDocument::build(bill, shopSettings())).all();
        for (const QString& s : present)
            QVERIFY2(text.contains(s), qPrintable(QStringLiteral("missing \"%1\" in:\n%2").arg(s, text)));
        for (const QString& s : absent)
            QVERIFY2(!text.contains(s), qPrintable(QStringLiteral("unexpected \"%1\" in:\n%2").arg(s, text)));
    }

    // Settings never read from the service are the built-in ones: their GST number is not the
    // shop's and goes on no receipt. The bill's own number still does.
    void noGstNumberFromFallbackSettings_data() {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("billGstin"); // "-" for none on the bill
        QTest::addColumn<QString>("expected");  // "" for no GSTIN line
        QTest::newRow("fallback settings, bill without its own") << false << u"-"_qs << QString();
        QTest::newRow("loaded settings that equal the fallback") << true << u"-"_qs << u"GSTIN: 27AAAAA0000A1Z5"_qs;
        QTest::newRow("fallback settings, bill with its own")
            << false << u"29ABCDE1234F1Z5"_qs << u"GSTIN: 29ABCDE1234F1Z5"_qs;
    }

    // The loaded flag decides, not a comparison of values: the second row passes the very same
    // default StoreSettings as the first, yet its GST number is printed because the settings count
    // as loaded.
    void noGstNumberFromFallbackSettings() {
        QFETCH(bool, loaded);
        QFETCH(QString, billGstin);
        QFETCH(QString, expected);
        // With "-" the bill's number is left untouched, which lets the settings' number through.
        // Assigning an empty string would not do the same, since an emptied number suppresses the
        // GSTIN line.
        Bill bill = walkInBill();
        if (billGstin != u"-"_qs)
            bill.gstNumber = billGstin;
        const StoreSettings settings = ReceiptDocument::receiptSettings(StoreSettings{}, loaded);
        // Only the GST number is held back from fallback settings; the name and the percentage
        // must survive.
        QCOMPARE(settings.storeName, u"Test Store"_qs);
        QCOMPARE(settings.gstPercentage, 18.0);
        const QString text = readPdf(ReceiptDocument::build(bill, settings)).all();
        // The number is searched for without its label as well, so printing it bare would also
        // fail.
        if (expected.isEmpty()) {
            QVERIFY2(!text.contains(u"GSTIN"_qs), qPrintable(text));
            QVERIFY2(!text.contains(u"27AAAAA0000A1Z5"_qs), qPrintable(text));
        } else {
            QVERIFY2(text.contains(expected), qPrintable(text));
        }
    }

    // The page count is checked before the text, because a receipt that spilled onto a second page
    // could still contain all the right strings.
    void receiptText() {
        QFETCH(Bill, bill);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const PdfText pdf = readPdf(ReceiptDocument::build(bill, shopSettings()));
        QVERIFY(pdf.ok);
        QCOMPARE(pdf.pages, 1);
        const QString text = pdf.all();
        for (const QString& s : present)
            QVERIFY2(text.contains(s), qPrintable(QStringLiteral("missing \"%1\" in:\n%2").arg(s, text)));
        for (const QString& s : absent)
            QVERIFY2(!text.contains(s), qPrintable(QStringLiteral("unexpected \"%1\" in:\n%2").arg(s, text)));
    }

    // The roll is 80 mm wide exactly, and exactly as tall as its content and the 12 pt margins.
    void rollPageFollowsContent() {
        // The two bills differ only in 40 extra lines, so the difference in height comes from
        // those lines alone. The check below asks for more than 400 pt, that is, over 10 pt a line
        // on average, still on one page.
        Bill small = walkInBill();
        Bill large = walkInBill();
        for (int i = 0; i < 40; ++i)
            large.items.push_back(line(QStringLiteral("Item %1").arg(i), 1, 10, 10));

        const PdfText a = readPdf(ReceiptDocument::build(small, shopSettings()));
        const PdfText b = readPdf(ReceiptDocument::build(large, shopSettings()));
        QVERIFY(a.ok && b.ok);
        QCOMPARE(b.pages, 1);
        // 80 mm x 72 / 25.4 gives 226.77 pt. The narrow tolerance catches a width rounded to whole
        // points.
        QVERIFY2(qAbs(a.firstPage.width() - 226.77) < 0.005,
                 qPrintable(QString::number(a.firstPage.width())));
        QVERIFY(b.firstPage.height() > a.firstPage.height() + 40 * 10);
        // Text spans from the top margin to the bottom margin (glyph boxes sit inside the line boxes).
        const QRectF t = a.firstPageTextBounds;
        QVERIFY2(t.top() >= 12 && t.top() < 16, qPrintable(QString::number(t.top())));
        // PDF extraction gives the text's bottom edge measured from the top of the page, so the
        // lower margin is what remains of the page height. The few points of slack allow for the
        // gap between glyph and line box.
        const double below = a.firstPage.height() - t.bottom();
        QVERIFY2(below >= 12 && below < 17, qPrintable(QString::number(below)));
    }

    // Every character comes back from the file as written, the rupee sign and the star included.
    void builderTextReadsBackExactly() {
        PdfDocumentBuilder doc(PdfPaper::roll80());
        // This local string hides the line() fixture helper for the rest of the slot. It mixes
        // characters from outside ASCII with plain ones, because a glyph can look right on the
        // page and still be extracted as something else.
        const QString line = QStringLiteral("₹1,23,456.50 ★ 3 × 40 – Disc: -10% (GST)");
        doc.add(pdf::text(line, PdfTextStyle{9}));
        // Small, grey, right-aligned and struck-through text must still read back as one unbroken
        // string.
        doc.add(pdf::text(QStringLiteral("struck ₹120"),
                          PdfTextStyle{7.5, false, Qt::gray, Qt::AlignRight, true}));
        const PdfText pdf = readPdf(doc.build());
        QVERIFY(pdf.ok);
        QVERIFY2(pdf.all().contains(line), qPrintable(pdf.all()));
        QVERIFY2(pdf.all().contains(QStringLiteral("struck ₹120")), qPrintable(pdf.all()));
    }

    // A4 keeps its size, and a long table continues on the next page under its header again.
    void a4TableRunsOverPages() {
        PdfDocumentBuilder doc(PdfPaper::a4());
        doc.add(
            pdf::text(QStringLiteral("RETURN RECEIPT"), PdfTextStyle{16, true, Qt::black, Qt::AlignHCenter}));
        PdfTable table;
        table.columns = {PdfWidth::points(40), PdfWidth::parts(1), PdfWidth::points(80)};
        table.header = {pdf::text(QStringLiteral("No")), pdf::text(QStringLiteral("Product")),
                        pdf::text(QStringLiteral("Amount"))};
        // Eighty rows are more than one A4 page holds. Row i carries i x 10 rupees, so the last
        // row is "Product 80" with ₹800.00, which the checks below look for.
        for (int i = 1; i <= 80; ++i)
            table.rows.push_back({pdf::text(QString::number(i)),
                                  pdf::text(QStringLiteral("Product %1").arg(i)),
                                  pdf::text(QStringLiteral("₹%1.00").arg(i * 10),
                                            PdfTextStyle{10, false, Qt::black, Qt::AlignRight})});
        doc.addTable(table);
        const PdfText pdf = readPdf(doc.build());
        QVERIFY(pdf.ok);
        QVERIFY2(pdf.pages >= 2, qPrintable(QString::number(pdf.pages)));
        // 210 mm is 595.28 pt. The height of 297 mm is about 841.89 pt and is checked only to
        // within a point.
        QVERIFY(qAbs(pdf.firstPage.width() - 595.28) < 0.005);
        QVERIFY(qAbs(pdf.firstPage.height() - 842) < 1);
        // The rows contain "Product" as well, so it is "Amount", found only in the header, that
        // proves the header is repeated on the second page.
        QVERIFY(pdf.pageTexts[1].contains(QStringLiteral("Product")));
        QVERIFY(pdf.pageTexts[1].contains(QStringLiteral("Amount")));
        QVERIFY(pdf.all().contains(QStringLiteral("Product 80")));
        QVERIFY(pdf.all().contains(QStringLiteral("₹800.00")));
        QVERIFY(!pdf.pageTexts[0].contains(QStringLiteral("Product 80")));
    }

    // A picture of a receipt for people to look at.
    void receiptPicture() {
        // The sums are set by hand: 230 - 23 + 36.9 = 243.9, and the payments 100 + 143.9 reach
        // the same figure. The two lines appended below are there for the layout and do not enter
        // those sums.
        Bill bill = walkInBill();
        bill.customerName = QStringLiteral("Asha Rao");
        bill.customerPhone = QStringLiteral("9876543210");
        bill.discountAmount = 23;
        bill.gstAmount = 36.9;
        bill.totalAmount = 243.9;
        bill.payments = {BillPayment{QStringLiteral("cash"), 100}, BillPayment{QStringLiteral("upi"), 143.9}};
        bill.items.push_back(line(QStringLiteral("Paneer Tikka Roll with Extra Cheese"), 1, 120, 108,
                                  QStringLiteral("percentage"), 10, 12));
        bill.items.push_back(line(QStringLiteral("Samosa"), 3, 40, 100));
        const QByteArray bytes = ReceiptDocument::build(bill, shopSettings());
        // QBuffer needs a byte array it may modify, hence the copy; bytes stays as built for the
        // file written at the end. The document reads from the buffer while rendering, so both
        // must outlive it.
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument doc;
        doc.load(&buffer);
        QCOMPARE(doc.status(), QPdfDocument::Status::Ready);
        const QSizeF pts = doc.pagePointSize(0);
        // Three pixels per point, or 216 dpi: the 226.77 pt roll becomes about 680 pixels wide.
        const QImage image = doc.render(0, (pts * 3).toSize());
        QVERIFY(!image.isNull());
        // QPdfDocument renders onto a transparent background, so the image is laid over white
        // before it is saved.
        QImage page(image.size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        // The temporary painter is destroyed at the end of this statement, which ends painting
        // before the page is saved.
        QPainter(&page).drawImage(0, 0, image);
        const QString dir = QStringLiteral(VESKORA_SCREENSHOT_DIR);
        // mkpath also creates missing parents and succeeds when the directory already exists, so
        // repeated runs overwrite the same two files.
        QDir().mkpath(dir);
        QVERIFY(page.save(dir + QStringLiteral("/receipt_pdf.png")));
        QFile f(dir + QStringLiteral("/receipt.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

QTEST_MAIN(TestReceiptDocument)
#include "tst_receipt_document.moc"
