// The receipt after Save & Print on the real main screen: what it says about the silent print
// (where the receipt went, or why nothing was printed, and nothing at all when the receipt
// dialog is the chosen road), and the dialog fitting inside the till's window on a desktop
// screen larger than the window. Also the screenshots of the window with the receipt over it.

#include "../main_screen/main_screen_fixture.h"

#include "services/qz_print_service.h"
#include "views/sale_dialogs/receipt_dialog.h"
#include "views/settings/print_settings_screen.h"
#include "views/till/cart_panel.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace veskora;
using namespace veskora::main_screen_test;

namespace {

// A bill long enough that its receipt is taller than a 700 or 800 pixel window.
const QByteArray kSavedBill = R"({"id":88,"bill_number":"ORD-9","total_amount":1489,"subtotal":1489,
 "customer_name":"Asha Rao","customer_phone":"9876543210","user_name":"Asha","payment_method":"cash","is_paid":1,
 "items":[{"id":1,"product_name":"Masala Tea","price_used":40,"quantity":2,"total_price":80},
          {"id":2,"product_name":"Cab","price_used":50,"quantity":1,"total_price":50},
          {"id":3,"product_name":"Soap Bar","price_used":120,"quantity":3,"total_price":360},
          {"id":4,"product_name":"Soap Twin","price_used":200,"quantity":1,"total_price":200},
          {"id":5,"product_name":"Paneer Roll","price_used":500,"quantity":1,"total_price":450,
           "discount_type":"fixed","discount_value":50,"discount_amount":50},
          {"id":6,"product_name":"Biscuits Family Pack","price_used":89.5,"quantity":2,"total_price":179},
          {"id":7,"product_name":"Masala Tea","price_used":40,"quantity":1,"total_price":40},
          {"id":8,"product_name":"Cab","price_used":50,"quantity":1,"total_price":50},
          {"id":9,"product_name":"Soap Bar","price_used":120,"quantity":1,"total_price":120}]})";

const QString kNoPrinterNotice =
    u"Receipt not printed: No printer selected in Print Settings. Use Print / PDF to print it."_s;

template <typename T> T* shownWidget() {
    T* found = nullptr;
    test::waitUntil([&] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
                found = d;
        return found != nullptr;
    });
    return found;
}

QString visibleText(QWidget* root, const QString& name) {
    auto* label = test::findByName<QLabel>(root, name);
    return label && label->isVisibleTo(root) ? label->text() : QString();
}

// The part of a child that lies outside the window's client area, in the window's pixels.
bool insideWindow(const QWidget* child, const QWidget* window) {
    const QRect onScreen(child->mapToGlobal(QPoint(0, 0)), child->size());
    return window->geometry().contains(onScreen);
}

// What a person sees in the window: the window with the dialog drawn where it lies over it.
// Whatever of the dialog lies outside the window is cut off, as a screenshot of the window is.
QImage windowWithDialog(QWidget* window, QWidget* dialog) {
    QImage image = window->grab().toImage();
    QPainter p(&image);
    p.drawPixmap(dialog->geometry().topLeft() - window->geometry().topLeft(), dialog->grab());
    return image;
}

} // namespace

class TestReceiptAtTheTill : public QObject {
    Q_OBJECT
    MainScreenFixture f;

