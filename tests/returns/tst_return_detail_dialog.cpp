// The return detail dialog and its A4 return receipt: the texts shown and printed for returns
// with and without customer, user, reason, notes, store name and lines, and a print failure told
// in a red notice.

#include "accessible_tree.h"
#include "fake_platform.h"
#include "pdf_text.h"
#include "test_records.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "models/item_return.h"
#include "utils/app_date_utils.h"
#include "views/common/look/notices.h"
#include "views/returns/return_detail_dialog.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

using namespace veskora;

// Checks the return dialog at three levels: its static text helpers, the PDF made by buildPdf()
// and read back as text, and the live dialog with its print button. Two records run through the
// tests, one with each optional part filled and one with almost nothing, so a printed value and
// its fallback can be compared. A fixed moment is passed in wherever a date is needed. Printing
// ends in a fake platform that records jobs or refuses them, and it is renewed for each test. The
// metatype declaration lets a whole return be a column of test data.
Q_DECLARE_METATYPE(veskora::ItemReturn)
using namespace Qt::Literals::StringLiterals;

namespace {

// 14 Mar 2025, 15:05 in India.
QDateTime when() {
    // The offset is 5 * 3600 + 1800 = 19800 seconds, which is +05:30. Being fixed, it gives the
    // same moment whatever zone the machine is set to. It equals the 09:35 UTC in full().
    return QDateTime(QDate(2025, 3, 14), QTime(15, 5), QTimeZone(5 * 3600 + 1800));
}

// The amounts agree with each other: 2 × 99 = 198, plus 250, makes 448. The "totals as received"
// row starts from this record and then changes the amounts.
ItemReturn full() {
    return test::recordFrom<ItemReturn>(R"({"id":5,"return_number":"RET-0005","customer_name":"Asha Rao",
        "user_id":3,"user_name":"Meena","return_date":"2025-03-14T09:35:00Z","reason":"Damaged box",
        "notes":"Refunded in cash","total_amount":448.0,"store_name":"Green Mart","items":[
        {"product_id":4,"product_name":"Coffee","quantity":2,"unit_price":99,"line_total":198},
        {"product_id":7,"product_name":"Rice 5kg","quantity":1,"unit_price":250,"line_total":250}]})");
}

// Has no customer, user, date, reason, notes, store name or lines, so each of these has to come
// from a fallback or be left out.
ItemReturn bare() {
    return test::recordFrom<ItemReturn>(R"({"id":6,"return_number":"RET-0006","total_amount":12.5,"items":[]})");
}

} // namespace

class TestReturnDetailDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FakePlatform> platform;

