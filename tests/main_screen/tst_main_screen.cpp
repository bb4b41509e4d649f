// The main screen's frame: navigation with its history, the till's reload rules, back handling
// with the exit warning, role fall-backs, the header, the layouts by width and signing out.
#include "main_screen_fixture.h"

#include "models/customer.h"
#include "views/auth/login_screen.h"
#include "views/shell/pos_header.h"
#include "views/till/cart_panel.h"
#include "views/till/cart_sheet.h"
#include "views/till/catalogue_pane.h"
#include "views/till/mobile_cart_bar.h"
#include "views/till/product_grid_model.h"
#include "views/till/product_grid_view.h"

#include <QMenu>
#include <QToolButton>

using namespace veskora;
using namespace veskora::main_screen_test;

namespace {
// A saved bill of two Soap Bars, opened for editing at the till.
Bill editedBill() {
    return billFrom(R"({"id":55,"bill_number":"ORD-1","items":[{"id":501,"product_id":3,)"
                    R"("product_name":"Soap Bar","price_used":120,"quantity":2}]})");
}
} // namespace
using D = SidebarDestination;

Q_DECLARE_METATYPE(SidebarDestination)

class TestMainScreen : public QObject {
    Q_OBJECT
    MainScreenFixture f;

    QString pageName() const { return f.screen()->currentPage()->objectName(); }
    QString pageKey() const { return f.screen()->currentPage()->property("pageKey").toString(); }

