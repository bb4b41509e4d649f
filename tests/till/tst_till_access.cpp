// The till and print settings as assistive technology and the keyboard reach them: every button,
// field, toggle and painted item named; toggles checkable and the chosen one checked; a product
// tile's action adding it to the cart and a cart line's actions changing it; Tab reaching the main
// controls and stopping nowhere that says nothing. Also the till's controls keeping their room at
// 1280 wide, with screenshots at 1280x800 and 1440x900 in both themes.

#include "../main_screen/main_screen_fixture.h"
#include "../printing_app/printing_fixtures.h"

#include "config/app_theme.h"
#include "services/qz_print_service.h"
#include "views/common/look/elided_label.h"
#include "views/common/look/kit_accessibility.h"
#include "views/settings/print_settings_screen.h"
#include "views/till/cart_line_view.h"
#include "views/till/cart_panel.h"
#include "views/till/catalogue_pane.h"
#include "views/till/product_grid_model.h"
#include "views/till/product_grid_view.h"

#include "accessible_tree.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QImage>

using namespace veskora;
using namespace veskora::main_screen_test;
using namespace Qt::StringLiterals;

namespace {

using Node = test::AccessibleNode;
using test::isAccessibleControl;

QList<Node> treeOf(QWidget* root) { return test::accessibleTree(root); }

QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name) {
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (QAccessibleInterface* c = parent->child(i); c && c->text(QAccessible::Name) == name)
            return c;
    return nullptr;
}

void applyPrintTheme() {
    AppTheme::setCurrentSiteColor(u"emerald"_s);
    AppTheme::getLightTheme(u"emerald"_s).apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

} // namespace

class TestTillAccess : public QObject {
    Q_OBJECT
    MainScreenFixture f;

    CartPanel* cart() { return test::cartPanelOf(f.screen()); }
    CataloguePane* catalogue() { return test::cataloguePaneOf(f.screen()); }
    void setDark(bool dark) {
        if (f.context()->settings()->isDarkMode() != dark)
            f.context()->settings()->toggleTheme();
        QTest::qWait(30);
        test::step();
    }

private slots:
    void initTestCase() { MainScreenFixture::setUpOnce(); }
    void init() { f.setUp(); }
    void cleanup() {
        f.tearDown();
        test::step();
    }

    void everyControlNamed_data() {
        QTest::addColumn<QString>("part");
        QTest::newRow("catalogue pane") << u"catalogue"_s;
        QTest::newRow("cart panel, empty") << u"cart"_s;
        QTest::newRow("cart panel with lines and held bills") << u"cart-busy"_s;
        QTest::newRow("print settings") << u"print"_s;
    }
    // Every shown button, field, toggle and painted item has a name; the painted ones have their
    // texts and at least one action.
    void everyControlNamed() {
        QFETCH(QString, part);
        std::unique_ptr<test::PrintingPlatform> printing;
        std::unique_ptr<PrintSettingsScreen> settings;
        QWidget* root = nullptr;
        if (part == u"print"_s) {
            applyPrintTheme();
            printing = std::make_unique<test::PrintingPlatform>();
            printing->addPrinter(u"Counter Printer"_s);
            settings = std::make_unique<PrintSettingsScreen>();
            settings->resize(900, 800);
            settings->show();
            QVERIFY(test::waitUntil([&] { return !settings->isLoadingPrinters(); }));
            root = settings.get();
        } else {
            QVERIFY(f.start(u"cashier"_s, QSize(1440, 900)));
            if (part == u"cart-busy"_s) {
                f.pos()->addToCart(f.product(1));
                f.pos()->holdCurrentBill(u"Table 2"_s);
                f.pos()->addToCart(f.product(3));
                f.pos()->addToCart(f.product(6));
            }
            test::step();
            root = part == u"catalogue"_s ? static_cast<QWidget*>(catalogue()) : cart();
        }
        test::step();
        const QList<Node> nodes = treeOf(root);
        int controls = 0, painted = 0;
        for (const Node& n : nodes) {
            if (!isAccessibleControl(n.role))
                continue;
            ++controls;
            QVERIFY2(!n.name.trimmed().isEmpty(),
                     qPrintable(u"%1: a control of role %2 has no name: %3"_s.arg(part).arg(int(n.role)).arg(
                         n.iface->object() ? n.iface->object()->objectName() + u" "_s +
                                                 QString::fromLatin1(n.iface->object()->metaObject()->className())
                                           : QString())));
            if (n.role == QAccessible::ListItem) {
                ++painted;
                QVERIFY2(!n.description.isEmpty(), qPrintable(n.name));
                auto* actions = n.iface->actionInterface();
                QVERIFY2(actions && !actions->actionNames().isEmpty(), qPrintable(n.name));
            }
        }
        QVERIFY2(controls >= 3, qPrintable(part));
        if (part == u"catalogue"_s)
            QCOMPARE(painted, 6); // the six products of the shop
        if (part == u"cart-busy"_s)
            QCOMPARE(painted, 2); // two lines in the cart
    }

