// What the till shows, in the light and dark themes: the item-discount dialog, the held-bill
// strip, the notices, the icons and faded states of the cart panel, and the panel keeping its
// share of the window when bills are held. Each screenshot step asserts what it shows first.

#include "../main_screen/main_screen_fixture.h"

#include "views/common/look/component_glyph.h"
#include "views/common/look/notices.h"
#include "views/till/cart_line_view.h"
#include "views/till/cart_panel.h"
#include "views/till/customer_suggestions_overlay.h"
#include "views/till/line_discount_dialog.h"

#include <QImage>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

using namespace veskora;
using namespace veskora::main_screen_test;
using namespace Qt::StringLiterals;

namespace {

// Pixels in the middle band of the widget (where its text lies, clear of rounded borders) that
// stand out from its background, sampled at its left edge inside the border: text drawn in the
// background's colour counts none.
int inkPixels(QWidget* w) {
    // Grabbed through its window, so that a transparent widget shows what lies behind it.
    QWidget* top = w->window();
    const QImage img = top->grab(QRect(w->mapTo(top, QPoint(0, 0)), w->size())).toImage();
    const int width = img.width(), height = img.height();
    const QRect band(int(width * 0.12), int(height * 0.3), int(width * 0.76), int(height * 0.4));
    const QColor bg = img.pixelColor(int(4 * img.devicePixelRatio()), height / 2);
    int ink = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            const int d = std::abs(c.red() - bg.red()) + std::abs(c.green() - bg.green()) + std::abs(c.blue() - bg.blue());
            ink += d > 100;
        }
    return ink;
}

QImage iconImage(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16)).toImage();
}

} // namespace

class TestTillVisuals : public QObject {
    Q_OBJECT
    MainScreenFixture f;

