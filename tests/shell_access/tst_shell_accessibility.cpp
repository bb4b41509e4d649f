// What a keyboard and a screen reader find on the login screen and on the main screen's sidebar
// and header: every control named, toggles and sections with their state, a Tab order that
// reaches the entries, the header's controls and Sign Out, and Enter / Space doing what a click does.

#include "../main_screen/main_screen_fixture.h"

#include "views/auth/login_screen.h"
#include "views/shell/pos_header.h"
#include "views/shell/sidebar/desktop_sidebar.h"
#include "views/shell/sidebar/sidebar_nav_item.h"

#include "accessible_tree.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace veskora;
using namespace veskora::main_screen_test;
using namespace Qt::StringLiterals;

namespace {

using Found = test::AccessibleNode;

// The shown controls under the widget, as a screen reader meets them.
QList<Found> controlsOf(QWidget* root) {
    QList<Found> out;
    for (const Found& n : test::accessibleTree(root))
        if (test::isAccessibleControl(n.role))
            out.append(n);
    return out;
}

QString describe(const Found& c) { return test::describeNode(c); }

using test::tabStops;

QString nameOf(QWidget* w) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
    return node ? node->text(QAccessible::Name) : QString();
}

SidebarNavItem* entry(PosScreen* screen, const QString& label) {
    return screen->sidebar()->navItem(label);
}

} // namespace

