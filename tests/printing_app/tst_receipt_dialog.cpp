// The on-screen receipt and its print road: silent print, system dialog, share.

#include "config/app_theme.h"
#include "printing_fixtures.h"
#include "services/qz_print_service.h"
#include "views/sale_dialogs/receipt_dialog.h"
#include "views/sale_dialogs/receipt_rows.h"
#include "widget_helpers.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace veskora;
using namespace veskora::test;

// Registers the bill with Qt's meta-type system, so that shows_data can put whole bills into a
// table column and shows can fetch them. The macro specialises a Qt template, so it has to stay at
// global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(veskora::Bill)

namespace {

// The style goes onto the whole application, so it outlives the test that set it. A test that
// switches to dark therefore puts light back at its end.
void applyTheme(bool dark) {
    AppTheme::setCurrentSiteColor(QStringLiteral("emerald"));
    const AppStyle style = dark ? AppTheme::getDarkTheme(QStringLiteral("emerald"))
                                : AppTheme::getLightTheme(QStringLiteral("emerald"));
    // The cast result is dereferenced at once, which relies on QTEST_MAIN having built a
    // QApplication and not a plain core application.
    style.apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

// A missing label, a hidden one and one without text all give an empty string, so a row that
// expects "" means that the user sees no notice. isVisibleTo asks about the label within the
// dialog, whether or not the dialog itself is on screen.
QString noticeText(QWidget* dialog) {
    auto* notice = findByName<QLabel>(dialog, QStringLiteral("notice"));
    return notice && notice->isVisibleTo(dialog) ? notice->text() : QString();
}

// Works as noticeText does: "" stands for a line that is absent or hidden, and a null QString
// compares equal to "".
QString printedOnText(QWidget* dialog) {
    auto* line = findByName<QLabel>(dialog, QStringLiteral("printedOn"));
    return line && line->isVisibleTo(dialog) ? line->text() : QString();
}

// What the receipt shows: its labels and buttons, and the texts its rows paint.
QStringList shownTexts(QWidget* dialog) {
    // Labels and buttons come first and the painted rows after them, so the list is not in reading
    // order and suits only membership checks.
    QStringList texts = visibleTexts(dialog);
    for (ReceiptRows* rows : dialog->findChildren<ReceiptRows*>())
        if (rows->isVisibleTo(dialog))
            texts << rows->texts();
    return texts;
}

// Keeps the jobs in the order they were recorded, so one comparison checks which ways of printing
// were used, how often and in what order.
QStringList jobKinds(const FakePdfPrinting& printing) {
    QStringList kinds;
    for (const auto& job : printing.jobs)
        kinds << job.kind;
    return kinds;
}

} // namespace

// Drives the receipt dialog against a fake printing platform whose recorded jobs and settings the
// tests read and set. A test that opens a dialog creates its PrintingPlatform first, then opens
// the dialog without blocking, clicks its buttons by object name and waits for the state to
// change. Dialogs live on the heap: a test deletes its own, or closes it and watches a QPointer
// turn null. Row heights are tested on ReceiptRows alone, without dialog or platform.
class TestReceiptDialog : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots, so each test starts in the light theme as long as those
    // that change it restore it.
    void initTestCase() { applyTheme(false); }

