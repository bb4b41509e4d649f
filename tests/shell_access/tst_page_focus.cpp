// Where the keyboard is when a page opens: on the till's search field after sign-in (through the
// form or a restored session), on the first field of a page opened from the sidebar, the drawer
// or the back key, with the page named by its title; and left where it was when the same page is
// only built again.

#include "../main_screen/main_screen_fixture.h"

#include "views/auth/login_screen.h"
#include "views/shell/pos_header.h"
#include "views/shell/sidebar/desktop_sidebar.h"
#include "views/shell/sidebar/sidebar_nav_item.h"

#include <QAccessible>
#include <QApplication>
#include <QToolButton>

using namespace veskora;
using namespace veskora::main_screen_test;
using namespace Qt::StringLiterals;

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

QString describe(QWidget* w) {
    return w ? QString::fromLatin1(w->metaObject()->className()) + u" "_s + w->objectName() : u"nothing"_s;
}

} // namespace

class TestPageFocus : public QObject {
    Q_OBJECT
    MainScreenFixture f;

    // Enter on the sidebar's entry, as a keyboard user opens a page.
    void openFromSidebar(const QString& label) {
        SidebarNavItem* item = f.screen()->sidebar()->navItem(label);
        QVERIFY2(item, qPrintable(label));
        item->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return item->hasFocus(); }));
        QTest::keyClick(item, Qt::Key_Return);
        QTest::qWait(20);
        test::step();
    }

