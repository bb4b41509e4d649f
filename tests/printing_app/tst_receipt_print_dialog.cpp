// The receipt's "Print / PDF" through the real desktop print plug-in and the system print dialog:
// printing to a file writes the receipt itself there, cancelling the dialog prints nothing, and either
// way the print action ends and the button comes back.

#include "config/app_theme.h"
#include "fake_platform.h"
#include "pdf_printing_plugin.h"
#include "platform.h"
#include "printing_fixtures.h"
#include "views/sale_dialogs/receipt_dialog.h"
#include "widget_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace veskora;
using namespace veskora::test;

namespace {

// Clicks the receipt's print button and then answers the system dialog as a user would, finding it
// among the application's top-level widgets because the receipt hands out no pointer to it. Both
// slots follow the same path: open a receipt, click, wait for the dialog, press one of its
// buttons, wait until isPrinting() is false and check the button again. Only the printing plug-in
// is real here; the preferences come from FakePlatform, which init() sets up afresh for each slot.
QPrintDialog* openPrintDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// A standard button of a button box is tried first. If no box has it, the caption is compared with
// its mnemonic mark removed, so "&Print" matches "Print"; text() returns a copy, so the button
// itself is not changed. The result is null when neither way finds one.
QPushButton* dialogButton(QPrintDialog* dialog, QDialogButtonBox::StandardButton which,
                          const QString& orText) {
    for (auto* box : dialog->findChildren<QDialogButtonBox*>())
        if (QPushButton* b = box->button(which))
            return b;
    for (auto* b : dialog->findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == orText)
            return b;
    return nullptr;
}

} // namespace

class TestReceiptPrintDialog : public QObject {
    Q_OBJECT

    FakePlatform* m_platform = nullptr;
    QWidget* m_window = nullptr; // the program's window stays open behind the dialogs

private slots:
    void init() {
        AppTheme::getLightTheme(QStringLiteral("emerald")).apply(*qApp);
        m_platform = new FakePlatform;
        engine::Platform::install(
            std::shared_ptr<engine::PdfPrinting>(std::make_shared<plugins::QtPdfPrinting>()));
        // With direct printing off, the click leads to the system dialog that both slots wait for.
        m_platform->preferences->values["qz_direct_print_enabled"] = false;
        m_window = new QWidget;
        m_window->resize(800, 600);
        m_window->show();
    }
    // A failing check returns from the slot at once and skips its closing delete, but cleanup()
    // still runs. The window goes before the platform, so widgets are not left behind without it.
    void cleanup() {
        delete m_window;
        delete m_platform;
    }

    void printToFileWritesTheFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("receipt.pdf"));
        auto* receipt = new ReceiptDialog(walkInBill(), shopSettings(), [] {}, {}, m_window);
        // open() returns at once, unlike exec(), so the slot can go on and press the buttons
        // itself.
        receipt->open();
        auto* print = findByName<QPushButton>(receipt, QStringLiteral("printButton"));
        QVERIFY(click(print));
        QVERIFY(waitUntil([] { return openPrintDialog() != nullptr; }));
        QPrintDialog* dialog = openPrintDialog();
        QCOMPARE(print->text(), QStringLiteral("Printing..."));

        // The object names "printers" and "filename", like the entry's text, belong to Qt's own
        // Unix print dialog, so this slot depends on that dialog being shown.
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        const int toFile = printers->findText(QStringLiteral("Print to File (PDF)"));
        QVERIFY2(toFile >= 0, "the dialog offers no print to file");
        printers->setCurrentIndex(toFile);
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(fileName);
        fileName->setText(path);
        QPushButton* ok = dialogButton(dialog, QDialogButtonBox::Ok, QStringLiteral("Print"));
        QVERIFY(ok);
        ok->click();

        QVERIFY2(waitUntil([&] { return !receipt->isPrinting(); }), "the print action never ended");
        QCOMPARE(print->text(), QStringLiteral("Print / PDF"));
        QVERIFY(print->isEnabled());
        // The file is waited for separately, so the slot does not assume it is complete the moment
        // the print action ends.
        QVERIFY(waitUntil([&] { return QFile::exists(path) && QFile(path).size() > 0; }));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The receipt itself, with its text, not a picture of its page.
        const PdfText text = readPdf(bytes);
        QVERIFY(text.ok);
        QCOMPARE(text.pages, 1);
        // The tolerance is wider than a point here, but still far too narrow for an A4 page of
        // about 595 pt to pass.
        QVERIFY2(qAbs(text.firstPage.width() - 226.77) < 1.5, "not the 80 mm receipt page");
        for (const QString& line : {QStringLiteral("SUNRISE CAFE"), QStringLiteral("Bill No:"),
                                    QStringLiteral("INV-0007"), QStringLiteral("GRAND TOTAL:"),
                                    QStringLiteral("Rs 230.00")})
            QVERIFY2(text.plainText().contains(line), qPrintable(line + u'\n' + text.plainText()));
        delete receipt;
    }

    // The same path as printing to a file up to the dialog, then its cancel button. The action
    // must end here too, or the button would stay at "Printing...".
    void cancelledDialogEnds() {
        auto* receipt = new ReceiptDialog(walkInBill(), shopSettings(), [] {}, {}, m_window);
        receipt->open();
        auto* print = findByName<QPushButton>(receipt, QStringLiteral("printButton"));
        QVERIFY(click(print));
        QVERIFY(waitUntil([] { return openPrintDialog() != nullptr; }));
        QPrintDialog* dialog = openPrintDialog();
        QPushButton* cancel = dialogButton(dialog, QDialogButtonBox::Cancel, QStringLiteral("Cancel"));
        QVERIFY(cancel);
        cancel->click();
        QVERIFY2(waitUntil([&] { return !receipt->isPrinting(); }), "the print action never ended");
        QCOMPARE(print->text(), QStringLiteral("Print / PDF"));
        QVERIFY(print->isEnabled());
        QVERIFY(!openPrintDialog());
        auto* notice = findByName<QWidget>(receipt, QStringLiteral("notice"));
        // The notice may be missing or merely hidden. isVisibleTo() asks about the widget relative
        // to the receipt, so the answer does not depend on whether the receipt itself is on
        // screen.
        QVERIFY(!notice || !notice->isVisibleTo(receipt)); // a cancel needs no word
        delete receipt;
    }
};

QTEST_MAIN(TestReceiptPrintDialog)
#include "tst_receipt_print_dialog.moc"