    // A saved bill taken to the till for editing keeps the till's reload going; the products page
    // opened meanwhile waits for it, and Back leaves the page while it waits.
    static void openProductsAndGoBackWhileTheTillReloads(PosScreen* s) {
        s->_navigateToDestination(D::orders);
        s->editBillAtTill(editedBill());
        s->_navigateToDestination(D::inventory);
        s->_handleBackAttempt();
    }

private slots:
    void initTestCase() { MainScreenFixture::setUpOnce(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void choosingTheShownDestinationDoesNothing() {
        QVERIFY(f.start(u"cashier"_s));
        f.pos()->addToCart(f.product(1));
        const QString key = pageKey();
        const int loads = f.fake->requestsTo("/api/products").size();
        f.screen()->_navigateToDestination(D::pos);
        QCOMPARE(pageKey(), key);
        QVERIFY(f.screen()->backStack().isEmpty());
        QCOMPARE(f.pos()->cartItems().size(), size_t(1));
        QTest::qWait(30);
        QCOMPARE(f.fake->requestsTo("/api/products").size(), loads);
    }

    void backStackAndExitWarning() {
        QVERIFY(f.start(u"admin"_s));
        f.pos()->addToCart(f.product(1));
        PosScreen* s = f.screen();
        s->_navigateToDestination(D::orders);
        const QString ordersKey = pageKey();
        s->_navigateToDestination(D::inventory);
        QCOMPARE(pageName(), u"inventoryScreen"_s);
        QCOMPARE(s->backStack(), (QList<D>{D::pos, D::orders}));
        QCOMPARE(f.pos()->cartItems().size(), size_t(1)); // leaving the till keeps the cart

        s->_handleBackAttempt();
        QCOMPARE(s->currentDestination(), D::orders);
        QCOMPARE(pageName(), u"billsHistoryScreen"_s);
        QVERIFY(pageKey() != ordersKey); // a fresh page
        s->_handleBackAttempt();
        QCOMPARE(s->currentDestination(), D::pos);
        QVERIFY(f.pos()->cartItems().empty()); // opening the till starts a new sale
        QCOMPARE(s->header()->title(), u"POS Terminal"_s);

        AppClock::setNow(QDateTime::fromMSecsSinceEpoch(1'700'000'000'000LL, QTimeZone::utc()));
        s->_handleBackAttempt();
        QCOMPARE(f.noticeText(), u"Press back again to exit app"_s);
        QCOMPARE(Notices::current(f.app.get())->width(), 260);
        QCOMPARE(f.closeRequests, 0);
        AppClock::advance(2000); // exactly 2 s still counts as within
        s->_handleBackAttempt();
        QCOMPARE(f.closeRequests, 1);
        AppClock::advance(2001);
        Notices::hide(f.app.get());
        s->_handleBackAttempt();
        QCOMPARE(f.closeRequests, 1);
        QCOMPARE(f.noticeText(), u"Press back again to exit app"_s);
    }

    void backKeysReachTheBackHandling() {
        QVERIFY(f.start(u"cashier"_s));
        f.screen()->_navigateToDestination(D::orders);
        QTest::keyClick(f.screen(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(f.screen()->currentDestination(), D::pos);
        f.screen()->_navigateToDestination(D::customers);
        QTest::mouseClick(f.screen(), Qt::BackButton);
        QCOMPARE(f.screen()->currentDestination(), D::pos);
    }

    void editedBillSurvivesTheTillReload() {
        QVERIFY(f.start(u"admin"_s));
        PosScreen* s = f.screen();
        s->_navigateToDestination(D::orders);
        s->editBillAtTill(editedBill());
        QCOMPARE(s->currentDestination(), D::pos);
        QVERIFY(f.pos()->editingBill());
        QCOMPARE(f.pos()->cartItems().size(), size_t(1));
        s->_navigateToDestination(D::inventory);
        s->_handleBackAttempt();
        QVERIFY(f.pos()->editingBill()); // the reload does not reset an edit
        QVERIFY(test::waitUntil([&] { return s->isPageBuilt(); }));
        auto* banner = test::findByName<QLabel>(test::cartPanelOf(s), u"editingTitle"_s);
        QVERIFY(banner && banner->isVisible());
        QCOMPARE(banner->text(), u"Editing #ORD-1"_s);
    }

    // The products page left while the catalogue it waits for is still loading (it crashed once
    // the load ended): the load ends after the page has gone, and the page comes back whole.
    void productsPageLeftWhileTheCatalogueLoads() {
        QVERIFY(f.start(u"admin"_s));
        PosScreen* s = f.screen();
        openProductsAndGoBackWhileTheTillReloads(s);
        QTest::qWait(300);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(test::waitUntil([&] { return !f.pos()->isLoading(); }));
        QTest::qWait(100);
        QCOMPARE(s->currentDestination(), D::pos);
        s->_navigateToDestination(D::inventory);
        QVERIFY(test::waitUntil([&] { return !f.pos()->isLoading() && s->isPageBuilt(); }));
        QTest::qWait(100);
        QCOMPARE(s->currentDestination(), D::inventory);
    }

    // The program closed while the wait of a products page that has gone is still pending: the
    // provider it waits on goes with the program, and the wait must not look at it afterwards.
    void programClosedWhileALeftProductsPageWaits() {
        QVERIFY(f.start(u"admin"_s));
        PosScreen* s = f.screen();
        openProductsAndGoBackWhileTheTillReloads(s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.pos()->isLoading());
        // A change of the provider just before the program closes: the wait's resumption is queued
        // and runs only after the provider has gone with the program.
        Q_EMIT f.pos()->changed();
        f.app.reset();
        QTest::qWait(300); // under the sanitizer a read of the freed provider fails here
        QVERIFY(!f.app);
    }

    // Returning through "Select for Bill" goes back to the sale being built.
    void selectForBillKeepsTheSale() {
        QVERIFY(f.start(u"cashier"_s));
        f.pos()->addToCart(f.product(1));
        f.pos()->addToCart(f.product(3));
        f.screen()->_navigateToDestination(D::customers);
        Customer meera;
        meera.id = 9;
        meera.name = u"Meera"_s;
        meera.phone = u"9000000001"_s;
        f.screen()->selectCustomerForBill(meera);
        QCOMPARE(f.screen()->currentDestination(), D::pos);
        QCOMPARE(f.pos()->cartItems().size(), size_t(2));
        QCOMPARE(f.pos()->selectedCustomer().id, 9);
        QVERIFY(test::waitUntil([&] { return f.screen()->isPageBuilt(); }));
        auto* name = test::cartPanelOf(f.screen())->customerNameField();
        QVERIFY(test::waitUntil([&] { return name->text() == u"Meera"_s; }));
        QCOMPARE(test::cartPanelOf(f.screen())->customerPhoneField()->text(), u"9000000001"_s);
    }

    void reloadRules_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<SidebarDestination>("destination");
        QTest::addColumn<int>("catalogueLoads");
        QTest::newRow("inventory") << u"admin"_s << D::inventory << 1;
        QTest::newRow("categories") << u"admin"_s << D::categories << 1;
        QTest::newRow("orders") << u"admin"_s << D::orders << 0;
        QTest::newRow("customers") << u"cashier"_s << D::customers << 0;
        QTest::newRow("print settings") << u"cashier"_s << D::printSettings << 0;
        QTest::newRow("super-admin never") << u"superadmin"_s << D::stores << 0;
        QTest::newRow("super-admin profile") << u"superadmin"_s << D::profile << 0;
    }
    void reloadRules() {
        QFETCH(QString, role);
        QFETCH(SidebarDestination, destination);
        QFETCH(int, catalogueLoads);
        QVERIFY(f.start(role));
        QTest::qWait(30);
        const int before = f.fake->requestsTo("/api/products").size();
        f.screen()->_navigateToDestination(destination);
        QCOMPARE(f.screen()->currentDestination(), destination);
        QTest::qWait(80);
        QCOMPARE(f.fake->requestsTo("/api/products").size(), before + catalogueLoads);
    }

    void roleFallBacks_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<SidebarDestination>("wanted");
        QTest::addColumn<SidebarDestination>("shown");
        QTest::addColumn<QString>("page");
        QTest::newRow("manager to store settings") << u"manager"_s << D::storeSettings << D::pos << u"tillPage"_s;
        QTest::newRow("cashier to the dashboard") << u"cashier"_s << D::dashboard << D::pos << u"tillPage"_s;
        QTest::newRow("cashier to stores") << u"cashier"_s << D::stores << D::pos << u"tillPage"_s;
        QTest::newRow("admin to store settings")
            << u"admin"_s << D::storeSettings << D::storeSettings << u"storeSettingsScreen"_s;
        QTest::newRow("admin to print settings") << u"admin"_s << D::printSettings << D::printSettings << QString();
        QTest::newRow("super-admin to the till") << u"superadmin"_s << D::pos << D::dashboard
                                                 << u"superAdminStoresDashboard"_s;
        QTest::newRow("super-admin to stores") << u"superadmin"_s << D::stores << D::stores
                                               << u"storesScreen"_s;
    }
    void roleFallBacks() {
        QFETCH(QString, role);
        QFETCH(SidebarDestination, wanted);
        QFETCH(SidebarDestination, shown);
        QFETCH(QString, page);
        QVERIFY(f.start(role));
        f.screen()->_navigateToDestination(D::profile);
        f.screen()->_navigateToDestination(wanted);
        QCOMPARE(f.screen()->currentDestination(), shown);
        if (!page.isEmpty())
            QCOMPARE(pageName(), page);
        QVERIFY(!test::findByName(f.screen(), u"accessDeniedText"_s));
    }

    void superAdminStartsOnTheDashboard() {
        QVERIFY(f.start(u"superadmin"_s));
        PosScreen* s = f.screen();
        QCOMPARE(s->currentDestination(), D::dashboard);
        QCOMPARE(s->_homeDestination(), D::dashboard);
        QCOMPARE(s->header()->title(), u"Stores Platform Dashboard"_s);
        QCOMPARE(test::findByName<QLabel>(s, u"userRole"_s)->text(), u"SuperAdmin"_s);
        QTest::qWait(50);
        QCOMPARE(f.fake->requestsTo("/api/products").size(), 0); // nothing reloads for a super-admin
        s->_handleBackAttempt();
        QCOMPARE(f.noticeText(), u"Press back again to exit app"_s);
    }

    void headerShowsTheUser_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("roleLine");
        QTest::addColumn<QString>("dashboardTitle");
        QTest::newRow("admin") << u"admin"_s << u"asha"_s << u"A"_s << u"ADMIN"_s << u"Sales Dashboard"_s;
        QTest::newRow("no name") << u"cashier"_s << QString() << u"U"_s << u"CASHIER"_s << QString();
    }
    void headerShowsTheUser() {
        QFETCH(QString, role);
        QFETCH(QString, name);
        QFETCH(QString, letter);
        QFETCH(QString, roleLine);
        QFETCH(QString, dashboardTitle);
        QVERIFY(f.start(role, QSize(1440, 900), name));
        QCOMPARE(test::findByName<QLabel>(f.screen(), u"userAvatar"_s)->text(), letter);
        QCOMPARE(test::findByName<QLabel>(f.screen(), u"userRole"_s)->text(), roleLine);
        if (!dashboardTitle.isEmpty()) {
            f.screen()->_navigateToDestination(D::dashboard);
            QCOMPARE(f.screen()->header()->title(), dashboardTitle);
        }
    }

    void headerBadgeAndCompactForm() {
        QVERIFY(f.start(u"admin"_s, QSize(1000, 800)));
        PosHeader* header = f.screen()->header();
        auto* badge = test::findByName<QPushButton>(header, u"updateBadge"_s);
        QVERIFY(!badge->isVisible());
        header->setUpdateVersion(u"2.4.1"_s);
        QVERIFY(badge->isVisible());
        QCOMPARE(badge->text(), u"Update v2.4.1"_s);
        f.app->resize(560, 800);
        QVERIFY(test::waitUntil([&] { return badge->text() == u"Update"_s; }));
        QVERIFY(!test::findByName(header, u"userName"_s)->isVisible()); // avatar only
        header->setUpdateVersion(std::nullopt);
        QVERIFY(!badge->isVisible());
    }

    void themeToggleFlipsTheTheme() {
        QVERIFY(f.start(u"cashier"_s));
        auto* toggle = test::findByName<QToolButton>(f.screen(), u"themeToggle"_s);
        QCOMPARE(toggle->toolTip(), u"Toggle Theme"_s);
        QVERIFY(!f.context()->settings()->isDarkMode());
        QVERIFY(test::click(toggle));
        QVERIFY(f.context()->settings()->isDarkMode());
        QVERIFY(test::click(toggle));
        QVERIFY(!f.context()->settings()->isDarkMode());
    }

    void layoutByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("paneCompact");
        QTest::newRow("959") << 959 << false << false;
        QTest::newRow("960") << 960 << true << false;
        QTest::newRow("800") << 800 << false << false;
        QTest::newRow("767") << 767 << false << true;
    }
    void layoutByWidth() {
        QFETCH(int, width);
        QFETCH(bool, wide);
        QFETCH(bool, paneCompact);
        QVERIFY(f.start(u"cashier"_s, QSize(width, 800)));
        PosScreen* s = f.screen();
        QVERIFY(test::waitUntil([&] { return s->width() == width; }));
        QCOMPARE(s->isWide(), wide);
        QCOMPARE(test::findByName(s, u"headerMenuButton"_s)->isVisible(), !wide);
        QCOMPARE(test::cartPanelOf(s) != nullptr, wide);
        QCOMPARE(test::cataloguePaneOf(s)->isCompact(), paneCompact);
        // An 800-wide window shows the wide pane with the floating cart bar; its grid keeps a 20 margin.
        f.pos()->addToCart(f.product(1));
        QCOMPARE(test::mobileCartBarOf(s) != nullptr && test::mobileCartBarOf(s)->isVisible(), !wide);
        QCOMPARE(test::cataloguePaneOf(s)->grid()->bottomMargin(), paneCompact ? 80 : 20);
    }

