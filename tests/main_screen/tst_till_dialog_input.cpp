// Input at the till as the cashier's hardware gives it: a scanner burst that arrives while the
// item-discount dialog is open changes no field and applies nothing (the dialog says why), hand
// typing in that dialog still applies, and quick taps on a tile each add a unit although the
// window system reports every second one as a double-click.
#include "main_screen_fixture.h"

#include "views/till/cart_line_view.h"
#include "views/till/cart_panel.h"
#include "views/till/catalogue_pane.h"
#include "views/till/line_discount_dialog.h"
#include "views/till/product_grid_model.h"
#include "views/till/product_grid_view.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

using namespace veskora;
using namespace veskora::main_screen_test;

namespace {

// Counts the double-clicks that reach a widget, to show that the taps were reported as such.
class DoubleClickCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick)
            ++count;
        return false;
    }
};

} // namespace

class TestTillDialogInput : public QObject {
    Q_OBJECT
    MainScreenFixture f;

    CartPanel* panel() const { return test::cartPanelOf(f.screen()); }

    LineDiscountDialog* openDiscountDialog(int row) {
        CartLineView* lines = panel()->lineView();
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {},
                          lines->zoneRect(row, CartLineDelegate::Zone::Discount).center());
        LineDiscountDialog* found = openDialog<LineDiscountDialog>();
        if (found && QTest::qWaitForWindowActive(found, 2000)) {
            found->valueField()->setFocus();
            test::waitUntil([&] { return found->valueField()->hasFocus(); });
        }
        return found;
    }
    static void type(QWindow* window, const QString& text, int gapMs) {
        MainScreenFixture::typeAndEnter(window, text, gapMs);
    }