    void togglesReportTheirChoice_data() {
        QTest::addColumn<QString>("press");                // object name clicked first (empty: none)
        QTest::addColumn<QStringList>("checked");   // toggles that must be checked
        QTest::addColumn<QStringList>("unchecked"); // toggles that must not
        const QStringList payment{u"paymentPill_cash"_s, u"paymentPill_card"_s, u"paymentPill_upi"_s,
                                  u"paymentPill_split"_s};
        QTest::newRow("at start") << QString()
                                  << QStringList{u"paymentPill_cash"_s, u"payLaterButton"_s, u"typePill_all"_s}
                                  << QStringList{u"paymentPill_card"_s, u"paymentPill_upi"_s, u"paymentPill_split"_s,
                                                 u"paidButton"_s, u"billDiscountUnit"_s, u"typePill_package"_s,
                                                 u"typePill_cooked"_s};
        QTest::newRow("card chosen") << u"paymentPill_card"_s << QStringList{u"paymentPill_card"_s}
                                     << QStringList{u"paymentPill_cash"_s, u"paymentPill_upi"_s,
                                                    u"paymentPill_split"_s};
        QTest::newRow("cash pressed again stays chosen")
            << u"paymentPill_cash"_s << QStringList{u"paymentPill_cash"_s}
            << QStringList{u"paymentPill_card"_s, u"paymentPill_split"_s};
        QTest::newRow("split without a total is not chosen")
            << u"paymentPill_split"_s << QStringList{u"paymentPill_cash"_s} << QStringList{u"paymentPill_split"_s};
        QTest::newRow("paid") << u"paidButton"_s << QStringList{u"paidButton"_s} << QStringList{u"payLaterButton"_s};
        QTest::newRow("percent") << u"billDiscountUnit"_s << QStringList{u"billDiscountUnit"_s} << QStringList{};
        QTest::newRow("package type") << u"typePill_package"_s << QStringList{u"typePill_package"_s}
                                      << QStringList{u"typePill_all"_s, u"typePill_cooked"_s};
    }
    // The toggle groups are checkable and the chosen one reads checked, through the accessible
    // interface as a screen reader asks.
    void togglesReportTheirChoice() {
        QFETCH(QString, press);
        QFETCH(QStringList, checked);
        QFETCH(QStringList, unchecked);
        QVERIFY(f.start(u"cashier"_s, QSize(1440, 900)));
        test::step();
        QWidget* till = f.screen();
        if (!press.isEmpty()) {
            QWidget* target = test::findByName(till, press);
            QVERIFY2(target, qPrintable(press));
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
            test::step();
        }
        auto stateOf = [&](const QString& name) {
            QWidget* w = test::findByName(till, name);
            QAccessibleInterface* iface = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
            return iface ? std::optional(iface->state()) : std::nullopt;
        };
        for (const QString& name : checked) {
            const auto s = stateOf(name);
            QVERIFY2(s && s->checkable && s->checked, qPrintable(name + u" should read checked"_s));
        }
        for (const QString& name : unchecked) {
            const auto s = stateOf(name);
            QVERIFY2(s && s->checkable && !s->checked, qPrintable(name + u" should read unchecked"_s));
        }
    }

