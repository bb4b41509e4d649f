// What a cashier on the keyboard and a screen reader meets at the till: the payment choices read
// as radio buttons with their state, adding a product and every later change of the total are
// spoken once, the totals are a named Tab stop, and the keyboard is back on the search field once
// the receipt closes.

#include "../main_screen/main_screen_fixture.h"

#include "services/qz_print_service.h"
#include "views/common/look/kit_accessibility.h"
#include "views/sale_dialogs/receipt_dialog.h"
#include "views/till/cart_line_view.h"
#include "views/till/cart_panel.h"
#include "views/till/catalogue_pane.h"
#include "views/till/product_grid_model.h"
#include "views/till/product_grid_view.h"

#include "accessible_tree.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>

using namespace veskora;
using namespace veskora::main_screen_test;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kSavedBill = R"({"id":88,"bill_number":"ORD-9","total_amount":120,"items":[]})";

// What screen readers were told: the name of each alert's element as it was sent, and how often
// a notice already standing was shown to them again (they speak a notification as it shows).
struct Heard {
    QStringList said;
    int reshown = 0;
    Heard() {
        followAnnouncements([this](const QAccessibleEvent& e) {
            if (e.type() == QAccessible::ObjectShow)
                ++reshown;
            if (e.type() != QAccessible::Alert)
                return;
            QAccessibleInterface* iface = e.accessibleInterface();
            said << (iface ? iface->text(QAccessible::Name) : QString());
        });
    }
    ~Heard() { followAnnouncements({}); }
};

} // namespace

class TestTillVoice : public QObject {
    Q_OBJECT
    MainScreenFixture f;

    CartPanel* cart() { return test::cartPanelOf(f.screen()); }
    CataloguePane* catalogue() { return test::cataloguePaneOf(f.screen()); }
    QAccessibleInterface* accessibleOf(const QString& objectName) {
        QWidget* w = test::findByName(f.screen(), objectName);
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    // Enter on the focused tile (tiles counted from 0 in the catalogue's order).
    void enterOnTile(int tile) {
        ProductGridView* grid = catalogue()->grid();
        grid->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return grid->hasFocus(); }));
        grid->setCurrentIndex(grid->gridModel()->indexOfProduct(tile));
        QTest::keyClick(grid, Qt::Key_Return);
        test::step();
    }