private slots:
    void initTestCase() { MainScreenFixture::setUpOnce(); }
    void init() {
        f.setUp();
        AppClock::setNow(QDateTime::fromMSecsSinceEpoch(1'700'000'000'000LL, QTimeZone::utc()));
    }
    void cleanup() {
        MainScreenFixture::rejectOpenDialogs();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.tearDown();
    }

    void scanIntoTheDiscountDialog_data() {
        QTest::addColumn<QString>("typedFirst"); // typed by hand before the scan
        QTest::addColumn<QString>("code");
        QTest::newRow("empty field, a known code") << QString() << u"8901234567890"_s;
        QTest::newRow("a typed value, an unknown code") << u"15"_s << u"8901234500011"_s;
    }
    void scanIntoTheDiscountDialog() {
        QFETCH(QString, typedFirst);
        QFETCH(QString, code);
        QVERIFY(f.start(u"cashier"_s));
        f.pos()->addToCart(f.product(1)); // Masala Tea, ₹40
        QPointer<LineDiscountDialog> dialog = openDiscountDialog(0);
        QVERIFY(dialog);
        QWindow* keyboard = dialog->windowHandle();
        for (QChar c : typedFirst) {
            AppClock::advance(300);
            QTest::keyClick(keyboard, c.toLatin1());
        }
        QCOMPARE(dialog->valueField()->text(), typedFirst);

        AppClock::advance(500);
        type(keyboard, code, 8); // scanner speed
        QCoreApplication::processEvents();

        QCOMPARE(f.pos()->cartItems().size(), size_t(1)); // the scan added nothing
        const CartItem& line = f.pos()->cartItems().front();
        QCOMPARE(line.quantity, 1);
        QCOMPARE(line.discountValue, 0.0); // its Enter applied nothing
        QVERIFY2(dialog && dialog->isVisible(), "the scan closed the dialog");
        QCOMPARE(dialog->valueField()->text(), typedFirst); // the field is as the cashier left it
        QLabel* notice = Notices::current(dialog);
        QVERIFY(notice);
        QCOMPARE(notice->text(), u"Close this dialog to scan"_s);
        if (typedFirst.isEmpty())
            QVERIFY(!QImage(test::saveScreenshot(dialog, u"item_discount_scan_refused"_s)).isNull());

        // The dialog goes on as before: the typed value applies with Enter.
        AppClock::advance(500);
        type(keyboard, typedFirst.isEmpty() ? u"5"_s : QString(), 300);
        QVERIFY(test::waitUntil([&] { return f.pos()->cartItems().front().discountValue > 0; }));
        QCOMPARE(f.pos()->cartItems().front().discountValue, typedFirst.isEmpty() ? 5.0 : 15.0);

        // Closed, the till takes scans again.
        QVERIFY(test::waitUntil([&] { return !dialog || !dialog->isVisible(); }, 2000));
        QTest::qWait(20);
        AppClock::advance(500);
        type(f.app->windowHandle(), u"8901234567890"_s, 8);
        QVERIFY(test::waitUntil([&] { return f.pos()->cartItems().size() == 2; }));
        QCOMPARE(f.pos()->cartItems()[1].product->id, 3);
    }

    // Typed by hand, three or more keys with Enter, the value applies as without a scanner.
    void handTypingInTheDiscountDialogApplies() {
        QVERIFY(f.start(u"cashier"_s));
        f.pos()->addToCart(f.product(5)); // Paneer Roll, ₹500
        LineDiscountDialog* dialog = openDiscountDialog(0);
        QVERIFY(dialog);
        QPointer<LineDiscountDialog> guard(dialog);
        AppClock::advance(500);
        type(dialog->windowHandle(), u"125"_s, 180);
        QVERIFY(test::waitUntil([&] { return !guard || !guard->isVisible(); }, 2000));
        const CartItem& line = f.pos()->cartItems().front();
        QCOMPARE(line.discountType, u"fixed"_s);
        QCOMPARE(line.discountValue, 125.0);
        QVERIFY(f.noticeText() != u"Close this dialog to scan"_s);
    }

    // Four taps 150 ms apart on one tile, through the window system as a mouse gives them: the
    // second and fourth arrive as double-clicks, and each of the four adds one unit.
    // Enter presses a focused button, but the Enter that ends a scan is the scanner's: a code
    // scanned while Save & Print has the focus adds its product and saves nothing.
    void scanWithSavePrintFocusedSavesNothing() {
        QVERIFY(f.start(u"cashier"_s));
        f.pos()->addToCart(f.product(1));
        test::step();
        auto* savePrint = test::findByName<QPushButton>(f.screen(), u"savePrintButton"_s);
        QVERIFY(savePrint && savePrint->isEnabled());
        savePrint->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return savePrint->hasFocus(); }));
        type(savePrint->window()->windowHandle(), u"8901234567890"_s, 10);
        test::step();
        QCOMPARE(f.pos()->cartItems().size(), size_t(2));
        QCOMPARE(f.pos()->cartItems().back().product->id, qint64(3));
        QTest::qWait(50);
        QCOMPARE(f.fake->requestsTo("/api/bills").size(), 0);
    }

    void everyTapOnATileAddsOne() {
        QVERIFY(f.start(u"cashier"_s));
        ProductGridView* grid = test::cataloguePaneOf(f.screen())->grid();
        // The grid comes up a turn after it takes the catalogue in; a tap before then meets the
        // loading placeholder, as it would on screen.
        QVERIFY(test::waitUntil([&] { return grid->isVisible() && grid->gridModel()->productCount() > 0; }));
        test::step();
        QWindow* window = f.app->windowHandle();
        const QRect tile = grid->visualRect(grid->gridModel()->indexOfProduct(0)); // Masala Tea
        const QPoint at = grid->viewport()->mapTo(f.app.get(), tile.center());
        const QPointF global = window->mapToGlobal(QPointF(at));
        DoubleClickCounter doubles;
        grid->viewport()->installEventFilter(&doubles);

        int ms = QTest::lastMouseTimestamp + 5000;
        for (int tap = 0; tap < 4; ++tap) {
            qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                                Qt::NoModifier, ms);
            QCoreApplication::processEvents();
            qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                                Qt::NoModifier, ms + 40);
            QCoreApplication::processEvents();
            QTest::qWait(10);
            ms += 150;
        }
        QTest::lastMouseTimestamp = ms + 5000; // later clicks of the run start afresh
        grid->viewport()->removeEventFilter(&doubles);

        QVERIFY2(doubles.count >= 1, "the taps were not reported as double-clicks");
        QCOMPARE(f.pos()->cartItems().size(), size_t(1));
        QCOMPARE(f.pos()->cartItems().front().product->id, 1);
        QCOMPARE(f.pos()->cartItems().front().quantity, 4);
    }
};

QTEST_MAIN(TestTillDialogInput)
#include "tst_till_dialog_input.moc"