    // Each row is a bill with the texts that must and must not appear. They are compared as whole
    // texts, not as parts of one: "₹230.00" needs a label or cell with exactly that content.
    void shows_data() {
        QTest::addColumn<Bill>("bill");
        QTest::addColumn<bool>("withCancelAction");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");

        // No cancel action is given here, so "Cancel Order" must be absent, and a walk-in sale
        // leaves out the customer lines altogether instead of showing a placeholder name.
        QTest::newRow("walk-in") << walkInBill() << false
                                 << QStringList{"SUNRISE CAFE",
                                                "Fresh every morning",
                                                "GSTIN: 29ABCDE1234F1Z5",
                                                "INV-0007",
                                                "26 Dec 2026, 07:42 PM",
                                                "Counter Admin",
                                                "CASH",
                                                "₹80.00",
                                                "₹230.00",
                                                "GST (excluded):",
                                                "Print / PDF",
                                                "New Sale",
                                                "*** THANK YOU FOR YOUR VISIT! ***",
                                                "Billing by Talvik POS"}
                                 << QStringList{"Customer:", "Phone:", "Walk-in Customer", "CANCELLED ORDER",
                                                "Cancel Order", "UNPAID - PAYMENT DUE", "AMOUNT DUE:"};

        // An unpaid bill never reads as paid: it says the amount is due.
        Bill unpaid = walkInBill();
        unpaid.isPaid = false;
        // The payment mode stays on the receipt although nothing was paid; the status and the
        // amount due are shown along with it.
        QTest::newRow("unpaid") << unpaid << false
                                << QStringList{"CASH", "Status:", "UNPAID - PAYMENT DUE", "AMOUNT DUE:", "₹230.00"}
                                << QStringList{"CANCELLED ORDER"};
        Bill cancelledUnpaid = unpaid;
        // Copied from the unpaid bill, so both states hold at once and the row settles which wins:
        // the cancelled mark shows and the payment demand does not.
        cancelledUnpaid.isCancelled = true;
        QTest::newRow("cancelled and unpaid: nothing is due")
            << cancelledUnpaid << false << QStringList{"CANCELLED ORDER"}
            << QStringList{"UNPAID - PAYMENT DUE", "AMOUNT DUE:"};

        Bill named = walkInBill();
        // A name of blanks counts as no name: "SUNRISE CAFE" is still expected, though this bill
        // does not carry it. The empty description and GST number get no such replacement, and
        // their lines must disappear.
        named.storeName = QStringLiteral("   ");
        named.storeDescription = QString();
        named.gstNumber = QString();
        named.customerName = QStringLiteral("Asha Rao");
        named.customerPhone = QStringLiteral("9876543210");
        named.userName = QString();
        // Differs from the "excluded" seen on the walk-in bill, so the row shows that the bill's
        // own type decides the label.
        named.gstType = QStringLiteral("included");
        named.discountType = QStringLiteral("percentage");
        // The value makes the label, "Discount (10.0%):", and the amount makes the figure: 10% of
        // 230 is 23, shown as "-₹23.00".
        named.discountValue = 10;
        named.discountAmount = 23;
        // With two payments the mode line lists each with its amount. They add up to 1000, not to
        // the bill's total, and the receipt prints them as they are.
        named.payments = {BillPayment{QStringLiteral("cash"), 500}, BillPayment{QStringLiteral("upi"), 500}};
        // Three at 40 make 120, but the line's total is 100, so both "₹120.00" and "₹100.00" must
        // show. No discount is passed for this line, hence the expected "Disc: -₹0.00".
        named.items.push_back(line(QStringLiteral("Samosa"), 3, 40, 100));
        // One at 80 with 10% off: the discount is 8 and the total 72. A percentage discount is
        // shown by its rate, "Disc: -10%", not by its amount.
        named.items.push_back(line(QStringLiteral("Lassi"), 1, 80, 72, QStringLiteral("percentage"), 10, 8));
        QTest::newRow("named customer, discounts, bill's own GST type")
            << named << true
            << QStringList{"SUNRISE CAFE",      "Asha Rao",   "9876543210",      "CASH ₹500 + UPI ₹500",
                           "Discount (10.0%):", "-₹23.00",    "Disc: -₹0.00",    "₹120.00",
                           "₹100.00",           "Disc: -10%", "GST (included):", "Cancel Order"}
            << QStringList{"Fresh every morning", "GSTIN: 29ABCDE1234F1Z5", "Counter Admin",
                           "GST (excluded):"};

        Bill fixed = walkInBill();
        fixed.discountAmount = 50;
        fixed.discountValue = 50;
        // With no type on the bill the label must still read "GST (excluded):"; "GST ():" would
        // mean that the empty value was printed as it stood.
        fixed.gstType = QString();
        QTest::newRow("fixed bill discount, store's GST type when the bill has none")
            << fixed << false << QStringList{"Discount (Fixed):", "-₹50.00", "GST (excluded):"}
            << QStringList{"GST ():"};

        Bill cancelled = walkInBill();
        cancelled.isCancelled = true;
        // The line ending in true must be left out of the receipt, while the total stays at the
        // bill's own ₹230.00.
        cancelled.items.push_back(
            line(QStringLiteral("Cold Coffee"), 1, 90, 90, QStringLiteral("fixed"), 0, 0, true));
        // A cancel action is passed on purpose: a bill already cancelled must not offer "Cancel
        // Order" even when the opener supplies one.
        QTest::newRow("cancelled") << cancelled << true
                                   << QStringList{"CANCELLED ORDER", "Masala Chai", "₹230.00"}
                                   << QStringList{"Cold Coffee", "Cancel Order"};
    }