private slots:
    void initTestCase() { MainScreenFixture::setUpOnce(); }
    void init() { f.setUp(); }
    void cleanup() {
        MainScreenFixture::rejectOpenDialogs();
        test::step();
        f.tearDown();
    }

    void paymentChoicesAreRadioButtons_data() {
        QTest::addColumn<QString>("press"); // object name clicked first (empty: none)
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("notSelected");
        QTest::newRow("at start") << QString() << QStringList{u"paymentPill_cash"_s, u"payLaterButton"_s}
                                  << QStringList{u"paymentPill_card"_s, u"paymentPill_upi"_s,
                                                 u"paymentPill_split"_s, u"paidButton"_s};
        QTest::newRow("upi and paid") << u"paymentPill_upi"_s << QStringList{u"paymentPill_upi"_s}
                                      << QStringList{u"paymentPill_cash"_s, u"paymentPill_card"_s,
                                                     u"paymentPill_split"_s};
        QTest::newRow("paid") << u"paidButton"_s << QStringList{u"paidButton"_s} << QStringList{u"payLaterButton"_s};
    }
    // CASH / CARD / UPI / SPLIT and Paid / Pay Later are exclusive choices: each reads as a radio
    // button, the chosen one selected, so a screen reader says which is on.
    void paymentChoicesAreRadioButtons() {
        QFETCH(QString, press);
        QFETCH(QStringList, selected);
        QFETCH(QStringList, notSelected);
        QVERIFY(f.start(u"cashier"_s, QSize(1440, 900)));
        test::step();
        if (!press.isEmpty()) {
            QWidget* target = test::findByName(f.screen(), press);
            QVERIFY2(target, qPrintable(press));
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
            test::step();
        }
        for (const QString& name : selected + notSelected) {
            QAccessibleInterface* iface = accessibleOf(name);
            QVERIFY2(iface, qPrintable(name));
            QCOMPARE(iface->role(), QAccessible::RadioButton);
            QVERIFY2(iface->state().checkable, qPrintable(name));
            QVERIFY2(bool(iface->state().checked) == selected.contains(name), qPrintable(name));
        }
    }

    // Enter on a tile says what was added with the cart's count and total; "+" on the cart line
    // says the new total; each change is said once.
    void addingAndTotalAreSpoken() {
        QVERIFY(f.start(u"cashier"_s, QSize(1440, 900)));
        test::step();
        Heard heard;
        enterOnTile(2); // Soap Bar, ₹120
        QCOMPARE(heard.said, QStringList{u"Soap Bar added — 1 item, ₹120"_s});
        enterOnTile(2);
        QCOMPARE(heard.said.size(), 2);
        QCOMPARE(heard.said.last(), u"Soap Bar added — 2 items, ₹240"_s);
        enterOnTile(0); // Masala Tea, ₹40
        QCOMPARE(heard.said.size(), 3);
        QCOMPARE(heard.said.last(), u"Masala Tea added — 3 items, ₹280"_s);
        // The first words showed the announcer; the next two came while it stood.
        QCOMPARE(heard.reshown, 2);

        heard.said.clear();
        CartLineView* lines = cart()->lineView();
        lines->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return lines->hasFocus(); }));
        lines->setCurrentIndex(lines->model()->index(0, 0)); // Soap Bar's line
        QTest::keyClick(lines, Qt::Key_Plus);
        test::step();
        QCOMPARE(heard.said, QStringList{u"Total payable ₹400"_s});
        // A bill discount typed in the field changes the total too.
        QLineEdit* discount = cart()->discountField();
        discount->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(discount, u"50"_s);
        test::step();
        QCOMPARE(heard.said.last(), u"Total payable ₹350"_s);
        // A change that leaves the total as it was says nothing.
        const qsizetype before = heard.said.size();
        QTest::mouseClick(test::findByName(f.screen(), u"paymentPill_card"_s), Qt::LeftButton);
        test::step();
        QCOMPARE(heard.said.size(), before);
    }

    void addingByBarcodeIsSpokenOnce_data() {
        QTest::addColumn<int>("gapMs"); // between the keys
        QTest::addColumn<QString>("said");
        // Typed by hand into the search field: the field's own add, said with count and total.
        QTest::newRow("typed") << 200 << u"Paneer Roll added — 1 item, ₹500"_s;
        // A scanner's burst: its notice says it (and nothing else is said over it).
        QTest::newRow("scanned") << 8 << u"Added Paneer Roll to cart"_s;
    }
    void addingByBarcodeIsSpokenOnce() {
        QFETCH(int, gapMs);
        QFETCH(QString, said);
        QVERIFY(f.start(u"cashier"_s, QSize(1440, 900)));
        test::step();
        QLineEdit* search = f.screen()->searchField();
        search->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return search->hasFocus(); }));
        Heard heard;
        MainScreenFixture::typeAndEnter(search->window()->windowHandle(), u"4444"_s, gapMs);
        test::step();
        QCOMPARE(f.pos()->cartItems().size(), size_t(1));
        QCOMPARE(heard.said, QStringList{said});
    }

    void totalsAreATabStop_data() {
        QTest::addColumn<QString>("discount"); // typed in the bill discount field
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dark");
        QTest::newRow("no discount") << QString() << u"Subtotal ₹240, Total payable ₹240"_s << false;
        QTest::newRow("discount") << u"15"_s << u"Subtotal ₹240, Discount -₹15, Total payable ₹225"_s << false;
        QTest::newRow("discount dark") << u"15"_s << u"Subtotal ₹240, Discount -₹15, Total payable ₹225"_s << true;
    }
    // Tab from the cart's lines reaches the totals, which read their figures.
    void totalsAreATabStop() {
        QFETCH(QString, discount);
        QFETCH(QString, name);
        QFETCH(bool, dark);
        QVERIFY(f.start(u"cashier"_s, QSize(1440, 900)));
        if (dark) {
            f.context()->settings()->toggleTheme();
            QTest::qWait(30);
        }
        f.pos()->addToCart(f.product(3));
        f.pos()->addToCart(f.product(3));
        test::step();
        if (!discount.isEmpty()) {
            cart()->discountField()->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(cart()->discountField(), discount);
            test::step();
        }
        QWidget* totals = test::findByName(cart(), u"totalsBox"_s);
        QVERIFY(totals);
        const QImage unfocused = totals->grab().toImage();
        cart()->lineView()->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return cart()->lineView()->hasFocus(); }));
        bool reached = false;
        for (int i = 0; i < 20 && !reached; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            test::step();
            reached = QApplication::focusWidget() == totals;
        }
        QVERIFY2(reached, "Tab never reaches the totals");
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(totals);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QVERIFY(iface->state().focused);
        // Screenshot step: the keyboard's place is drawn.
        QVERIFY2(totals->grab().toImage() != unfocused, "the focused totals are not marked");
        QVERIFY(!QImage(test::saveScreenshot(cart(), u"till_totals_focus_"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'))).isNull());
        // Save comes after it.
        QTest::keyClick(totals, Qt::Key_Tab);
        test::step();
        QCOMPARE(QApplication::focusWidget()->objectName(), u"saveButton"_s);
    }

    void receiptClosingReturnsToSearch_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("New Sale") << u"newSaleButton"_s;
        QTest::newRow("Escape") << QString();
    }
    // Save & Print from the keyboard opens the receipt; however it closes, the keyboard is back
    // on the catalogue's search field for the next sale.
    void receiptClosingReturnsToSearch() {
        QFETCH(QString, how);
        f.fake->on("POST", "/api/bills", 201, kSavedBill);
        QCoro::waitFor(QzPrintService::instance().setSelectedPrinter(std::nullopt));
        QCoro::waitFor(QzPrintService::instance().setDirectPrintEnabled(true));
        QVERIFY(f.start(u"cashier"_s, QSize(1440, 900)));
        f.pos()->addToCart(f.product(3));
        test::step();
        auto* savePrint = test::findByName<QPushButton>(f.screen(), u"savePrintButton"_s);
        savePrint->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return savePrint->hasFocus(); }));
        QTest::keyClick(savePrint, Qt::Key_Return);
        auto* receipt = openDialog<ReceiptDialog>();
        QVERIFY(receipt);
        test::step();
        if (how.isEmpty()) {
            QTest::keyClick(receipt, Qt::Key_Escape);
        } else {
            auto* button = test::findByName<QPushButton>(receipt, how);
            QVERIFY(button);
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
        }
        QVERIFY(test::waitUntil([&] { return !receipt->isVisible(); }));
        test::step();
        // The window system gives the main window back its activation.
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get(), 2000));
        test::step();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.screen()->searchField()));
        // Typing goes there.
        QTest::keyClicks(QApplication::focusWidget(), u"Soap"_s);
        test::step();
        QCOMPARE(f.pos()->searchQuery(), u"Soap"_s);
    }
};

QTEST_MAIN(TestTillVoice)
#include "tst_till_voice.moc"