    // The direct-print switch of print settings is a named, checkable toggle that follows the setting.
    void directPrintSwitch() {
        applyPrintTheme();
        test::PrintingPlatform printing;
        printing.addPrinter(u"Counter Printer"_s);
        PrintSettingsScreen screen;
        screen.show();
        QVERIFY(test::waitUntil([&] { return !screen.isLoadingPrinters(); }));
        QWidget* toggle = test::findByName(&screen, u"instantPrintSwitch"_s);
        QVERIFY(toggle);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(toggle);
        QCOMPARE(iface->text(QAccessible::Name), u"Enable Instant Thermal Printing"_s);
        QVERIFY(iface->state().checkable);
        const bool before = iface->state().checked;
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
        QVERIFY(test::waitUntil([&] { return QzPrintService::instance().directPrintEnabled() != before; }));
        test::step();
        QCOMPARE(bool(iface->state().checked), !before);
        auto* list = test::findByName<QComboBox>(&screen, u"printerList"_s);
        // A combo box says its current entry as its value; its name is the linked label's.
        QCOMPARE(list->accessibleName(), u"Default Thermal Printer"_s);
        bool labelled = false;
        for (const auto& [other, relation] : QAccessible::queryAccessibleInterface(list)->relations(QAccessible::Label))
            labelled = labelled || (other->text(QAccessible::Name) == u"Default Thermal Printer"_s);
        QVERIFY(labelled);
    }