    void shows() {
        QFETCH(Bill, bill);
        QFETCH(bool, withCancelAction);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        PrintingPlatform platform;
        // An empty std::function, and not a lambda that does nothing, is what tells the dialog
        // that there is no cancel action.
        auto* dialog = new ReceiptDialog(
            bill, shopSettings(), [] {}, withCancelAction ? [] {} : std::function<void()>{});
        // open() returns at once, unlike exec(), so the texts can be read while the dialog is up.
        dialog->open();
        const QStringList texts = shownTexts(dialog);
        for (const QString& s : present)
            QVERIFY2(texts.contains(s),
                     qPrintable(QStringLiteral("missing \"%1\" in %2").arg(s, texts.join(" | "))));
        for (const QString& s : absent)
            QVERIFY2(!texts.contains(s), qPrintable(QStringLiteral("unexpected \"%1\"").arg(s)));
        delete dialog;
    }

    // The painted rows give each text the lines it needs at the width it is given: one for a
    // text that fits, one more where it is too wide or breaks a line of its own, at most the
    // lines it is allowed; asked again at another width, they measure again.
    void rowHeights_data() {
        QTest::addColumn<QString>("label"); // a first column as wide as its text; "" for none
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("lines");      // the value's most lines; 0 for as many as it needs
        QTest::addColumn<int>("widthLess");  // the value's room, this much narrower than its text
        QTest::addColumn<int>("shownLines"); // at that room, when it may take as many as it needs

        // A negative figure widens the room: here the value has 40 pixels more than it needs.
        QTest::newRow("fits") << "" << "Masala Chai" << 0 << -40 << 1;
        QTest::newRow("exactly as wide as its room") << "" << "Masala Chai" << 0 << 0 << 1;
        QTest::newRow("a pixel too wide") << "" << "Masala Chai" << 0 << 1 << 2;
        QTest::newRow("breaks a line of its own") << "" << "Masala\nChai" << 0 << -200 << 2;
        // The room is measured from "Paneer Tikka", the part before the break, plus 10 pixels.
        // That part fits on one line, while the longer "Roll with Cheese" wraps into two, which
        // makes three.
        QTest::newRow("breaks where too wide and of its own")
            << "" << "Paneer Tikka\nRoll with Cheese" << 0 << -10 << 3;
        QTest::newRow("beside a label") << "Customer:" << "Asha Rao" << 0 << 1 << 2;
        // The room is 200 pixels narrower than the text, which would need more than two lines, so
        // the limit is what sets the height.
        QTest::newRow("kept to two lines") << "" << "Paneer Tikka Roll with Extra Cheese" << 2 << 200 << 2;
    }

    void rowHeights() {
        QFETCH(QString, label);
        QFETCH(QString, value);
        QFETCH(int, lines);
        QFETCH(int, widthLess);
        QFETCH(int, shownLines);
        QFont font(QStringLiteral("Courier"));
        font.setStyleHint(QFont::Monospace);
        font.setPixelSize(11);
        // Measures with the very font the cells are given; with another one the widths and heights
        // worked out below would not match the rows.
        const QFontMetrics fm(font);
        constexpr int spacing = 6, padding = 2;
        ReceiptRows rows;
        QList<ReceiptRows::Cell> cells;
        // The label's cell has to come first and only when there is a label, since an empty cell
        // would still bring its spacing into the row.
        if (!label.isEmpty())
            cells.append({{{label, font, Qt::black}}});
        cells.append({{{value, font, Qt::black, true, lines}}, 1, Qt::AlignRight});
        rows.addRow(cells, spacing, padding);

        // The value's room starts after the label's full width and one spacing of 6 pixels.
        // Without a label there is no spacing to count.
        const int labelRoom = label.isEmpty() ? 0 : fm.horizontalAdvance(label) + spacing;
        // Only the part before the first line break is measured, because the advance of the whole
        // string would add up parts that stand on separate lines.
        const int widest = fm.horizontalAdvance(value.section(QLatin1Char('\n'), 0, 0));
        // From one line to the next is a line spacing, while the last line takes only the font's
        // height. Three lines come to 4 pixels of padding, two line spacings and one height.
        const auto heightOf = [&](int n) { return 2 * padding + (n - 1) * fm.lineSpacing() + fm.height(); };
        // Even with room to spare, a text takes one line more than it has breaks, so
        // "Masala\nChai" needs two at any width.
        const int lineBreaks = int(value.count(QLatin1Char('\n')));
        // Wide enough for all of it first, then narrower, then wide again.
        QCOMPARE(rows.heightForWidth(labelRoom + widest + 400), heightOf(1 + lineBreaks));
        const int room = labelRoom + widest - widthLess;
        // A text cut to its lines keeps a little of the next line's top, as the label it
        // replaces did.
        const int expected = lines > 0 ? 2 * padding + lines * fm.lineSpacing() + 2 : heightOf(shownLines);
        QCOMPARE(rows.heightForWidth(room), expected);
        QCOMPARE(rows.heightForWidth(labelRoom + widest + 400), heightOf(1 + lineBreaks));
    }

