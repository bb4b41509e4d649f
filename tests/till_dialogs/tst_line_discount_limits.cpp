// The item discount dialog takes at most what can apply: a flat amount up to the item total, a
// percentage up to 100. The note under the field says so; a larger value keeps the typed text,
// turns the note into a warning and applies nothing, neither by "Apply" nor by Enter.

#include "dialogs_fixture.h"
#include "widget_helpers.h"

#include "views/till/line_discount_dialog.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace veskora;
using namespace veskora::dialogs_test;
using namespace Qt::StringLiterals;

// Opens the item discount dialog on the first line of a cart in the fixture's till, types a figure
// and follows it from the note under the field, through the state of "Apply", to what the cart
// line holds afterwards. The table-driven test takes one figure per dialog and ends with "Apply"
// or Enter; the other stays in one dialog and changes the figure and the unit in turn. Both need
// the till that init() sets up, and each dialog has to be gone before cleanup() tears that till
// down.
class TestLineDiscountLimits : public QObject {
    Q_OBJECT
    DialogsFixture f;

private slots:
    void init() { f.setUp(); }
    void cleanup() {
        // Delivers the pending deleteLater() calls now, so widgets waiting for deletion go while
        // the till they were given still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Set here and not at the end of the dark test, because a failing QVERIFY or QCOMPARE
        // returns from the test at once, while cleanup still runs.
        applyTheme(false);
        f.tearDown();
    }

    // "typed" is text and not a number, since the field is compared with it character by
    // character: "88.50" has to keep its last zero. "stored" is the discount value on the cart
    // line afterwards, 0 when the figure was refused.
    void valueAtAndPastTheLimit_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("applies");
        QTest::addColumn<double>("stored");