    void productTileAction_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("list price") << qint64(1) << u"Masala Tea"_s << u"₹40, 50 in stock"_s;
        QTest::newRow("offer price, cut to whole rupees") << qint64(6) << u"Biscuits Family Pack"_s
                                                          << u"₹89, 50 in stock"_s;
    }
    // A tile says its name, price and stock; its one action adds a unit to the cart, as a click does.
    void productTileAction() {
        QFETCH(qint64, id);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QVERIFY(f.start(u"cashier"_s, QSize(1440, 900)));
        test::step();
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(catalogue()->grid());
        QVERIFY(grid);
        QCOMPARE(grid->childCount(), 6);
        QAccessibleInterface* tile = childNamed(grid, name);
        QVERIFY(tile);
        QCOMPARE(tile->text(QAccessible::Description), description);
        QCOMPARE(tile->actionInterface()->actionNames(), QStringList{u"Add to cart"_s});
        tile->actionInterface()->doAction(u"Add to cart"_s);
        test::step();
        QCOMPARE(f.pos()->cartItems().size(), size_t(1));
        QCOMPARE(f.pos()->cartItems().front().product->id, id);
        QCOMPARE(f.pos()->cartItems().front().quantity, qint64(1));
        // The tile now also says how many are in the cart.
        tile = childNamed(grid, name);
        QVERIFY(tile);
        QCOMPARE(tile->text(QAccessible::Description), description + u", 1 in cart"_s);
    }

    // The keyboard walks the tiles: the tile the view reports as its focused, selected child (and
    // announces by the same number) is the tile Enter then adds.
    void focusedTileIsTheOneEnterAdds() {
        QVERIFY(f.start(u"cashier"_s, QSize(1440, 900)));
        test::step();
        ProductGridView* grid = catalogue()->grid();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(list);
        grid->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return grid->hasFocus(); }));
        grid->setCurrentIndex(grid->gridModel()->indexOfProduct(0));
        test::step();
        const int columns = grid->gridModel()->columns();
        QVERIFY(columns >= 2 && columns < 6); // six products: the walk crosses a row
        // Right, down, left: tiles 1, 1 + columns, columns.
        const QList<std::pair<Qt::Key, int>> walk{
            {Qt::Key_Right, 1}, {Qt::Key_Down, 1 + columns}, {Qt::Key_Left, columns}};
        for (const auto& [key, tile] : walk) {
            QTest::keyClick(grid, key);
            test::step();
            const QString expected = grid->gridModel()->productAt(grid->currentIndex())->name;
            QCOMPARE(grid->currentIndex(), grid->gridModel()->indexOfProduct(tile));
            QAccessibleInterface* focused = list->focusChild();
            QVERIFY(focused);
            QCOMPARE(focused->text(QAccessible::Name), expected);
            QVERIFY(focused->state().focused);
            QVERIFY(focused->state().selected);
            QCOMPARE(list->indexOfChild(focused), tile);
            // Only the current tile says so.
            for (int i = 0; i < list->childCount(); ++i)
                if (i != tile)
                    QVERIFY(!list->child(i)->state().focused && !list->child(i)->state().selected);
        }
        const QString last = grid->gridModel()->productAt(grid->currentIndex())->name;
        QTest::keyClick(grid, Qt::Key_Return);
        test::step();
        QCOMPARE(f.pos()->cartItems().size(), size_t(1));
        QCOMPARE(f.pos()->cartItems().front().product->name, last);
    }

    // Qt tells the reader that the grid itself has the focus after the grid's focus-in: the tile
    // under the keyboard is named again once that has gone out, or the reader says only "list".
    void focusEnteringTheGridNamesItsTile() {
        QVERIFY(f.start(u"cashier"_s, QSize(1440, 900)));
        test::step();
        ProductGridView* grid = catalogue()->grid();
        grid->setCurrentIndex(grid->gridModel()->indexOfProduct(3));
        catalogue()->searchField()->setFocus(Qt::TabFocusReason);
        test::step();
        QList<int> named; // the child of each focus event given for the grid
        followAnnouncements([&](const QAccessibleEvent& e) {
            if (e.type() == QAccessible::Focus && e.object() == grid)
                named << e.child();
        });
        grid->setFocus(Qt::TabFocusReason);
        test::step();
        followAnnouncements({});
        QCOMPARE(named, QList<int>{3});
    }

    void cartLineActions_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<qint64>("quantity"); // 0: the line is gone
        QTest::addColumn<QString>("description");
        QTest::newRow("increase") << QStringList{u"Increase"_s} << qint64(3) << u"Quantity 3, ₹360"_s;
        QTest::newRow("decrease") << QStringList{u"Decrease"_s} << qint64(1) << u"Quantity 1, ₹120"_s;
        QTest::newRow("decrease twice removes") << QStringList{u"Decrease"_s, u"Decrease"_s} << qint64(0) << QString();
        QTest::newRow("remove") << QStringList{u"Remove"_s} << qint64(0) << QString();
    }
    // A cart line says its name, quantity and amount, and offers what its painted buttons do.
    void cartLineActions() {
        QFETCH(QStringList, actions);
        QFETCH(qint64, quantity);
        QFETCH(QString, description);
        QVERIFY(f.start(u"cashier"_s, QSize(1440, 900)));
        f.pos()->addToCart(f.product(3));
        f.pos()->addToCart(f.product(3));
        test::step();
        QAccessibleInterface* lines = QAccessible::queryAccessibleInterface(cart()->lineView());
        QVERIFY(lines);
        QAccessibleInterface* line = childNamed(lines, u"Soap Bar"_s);
        QVERIFY(line);
        QCOMPARE(line->text(QAccessible::Description), u"Quantity 2, ₹240"_s);
        QCOMPARE(line->actionInterface()->actionNames(),
                 (QStringList{u"Increase"_s, u"Decrease"_s, u"Remove"_s, u"Discount"_s}));
        for (const QString& action : actions) {
            line = childNamed(lines, u"Soap Bar"_s);
            QVERIFY(line);
            line->actionInterface()->doAction(action);
            test::step();
        }
        if (quantity == 0) {
            QVERIFY(f.pos()->cartItems().empty());
            QCOMPARE(lines->childCount(), 0);
            return;
        }
        QCOMPARE(f.pos()->cartItems().front().quantity, quantity);
        line = childNamed(lines, u"Soap Bar"_s);
        QVERIFY(line);
        QCOMPARE(line->text(QAccessible::Description), description);
    }

    // Tab from the search field reaches the till's main controls, and every stop it makes has a
    // name to say.
    void tabReachesMainControls() {
        QVERIFY(f.start(u"cashier"_s, QSize(1440, 900)));
        f.pos()->addToCart(f.product(1));
        test::step();
        QLineEdit* search = f.screen()->searchField();
        search->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return search->hasFocus(); }));
        QSet<QString> reached;
        for (int i = 0; i < 80; ++i) {
            QWidget* at = QApplication::focusWidget();
            QVERIFY(at);
            // The till's own stops: the sidebar and header around it are not this test's.
            const bool tills = at == search || catalogue()->isAncestorOf(at) || cart()->isAncestorOf(at);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(at);
            QVERIFY2(!tills || iface && !iface->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(u"a Tab stop says nothing: "_s + QString::fromLatin1(at->metaObject()->className()) +
                                u" "_s + at->objectName()));
            reached.insert(at->objectName());
            QTest::keyClick(at, Qt::Key_Tab);
            test::step();
        }
        for (const QString& name :
             {u"typePill_all"_s, u"typePill_cooked"_s, u"categoryList"_s, u"productGrid"_s, u"customerNameField"_s,
              u"customerPhoneField"_s, u"customersButton"_s, u"billDiscountField"_s, u"billDiscountUnit"_s,
              u"paidButton"_s, u"payLaterButton"_s, u"paymentPill_cash"_s, u"paymentPill_split"_s, u"saveButton"_s,
              u"savePrintButton"_s, u"holdButton"_s, u"clearCartButton"_s, u"cartLines"_s})
            QVERIFY2(reached.contains(name), qPrintable(name + u" is not reached with Tab"_s));
    }

    // Enter on a focused tile adds it; "+", "-" and Delete on the focused cart line step and
    // remove it; Space on a focused type pill chooses it. Screenshot step:
    // the focused tile and pill are marked (their pictures differ from the unfocused ones).
    void keyboardDoesWhatAClickDoes() {
        QVERIFY(f.start(u"cashier"_s, QSize(1440, 900)));
        test::step();
        ProductGridView* grid = catalogue()->grid();
        grid->setCurrentIndex(grid->gridModel()->indexOfProduct(2));
        const QRect tile = grid->visualRect(grid->gridModel()->indexOfProduct(2));
        const QImage unfocused = grid->viewport()->grab(tile).toImage();
        grid->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return grid->hasFocus(); }));
        test::step();
        const QImage focused = grid->viewport()->grab(tile).toImage();
        QVERIFY2(focused != unfocused, "the focused tile is not marked");
        QVERIFY(!QImage(test::saveScreenshot(catalogue(), u"till_keyboard_focus_tile"_s)).isNull());
        QTest::keyClick(grid, Qt::Key_Return);
        test::step();
        QCOMPARE(f.pos()->cartItems().size(), size_t(1));
        QCOMPARE(f.pos()->cartItems().front().product->id, qint64(3));
        // The cart line's controls from the keyboard.
        CartLineView* lines = cart()->lineView();
        lines->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return lines->hasFocus(); }));
        QTest::keyClick(lines, Qt::Key_Plus);
        test::step();
        QCOMPARE(f.pos()->cartItems().front().quantity, qint64(2));
        QTest::keyClick(lines, Qt::Key_Minus);
        test::step();
        QCOMPARE(f.pos()->cartItems().front().quantity, qint64(1));
        QTest::keyClick(lines, Qt::Key_Delete);
        test::step();
        QVERIFY(f.pos()->cartItems().empty());
        QWidget* cooked = test::findByName(catalogue(), u"typePill_cooked"_s);
        const QImage pillBefore = cooked->grab().toImage();
        cooked->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return cooked->hasFocus(); }));
        test::step();
        QVERIFY2(cooked->grab().toImage() != pillBefore, "the focused pill is not marked");
        QTest::keyClick(cooked, Qt::Key_Space);
        test::step();
        QCOMPARE(f.pos()->typeFilter(), u"cooked"_s);
    }

    void roomAndScreenshots_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::newRow("1280x800 light") << QSize(1280, 800) << false;
        QTest::newRow("1280x800 dark") << QSize(1280, 800) << true;
        QTest::newRow("1440x900 light") << QSize(1440, 900) << false;
        QTest::newRow("1440x900 dark") << QSize(1440, 900) << true;
    }
    // Screenshot step: the search field keeps its 220 px however full the pill row is, and the
    // cart header's count ends in "…" where the held bills take its room, its text staying whole.
    void roomAndScreenshots() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QVERIFY(f.start(u"cashier"_s, size));
        setDark(dark);
        f.pos()->addToCart(f.product(1));
        f.pos()->holdCurrentBill(u"Table 2"_s);
        f.pos()->addToCart(f.product(5));
        QTest::qWait(50);
        test::step();
        QLineEdit* search = f.screen()->searchField();
        QVERIFY2(search->width() >= CataloguePane::kWideSearchMinWidth, qPrintable(QString::number(search->width())));
        auto* count = test::findByName<ElidedLabel>(cart(), u"cartItemCount"_s);
        QVERIFY(count);
        QCOMPARE(count->text(), u"1 items in cart"_s);
        const QString shown = count->shownText();
        QVERIFY2(shown == count->text() || (shown.endsWith(u"…"_s) && shown.size() > 1),
                 qPrintable(u"count shown as "_s + shown));
        QVERIFY2(count->fontMetrics().horizontalAdvance(shown) <= count->contentsRect().width(), qPrintable(shown));
        auto* categories = catalogue()->categoryList();
        QVERIFY(categories->width() >= 80);
        const QString name = u"till_room_%1x%2_%3"_s.arg(size.width()).arg(size.height()).arg(dark ? u"dark"_s : u"light"_s);
        QVERIFY(!QImage(test::saveScreenshot(f.app.get(), name)).isNull());
    }
};

QTEST_MAIN(TestTillAccess)
#include "tst_till_access.moc"
