// The till at a shop counter's window sizes (1024x700, 1280x800, 1440x900): each text of the
// main header, the catalogue heading and search row, the cart header, the customer row, the cart
// lines and the split dialog fits, or ends in "…" with its whole text kept in its tooltip; a parked bill's chip
// keeps its × in reach whatever label it was stored under. Screenshot steps, light and dark.
#include "main_screen_fixture.h"

#include "models/cart_item.h"
#include "views/common/look/elided_label.h"
#include "views/shell/pos_header.h"
#include "views/till/cart_line_delegate.h"
#include "views/till/cart_line_model.h"
#include "views/till/cart_line_view.h"
#include "views/till/cart_panel.h"
#include "views/till/catalogue_pane.h"
#include "views/till/eliding_line_edit.h"
#include "views/till/split_payment_dialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using namespace veskora;
using namespace veskora::main_screen_test;

namespace {

// The text is drawn whole, or cut with "…" at its end while its tooltip keeps it whole.
bool fitsOrElides(QLabel* label, QString* why) {
    auto* elided = qobject_cast<ElidedLabel*>(label);
    if (!elided) {
        *why = label->objectName() + u" is not an eliding label"_s;
        return false;
    }
    const QString shown = elided->shownText();
    if (shown == elided->text() || (shown.endsWith(u"…"_s) && elided->toolTip() == elided->text()))
        return true;
    *why = u"%1 shows \"%2\" of \"%3\" (tooltip \"%4\")"_s.arg(label->objectName(), shown, label->text(), label->toolTip());
    return false;
}

// The widget lies wholly within the area (both shown).
bool inside(QWidget* widget, QWidget* area) {
    const QRect r(widget->mapTo(area->window(), QPoint(0, 0)), widget->size());
    const QRect a(area->mapTo(area->window(), QPoint(0, 0)), area->size());
    return widget->isVisible() && a.contains(r);
}

// The whole text shows in the field: from its first character to its last nothing scrolls away.
// (Measured with the field focused: the cart panel brings an unfocused field back to its start.)
bool showsWhole(QLineEdit* field) {
    QWidget* before = QApplication::focusWidget();
    field->setFocus();
    // The field scrolls its text as it paints.
    const auto cursorX = [field](int position) {
        field->setCursorPosition(position);
        field->repaint();
        return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    const QString text = field->text();
    const int start = cursorX(0);
    const int end = cursorX(int(text.size()));
    const int startAgain = cursorX(0);
    if (before)
        before->setFocus();
    return start == startAgain && end - start >= field->fontMetrics().horizontalAdvance(text) - 2;
}

const QString kLongName = u"Venkataraghavan Subramanyam Iyer"_s;
const QString kPhone = u"+91 98765 43210"_s;

} // namespace

class TestTillFit : public QObject {
    Q_OBJECT
    MainScreenFixture f;
    CartPanel* panel() const { return test::cartPanelOf(f.screen()); }