    CartPanel* panel() const { return test::cartPanelOf(f.screen()); }
    QPushButton* button(const QString& name) const { return test::findByName<QPushButton>(panel(), name); }
    void setDark(bool dark) {
        if (f.context()->settings()->isDarkMode() != dark)
            f.context()->settings()->toggleTheme();
        QTest::qWait(30);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Sets instant printing on the print settings page, as a user does, and comes back to the till.
    bool switchInstantPrinting(bool on) {
        f.screen()->_navigateToDestination(SidebarDestination::printSettings);
        auto* page = shownWidget<PrintSettingsScreen>();
        if (!page || !test::waitUntil([&] { return !page->isLoadingPrinters(); }))
            return false;
        auto* toggle = test::findByName<QCheckBox>(page, u"instantPrintSwitch"_s);
        if (!toggle)
            return false;
        if (toggle->isChecked() != on && !test::click(toggle))
            return false;
        test::step();
        if (toggle->isChecked() != on)
            return false;
        f.screen()->_navigateToDestination(SidebarDestination::pos);
        return test::waitUntil([&] { return panel() && panel()->isVisible(); });
    }

    ReceiptDialog* saveAndPrint() {
        f.pos()->addToCart(f.product(1));
        if (!test::click(button(u"savePrintButton"_s)))
            return nullptr;
        auto* receipt = shownWidget<ReceiptDialog>();
        test::step();
        return receipt;
    }

private slots:
    void initTestCase() { MainScreenFixture::setUpOnce(); }
    void init() {
        f.setUp();
        f.fake->on("POST", "/api/bills", 201, kSavedBill);
    }
    void cleanup() { f.tearDown(); }

    // With instant printing off the receipt dialog is where printing happens: it says nothing
    // about silent printing. On, it names the printer that took the receipt, or says that none
    // is chosen.
    void receiptSaysWhatTheSilentPrintDid_data() {
        QTest::addColumn<bool>("instant");
        QTest::addColumn<QStringList>("printers"); // listed by the system
        QTest::addColumn<QString>("notice");       // the receipt dialog's notice; "" for none
        QTest::addColumn<QString>("printedOn");    // "" for none
        QTest::addColumn<int>("directJobs");
        QTest::newRow("instant printing off, no printer")
            << false << QStringList{} << QString() << QString() << 0;
        QTest::newRow("instant printing off, a printer listed")
            << false << QStringList{"Counter"} << QString() << QString() << 0;
        QTest::newRow("instant printing on, no printer") << true << QStringList{} << kNoPrinterNotice << QString() << 0;
        QTest::newRow("instant printing on, a printer listed")
            << true << QStringList{"Counter", "Office"} << QString() << u"Printed on Counter"_s << 1;
    }
    void receiptSaysWhatTheSilentPrintDid() {
        QFETCH(bool, instant);
        QFETCH(QStringList, printers);
        QFETCH(QString, notice);
        QFETCH(QString, printedOn);
        QFETCH(int, directJobs);
        for (const QString& name : printers)
            f.platform->pdfPrinting->printers.append(engine::PrinterInfo{u"ipp://host/"_s + name, name});
        QVERIFY(f.start(u"cashier"_s));
        QVERIFY(switchInstantPrinting(instant));
        // Absent means on.
        QCOMPARE(f.platform->preferences->values.value("qz_direct_print_enabled", QVariant(true)), QVariant(instant));

        for (int sale = 0; sale < 2; ++sale) { // every sale alike, not only the first
            ReceiptDialog* receipt = saveAndPrint();
            QVERIFY(receipt);
            QCOMPARE(visibleText(receipt, u"notice"_s), notice);
            QCOMPARE(visibleText(receipt, u"printedOn"_s), printedOn);
            receipt->close();
            QVERIFY(test::waitUntil([&] { return button(u"savePrintButton"_s)->isEnabled() || f.pos()->cartItems().empty(); }));
            test::step();
        }
        int direct = 0;
        for (const auto& job : f.platform->pdfPrinting->jobs)
            if (job.kind == u"direct"_s) {
                ++direct;
                QCOMPARE(job.printer, u"Counter"_s);
            }
        QCOMPARE(direct, 2 * directJobs);
    }

    // The printer chosen earlier has been removed: the receipt goes to the first listed printer,
    // and the notice and the receipt dialog name that one.
    void removedPrinterFallsBackToTheFirstListed() {
        f.platform->pdfPrinting->printers = {engine::PrinterInfo{u"ipp://host/Office"_s, u"Office"_s},
                                             engine::PrinterInfo{u"ipp://host/Counter"_s, u"Counter"_s}};
        f.platform->preferences->values["qz_preferred_printer"] = u"Kitchen"_s;
        f.platform->preferences->values["qz_direct_print_enabled"] = true;
        QVERIFY(f.start(u"cashier"_s));
        ReceiptDialog* receipt = saveAndPrint();
        QVERIFY(receipt);
        QCOMPARE(f.platform->pdfPrinting->jobs.size(), 1);
        QCOMPARE(f.platform->pdfPrinting->jobs[0].kind, u"direct"_s);
        QCOMPARE(f.platform->pdfPrinting->jobs[0].printer, u"Office"_s);
        QCOMPARE(f.noticeText(), u"Order #ORD-9 printed directly to \"Office\"!"_s);
        QCOMPARE(visibleText(receipt, u"printedOn"_s), u"Printed on Office"_s);
        QCOMPARE(visibleText(receipt, u"notice"_s), QString());
    }

    // Screenshot step: on a desktop screen larger than the window, the receipt of a long bill
    // stays inside the till's window: its header with the title and the close control, and its
    // buttons, are all in view; the receipt scrolls within.
    void receiptFitsTheWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        for (const QSize size : {QSize(1024, 700), QSize(1280, 800), QSize(1440, 900)})
            for (bool dark : {false, true})
                QTest::addRow("%dx%d %s", size.width(), size.height(), dark ? "dark" : "light") << size << dark;
    }
    void receiptFitsTheWindow() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        f.platform->pdfPrinting->printers = {engine::PrinterInfo{u"ipp://host/Counter"_s, u"Counter"_s}};
        f.platform->preferences->values["qz_preferred_printer"] = u"Counter"_s;
        QVERIFY(f.start(u"cashier"_s, size));
        QVERIFY(f.app->screen()->geometry().height() > size.height() + 200); // a desktop, not the window
        f.app->move(120, 90);
        setDark(dark);
        ReceiptDialog* receipt = saveAndPrint();
        QVERIFY(receipt);
        QVERIFY(QTest::qWaitForWindowExposed(receipt));
        QTest::qWait(30);