class TestShellAccessibility : public QObject {
    Q_OBJECT
    MainScreenFixture f;

private slots:
    void initTestCase() { MainScreenFixture::setUpOnce(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void loginScreenNamesEveryControl() {
        AppContext context;
        LoginScreen login(&context);
        login.resize(900, 800);
        login.show();
        test::step();
        const QList<Found> controls = controlsOf(&login);
        QStringList names;
        for (const Found& c : controls) {
            QVERIFY2(!c.name.trimmed().isEmpty(), qPrintable(describe(c)));
            names << c.name;
        }
        // The fields are named by their labels, not by their placeholders.
        QVERIFY(names.contains(u"Username or Email"_s));
        QVERIFY(names.contains(u"Password"_s));
        QVERIFY(names.contains(u"Sign In to Portal"_s));

        const QList<QWidget*> stops = tabStops(&login);
        QStringList order;
        for (QWidget* w : stops) {
            QVERIFY2(!nameOf(w).trimmed().isEmpty(), qPrintable(w->objectName()));
            order << w->objectName();
        }
        QCOMPARE(order, (QStringList{u"usernameField"_s, u"passwordField"_s, u"signInButton"_s}));
    }

    void mainScreenSidebarAndHeader_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("admin") << u"admin"_s
                               << QStringList{u"Dashboard"_s, u"POS Terminal"_s, u"Orders"_s, u"Customers"_s,
                                              u"Products"_s, u"Categories"_s, u"Purchase Receipts"_s,
                                              u"Purchase Orders"_s, u"Return Items"_s, u"Stock Adjustments"_s,
                                              u"Expenses"_s, u"Cash Drawer"_s, u"Reports & Analytics"_s};
        QTest::newRow("cashier") << u"cashier"_s
                                 << QStringList{u"POS Terminal"_s, u"Orders"_s, u"Customers"_s, u"Products"_s,
                                                u"Categories"_s, u"Return Items"_s, u"Stock Adjustments"_s,
                                                u"Expenses"_s, u"Cash Drawer"_s};
    }
    void mainScreenSidebarAndHeader() {
        QFETCH(QString, role);
        QFETCH(QStringList, entries);
        QVERIFY(f.start(role));
        PosScreen* screen = f.screen();
        test::step();

        QList<Found> controls = controlsOf(screen->sidebar());
        controls += controlsOf(screen->header());
        QStringList names;
        for (const Found& c : controls) {
            QVERIFY2(!c.name.trimmed().isEmpty(), qPrintable(describe(c)));
            names << c.name;
        }
        for (const QString& label : entries)
            QVERIFY2(names.contains(label), qPrintable(label));
        for (const QString& control : {u"Sign Out"_s, u"Toggle Theme"_s, u"Store & Account Options"_s,
                                       u"Collapse Sidebar"_s, u"INVENTORY"_s, u"FINANCE & SALES"_s,
                                       u"SYSTEM & SETTINGS"_s})
            QVERIFY2(names.contains(control), qPrintable(control));

        // The entry of the open page reports itself chosen; the others do not.
        for (const Found& c : controls) {
            if (!qobject_cast<SidebarNavItem*>(c.object))
                continue;
            QVERIFY(c.state.checkable);
            QCOMPARE(bool(c.state.checked), c.name == u"POS Terminal"_s);
        }
        // Sections report whether they are open: the system section starts closed.
        for (const Found& c : controls) {
            if (c.name == u"INVENTORY"_s || c.name == u"SYSTEM & SETTINGS"_s) {
                QVERIFY(c.state.expandable);
                QCOMPARE(bool(c.state.expanded), c.name == u"INVENTORY"_s);
            }
        }

        // Tab reaches every entry, the header's controls and Sign Out; every stop has a name.
        QStringList reached;
        for (QWidget* w : tabStops(screen->window())) {
            if (!screen->sidebar()->isAncestorOf(w) && !screen->header()->isAncestorOf(w))
                continue;
            QVERIFY2(!nameOf(w).trimmed().isEmpty(), qPrintable(w->objectName()));
            reached << nameOf(w);
        }
        for (const QString& label : entries)
            QVERIFY2(reached.contains(label), qPrintable(label));
        for (const QString& control : {u"Sign Out"_s, u"Toggle Theme"_s, u"Store & Account Options"_s})
            QVERIFY2(reached.contains(control), qPrintable(control));
    }

    void enterOpensAnEntryAndSpaceTogglesASection() {
        QVERIFY(f.start(u"admin"_s));
        PosScreen* screen = f.screen();
        SidebarNavItem* orders = entry(screen, u"Orders"_s);
        QVERIFY(orders);
        orders->setFocus(Qt::TabFocusReason);
        QTest::keyClick(orders, Qt::Key_Return);
        test::step();
        QCOMPARE(screen->currentDestination(), SidebarDestination::orders);
        QVERIFY(entry(screen, u"Orders"_s)->isSelected());
        // The entries are one of the pages: the current one is heard as the chosen radio button.
        QAccessibleInterface* current = QAccessible::queryAccessibleInterface(entry(screen, u"Orders"_s));
        QCOMPARE(current->role(), QAccessible::RadioButton);
        QVERIFY(current->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(entry(screen, u"Customers"_s))->state().checked);

        QWidget* caption = test::findByName(screen->sidebar(), u"sidebarSection_SYSTEM & SETTINGS"_s);
        QVERIFY(caption);
        QVERIFY(!screen->sidebar()->systemExpanded());
        caption->setFocus(Qt::TabFocusReason);
        QTest::keyClick(caption, Qt::Key_Space);
        test::step();
        QVERIFY(screen->sidebar()->systemExpanded());
        // The rebuilt caption keeps the focus and says it is open now.
        QWidget* again = QApplication::focusWidget();
        QVERIFY(again);
        QCOMPARE(again->objectName(), u"sidebarSection_SYSTEM & SETTINGS"_s);
        QVERIFY(QAccessible::queryAccessibleInterface(again)->state().expanded);
        QVERIFY(entry(screen, u"My Profile"_s));

        // A screen reader's press does the same as a click.
        SidebarNavItem* profile = entry(screen, u"My Profile"_s);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(profile);
        QVERIFY(node->actionInterface());
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        test::step();
        QCOMPARE(screen->currentDestination(), SidebarDestination::profile);
    }

    // Enter on a focused button presses it, outside dialogs too: the sign-in button, the sidebar's
    // collapse button (a tool button) and the till's Save & Print.
    void enterPressesTheFocusedButton() {
        {
            AppContext context;
            LoginScreen login(&context);
            login.resize(900, 800);
            login.show();
            test::step();
            auto* signIn = test::findByName<QPushButton>(&login, u"signInButton"_s);
            signIn->setFocus(Qt::TabFocusReason);
            QVERIFY(test::waitUntil([&] { return signIn->hasFocus(); }));
            QTest::keyClick(signIn, Qt::Key_Return);
            test::step();
            // Empty fields: the press reached the sign-in, which asks for them.
            QCOMPARE(test::findByName<QLabel>(&login, u"loginError"_s)->text(),
                     u"Username/Email and Password are required"_s);
        }
        test::step();
        QVERIFY(f.start(u"admin"_s, QSize(1440, 900)));
        PosScreen* screen = f.screen();
        auto* collapse = screen->sidebar()->findChild<QToolButton*>(u"sidebarToggle"_s);
        QVERIFY(collapse);
        QCOMPARE(nameOf(collapse), u"Collapse Sidebar"_s);
        collapse->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return collapse->hasFocus(); }));
        QTest::keyClick(collapse, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(test::waitUntil([&] { return screen->sidebar()->isCollapsedForm(); }));

        f.pos()->addToCart(f.product(3));
        test::step();
        auto* savePrint = test::findByName<QPushButton>(screen, u"savePrintButton"_s);
        QVERIFY(savePrint && savePrint->isEnabled());
        savePrint->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return savePrint->hasFocus(); }));
        const qsizetype before = f.fake->requestsTo("/api/bills").size();
        QTest::keyClick(savePrint, Qt::Key_Return);
        QVERIFY(test::waitUntil([&] { return f.fake->requestsTo("/api/bills").size() > before; }));
    }

    void spaceOnSignOutSignsOut() {
        QVERIFY(f.start(u"cashier"_s));
        QWidget* signOut = test::findByName(f.screen()->sidebar(), u"sidebarAction_Sign Out"_s);
        QVERIFY(signOut);
        QVERIFY(signOut->focusPolicy() & Qt::TabFocus);
        signOut->setFocus(Qt::TabFocusReason);
        QTest::keyClick(signOut, Qt::Key_Space);
        QVERIFY(test::waitUntil(
            [&] { return qobject_cast<LoginScreen*>(f.app->navigator()->currentPage()) != nullptr; }));
        QVERIFY(!f.context()->auth()->isLoggedIn());
    }

    // Narrow: the header's menu button is named, reached by Tab, and opens the drawer.
    void narrowMenuButton() {
        QVERIFY(f.start(u"cashier"_s, QSize(800, 900)));
        PosScreen* screen = f.screen();
        auto* menu = screen->header()->findChild<QToolButton*>(u"headerMenuButton"_s);
        QVERIFY(menu);
        QCOMPARE(nameOf(menu), u"Open Menu"_s);
        QVERIFY(tabStops(screen->window()).contains(menu));
        menu->setFocus(Qt::TabFocusReason);
        QTest::keyClick(menu, Qt::Key_Space);
        test::step();
        QVERIFY(screen->isDrawerOpen());
        // The focus goes to the open page's entry in the drawer, and Escape brings it back.
        auto* focused = qobject_cast<SidebarNavItem*>(QApplication::focusWidget());
        QVERIFY(focused);
        QCOMPARE(focused->label(), u"POS Terminal"_s);
        QTest::keyClick(focused, Qt::Key_Escape);
        test::step();
        QVERIFY(!screen->isDrawerOpen());
        QCOMPARE(QApplication::focusWidget(), menu);
    }
};

QTEST_MAIN(TestShellAccessibility)
#include "tst_shell_accessibility.moc"
