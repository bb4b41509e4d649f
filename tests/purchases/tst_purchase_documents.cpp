// The printed purchase documents, read back from the PDF: heads, supplier lines, the table and
// the totals; a long order runs over two pages with the table header on each. The detail dialog
// prints through the system print dialog; a failing print says so in a red notice.

#include "fake_platform.h"
#include "pdf_text.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "platform.h"
#include "utils/app_clock.h"
#include "views/common/look/notices.h"
#include "views/purchases/purchase_detail_dialog.h"
#include "views/purchases/purchase_document.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Trims every line and drops the blank ones, so a test can ask for a whole line by its exact text,
// whatever space the PDF reader leaves around it.
QStringList linesOf(const QString& text) {
    QStringList out;
    for (const QString& l : text.split(u'\n'))
        if (!l.trimmed().isEmpty())
            out << l.trimmed();
    return out;
}

// The total is passed in, not worked out here, so the caller keeps it in step with the other
// figures: 3 x 100 at 18 % is 354. Every line shares product id 1, as these tests compare names
// and amounts only.
PurchaseLine item(const QString& name, qint64 qty, double cost, double tax, double total) {
    return PurchaseLine(1, name, qty, cost, tax, total);
}

PurchaseRecord order() {
    PurchaseRecord r;
    r.isOrder = true;
    r.number = u"PO-0042"_s;
    r.date = QDateTime(QDate(2026, 3, 5), QTime(14, 7));
    r.status = u"confirmed"_s;
    r.supplierName = u"Sharma Traders"_s;
    r.userName = u"Asha"_s;
    // The amounts agree with the two lines below: 3 x 100 + 2 x 50 = 400, tax 54 + 5 = 59, and 400
    // + 59 - 9 = 450. The discount is held as a positive figure; the document puts the minus
    // before it.
    r.subtotal = 400;
    r.taxAmount = 59;
    r.discountAmount = 9;
    r.totalAmount = 450;
    r.notes = u"Deliver by noon"_s;
    r.storeName = u"Main Road Mart"_s;
    r.items = {item(u"Tea 250g"_s, 3, 100, 18, 354), item(u"Rice 1kg"_s, 2, 50, 5, 105)};
    return r;
}

// A print service whose dialog fails.
class FailingPrinting : public test::FakePdfPrinting {
public:
    QCoro::Task<bool> layoutPdf(QString, engine::PdfLayoutCallback, QWidget*) override {
        throw std::runtime_error("printer offline");
        // Never reached, but it makes the function a coroutine: the exception is then kept in the
        // task and comes out where the task is awaited. Without it the throw would leave the call
        // itself.
        co_return false;
    }
};

} // namespace

class TestPurchaseDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FakePlatform> platform;