    // A screen reader meets the receipt once, as one text in its printed order.
    void readAsOneText() {
        PrintingPlatform platform;
        Bill bill = walkInBill();
        // The added line leaves the bill's totals alone: the three lines make 80 + 150 + 72 = 302,
        // yet the subtotal and grand total below stay at the bill's 230.
        bill.items.push_back(line(QStringLiteral("Lassi"), 1, 80, 72, QStringLiteral("percentage"), 10, 8));
        auto* dialog = new ReceiptDialog(bill, shopSettings(), [] {});
        dialog->open();
        auto* scroll = findByName<QWidget>(dialog, QStringLiteral("receiptScroll"));
        QVERIFY(scroll);
        // The scroll area must be reachable with the Tab key, or a keyboard user would never land
        // on the element that carries the text.
        QVERIFY(scroll->focusPolicy() & Qt::TabFocus);
        // The interface belongs to Qt's accessibility cache, so the test does not delete it.
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(scroll);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Receipt"));
        // The name stays short and the description holds the content. An item's figures are read
        // with their column names, because "2, ₹40.00, ₹80.00" alone would say nothing without the
        // table's columns in view.
        QCOMPARE(node->text(QAccessible::Description),
                 QStringLiteral("SUNRISE CAFE\n"
                                "Fresh every morning\n"
                                "GSTIN: 29ABCDE1234F1Z5\n"
                                "Bill No: INV-0007\n"
                                "Date: 26 Dec 2026, 07:42 PM\n"
                                "Cashier: Counter Admin\n"
                                "Payment Mode: CASH\n"
                                "ITEM QTY RATE TOTAL\n"
                                "Masala Chai, QTY 2, RATE ₹40.00, TOTAL ₹80.00\n"
                                "Veg Sandwich, QTY 1, RATE ₹150.00, TOTAL ₹150.00\n"
                                "Lassi, Disc: -10%, QTY 1, RATE ₹80.00, TOTAL ₹72.00\n"
                                "Subtotal: ₹230.00\n"
                                "GST (excluded): ₹0.00\n"
                                "GRAND TOTAL: ₹230.00\n"
                                "*** THANK YOU FOR YOUR VISIT! ***\n"
                                "Billing by Talvik POS"));
        delete dialog;
    }

    void actionsCloseThenRun() {
        PrintingPlatform platform;
        int newSale = 0, cancelOrder = 0;
        for (const QString& button : {QStringLiteral("newSaleButton"), QStringLiteral("cancelOrderButton"),
                                      QStringLiteral("closeButton")}) {
            // The QPointer becomes null when the dialog is destroyed, which is the only sign the
            // test has that it deleted itself.
            QPointer<ReceiptDialog> dialog = new ReceiptDialog(
                walkInBill(), shopSettings(), [&] { ++newSale; }, [&] { ++cancelOrder; });
            dialog->open();
            QVERIFY(click(findByName(dialog, button)));
            QVERIFY(waitUntil([&] { return !dialog; })); // closed and deleted
        }
        // Three dialogs were closed but each action ran once, so neither button triggers the
        // other's action and the close button triggers none.
        QCOMPARE(newSale, 1);
        QCOMPARE(cancelOrder, 1);
    }