    CartPanel* panel() { return test::cartPanelOf(f.screen()); }
    void setDark(bool dark) {
        if (f.context()->settings()->isDarkMode() != dark)
            f.context()->settings()->toggleTheme();
        QTest::qWait(30);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase() { MainScreenFixture::setUpOnce(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void itemDiscountDialog_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Screenshot step: both halves of the type switch readable; the preview shows the stored cap.
    void itemDiscountDialog() {
        QFETCH(bool, dark);
        QVERIFY(f.start(u"cashier"_s, QSize(1280, 800)));
        setDark(dark);
        f.pos()->addToCart(f.product(5)); // Paneer Roll, 1 × ₹500
        CartItem line = f.pos()->cartItems().front();
        line.discountType = u"percentage"_s;
        line.discountValue = 150;
        auto* dialog = new LineDiscountDialog(line, f.pos(), f.app.get());
        dialog->setWindowFlag(Qt::Dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // 150 % of ₹500 is stored as the whole ₹500 (worked by hand): -₹500 and ₹0.
        QCOMPARE(test::findByName<QLabel>(dialog, u"previewDiscount"_s)->text(), u"-₹500"_s);
        QCOMPARE(test::findByName<QLabel>(dialog, u"previewTotal"_s)->text(), u"₹0"_s);
        QCOMPARE(test::findByName<QLabel>(dialog, u"previewGross"_s)->text(), u"₹500"_s);
        auto* fixed = test::findByName<QPushButton>(dialog, u"discountTypeFixed"_s);   // unchosen
        auto* percent = test::findByName<QPushButton>(dialog, u"discountTypePercentage"_s); // chosen
        QVERIFY2(inkPixels(fixed) > 40, "the unchosen half's text does not stand out");
        QVERIFY2(inkPixels(percent) > 40, "the chosen half's text does not stand out");
        // A flat amount above the line is capped the same way.
        QVERIFY(test::click(fixed));
        dialog->valueField()->setText(u"1200"_s);
        QCOMPARE(test::findByName<QLabel>(dialog, u"previewDiscount"_s)->text(), u"-₹500"_s);
        dialog->valueField()->setText(u"150"_s);
        QCOMPARE(test::findByName<QLabel>(dialog, u"previewTotal"_s)->text(), u"₹350"_s);
        QVERIFY2(inkPixels(percent) > 40, "the unchosen half's text does not stand out");
        QTest::qWait(20); // the layout follows the new texts, as in a running program
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(u"clipped: "_s + b->text()));
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (l->objectName().startsWith(u"preview"_s) && !l->objectName().endsWith(u"Label"_s))
                QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(u"clipped: "_s + l->text()));
        const QString path = test::saveScreenshot(dialog, u"item_discount_dialog_"_s + (dark ? u"dark"_s : u"light"_s));
        QVERIFY(!QImage(path).isNull());
        delete dialog;
    }

    void heldBillStrip_data() { itemDiscountDialog_data(); }
    // Screenshot step: two chips, the resumed one marked, both readable and not clipped; the
    // panel keeps its share of the window and the search field its width.
    void heldBillStrip() {
        QFETCH(bool, dark);
        QVERIFY(f.start(u"cashier"_s, QSize(1280, 800)));
        setDark(dark);
        CartPanel* cart = panel();
        QVERIFY(cart);
        QTest::qWait(30);
        const int panelBefore = cart->width();
        const int searchBefore = f.screen()->searchField()->width();
        const int minimumBefore = cart->minimumSizeHint().width();

        f.pos()->addToCart(f.product(1));
        f.pos()->holdCurrentBill(u"Table 2 with a rather long label"_s);
        f.pos()->addToCart(f.product(5));
        f.pos()->holdCurrentBill(u"Counter"_s);
        f.pos()->resumeHeldBill(f.pos()->heldBills().back());
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        auto* strip = test::findByName<QScrollArea>(cart, u"heldBillStrip"_s);
        QVERIFY(strip && strip->isVisible());
        QList<QFrame*> chips;
        for (QFrame* frame : strip->widget()->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
            if (frame->objectName().startsWith(u"heldChip_"_s))
                chips << frame;
        QCOMPARE(chips.size(), 2);
        int active = 0;
        for (QFrame* chip : chips) {
            active += chip->property("heldChipActive").toBool();
            QVERIFY2(chip->height() <= strip->viewport()->height(), "the strip clips its chips");
            auto* resume = chip->findChild<QPushButton*>(u"heldChipResume"_s);
            QVERIFY(resume);
            QVERIFY2(inkPixels(resume) > 40, qPrintable(u"chip text not readable: "_s + resume->text()));
        }
        QCOMPARE(active, 1);
        QVERIFY(test::findByName<QPushButton>(cart, u"parkedButton"_s)->isVisible());
        QCOMPARE(test::findByName<QPushButton>(cart, u"parkedButton"_s)->text(), u"Parked (2)"_s);
        // The held bills do not widen the panel nor squeeze the search field; nor do they raise
        // the width the panel insists on (which would take the room from the catalogue on a
        // narrower window or with larger type).
        QVERIFY2(cart->minimumSizeHint().width() <= minimumBefore,
                 qPrintable(u"minimum %1 -> %2"_s.arg(minimumBefore).arg(cart->minimumSizeHint().width())));
        QVERIFY2(std::abs(cart->width() - panelBefore) <= 2,
                 qPrintable(u"panel %1 -> %2"_s.arg(panelBefore).arg(cart->width())));
        QVERIFY2(std::abs(f.screen()->searchField()->width() - searchBefore) <= 2,
                 qPrintable(u"search %1 -> %2"_s.arg(searchBefore).arg(f.screen()->searchField()->width())));
        const QString theme = dark ? u"dark"_s : u"light"_s;
        QVERIFY(!QImage(test::saveScreenshot(cart, u"held_bill_strip_"_s + theme)).isNull());
        QVERIFY(!QImage(test::saveScreenshot(f.app.get(), u"till_with_held_bills_"_s + theme)).isNull());
    }

    void notices_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width"); // 0: fits its text
        QTest::addColumn<int>("lines");
        QTest::newRow("saved, light") << false << u"Order #INV-20261231-482913 saved successfully!"_s << 0 << 1;
        QTest::newRow("saved, dark") << true << u"Order #INV-20261231-482913 saved successfully!"_s << 0 << 1;
        QTest::newRow("barcode, light") << false << u"No product found for barcode: 8901234567890123456"_s << 320 << 2;
        QTest::newRow("barcode, dark") << true << u"No product found for barcode: 8901234567890123456"_s << 320 << 2;
    }
    // Screenshot step: a short notice on one line, a narrow one grown to its two lines, neither
    // clipped.
    void notices() {
        QFETCH(bool, dark);
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, lines);
        QVERIFY(f.start(u"cashier"_s, QSize(1280, 800)));
        setDark(dark);
        Notices::show(f.app.get(), text, width ? std::optional<QColor>(Notices::failure) : Notices::success,
                      4000, width ? std::optional<int>(width) : std::nullopt);
        QLabel* bar = Notices::current(f.app.get());
        QVERIFY(bar && bar->isVisible());
        const QRect room = bar->contentsRect();
        const QFontMetrics fm(bar->font());
        const QRect needed = fm.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text);
        QVERIFY2(needed.height() <= room.height(),
                 qPrintable(u"text needs %1 px, has %2"_s.arg(needed.height()).arg(room.height())));
        QVERIFY2(needed.width() <= room.width(), "text wider than the notice");
        QCOMPARE(qRound(double(needed.height()) / fm.lineSpacing()), lines);
        if (!width)
            QVERIFY(fm.horizontalAdvance(text) <= room.width());
        else
            QCOMPARE(bar->width(), width);
        QVERIFY(bar->geometry().bottom() < f.app->height());
        const QString name = (width ? u"notice_barcode_"_s : u"notice_saved_"_s) + (dark ? u"dark"_s : u"light"_s);
        QVERIFY(!QImage(test::saveScreenshot(f.app.get(), name)).isNull());
        QVERIFY(!QImage(test::saveScreenshot(bar, name + u"_bar"_s)).isNull());
    }