private Q_SLOTS:
    // QTest runs this before each test, so each one has its own fake platform and a clock set to a
    // fixed moment. The platform is kept in a member so that a test can look up the print jobs it
    // received.
    void init() {
        AppClock::setNow(QDateTime(QDate(2026, 3, 10), QTime(6, 0), Qt::UTC));
        platform = std::make_unique<test::FakePlatform>();
    }
    // Runs after each test, a failed one too, so that the clock and the services one test has set,
    // such as the failing printer, do not reach the next.
    void cleanup() {
        platform.reset();
        engine::Platform::reset();
        AppClock::reset();
    }

    void orderDocument() {
        // The record carries its own store name, which goes before the fallback passed here: the
        // head expected below is MAIN ROAD MART.
        const QStringList pages = test::pdfPageTexts(PurchaseDocument::build(order(), u"Fallback"_s));
        QCOMPARE(pages.size(), 1);
        const QStringList lines = linesOf(pages.first());
        // Each text must be a whole line of the page. The time 14:07 is expected as 02:07 PM and
        // the status "confirmed" in capitals.
        for (const QString& expected :
             {u"MAIN ROAD MART"_s, u"PURCHASE ORDER"_s, u"PO-0042"_s, u"05 Mar 2026, 02:07 PM"_s,
              u"Supplier: Sharma Traders"_s, u"Created By: Asha"_s, u"Status: CONFIRMED"_s, u"Subtotal: 400.00"_s,
              u"Tax: 59.00"_s, u"Discount: -9.00"_s, u"Grand Total: 450.00"_s, u"Notes: Deliver by noon"_s})
            QVERIFY2(lines.contains(expected), qPrintable(expected + u" not in\n"_s + lines.join(u"\n"_s)));
        // The cells of a table row may be read back on separate lines, so the lines are joined
        // with blanks before a full row is looked for.
        const QString all = lines.join(u" "_s);
        QVERIFY2(all.contains(u"# Product Qty Unit Cost Tax % Line Total"_s), qPrintable(all));
        QVERIFY2(all.contains(u"1 Tea 250g 3 100.00 18.0% 354.00"_s), qPrintable(all));
        QVERIFY2(all.contains(u"2 Rice 1kg 2 50.00 5.0% 105.00"_s), qPrintable(all));
        QVERIFY(!all.contains(u"₹"_s));
    }

    // A hand-made receipt: no linked order line, the fallback store, "General / Walk-in", a 0
    // discount, no notes and no lines (only the table's header).
    void receiptWithoutLinkOrLines() {
        PurchaseRecord r;
        r.isOrder = false;
        r.number = u"PR-0007"_s;
        r.date = QDateTime(QDate(2026, 1, 2), QTime(9, 30));
        const QStringList pages = test::pdfPageTexts(PurchaseDocument::build(r, u"Corner Stores"_s));
        QCOMPARE(pages.size(), 1);
        const QStringList lines = linesOf(pages.first());
        // Joined into one text so that a check can span a line break, as the one for the empty
        // table does.
        const QString joined = lines.join(u"\n"_s);
        for (const QString& expected : {u"CORNER STORES"_s, u"PURCHASE RECEIPT"_s, u"Supplier: General / Walk-in"_s,
                                        u"Created By: -"_s, u"Discount: -0.00"_s, u"Grand Total: 0.00"_s})
            QVERIFY2(joined.contains(expected), qPrintable(expected + u" not in\n"_s + joined));
        // Only the header row: nothing between it and the totals.
        QVERIFY2(joined.contains(u"Line Total\nSubtotal: 0.00"_s), qPrintable(joined));
        // An unset value must take its label with it, so the labels themselves are looked for, not
        // only their values.
        QVERIFY(!pages.first().contains(u"Linked PO"_s));
        QVERIFY(!pages.first().contains(u"Notes:"_s));
        QVERIFY(!pages.first().contains(u"Status:"_s));
        // The same record with a link and a user id, but still no user name: the creator, a dash
        // above, is now shown by id.
        r.linkedPo = u"PO-0042"_s;
        r.userId = 5;
        const QStringList linked = linesOf(test::pdfPageTexts(PurchaseDocument::build(r, u"Corner Stores"_s)).first());
        QVERIFY(linked.contains(u"Linked PO: PO-0042"_s));
        QVERIFY(linked.contains(u"Created By: User #5"_s));
    }

    // Fifty lines do not fit one page: the table goes on on a second, its header repeated, and
    // every line is printed once.
    void longOrderRunsOverTwoPages() {
        PurchaseRecord r = order();
        r.items.clear();
        // The number is padded to two digits because the count below looks for parts of text: a
        // plain "Item 1" would also be found in "Item 10" to "Item 19".
        for (int i = 1; i <= 50; ++i)
            r.items.push_back(item(u"Item "_s + QString::number(i).rightJustified(2, u'0'), i, 10, 0, 10.0 * i));
        const QByteArray pdf = PurchaseDocument::build(r, {});
        // Kept beside the screenshots for people to look at.
        QFile out(QFileInfo(test::saveScreenshot(nullptr, u"_"_s)).absolutePath() + u"/purchase_order_long.pdf"_s);
        // A file that cannot be opened does not fail the test; the checks read the bytes in
        // memory.
        if (out.open(QIODevice::WriteOnly))
            out.write(pdf);
        const QStringList pages = test::pdfPageTexts(pdf);
        QCOMPARE(pages.size(), 2);
        for (const QString& page : pages)
            QVERIFY2(linesOf(page).join(u" "_s).contains(u"# Product Qty Unit Cost Tax % Line Total"_s), qPrintable(page));
        QVERIFY(pages[0].contains(u"Item 01"_s));
        QVERIFY(!pages[0].contains(u"Item 50"_s));
        QVERIFY(pages[1].contains(u"Item 50"_s));
        // The totals come from the record, not from the printed lines: these add up to 10 x 1275 =
        // 12,750, yet 450.00 is still expected.
        QVERIFY(pages[1].contains(u"Grand Total: 450.00"_s));
        // Counted over both pages together: a row repeated at the page break would give 51, a lost
        // one 49.
        int printed = 0;
        for (int i = 1; i <= 50; ++i)
            printed += int(pages.join(u"\n"_s).count(u"Item "_s + QString::number(i).rightJustified(2, u'0')));
        QCOMPARE(printed, 50);
    }

    void detailDialogShowsAndPrints() {
        PurchaseRecord r = order();
        r.storeName.reset();
        r.supplierName.reset();
        // 3 x 100 at 5 % is 315, the line total looked for below; the grand total stays the
        // record's 450.
        r.items = {item(u"Tea 250g"_s, 3, 100, 5, 315)};
        PurchaseDetailDialog dialog(r, u"Corner Stores"_s);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        test::step();
        const QStringList texts = test::visibleTexts(&dialog);
        for (const QString& expected : {u"PO-0042"_s, u"Purchase Order Details"_s, u"General / Walk-in"_s,
                                        u"CONFIRMED"_s, u"Qty: 3  ×  ₹100.00  (Tax 5.0%)"_s, u"₹315.00"_s,
                                        u"-₹9.00"_s, u"₹450.00"_s, u"Notes: Deliver by noon"_s})
            QVERIFY2(texts.contains(expected), qPrintable(expected + u" not in\n"_s + texts.join(u"\n"_s)));
        test::saveScreenshot(&dialog, u"purchase_detail_order"_s);
        QVERIFY(test::click(dialog.printButton()));
        // The print may still be running when the click returns, so the test waits for the job;
        // taking the first of an empty list would be an error.
        QVERIFY(test::waitUntil([&] { return !platform->pdfPrinting->jobs.isEmpty(); }));
        const auto job = platform->pdfPrinting->jobs.first();
        QCOMPARE(job.kind, u"dialog"_s);
        QCOMPARE(job.jobName, u"Document"_s);
        const QStringList printed = linesOf(test::pdfPageTexts(job.pdf).join(u"\n"_s));
        // Dialog and printed document must fall back alike: the store name given to the dialog,
        // and the walk-in text for the missing supplier.
        QVERIFY(printed.contains(u"CORNER STORES"_s));
        QVERIFY(printed.contains(u"Supplier: General / Walk-in"_s));
        QVERIFY(dialog.isVisible());
    }

    // The print dialog failing is told in red; the dialog stays and can print again.
    void printFailureShowsARedNotice() {
        // Takes the place of the printing that init() set up, and has to do so before the button
        // is clicked.
        engine::Platform::install(std::shared_ptr<engine::PdfPrinting>(std::make_shared<FailingPrinting>()));
        PurchaseDetailDialog dialog(order(), {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(test::click(dialog.printButton()));
        QVERIFY(test::waitUntil([&] { return Notices::current(&dialog) != nullptr; }));
        QLabel* notice = Notices::current(&dialog);
        QCOMPARE(notice->text(), u"Could not print the document: Exception: printer offline"_s);
        // The colour may be set through the style sheet or the palette, and either will do. Hex
        // colours may be written in either case, so case is ignored.
        QVERIFY2(notice->styleSheet().contains(Notices::failure.name(), Qt::CaseInsensitive) ||
                     notice->palette().color(QPalette::Window) == Notices::failure,
                 qPrintable(notice->styleSheet()));
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.printButton()->isEnabled());
    }
};

// The dialog tests need widgets, hence the main with a full QApplication.
QTEST_MAIN(TestPurchaseDocuments)
#include "tst_purchase_documents.moc"