    // The first columns set the preferences and what the fake printing answers or throws; the last
    // three are the outcome. A call that throws leaves no job behind, so the job list names only
    // the steps that got as far as an answer.
    void printRoad_data() {
        QTest::addColumn<bool>("instant");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("directAnswer");
        QTest::addColumn<bool>("directThrows");
        QTest::addColumn<bool>("dialogThrows");
        QTest::addColumn<bool>("shareThrows");
        QTest::addColumn<bool>("dialogAnswer");
        QTest::addColumn<QStringList>("jobs");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("printedOn"); // the dialog's line naming the printer; "" for none

        QTest::newRow("printed") << true << "Counter" << true << false << false << false
                                 << true << QStringList{"direct"} << "Directly printed to \"Counter\"!"
                                 << "Printed on Counter";
        // A refused job is still recorded, so "direct" stands before the "dialog" that follows it.
        // In the row below the direct call throws, and only the dialog is listed.
        QTest::newRow("printer answers false")
            << true << "Counter" << false << false << false << false << true << QStringList{"direct", "dialog"} << "" << "";
        QTest::newRow("printer throws")
            << true << "Counter" << true << true << false << false << true << QStringList{"dialog"} << "" << "";
        // With nothing chosen no printer is picked for the user, although two are listed. The
        // first listed one steps in only when a choice exists but cannot be found.
        QTest::newRow("no printer chosen")
            << true << "" << true << false << false << false << true << QStringList{"dialog"} << "" << "";
        QTest::newRow("instant printing off")
            << false << "Counter" << true << false << false << false << true << QStringList{"dialog"} << "" << "";
        // The chosen printer is gone: the first listed one takes the job, and the dialog says so.
        QTest::newRow("chosen printer missing")
            << true << "Kitchen" << true << false << false << false << true << QStringList{"direct"}
            << "Directly printed to \"Counter\"!" << "Printed on Counter";
        QTest::newRow("dialog fails, then share")
            << false << "" << true << false << true << false << true << QStringList{"share"} << "" << "";
        // False from the system dialog means that the user cancelled, which is not a failure:
        // nothing is shared and no notice appears.
        QTest::newRow("dialog cancelled")
            << false << "" << true << false << false << false << false << QStringList{"dialog"} << "" << "";
        QTest::newRow("share fails too") << false << "" << true << false << true << true << true << QStringList{}
                                         << "Error printing receipt: Exception: nothing to share with" << "";
    }

    void printRoad() {
        QFETCH(bool, instant);
        QFETCH(QString, chosen);
        QFETCH(bool, directAnswer);
        QFETCH(bool, directThrows);
        QFETCH(bool, dialogThrows);
        QFETCH(bool, shareThrows);
        QFETCH(bool, dialogAnswer);
        QFETCH(QStringList, jobs);
        QFETCH(QString, notice);
        QFETCH(QString, printedOn);
        PrintingPlatform platform;
        // The order matters: "Counter" is listed first, so it is the one that takes the job in the
        // "Kitchen" row.
        platform.addPrinter(QStringLiteral("Counter"));
        platform.addPrinter(QStringLiteral("Office"));
        platform.preferences->values["qz_direct_print_enabled"] = instant;
        // Without a choice the preference is left unset instead of being stored as an empty text.
        if (!chosen.isEmpty())
            platform.preferences->values["qz_preferred_printer"] = chosen;
        platform.printing->directResult = directAnswer;
        platform.printing->throwDirect = directThrows;
        platform.printing->throwDialog = dialogThrows;
        platform.printing->throwShare = shareThrows;
        platform.printing->dialogResult = dialogAnswer;
        // The delay keeps the job running after the click, so the busy text and the disabled
        // button can be checked before it ends.
        platform.printing->delayMs = 20;

        Bill bill = walkInBill();
        // The slash and the line break show how each road treats the bill number in the name of
        // its job.
        bill.billNumber = QStringLiteral("INV/7\n");
        auto* dialog = new ReceiptDialog(bill, shopSettings(), [] {});
        dialog->open();
        auto* print = findByName<QPushButton>(dialog, QStringLiteral("printButton"));
        QVERIFY(click(print));
        QCOMPARE(print->text(), QStringLiteral("Printing..."));
        QVERIFY(!print->isEnabled());
        QVERIFY(waitUntil([&] { return !dialog->isPrinting(); }));
        QCOMPARE(print->text(), QStringLiteral("Print / PDF"));
        QVERIFY(print->isEnabled());

        QCOMPARE(jobKinds(*platform.printing), jobs);
        QCOMPARE(noticeText(dialog), notice);
        QCOMPARE(printedOnText(dialog), printedOn);
        // Built afresh from the same bill as a reference. Only its size is compared with the
        // job's, not its bytes.
        const QByteArray expected =
            QCoro::waitFor(ReceiptDialog::generateReceiptPdfBytes(bill, shopSettings()));
        for (const auto& job : platform.printing->jobs) {
            QVERIFY(readPdf(job.pdf).all().contains(QStringLiteral("INV/7")));
            QCOMPARE(job.pdf.size(), expected.size());
            if (job.kind == QLatin1String("direct"))
                QCOMPARE(job.printer, QStringLiteral("Counter"));
            // The dialog's job name is only a title, so the bill number goes into it unchanged,
            // line break included.
            if (job.kind == QLatin1String("dialog"))
                QCOMPARE(job.jobName, QStringLiteral("Receipt_INV/7\n"));
            // Here the name becomes a file name, so the slash and the line break each turn into an
            // underscore: "INV/7\n" gives "INV_7_".
            if (job.kind == QLatin1String("share")) // a service's bill number never names a folder
                QCOMPARE(job.jobName, QStringLiteral("Receipt_INV_7_.pdf"));
        }
        delete dialog;
    }