    static void sizes() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x700") << QSize(1024, 700);
        QTest::newRow("1280x800") << QSize(1280, 800);
    }
    // A cart as at a busy counter: two parked bills, a line of nearly ten crore rupees and a
    // customer typed in full.
    void fillTill() {
        Product big;
        big.id = 99;
        big.name = u"Extra Large Family Combo Pack of Assorted Premium Dry Fruits"_s;
        big.price = 98765432.25;
        f.pos()->addToCart(f.product(1));
        f.pos()->holdCurrentBill(u"Table 12 by the window"_s);
        f.pos()->addToCart(f.product(3));
        f.pos()->holdCurrentBill(u"Counter"_s);
        f.pos()->addToCart(big);
        f.pos()->addToCart(f.product(1));
        test::step();
        panel()->customerNameField()->setFocus();
        QTest::keyClicks(panel()->customerNameField(), kLongName);
        panel()->customerPhoneField()->setFocus();
        QTest::keyClicks(panel()->customerPhoneField(), kPhone);
        panel()->lineView()->setFocus();
        QTest::qWait(250); // the suggestions give way once the fields have no focus
        test::step();
    }

private slots:
    void initTestCase() { MainScreenFixture::setUpOnce(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // A bill parked under 500 characters (stored so by an older version) shows its chip with
    // the label cut by "…", the whole label in its tooltip, and the chip's × inside the strip
    // and the panel, where a click discards the bill.
    void longStoredLabel_data() { sizes(); }
    void longStoredLabel() {
        QFETCH(QSize, size);
        const QString label(500, u'L');
        const QString line = uR"({"product":{"id":1,"business_id":12,"name":"Masala Tea","price":40},"quantity":1,"price_used":40})"_s;
        f.platform->preferences->values.insert(
            u"held_bills_12"_s, uR"([{"id":"HOLD-1","title":"%1","items":[%2]},{"id":"HOLD-2","title":"Counter","items":[%2]}])"_s
                                    .arg(label, line));
        QVERIFY(f.start(u"cashier"_s, size));
        QVERIFY(test::waitUntil([&] { return f.pos()->heldBills().size() == 2; }));
        test::step();
        auto* strip = test::findByName<QScrollArea>(panel(), u"heldBillStrip"_s);
        QVERIFY(strip && strip->isVisible());
        auto* chip = test::findByName<QFrame>(strip, u"heldChip_HOLD-1"_s);
        QVERIFY(chip);
        auto* resume = chip->findChild<QPushButton*>(u"heldChipResume"_s);
        auto* remove = chip->findChild<QToolButton*>(u"heldChipRemove"_s);
        QVERIFY(resume && remove);
        QVERIFY2(resume->text().contains(u"…"_s), qPrintable(resume->text().left(80)));
        QCOMPARE(resume->toolTip(), u"Resume "_s + label);
        QCOMPARE(remove->accessibleName(), u"Remove "_s + label);
        // Every chip fits the strip, so scrolling brings any × into view.
        QVERIFY2(chip->width() <= strip->viewport()->width(),
                 qPrintable(u"chip %1 in a strip of %2"_s.arg(chip->width()).arg(strip->viewport()->width())));
        QVERIFY2(inside(remove, strip->viewport()), "the chip's × is outside the strip");
        QVERIFY2(inside(remove, panel()), "the chip's × is outside the panel");
        test::saveScreenshot(panel(), u"till_fit_long_label_%1"_s.arg(size.width()));
        QVERIFY(test::click(remove));
        test::step();
        QCOMPARE(f.pos()->heldBills().size(), 1);
        QCOMPARE(f.pos()->heldBills().first().title, u"Counter"_s);
        QVERIFY(!f.platform->preferences->values.value(u"held_bills_12"_s).toString().contains(label));
    }

    // The catalogue's heading ends its texts with "…" where they are cut; the search field
    // stays wholly within the catalogue, wide enough for its hint.
    void catalogueTexts_data() { sizes(); }
    void catalogueTexts() {
        QFETCH(QSize, size);
        QVERIFY(f.start(u"cashier"_s, size));
        test::step();
        CataloguePane* pane = test::cataloguePaneOf(f.screen());
        QString why;
        QWidget* heading = test::findByName(pane, u"catalogueHeading"_s);
        for (const QString& name : {u"catalogueTitle"_s, u"catalogueSubtitle"_s}) {
            auto* label = test::findByName<QLabel>(pane, name);
            QVERIFY2(label, qPrintable(name));
            QVERIFY2(fitsOrElides(label, &why), qPrintable(why));
            QVERIFY2(inside(label, heading), qPrintable(name));
        }
        QLineEdit* search = f.screen()->searchField();
        QVERIFY2(inside(search, pane), "the search field reaches under the cart");
        QVERIFY2(search->width() >= CataloguePane::kWideSearchMinWidth, qPrintable(QString::number(search->width())));
        QCOMPARE(search->placeholderText(), u"Search name or scan barcode..."_s);
        QVERIFY(inside(test::cataloguePaneOf(f.screen())->categoryList(), pane));
    }

    // The cart's header shows its title and count whole, its chips whole and inside the panel;
    // the customer's phone shows whole and the name from its start; a line's amount is drawn in
    // its own room, whole or cut with "…".
    void cartTexts_data() { sizes(); }
    void cartTexts() {
        QFETCH(QSize, size);
        QVERIFY(f.start(u"cashier"_s, size));
        fillTill();
        QString why;
        for (const QString& name : {u"cartTitle"_s, u"cartItemCount"_s}) {
            auto* label = test::findByName<ElidedLabel>(panel(), name);
            QVERIFY(label);
            QVERIFY2(label->shownText() == label->text(), qPrintable(name + u": "_s + label->shownText()));
        }
        for (const QString& name : {u"holdButton"_s, u"parkedButton"_s, u"clearCartButton"_s}) {
            auto* button = test::findByName<QAbstractButton>(panel(), name);
            QVERIFY2(inside(button, panel()), qPrintable(name));
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(name));
        }
        QCOMPARE(test::findByName<QPushButton>(panel(), u"parkedButton"_s)->text(), u"Parked (2)"_s);

        QLineEdit* name = panel()->customerNameField();
        QLineEdit* phone = panel()->customerPhoneField();
        QCOMPARE(name->text(), kLongName);
        QCOMPARE(phone->text(), kPhone);
        QVERIFY(inside(name, panel()));
        QVERIFY(inside(phone, panel()));
        QVERIFY2(showsWhole(phone), "the phone number is cut");
        // Left by the cashier, the name shows from its start, ended with "…" where it is cut.
        auto* eliding = qobject_cast<ElidingLineEdit*>(name);
        QVERIFY(eliding && !name->hasFocus());
        const QString shown = eliding->shownText();
        QVERIFY2(shown == kLongName || (shown.endsWith(u"…"_s) && kLongName.startsWith(shown.chopped(1)) &&
                                        name->toolTip() == kLongName),
                 qPrintable(shown));
        QVERIFY2(name->width() >= 150, qPrintable(QString::number(name->width())));

        // The suggestions for the typed name drop below the phone field, not over it.
        name->setFocus();
        QWidget* suggestions = nullptr;
        QVERIFY(test::waitUntil([&] {
            suggestions = test::findByName(f.app.get(), u"customerSuggestions"_s);
            return suggestions && suggestions->isVisible();
        }));
        QVERIFY2(suggestions->mapTo(f.app.get(), QPoint(0, 0)).y() > phone->mapTo(f.app.get(), QPoint(0, phone->height())).y(),
                 "the suggestions cover the phone field");
        panel()->lineView()->setFocus();
        QTest::qWait(250);

        CartLineView* lines = panel()->lineView();
        const QModelIndex first = lines->model()->index(0, 0);
        const CartItem* line = panel()->lineView()->lineModel()->lineAt(0);
        QVERIFY(line && line->product->id == 99);
        const QRect cell = lines->visualRect(first);
        const CartLineDelegate::AmountLayout amount = CartLineDelegate::amountLayout(cell, *line, lines->font());
        // 98765432.25 rupees shown to the rupee, grouped the Indian way.
        const QString whole = u"₹9,87,65,432"_s;
        QVERIFY2(amount.text == whole || amount.text.endsWith(u"…"_s), qPrintable(amount.text));
        QVERIFY2(QFontMetrics(amount.font).horizontalAdvance(amount.text) <= amount.rect.width(), qPrintable(amount.text));
        QVERIFY(!amount.rect.intersects(CartLineDelegate::zoneRect(cell, *line, CartLineDelegate::Zone::Plus)));
        QVERIFY(cell.contains(amount.rect));
        QCOMPARE(lines->toolTipAt(amount.rect.center()), amount.text == whole ? QString() : whole);
        // The long product name ends in "…" on the card and is whole in the tooltip over it.
        const QString shownName = CartLineDelegate::shownName(cell, *line, lines->font());
        QVERIFY2(shownName.endsWith(u"…"_s), qPrintable(shownName));
        QCOMPARE(lines->toolTipAt(CartLineDelegate::nameRect(cell, *line, lines->font()).center()),
                 u"Extra Large Family Combo Pack of Assorted Premium Dry Fruits"_s);
    }

    // A long user name takes two lines of the header's chip, the second ended with "…"; the
    // chip and the tooltip say it whole.
    void headerTexts_data() { sizes(); }
    void headerTexts() {
        QFETCH(QSize, size);
        const QString user = u"Venkataraghavan Subramanyam Iyer of Thiruvananthapuram"_s;
        QVERIFY(f.start(u"cashier"_s, size, user));
        test::step();
        QWidget* header = f.screen()->header();
        auto* name = test::findByName<QLabel>(header, u"userName"_s);
        const QStringList lines = name->text().split(u'\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], u"Venkataraghavan"_s);
        QVERIFY2(lines[1].startsWith(u"Subramanyam"_s) && lines[1].endsWith(u"…"_s), qPrintable(lines[1]));
        for (const QString& line : lines)
            QVERIFY2(name->fontMetrics().horizontalAdvance(line) <= 110, qPrintable(line));
        QVERIFY(name->height() >= 2 * name->fontMetrics().lineSpacing());
        QVERIFY(inside(name, header));
        QCOMPARE(name->toolTip(), user);
        QCOMPARE(test::findByName(header, u"userChip"_s)->accessibleName(), user + u", CASHIER"_s);
        QCOMPARE(f.screen()->header()->title(), u"POS Terminal"_s);
        QCOMPARE(test::findByName<QLabel>(header, u"headerTitle"_s)->text(), u"POS Terminal"_s);
    }

    // Long amounts in the split dialog: "Paid" and the status stay apart and inside their box,
    // each whole or cut with "…" and whole in its tooltip; the bill figure likewise.
    void splitDialogTexts_data() { sizes(); }
    void splitDialogTexts() {
        QFETCH(QSize, size);
        QVERIFY(f.start(u"cashier"_s, size));
        fillTill();
        QVERIFY(test::click(test::findByName(panel(), u"paymentPill_split"_s)));
        SplitPaymentDialog* dialog = nullptr;
        QVERIFY(test::waitUntil([&] { return (dialog = f.app->findChild<SplitPaymentDialog*>()) && dialog->isVisible(); }));
        dialog->field(SplitPaymentDialog::Cash)->setText(u"123456789012.75"_s);
        test::step();
        auto* box = test::findByName(dialog, u"splitStatusBox"_s);
        auto* paid = test::findByName<QLabel>(dialog, u"splitPaidLabel"_s);
        auto* status = test::findByName<QLabel>(dialog, u"splitStatusLabel"_s);
        auto* bill = test::findByName<QLabel>(dialog, u"splitBillLabel"_s);
        // The bill is 98765432.25 + 40 = 98765472.25, paid in whole rupees: 98765472, proposed as
        // 49382736 in cash and as much by UPI; the cash typed over it makes
        // 123456789012.75 + 49382736 = 123506171748.75, over by 123407406276.75.
        QCOMPARE(paid->text(), u"Paid: ₹123506171748.75"_s);
        QCOMPARE(status->text(), u"Over by: ₹123407406276.75"_s);
        QCOMPARE(bill->text(), u"Bill: ₹98765472"_s);
        QString why;
        for (QLabel* label : {paid, status, bill}) {
            QVERIFY2(fitsOrElides(label, &why), qPrintable(why));
            QVERIFY2(inside(label, dialog), qPrintable(label->objectName()));
        }
        // The dialog has the room for a bill of nine digits.
        QCOMPARE(static_cast<ElidedLabel*>(bill)->shownText(), bill->text());
        QVERIFY(inside(paid, box));
        QVERIFY(inside(status, box));
        const QRect p(paid->mapTo(dialog, QPoint(0, 0)), paid->size());
        const QRect s(status->mapTo(dialog, QPoint(0, 0)), status->size());
        QVERIFY2(!p.intersects(s), "Paid and the status overlap");
        QVERIFY(dialog->frameGeometry().width() <= f.app->width());
        test::saveScreenshot(dialog, u"till_fit_split_%1"_s.arg(size.width()));
        dialog->reject();
        test::step();
    }

    // Screenshot steps: the filled till at each size, light and dark, checked as above.
    void screenshots_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        for (const QSize size : {QSize(1024, 700), QSize(1280, 800), QSize(1440, 900)})
            for (bool dark : {false, true})
                QTest::addRow("%dx%d %s", size.width(), size.height(), dark ? "dark" : "light") << size << dark;
    }
    void screenshots() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QVERIFY(f.start(u"cashier"_s, size, u"Venkataraghavan Subramanyam Iyer"_s));
        if (dark)
            f.context()->settings()->toggleTheme();
        QCOMPARE(f.context()->settings()->isDarkMode(), dark);
        fillTill();
        QVERIFY(showsWhole(panel()->customerPhoneField()));
        QVERIFY(inside(test::findByName(panel(), u"parkedButton"_s), panel()));
        QTest::qWait(250); // the suggestions the check opened give way again
        test::step();
        const QString name = u"till_fit_%1x%2_%3"_s.arg(size.width()).arg(size.height()).arg(dark ? u"dark"_s : u"light"_s);
        const QImage shot(test::saveScreenshot(f.app.get(), name));
        QVERIFY(!shot.isNull());
        qint64 sum = 0, count = 0;
        for (int y = 0; y < shot.height(); y += 4)
            for (int x = 0; x < shot.width(); x += 4, ++count)
                sum += qGray(shot.pixel(x, y));
        QVERIFY2(dark ? sum / count < 100 : sum / count > 170, qPrintable(u"mean grey %1"_s.arg(sum / count)));
    }
};

QTEST_MAIN(TestTillFit)
#include "tst_till_fit.moc"