        // 2 × ₹500: the item total is ₹1,000.
        QTest::newRow("flat, the item total") << 500.0 << 2 << u"fixed"_s << u"1000"_s << false
                                              << u"Up to ₹1,000, the item total"_s << true << 1000.0;
        QTest::newRow("flat, one past") << 500.0 << 2 << u"fixed"_s << u"1001"_s << false
                                        << u"More than the item total (₹1,000): lower it to apply"_s << false << 0.0;
        // A disabled button stops only a click; Enter in the field is a second way in and has to
        // refuse the same figure.
        QTest::newRow("flat, one past, by Enter") << 500.0 << 2 << u"fixed"_s << u"1001"_s << true
                                                  << u"More than the item total (₹1,000): lower it to apply"_s << false
                                                  << 0.0;
        // Rounded to whole rupees, 1000.01 would equal the total and pass, so this row fails if
        // the limit is compared without its paise.
        QTest::newRow("flat, a paisa past") << 500.0 << 2 << u"fixed"_s << u"1000.01"_s << false
                                            << u"More than the item total (₹1,000): lower it to apply"_s << false
                                            << 0.0;
        // 3 × ₹29.50: ₹88.50, written with its paise.
        QTest::newRow("flat, an item total with paise") << 29.5 << 3 << u"fixed"_s << u"88.50"_s << true
                                                        << u"Up to ₹88.50, the item total"_s << true << 88.5;
        QTest::newRow("flat, a paisa past it") << 29.5 << 3 << u"fixed"_s << u"88.51"_s << false
                                               << u"More than the item total (₹88.50): lower it to apply"_s << false
                                               << 0.0;
        QTest::newRow("percentage, 100") << 500.0 << 2 << u"percentage"_s << u"100"_s << true << u"Up to 100%"_s
                                         << true << 100.0;
        QTest::newRow("percentage, one past") << 500.0 << 2 << u"percentage"_s << u"101"_s << false
                                              << u"More than 100%: lower it to apply"_s << false << 0.0;
        // Cut to a whole number, 100.5 would read as 100 and be accepted.
        QTest::newRow("percentage, a half past, by Enter") << 500.0 << 2 << u"percentage"_s << u"100.5"_s << true
                                                           << u"More than 100%: lower it to apply"_s << false << 0.0;
        // Within a flat amount but not as a percentage: the unit chosen decides.
        QTest::newRow("percentage, a flat amount's figure")
            << 500.0 << 2 << u"percentage"_s << u"500"_s << false << u"More than 100%: lower it to apply"_s << false
            << 0.0;
    }
    void valueAtAndPastTheLimit() {
        QFETCH(double, price);
        QFETCH(int, quantity);
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(QString, note);
        QFETCH(bool, applies);
        QFETCH(double, stored);

        const auto product = makeProduct(5, u"Paneer Roll"_s, price);
        // Adding the same product again raises the quantity of its one cart line: two adds at ₹500
        // give the ₹1,000 limit that the note is expected to show.
        for (int i = 0; i < quantity; ++i)
            f.pos->addToCart(product);
        auto* dialog = new LineDiscountDialog(f.pos->cartItems().front(), f.pos.get());
        // An applied discount closes the dialog and may delete it. The guard turns null in that
        // case, so after the button or key only the guard is read, not the raw pointer or the
        // labels found through it.
        QPointer<LineDiscountDialog> guard(dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The dialog starts on the flat amount, so only percentage rows have to choose their unit.
        if (type == u"percentage"_s)
            QVERIFY(test::click(test::findByName(dialog, u"discountTypePercentage"_s)));
        dialog->valueField()->setFocus();
        QTest::keyClicks(dialog->valueField(), typed);

        QCOMPARE(dialog->valueField()->text(), typed); // kept as typed, never cut
        auto* noteLabel = test::findByName<QLabel>(dialog, u"discountLimitNote"_s);
        QVERIFY(noteLabel);
        QVERIFY(noteLabel->isVisible());
        QCOMPARE(noteLabel->text(), note);
        auto* apply = test::findByName<QPushButton>(dialog, u"applyDiscountButton"_s);
        QCOMPARE(apply->isEnabled(), applies);

        // click() on a disabled button does nothing, so refused rows can take either branch and
        // must leave the cart line as it was.
        if (byEnter)
            QTest::keyClick(dialog->valueField(), Qt::Key_Return);
        else
            apply->click();
        QCoreApplication::processEvents();
        const CartItem& line = f.pos->cartItems().front();
        QCOMPARE(line.discountValue, stored);
        // Choosing a unit alone must not reach the cart: 100 as a percentage stores "percentage",
        // while a refused 101 leaves the line on "fixed" with 0.
        QCOMPARE(line.discountType, applies ? type : u"fixed"_s);
        QCOMPARE(bool(guard) && guard->isVisible(), !applies); // a refused value leaves the dialog open
        // Removes the dialog that a refused row left open; after an applied row the guard may be
        // null, and deleting null does nothing.
        delete guard.data();
    }

    void theNoteFollowsEditsAndTheUnit_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Lowering a refused value brings "Apply" back; switching the unit reads the same figure anew.
    void theNoteFollowsEditsAndTheUnit() {
        QFETCH(bool, dark);
        applyTheme(dark);
        const auto product = makeProduct(5, u"Paneer Roll"_s, 80);
        f.pos->addToCart(product); // 1 × ₹80
        LineDiscountDialog dialog(f.pos->cartItems().front(), f.pos.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* noteLabel = test::findByName<QLabel>(&dialog, u"discountLimitNote"_s);
        auto* apply = test::findByName<QPushButton>(&dialog, u"applyDiscountButton"_s);
        QVERIFY(noteLabel && apply);
        QCOMPARE(noteLabel->text(), u"Up to ₹80, the item total"_s);
        // As a flat amount 90 is over the ₹80 total, yet as a percentage it is under 100, so one
        // figure tests both units without retyping.
        QTest::keyClicks(dialog.valueField(), u"90"_s);
        QVERIFY(!apply->isEnabled());
        QTest::qWait(20); // the layout follows the new text, as in a running program
        // The warning is longer than the note it replaces; a label narrower than its minimum hint
        // would show it cut off.
        QVERIFY(noteLabel->width() >= noteLabel->minimumSizeHint().width());
        QVERIFY(!QImage(test::saveScreenshot(&dialog, u"item_discount_refused_"_s + (dark ? u"dark"_s : u"light"_s)))
                     .isNull());
        QVERIFY(test::click(test::findByName(&dialog, u"discountTypePercentage"_s)));
        QCOMPARE(noteLabel->text(), u"Up to 100%"_s); // 90 % of ₹80 can apply
        QVERIFY(apply->isEnabled());
        // Back on the flat amount the untouched 90 is refused again, so the limit is checked on a
        // change of unit and not only on typing.
        QVERIFY(test::click(test::findByName(&dialog, u"discountTypeFixed"_s)));
        QVERIFY(!apply->isEnabled());
        QTest::keyClick(dialog.valueField(), Qt::Key_Backspace);
        QCOMPARE(dialog.valueField()->text(), u"9"_s);
        QCOMPARE(noteLabel->text(), u"Up to ₹80, the item total"_s);
        QVERIFY(apply->isEnabled());
    }
};

QTEST_MAIN(TestLineDiscountLimits)
#include "tst_line_discount_limits.moc"