    // A failure that is no std::exception still ends the print action and brings the button back.
    void unknownFailureEnds() {
        PrintingPlatform platform;
        platform.printing->throwOther = true;
        auto* dialog = new ReceiptDialog(walkInBill(), shopSettings(), [] {});
        dialog->open();
        auto* print = findByName<QPushButton>(dialog, QStringLiteral("printButton"));
        QVERIFY(click(print));
        QVERIFY(waitUntil([&] { return !dialog->isPrinting(); }));
        QCOMPARE(print->text(), QStringLiteral("Print / PDF"));
        QVERIFY(print->isEnabled());
        // Such a failure carries no message to quote, so the notice ends after the general words,
        // where a std::exception would add its own text.
        QCOMPARE(noticeText(dialog), QStringLiteral("Error printing receipt."));
        delete dialog;
    }

    void printProblemIsShown() {
        PrintingPlatform platform;
        auto* plain = new ReceiptDialog(walkInBill(), shopSettings(), [] {});
        plain->open();
        // The counter-check: a dialog that was told of no problem opens without a notice.
        QCOMPARE(noticeText(plain), QString());
        delete plain;
        // The opener tells the dialog before opening it, as a save with printing does.
        auto* dialog = new ReceiptDialog(walkInBill(), shopSettings(), [] {});
        dialog->showPrintProblem(QStringLiteral("No printer selected in Print Settings."));
        dialog->open();
        // The caller hands over only the reason; the dialog puts it into a sentence and adds what
        // the user can do next.
        QCOMPARE(noticeText(dialog), QStringLiteral("Receipt not printed: No printer selected in Print Settings."
                                                    " Use Print / PDF to print it."));
        delete dialog;
    }

    // Screenshot step: the notice that a save with printing printed nothing, on all its lines.
    void printProblemScreenshots() {
        PrintingPlatform platform;
        for (bool dark : {false, true}) {
            applyTheme(dark);
            QWidget window;
            window.resize(900, 1000);
            window.show();
            auto* dialog = new ReceiptDialog(walkInBill(), shopSettings(), [] {}, {}, &window);
            dialog->open();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            // Told after opening this time, so the layout of a dialog already on screen has to
            // make room for the notice.
            dialog->showPrintProblem(QStringLiteral("Printer \"Counter\" is not available."));
            QTest::qWait(50);
            auto* notice = findByName<QLabel>(dialog, QStringLiteral("notice"));
            QVERIFY(notice && notice->isVisible());
            // heightForWidth gives what the wrapped text needs at the label's actual width, so a
            // smaller height would cut off lines.
            QVERIFY2(notice->height() >= notice->heightForWidth(notice->width()), "the notice clips its lines");
            QVERIFY(notice->geometry().bottom() < dialog->height());
            // The geometry above is relative to the label's parent; mapping the lower edge to the
            // dialog also catches a notice pushed out by a container in between.
            QVERIFY(notice->mapTo(dialog, QPoint(0, notice->height())).y() <= dialog->height());
            const QString path = saveScreenshot(dialog, dark ? QStringLiteral("receipt_print_problem_dark")
                                                             : QStringLiteral("receipt_print_problem_light"));
            QVERIFY(!QImage(path).isNull());
            // Deleted while the window still exists, which takes it off its parent's list of
            // children, so the window does not delete it again.
            delete dialog;
        }
        applyTheme(false);
    }