private slots:
    void initTestCase() { MainScreenFixture::setUpOnce(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // Signing in with the form: the sign-in button goes with the login screen; the keyboard
    // lands on the till's search field and what is typed searches.
    void signInPutsTheKeyboardOnTheSearchField() {
        f.fake->on("POST", "/api/auth/login", 200,
                   R"({"success":true,"token":"tok","user":{"id":7,"name":"Asha","email":"a@x.in","role":"cashier","business_id":12}})");
        f.app = std::make_unique<GeneralPosApp>();
        f.app->resize(1440, 900);
        f.app->show();
        f.app->activateWindow();
        (void)QTest::qWaitForWindowActive(f.app.get(), 2000);
        QVERIFY(test::waitUntil([&] {
            return qobject_cast<LoginScreen*>(f.app->navigator()->currentPage()) && f.app->navigator()->pageCount() == 1;
        }));
        auto* login = qobject_cast<LoginScreen*>(f.app->navigator()->currentPage());
        test::findByName<QLineEdit>(login, u"usernameField"_s)->setText(u"asha"_s);
        auto* password = test::findByName<QLineEdit>(login, u"passwordField"_s);
        password->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(password, u"secret"_s);
        auto* signIn = test::findByName<QPushButton>(login, u"signInButton"_s);
        signIn->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return signIn->hasFocus(); }));
        QTest::keyClick(signIn, Qt::Key_Return);
        QVERIFY(test::waitUntil([&] { return f.screen() && f.app->navigator()->pageCount() == 1; }));
        QVERIFY(test::waitUntil([&] { return !f.pos()->isLoading() && !f.pos()->products().empty(); }));
        test::step();
        QCOMPARE(focused(), static_cast<QWidget*>(f.screen()->searchField()));
        QTest::keyClicks(focused(), u"Tea"_s);
        test::step();
        QCOMPARE(f.pos()->searchQuery(), u"Tea"_s);
    }

    // A restored session opens the till with the keyboard on its search field too.
    void restoredSessionPutsTheKeyboardOnTheSearchField() {
        QVERIFY(f.start(u"cashier"_s));
        test::step();
        QCOMPARE(focused(), static_cast<QWidget*>(f.screen()->searchField()));
    }

    void sidebarOpensAPageOnItsFirstField_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");     // the header's title of the page
        QTest::addColumn<QString>("pageName");  // what the page is called for a screen reader
        QTest::addColumn<QString>("firstField"); // object name of the control that takes the keyboard
        // The list pages are named by their own heading; their search field comes before their
        // filters, table and paging. The dashboard has no field: its first stop is Refresh.
        QTest::newRow("orders") << u"Orders"_s << u"Sales & Invoices History"_s << u"Orders"_s << u"listPageSearch"_s;
        QTest::newRow("customers") << u"Customers"_s << u"Customer Directory & CRM"_s << u"Customer Directory"_s << u"listPageSearch"_s;
        QTest::newRow("products") << u"Products"_s << u"Product & Inventory"_s << u"Product Catalog & Inventory"_s << u"listPageSearch"_s;
        QTest::newRow("expenses") << u"Expenses"_s << u"Expenses"_s << u"Expenses"_s << u"listPageSearch"_s;
        QTest::newRow("dashboard") << u"Dashboard"_s << u"Sales Dashboard"_s << u"Sales Dashboard"_s << u"dashboardRefresh"_s;
        QTest::newRow("cash drawer") << u"Cash Drawer"_s << u"Cash Drawer"_s << u"Cash Drawer"_s << u"listPageSearch"_s;
        QTest::newRow("stock adjustments") << u"Stock Adjustments"_s << u"Stock Adjustments"_s << u"Stock Adjustments"_s << u"listPageSearch"_s;
        QTest::newRow("categories") << u"Categories"_s << u"Categories Management"_s << u"Categories"_s << u"listPageSearch"_s;
    }
    // Enter on a sidebar entry opens the page with the keyboard on its first field, past the
    // header and sidebar stops, and the page is named.
    void sidebarOpensAPageOnItsFirstField() {
        QFETCH(QString, entry);
        QFETCH(QString, title);
        QFETCH(QString, pageName);
        QFETCH(QString, firstField);
        QVERIFY(f.start(u"admin"_s));
        test::step();
        openFromSidebar(entry);
        QWidget* page = f.screen()->currentPage();
        QVERIFY(page);
        QVERIFY2(test::waitUntil([&] { return page->isAncestorOf(focused()); }), qPrintable(describe(focused())));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(page);
        QVERIFY2(focused()->objectName() == firstField, qPrintable(describe(focused())));
        QCOMPARE(f.screen()->header()->title(), title);
        QCOMPARE(iface->text(QAccessible::Name), pageName);
    }

    // Back to the till (the back key) and from the drawer of a narrow window: the search field.
    void backAndDrawerOpenOnTheFirstField() {
        QVERIFY(f.start(u"admin"_s));
        test::step();
        openFromSidebar(u"Customers"_s);
        QWidget* page = f.screen()->currentPage();
        QVERIFY(test::waitUntil([&] { return page->isAncestorOf(focused()); }));
        QTest::keyClick(focused(), Qt::Key_Left, Qt::AltModifier); // where the user types it
        QTest::qWait(20);
        test::step();
        QCOMPARE(f.screen()->currentDestination(), SidebarDestination::pos);
        QCOMPARE(focused(), static_cast<QWidget*>(f.screen()->searchField()));

        f.app->resize(800, 900);
        QTest::qWait(20);
        test::step();
        auto* menu = f.screen()->header()->findChild<QToolButton*>(u"headerMenuButton"_s);
        menu->setFocus(Qt::TabFocusReason);
        QTest::keyClick(menu, Qt::Key_Space);
        test::step();
        QVERIFY(f.screen()->isDrawerOpen());
        auto* item = qobject_cast<SidebarNavItem*>(focused());
        QVERIFY(item);
        SidebarNavItem* orders = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* i = qobject_cast<SidebarNavItem*>(w); i && i->isVisible() && i->label() == u"Orders"_s)
                orders = i;
        QVERIFY(orders);
        orders->setFocus(Qt::TabFocusReason);
        QTest::keyClick(orders, Qt::Key_Return);
        QTest::qWait(20);
        test::step();
        QVERIFY(!f.screen()->isDrawerOpen());
        QCOMPARE(f.screen()->currentDestination(), SidebarDestination::orders);
        QVERIFY2(focused() && focused()->objectName() == u"listPageSearch"_s, qPrintable(describe(focused())));
    }

    // The till built again for a narrow window keeps the keyboard in the search field; with the
    // keyboard in the header, it stays in the header.
    void rebuildKeepsTheFocus() {
        QVERIFY(f.start(u"cashier"_s));
        test::step();
        QLineEdit* search = f.screen()->searchField();
        search->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return search->hasFocus(); }));
        const QString key = f.screen()->currentPage()->property("pageKey").toString();
        QWidget* before = f.screen()->currentPage();
        f.app->resize(800, 900);
        QTest::qWait(20);
        test::step();
        QVERIFY(f.screen()->currentPage() != before); // built again
        QCOMPARE(f.screen()->currentPage()->property("pageKey").toString(), key);
        QCOMPARE(focused(), static_cast<QWidget*>(search));

        QWidget* theme = test::findByName(f.screen()->header(), u"themeToggle"_s);
        QVERIFY(theme);
        theme->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return theme->hasFocus(); }));
        f.app->resize(1440, 900);
        QTest::qWait(20);
        test::step();
        QCOMPARE(focused(), theme);
    }
};

QTEST_MAIN(TestPageFocus)
#include "tst_page_focus.moc"