    void narrowCartBarAndSheet() {
        QVERIFY(f.start(u"cashier"_s, QSize(390, 844)));
        PosScreen* s = f.screen();
        QVERIFY(test::mobileCartBarOf(s));
        QVERIFY(!test::mobileCartBarOf(s)->isVisible()); // empty cart: no bar
        f.pos()->addToCart(f.product(1));
        QVERIFY(test::mobileCartBarOf(s)->isVisible());
        QCOMPARE(test::mobileCartBarOf(s)->summaryText(), u"1 items | ₹40"_s);
        QVERIFY(test::click(test::findByName(test::mobileCartBarOf(s), u"viewCartButton"_s)));
        auto overlays = f.app->navigator()->openOverlays();
        QCOMPARE(overlays.size(), 1);
        auto* sheet = qobject_cast<CartSheet*>(overlays.first());
        QVERIFY(sheet && sheet->panel()->isMobile());
        QCOMPARE(sheet->panel()->customerNameField()->text(), QString());
        // The sheet covers the till: scans are not taken meanwhile.
        QVERIFY(!test::scannerOf(s)->isActive());
        sheet->close();
        QVERIFY(test::waitUntil([&] { return f.app->navigator()->openOverlays().isEmpty(); }));
        QVERIFY(test::scannerOf(s)->isActive());
    }