private Q_SLOTS:
    void init() { platform = std::make_unique<test::FakePlatform>(); }
    // Pending events get their turn while the fake platform still exists; only then is it
    // destroyed.
    void cleanup() {
        test::step();
        platform.reset();
    }

    void derivedTexts_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("user");
        QTest::newRow("named") << QByteArray(R"({"customer_name":"Asha","user_id":3,"user_name":"Meena"})")
                               << u"Asha"_s << u"Meena"_s;
        // An id without a name gives "User #3". With neither, the text is a dash, as the last row
        // shows.
        QTest::newRow("user id only") << QByteArray(R"({"user_id":3})") << u"Walk-in / General"_s << u"User #3"_s;
        QTest::newRow("neither") << QByteArray(R"({})") << u"Walk-in / General"_s << u"-"_s;
    }
    void derivedTexts() {
        QFETCH(QByteArray, json);
        QFETCH(QString, customer);
        QFETCH(QString, user);
        const ItemReturn r = test::recordFrom<ItemReturn>(json);
        QCOMPARE(ReturnDetailDialog::customerText(r), customer);
        QCOMPARE(ReturnDetailDialog::userText(r), user);
    }

    void dateText() {
        // The record's 09:35 UTC must read 03:05 PM, five and a half hours later.
        QCOMPARE(ReturnDetailDialog::dateText(full(), when()), u"14 Mar 2025, 03:05 PM"_s);
        // This record has no date of its own, so the text comes from the moment passed in.
        QCOMPARE(ReturnDetailDialog::dateText(bare(), when()), u"14 Mar 2025, 03:05 PM"_s);
    }

    // The receipt's text read back from the PDF.
    void receiptText_data() {
        QTest::addColumn<ItemReturn>("ret");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // The record's own store name is printed in capitals and wins over the name passed to
        // buildPdf(), which therefore must not appear. Amounts on paper carry no rupee sign,
        // unlike the total on screen.
        QTest::newRow("full return") << full()
            << QStringList{u"GREEN MART"_s, u"RETURN RECEIPT"_s, u"RET-0005"_s, u"14 Mar 2025, 03:05 PM"_s,
                           u"Customer: Asha Rao"_s, u"Created By: Meena"_s, u"Reason: Damaged box"_s,
                           u"#"_s, u"Product"_s, u"Qty"_s, u"Unit Price"_s, u"Line Total"_s,
                           u"Coffee"_s, u"99.00"_s, u"198.00"_s, u"Rice 5kg"_s, u"250.00"_s,
                           u"Total Return Value: 448.00"_s, u"Notes: Refunded in cash"_s}
            << QStringList{u"₹"_s, u"Walk-in"_s, u"SHOP ON FILE"_s};
        // Without a store name the passed one is printed, also in capitals. Reason and notes are
        // left out together with their captions, while customer and user keep theirs with a
        // fallback text.
        QTest::newRow("bare return: settings' name, fallbacks, header row only") << bare()
            << QStringList{u"SHOP ON FILE"_s, u"RETURN RECEIPT"_s, u"RET-0006"_s, u"14 Mar 2025, 03:05 PM"_s,
                           u"Customer: Walk-in / General"_s, u"Created By: -"_s, u"Unit Price"_s,
                           u"Total Return Value: 12.50"_s}
            << QStringList{u"Reason:"_s, u"Notes:"_s, u"₹"_s};
        // Quantity times price would give 198 for the coffee and 198 + 250 = 448 in total. The
        // receipt must show the 150 and 400 it was given, so the absence of 198.00 proves that
        // nothing was worked out again.
        ItemReturn mismatch = full();
        mismatch.items[0].lineTotal = 150; // printed as received, not recomputed
        mismatch.totalAmount = 400;
        QTest::newRow("totals as received") << mismatch
            << QStringList{u"150.00"_s, u"Total Return Value: 400.00"_s} << QStringList{u"198.00"_s};
    }
    void receiptText() {
        QFETCH(ItemReturn, ret);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // The shop name passed in is in mixed case, so the capitals looked for in the data rows
        // prove the change of case as well.
        const test::PdfText read = test::readPdf(ReturnDetailDialog::buildPdf(ret, u"Shop on file"_s, when()));
        QCOMPARE(read.pages, 1);
        const QString text = read.plainText();
        for (const QString& s : present)
            QVERIFY2(text.contains(s), qPrintable(s + u" missing in: "_s + text));
        for (const QString& s : absent)
            QVERIFY2(!text.contains(s), qPrintable(s + u" unexpected in: "_s + text));
    }

    void receiptRowsInOrder() {
        // Positions in the extracted text stand for the order on the page. A missing Coffee or
        // total gives -1, and that fails its comparison too.
        const QString text = test::readPdf(ReturnDetailDialog::buildPdf(full(), u"x"_s, when())).plainText();
        const qsizetype coffee = text.indexOf(u"Coffee"_s);
        const qsizetype rice = text.indexOf(u"Rice 5kg"_s);
        QVERIFY(coffee > text.indexOf(u"Line Total"_s));
        QVERIFY(rice > coffee);
        QVERIFY(text.indexOf(u"Total Return Value"_s) > rice);
    }

    void printGoesToTheSystemDialog() {
        ReturnDetailDialog d(full(), u"Shop on file"_s);
        d.show();
        QVERIFY(test::click(d.printButton()));
        // The job is waited for, since it need not be recorded by the time the click returns.
        QVERIFY(test::waitUntil([&] { return !platform->pdfPrinting->jobs.isEmpty(); }));
        const auto job = platform->pdfPrinting->jobs.first();
        QCOMPARE(job.kind, u"dialog"_s);
        QCOMPARE(job.jobName, u"Document"_s);
        QVERIFY(test::readPdf(job.pdf).plainText().contains(u"RET-0005"_s));
        // Printing leaves the dialog open.
        QVERIFY(d.isVisible());
    }

    void printFailureShowsARedNotice() {
        // Must be set before the click, because the fake has to refuse the very first job.
        platform->pdfPrinting->dialogFailure = u"The print dialog could not be opened."_s;
        ReturnDetailDialog d(full(), u"Shop on file"_s);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(test::click(d.printButton()));
        // There may be no notice yet, so the pointer is tested before its visibility. The text
        // checked next is the failure text behind a fixed prefix.
        QVERIFY(test::waitUntil([&] { return Notices::current(&d) && Notices::current(&d)->isVisible(); }));
        QCOMPARE(Notices::current(&d)->text(),
                 u"Error printing return receipt: Exception: The print dialog could not be opened."_s);
        QVERIFY(d.isVisible());
    }

    void screenTexts() {
        ReturnDetailDialog d(full(), u"Shop on file"_s);
        QCOMPARE(test::findByName<QLabel>(&d, u"returnDetailNumber"_s)->text(), u"RET-0005"_s);
        QCOMPARE(test::findByName<QLabel>(&d, u"returnDetailReason"_s)->text(), u"Damaged box"_s);
        QCOMPARE(test::findByName<QLabel>(&d, u"returnDetailTotal"_s)->text(), u"₹448.00"_s);
        QCOMPARE(test::findByName<QLabel>(&d, u"returnDetailNotes"_s)->text(), u"Notes: Refunded in cash"_s);
        d.show();
        // The line shows the quantity with a plus sign and the unit price, not the line total.
        QVERIFY(test::findByText(&d, u"Returned Qty: +2  ×  ₹99.00"_s));
        ReturnDetailDialog b(bare(), u"Shop on file"_s);
        // For a return without reason or notes these labels are not created at all, so a lookup by
        // name finds nothing.
        QVERIFY(!test::findByName(&b, u"returnDetailReason"_s));
        QVERIFY(!test::findByName(&b, u"returnDetailNotes"_s));
        QCOMPARE(test::findByName<QLabel>(&b, u"returnDetailCustomer"_s)->text(), u"Walk-in / General"_s);
    }

    void screenshot_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshot() {
        QFETCH(bool, dark);
        // The theme is set before the dialog is built, so the dialog is created under it.
        test::applyTheme(dark);
        ReturnDetailDialog d(full(), u"Shop on file"_s);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        test::step();
        QVERIFY(d.printButton()->isVisible());
        QVERIFY(test::tabStops(&d).contains(d.printButton()));
        QVERIFY_CONTROLS_NAMED(&d);
        // The theme is part of the name, so the dark picture does not replace the light one.
        const QString path = test::saveScreenshot(&d, u"return_detail_%1"_s.arg(dark ? u"dark"_s : u"light"_s));
        QVERIFY(QFile::exists(path));
        // The theme belongs to no single dialog and outlasts this one, so the light one is put
        // back for whatever runs next.
        test::applyTheme(false);
    }
};

QTEST_MAIN(TestReturnDetailDialog)
#include "tst_return_detail_dialog.moc"