    // Each payment pill has its own glyph; phone, discount, Clear Cart and Hold have theirs.
    void iconsAndStates() {
        QVERIFY(f.start(u"cashier"_s, QSize(1280, 800)));
        CartPanel* cart = panel();
        QList<QImage> pills;
        for (const QString& key : {u"cash"_s, u"card"_s, u"upi"_s, u"split"_s})
            pills << iconImage(test::findByName<QPushButton>(cart, u"paymentPill_"_s + key)->icon());
        for (int i = 0; i < pills.size(); ++i)
            for (int j = i + 1; j < pills.size(); ++j)
                QVERIFY2(pills[i] != pills[j], "two payment pills share a glyph");
        const QColor muted(0x94, 0xA3, 0xB8);
        QCOMPARE(iconImage(cart->customerPhoneField()->actions().first()->icon()),
                 iconImage(glyphIcon(ComponentGlyph::Phone, muted, 16)));
        QCOMPARE(iconImage(cart->discountField()->actions().first()->icon()),
                 iconImage(glyphIcon(ComponentGlyph::Tag, muted, 16)));

        // Empty cart: Save disabled and faded.
        auto* saveLabel = test::findByName<QLabel>(cart, u"saveLabel"_s);
        QVERIFY(!test::findByName(cart, u"saveButton"_s)->isEnabled());
        const int fadedInk = inkPixels(saveLabel);
        f.pos()->addToCart(f.product(3));
        QTest::qWait(20);
        QVERIFY(test::findByName(cart, u"saveButton"_s)->isEnabled());
        QVERIFY2(inkPixels(saveLabel) > fadedInk, "the enabled Save is no brighter than the disabled one");

        auto* clear = test::findByName<QToolButton>(cart, u"clearCartButton"_s);
        QCOMPARE(iconImage(clear->icon()), iconImage(glyphIcon(ComponentGlyph::Trash, QColor(0xEF, 0x44, 0x44), 20)));
        QVERIFY(!test::findByName<QPushButton>(cart, u"holdButton"_s)->icon().isNull());

        // The unit toggle has room for its symbol.
        auto* unit = test::findByName<QPushButton>(cart, u"billDiscountUnit"_s);
        QStyleOptionButton option;
        option.initFrom(unit);
        option.text = unit->text();
        const QRect room = unit->style()->subElementRect(QStyle::SE_PushButtonContents, &option, unit);
        QVERIFY2(room.width() >= unit->fontMetrics().horizontalAdvance(unit->text()) &&
                     room.height() >= unit->fontMetrics().height(),
                 qPrintable(u"room for the symbol: %1 x %2"_s.arg(room.width()).arg(room.height())));
        QVERIFY2(inkPixels(unit) > 10, qPrintable(u"the unit toggle's symbol does not show: %1"_s.arg(inkPixels(unit))));

        // The line's end button names what it does.
        CartLineView* lines = cart->lineView();
        const QRect end = lines->zoneRect(0, CartLineDelegate::Zone::End);
        QVERIFY(end.isValid());
        QCOMPARE(lines->toolTipAt(end.center()), u"Remove"_s);
        QCOMPARE(lines->toolTipAt(QPoint(2, 2)), QString());

        // A customer chosen elsewhere shows from the start of the field.
        f.pos()->setCustomerDetails(u"Venkataraghavan Subramaniam Iyer"_s, u"+91 98450 12345 ext 221"_s);
        QTest::qWait(20);
        QCOMPARE(cart->customerPhoneField()->cursorPosition(), 0);
        QCOMPARE(cart->customerNameField()->cursorPosition(), 0);
        QVERIFY(!QImage(test::saveScreenshot(cart, u"cart_panel_icons_light"_s)).isNull());
    }

    // Choosing a suggestion while typing the name fills the phone field, which shows its start.
    void chosenSuggestionShowsThePhoneFromItsStart() {
        f.fake->on("GET", "/api/customers", 200,
                   R"json([{"id":7,"name":"Ravi Kumar","phone":"+91 98450 12345 ext 221 (shop)"}])json");
        QVERIFY(f.start(u"cashier"_s, QSize(1280, 800)));
        CartPanel* cart = panel();
        auto* overlay = cart->findChild<CustomerSuggestionsOverlay*>();
        QVERIFY(overlay);
        overlay->setDebounce(std::chrono::milliseconds(30));
        cart->customerNameField()->setFocus();
        QTest::keyClicks(cart->customerNameField(), u"rav"_s);
        QVERIFY(test::waitUntil([&] { return overlay->shownMatches().size() == 1; }));
        overlay->choose(0);
        QCOMPARE(cart->customerPhoneField()->text(), u"+91 98450 12345 ext 221 (shop)"_s);
        QCOMPARE(cart->customerPhoneField()->cursorPosition(), 0);
    }
};

QTEST_MAIN(TestTillVisuals)
#include "tst_till_visuals.moc"