    void drawerOpensAndCloses() {
        QVERIFY(f.start(u"cashier"_s, QSize(700, 800)));
        PosScreen* s = f.screen();
        QVERIFY(test::click(test::findByName(s, u"headerMenuButton"_s)));
        QVERIFY(s->isDrawerOpen());
        s->_handleBackAttempt(); // a back request only closes the drawer
        QVERIFY(!s->isDrawerOpen());
        QCOMPARE(s->currentDestination(), D::pos);
        QCOMPARE(f.closeRequests, 0);
    }

    // A catalogue answer that cannot be read is said as a failed load with a retry, never as a
    // search that found nothing; an empty catalogue read well is not a failure.
    void unreadableCatalogueSaysSo_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("failed");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>") << true;
        QTest::newRow("server error") << 500 << QByteArray(R"({"error":"db down"})") << true;
        QTest::newRow("object, not a list") << 200 << QByteArray(R"({"products":[]})") << true;
        QTest::newRow("empty list") << 200 << QByteArray("[]") << false;
    }
    void unreadableCatalogueSaysSo() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, failed);
        const QString noMatch = u"No products found matching query"_s;
        const QString notLoaded = u"The catalogue could not be loaded."_s;
        f.fake->on("GET", "/api/products", status, body);
        QVERIFY(f.start(u"cashier"_s, QSize(1440, 900), u"Asha"_s, false));
        test::step();
        CataloguePane* pane = test::cataloguePaneOf(f.screen());
        QCOMPARE(f.pos()->catalogueLoadFailed(), failed);
        QCOMPARE(test::findByText(pane, notLoaded) != nullptr, failed);
        QCOMPARE(test::findByText(pane, noMatch) != nullptr, !failed);
        if (!failed)
            return;
        // Retry once the service answers well: the grid comes back.
        f.fake->on("GET", "/api/products", 200, kProducts);
        auto* retry = test::findByName<QPushButton>(pane, u"catalogueRetryButton"_s);
        QVERIFY(retry && retry->isVisible());
        QVERIFY(!retry->accessibleName().isEmpty());
        QVERIFY(test::click(retry));
        QVERIFY(test::waitUntil([&] { return !f.pos()->isLoading() && f.pos()->products().size() == 6; }));
        test::step();
        QVERIFY(!f.pos()->catalogueLoadFailed());
        QVERIFY(!test::findByText(pane, notLoaded));
        QCOMPARE(pane->gridModel()->productCount(), 6);

        // A later failed reload keeps the products known and says they may be out of date.
        f.fake->on("GET", "/api/products", status, body);
        f.screen()->_navigateToDestination(D::orders);
        f.screen()->_navigateToDestination(D::pos);
        QVERIFY(test::waitUntil([&] { return !f.pos()->isLoading() && f.pos()->catalogueLoadFailed(); }));
        test::step();
        pane = test::cataloguePaneOf(f.screen());
        QCOMPARE(pane->gridModel()->productCount(), 6);
        QVERIFY(test::findByText(pane, u"The catalogue could not be loaded: the products shown may be out of date."_s));
        QVERIFY(test::findByName<QPushButton>(pane, u"catalogueStaleRetryButton"_s)->isVisible());
        QVERIFY(!test::findByText(pane, noMatch));
    }

    // While the shop's settings are not loaded the till says what it uses instead, with a Retry
    // that reads them again; other pages do not show it, nor does the till once they are loaded.
    void unloadedSettingsAreNamedOnTheTill() {
        f.fake->on("GET", "/api/settings", 500, R"({"error":"down"})");
        QVERIFY(f.start(u"cashier"_s));
        PosScreen* s = f.screen();
        QVERIFY(test::waitUntil([&] { return f.fake->requestsTo("/api/settings").size() >= 1; }));
        test::step();
        QVERIFY(!f.context()->settings()->hasLoadedSettings());
        auto* warning = test::findByName(s, u"settingsWarning"_s);
        QVERIFY(warning && warning->isVisible());
        QCOMPARE(test::findByName<QLabel>(s, u"settingsWarningText"_s)->text(),
                 u"Store settings could not be loaded: using 18% GST excluded and no GST number."_s);
        s->_navigateToDestination(D::orders);
        test::step();
        QVERIFY(!warning->isVisible());
        s->_navigateToDestination(D::pos);
        test::step();
        QVERIFY(warning->isVisible());

        // Retry reads them again; once read, the warning goes.
        f.fake->on("GET", "/api/settings", 200, kSettings);
        const int reads = f.fake->requestsTo("/api/settings").size();
        auto* retry = test::findByName<QPushButton>(s, u"settingsRetryButton"_s);
        QVERIFY(!retry->accessibleName().isEmpty());
        QVERIFY(test::click(retry));
        QVERIFY(test::waitUntil([&] { return f.context()->settings()->hasLoadedSettings(); }));
        test::step();
        QCOMPARE(f.fake->requestsTo("/api/settings").size(), reads + 1);
        QVERIFY(!warning->isVisible());
        QCOMPARE(f.context()->settings()->storeSettings().storeName, u"Corner Mart"_s);
    }

    void signingOutLeadsToLogin() {
        QVERIFY(f.start(u"cashier"_s));
        PosScreen* s = f.screen();
        auto* menuButton = test::findByName<QToolButton>(s, u"accountMenuButton"_s);
        QCOMPARE(menuButton->toolTip(), u"Store & Account Options"_s);
        QAction* signOut = menuButton->menu()->actions().first();
        QCOMPARE(signOut->text(), u"Sign Out"_s);
        QCOMPARE(signOut->data().toString(), u"signout"_s);
        signOut->trigger();
        QVERIFY(test::waitUntil([&] { return qobject_cast<LoginScreen*>(f.app->navigator()->currentPage()); }));
        QVERIFY(!f.context()->auth()->isLoggedIn());
        QVERIFY(test::waitUntil([&] { return f.app->navigator()->pageCount() == 1; }));
    }

    // The screen builds itself in steps after its first show, each once the frame before it is
    // drawn (the page, the cart beside the catalogue, the sidebar, then the first load). Leaving
    // it before they are done, by signing out or opening another page, runs no step on what is
    // gone, and what is dropped is deleted.
    void leavingBeforeTheScreenIsBuilt_data() {
        QTest::addColumn<bool>("signOut");
        QTest::addColumn<int>("stage"); // 0: before the page; 1: once the till stands; 2: once its cart does
        QTest::newRow("sign out before the page") << true << 0;
        QTest::newRow("sign out before the cart") << true << 1;
        QTest::newRow("sign out before the sidebar") << true << 2;
        QTest::newRow("another page before the page") << false << 0;
        QTest::newRow("another page before the cart") << false << 1;
        QTest::newRow("another page before the sidebar") << false << 2;
    }
    void leavingBeforeTheScreenIsBuilt() {
        QFETCH(bool, signOut);
        QFETCH(int, stage);
        const UserSession user{
            .id = 7, .name = u"Asha"_s, .email = u"a@x.in"_s, .role = u"admin"_s, .businessId = 12};
        QCoro::waitFor(SecureSessionStorage::saveSession(u"Corner Mart"_s, user.toMap(), u"tok"_s));
        f.app = std::make_unique<GeneralPosApp>();
        QPointer<PosScreen> screen;
        QPointer<QWidget> till;
        bool tillWasUp = false;
        bool acted = false;
        bool cartWasUp = false;
        bool sidebarWasUp = false;
        const auto cartShown = [&] {
            QWidget* cart = screen ? test::cartPanelOf(screen) : nullptr;
            return cart && cart->isVisible();
        };
        const auto leave = [&] {
            if (!screen)
                return;
            acted = true;
            till = test::tillOf(screen);
            tillWasUp = till != nullptr;
            cartWasUp = cartShown();
            sidebarWasUp = screen->sidebar() != nullptr;
            if (signOut)
                Q_EMIT screen->header()->signOutRequested();
            else
                screen->_navigateToDestination(D::customers);
        };
        connect(f.app->navigator(), &Navigator::pageChanged, this, [&](QWidget* page) {
            if (!qobject_cast<PosScreen*>(page) || screen)
                return;
            screen = qobject_cast<PosScreen*>(page);
            // Queued, it runs before the first step; polled, as soon as the till (or its cart) stands.
            if (stage == 0) {
                QMetaObject::invokeMethod(this, leave, Qt::QueuedConnection);
                return;
            }
            auto* poll = new QTimer(this);
            connect(poll, &QTimer::timeout, this, [&, poll] {
                if (screen && !(stage == 1 ? test::tillOf(screen) != nullptr : cartShown()))
                    return;
                poll->deleteLater();
                poll->stop();
                leave();
            });
            poll->start(0);
        });
        f.app->resize(1440, 900);
        f.app->show();
        QVERIFY(test::waitUntil([&] { return acted; }));
        QCOMPARE(tillWasUp, stage >= 1);
        QCOMPARE(cartWasUp, stage >= 2);
        QVERIFY(!sidebarWasUp);
        QTest::qWait(30);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (signOut) {
            QVERIFY(test::waitUntil([&] {
                return qobject_cast<LoginScreen*>(f.app->navigator()->currentPage()) &&
                       f.app->navigator()->pageCount() == 1;
            }));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!screen);
            QVERIFY(!till);
            QVERIFY(!f.context()->auth()->isLoggedIn());
        } else {
            QVERIFY(screen);
            QVERIFY(test::waitUntil([&] { return screen->sidebar() != nullptr; }));
            QCOMPARE(screen->currentDestination(), D::customers);
            QCOMPARE(screen->currentPage()->objectName(), u"customersScreen"_s);
            QCOMPARE(screen->backStack(), QList<D>{D::pos});
            QVERIFY(!till);
            // The start-up's load was for the till, which is no longer shown: the customers page
            // loads its own data and the catalogue is not asked for.
            QTest::qWait(30);
            QCOMPARE(f.fake->requestsTo("/api/products").size(), 0);
        }
    }

    // Each step that changes what the screen shows is drawn in a frame of its own: the till, its
    // cart placed beside it, the sidebar, each seen by a drawing of the window before the next
    // step runs (two steps in one frame would make that frame as long as both).
    void eachStepIsDrawnBeforeTheNext() {
        const UserSession user{
            .id = 7, .name = u"Asha"_s, .email = u"a@x.in"_s, .role = u"cashier"_s, .businessId = 12};
        QCoro::waitFor(SecureSessionStorage::saveSession(u"Corner Mart"_s, user.toMap(), u"tok"_s));
        f.app = std::make_unique<GeneralPosApp>();
        // What the screen had built at each drawing of the window: 1 the till, 2 its cart shown,
        // 3 the sidebar, 4 all (the start-up's load asked for).
        QList<int> drawn;
        struct Watch : QObject {
            std::function<void()> onDraw;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::UpdateRequest)
                    onDraw();
                return false;
            }
        } watch;
        watch.onDraw = [&] {
            auto* screen = qobject_cast<PosScreen*>(f.app->navigator()->currentPage());
            if (!screen)
                return;
            QWidget* cart = test::cartPanelOf(screen);
            const int level = screen->isBuilt()               ? 4
                              : screen->sidebar()              ? 3
                              : cart && cart->isVisible()      ? 2
                              : test::tillOf(screen) != nullptr ? 1
                                                                : 0;
            if (drawn.isEmpty() || drawn.last() != level)
                drawn.append(level);
        };
        f.app->installEventFilter(&watch);
        f.app->resize(1440, 900);
        f.app->show();
        QVERIFY(test::waitUntil([&] {
            auto* screen = qobject_cast<PosScreen*>(f.app->navigator()->currentPage());
            return screen && screen->isBuilt();
        }));
        test::step();
        f.app->removeEventFilter(&watch);
        QStringList seen;
        for (int level : drawn)
            seen << QString::number(level);
        QVERIFY2(drawn.contains(1) && drawn.contains(2) && drawn.contains(3),
                 qPrintable(u"drawn: "_s + seen.join(u' ')));
    }

    void signedOutElsewhereShowsTheLoaderThenLogin() {
        QVERIFY(f.start(u"cashier"_s));
        QPointer<PosScreen> s = f.screen();
        QCoro::waitFor(f.context()->auth()->logout());
        QVERIFY(!s || s->isShowingSignedOut());
        if (s)
            QVERIFY(!s->currentPage()); // no page sees the signed-out user
        QVERIFY(test::waitUntil([&] { return qobject_cast<LoginScreen*>(f.app->navigator()->currentPage()); }));
    }
};

QTEST_MAIN(TestMainScreen)
#include "tst_main_screen.moc"