        auto* header = test::findByName<QWidget>(receipt, u"receiptHeader"_s);
        auto* close = test::findByName<QToolButton>(receipt, u"closeButton"_s);
        QLabel* title = nullptr;
        for (QLabel* l : header->findChildren<QLabel*>())
            if (l->text() == u"Order Receipt"_s)
                title = l;
        QVERIFY(title && close);
        QVERIFY2(insideWindow(receipt, f.app.get()),
                 qPrintable(u"receipt %1,%2 %3x%4 over window %5,%6 %7x%8"_s.arg(receipt->x()).arg(receipt->y())
                                .arg(receipt->width()).arg(receipt->height()).arg(f.app->x()).arg(f.app->y())
                                .arg(f.app->width()).arg(f.app->height())));
        for (QWidget* w : QList<QWidget*>{title, close, test::findByName<QWidget>(receipt, u"printButton"_s),
                                          test::findByName<QWidget>(receipt, u"newSaleButton"_s),
                                          test::findByName<QWidget>(receipt, u"printedOn"_s)}) {
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
            QVERIFY2(insideWindow(w, f.app.get()), qPrintable(u"cut off: "_s + w->objectName()));
        }
        QVERIFY2(title->width() >= title->sizeHint().width(), "the title is cut");
        // The kit's glyphs, drawn in the header's white, not the style's colour pictures.
        const QImage closeIcon = close->icon().pixmap(QSize(20, 20)).toImage();
        int white = 0, coloured = 0;
        for (int y = 0; y < closeIcon.height(); ++y)
            for (int x = 0; x < closeIcon.width(); ++x) {
                const QColor c = closeIcon.pixelColor(x, y);
                if (c.alpha() < 128)
                    continue;
                (c.red() > 230 && c.green() > 230 && c.blue() > 230 ? white : coloured)++;
            }
        QVERIFY2(white > 10 && coloured == 0, "the close control is no white glyph");

        const QImage seen = windowWithDialog(f.app.get(), receipt);
        const QString path = test::saveScreenshot(nullptr, u"receipt_at_till_%1x%2_%3"_s.arg(size.width())
                                                               .arg(size.height())
                                                               .arg(dark ? u"dark"_s : u"light"_s));
        QVERIFY(seen.save(path));
    }
};

// A desktop screen larger than the windows under test, as the till runs on: the offscreen
// platform's own screen is smaller than a 1280 × 800 window.
int main(int argc, char** argv) {
    QTemporaryDir dir;
    const QString config = dir.filePath(u"screens.json"_s);
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens":[{"name":"Desktop","x":0,"y":0,"width":2560,"height":1440,)"
                   R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})") <= 0)
        return 1;
    file.close();
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    TestReceiptAtTheTill test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_receipt_at_the_till.moc"