    void closingWhilePrintingIsQuiet() {
        PrintingPlatform platform;
        platform.addPrinter(QStringLiteral("Counter"));
        platform.preferences->values["qz_preferred_printer"] = QStringLiteral("Counter");
        // Long enough for the dialog to be closed and destroyed while the job is still under way.
        platform.printing->delayMs = 100;
        QPointer<ReceiptDialog> dialog = new ReceiptDialog(walkInBill(), shopSettings(), [] {});
        dialog->open();
        QVERIFY(click(findByName(dialog, QStringLiteral("printButton"))));
        dialog->close();
        QVERIFY(waitUntil([&] { return !dialog; }));
        // The job must arrive although its dialog is gone: closing does not call off a print
        // already started.
        QVERIFY(waitUntil([&] { return !platform.printing->jobs.isEmpty(); }));
        // Gives whatever runs after the job time to finish without the dialog; code that still
        // reached for it would show up here and not in a later test.
        QTest::qWait(50);
        // Exactly one direct job: no system dialog may open on behalf of a receipt that the user
        // has closed.
        QCOMPARE(jobKinds(*platform.printing), QStringList{"direct"});
    }

    void screenshots() {
        PrintingPlatform platform;
        Bill bill = walkInBill();
        bill.customerName = QStringLiteral("Asha Rao");
        bill.customerPhone = QStringLiteral("9876543210");
        bill.userName = QStringLiteral("Ravi");
        bill.discountType = QStringLiteral("percentage");
        bill.discountValue = 10;
        bill.discountAmount = 23;
        // The figures agree with one another: 230 less 23 is 207, 18% of that is 37.26, and
        // together they make 244.26. They are set by hand, and the lines added below do not change
        // them.
        bill.gstAmount = 37.26;
        bill.totalAmount = 244.26;
        // A name too long for its column, so the picture shows how an item wraps. One at 120 less
        // 10%, which is 12, leaves 108.
        bill.items.push_back(line(QStringLiteral("Paneer Tikka Roll with Extra Cheese and Mint Chutney"), 1,
                                  120, 108, QStringLiteral("percentage"), 10, 12));
        bill.items.push_back(line(QStringLiteral("Samosa"), 3, 40, 100));
        for (bool dark : {false, true}) {
            applyTheme(dark);
            QWidget window;
            window.resize(900, 1000);
            window.show();
            auto* dialog = new ReceiptDialog(
                bill, shopSettings(), [] {}, [] {}, &window);
            dialog->open();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QTest::qWait(50);
            const QString path = saveScreenshot(dialog, dark ? QStringLiteral("receipt_dialog_dark")
                                                             : QStringLiteral("receipt_dialog_light"));
            QVERIFY(QFile::exists(path));
            // Removed before the next one opens on the same window, so only one receipt is in view
            // for each picture.
            delete dialog;
            // The cancelled mark: the kit's glyph beside its text, inside its pill.
            Bill cancelled = bill;
            cancelled.isCancelled = true;
            auto* voided = new ReceiptDialog(cancelled, shopSettings(), [] {}, [] {}, &window);
            voided->open();
            QVERIFY(QTest::qWaitForWindowExposed(voided));
            QTest::qWait(50);
            auto* mark = findByName<QWidget>(voided, QStringLiteral("cancelledMark"));
            QVERIFY(mark && mark->isVisible());
            // Narrower than its size hint, the mark would have to squeeze or cut its glyph or
            // text.
            QVERIFY(mark->width() >= mark->sizeHint().width());
            QVERIFY(QFile::exists(saveScreenshot(voided, dark ? QStringLiteral("receipt_dialog_cancelled_dark")
                                                               : QStringLiteral("receipt_dialog_cancelled_light"))));
            delete voided;
        }
        applyTheme(false);
    }
};

// Builds the application object and runs the private slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestReceiptDialog)
#include "tst_receipt_dialog.moc"
