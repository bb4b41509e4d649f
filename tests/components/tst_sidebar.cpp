// The sidebar: entries per role and form, sections, selection, header tiles, dues card and
// sign-out, with screenshots of its three forms.
#include "app_context.h"
#include "config/app_theme.h"
#include "fake_platform.h"
#include "providers/auth_provider.h"
#include "views/navigation/navigator.h"
#include "views/shell/sidebar/desktop_sidebar.h"
#include "views/shell/sidebar/sidebar_nav_item.h"
#include "views/shell/sidebar/sidebar_pending_dues_card.h"
#include "widget_helpers.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Each value stands for a pair of constructor flags: Expanded sets neither, Collapsed sets the
// collapsed flag, and Drawer sets both. It travels through the data tables as an int, because the
// "form" column is declared as int.
enum class Form { Expanded, Collapsed, Drawer };

// Builds the state that a test hands to setShared(). The role is kept exactly as given, including
// its case. The business name is filled in here, so a test that wants the store name to show has
// to clear businessName first, as headerFallbacks() does.
SidebarSharedState stateFor(const QString& role, const QString& storeName = u"Corner Mart"_s) {
    SidebarSharedState s;
    s.user = UserSession{
        .id = 5, .name = u"Asha"_s, .email = u"asha@example.test"_s, .role = role, .businessId = 2};
    s.businessName = u"Corner Mart"_s;
    s.storeSettings.storeName = storeName;
    s.storeSettings.siteColor = u"blue"_s;
    s.pendingDuesCount = 3;
    s.pendingDuesTotal = 1250;
    return s;
}

// Returns the labels in the order of navItems(), so comparing with a list checks order as well as
// content. Rows of a closed section are absent from the result, which is how the tests see whether
// a section is open.
QStringList labels(const DesktopSidebar& sidebar) {
    QStringList out;
    for (SidebarNavItem* item : sidebar.navItems())
        out << item->label();
    return out;
}

// Returns a list rather than one label, so a comparison also fails when two rows are marked at
// once. An empty list means no row carries the mark.
QStringList selectedLabels(const DesktopSidebar& sidebar) {
    QStringList out;
    for (SidebarNavItem* item : sidebar.navItems()) {
        if (item->isSelected())
            out << item->label();
    }
    return out;
}

// Owns a shown sidebar and records what its callbacks report. The callbacks capture this, so a
// Host must stay where it was constructed. The sidebar is the last member and is therefore
// destroyed first, while the counters it may still reach exist.
struct Host {
    QList<SidebarDestination> chosen;
    int toggles = 0;
    int logouts = 0;
    std::unique_ptr<DesktopSidebar> sidebar;

    Host(Form form, const SidebarSharedState& state, SidebarDestination current = SidebarDestination::pos) {
        // Drawer passes true for the collapsed flag too. This is deliberate input for
        // widthsAndControls(), which expects the drawer flag to win over it.
        sidebar = std::make_unique<DesktopSidebar>(
            current, [this](SidebarDestination d) { chosen << d; },
            form == Form::Collapsed || form == Form::Drawer, [this] { ++toggles; }, [this] { ++logouts; },
            form == Form::Drawer);
        // The state goes in before show(), so the first exposed frame already has the rows of the
        // role under test.
        sidebar->setShared(state);
        // Only the height is chosen here. The width stays as the sidebar set it for its form,
        // since widthsAndControls() checks that value.
        sidebar->resize(sidebar->width(), 900);
        sidebar->show();
        // By default a failure here returns from this constructor only. The test is marked as
        // failed, but its function carries on with the next statement.
        QVERIFY(QTest::qWaitForWindowExposed(sidebar.get()));
    }
};

// These lists are written in display order and are joined with + to form the expected rows of a
// whole sidebar.
const QStringList top{u"POS Terminal"_s, u"Orders"_s, u"Customers"_s};
const QStringList inventoryAll{u"Products"_s,        u"Categories"_s,   u"Purchase Receipts"_s,
                               u"Purchase Orders"_s, u"Return Items"_s, u"Stock Adjustments"_s};
// A cashier gets four of the six inventory rows: Purchase Receipts and Purchase Orders are left
// out.
const QStringList inventoryCashier{u"Products"_s, u"Categories"_s, u"Return Items"_s, u"Stock Adjustments"_s};

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data is
// not a test itself: it fills the table for the slot of the same name, which then runs once per
// row.
class TstSidebar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void entries_data();
    void entries();
    void sectionsOpenAndClose();
    void widthsAndControls();
    void selection();
    void tiles_data();
    void tiles();
    void headerFallbacks();
    void duesCard_data();
    void duesCard();
    void signOutThroughTheAuthState();
    void screenshots();
};

// Runs before each test function and again before each data row, so every run starts with the same
// site colour.
void TstSidebar::init() {
    AppTheme::setCurrentSiteColor(u"blue"_s);
}

// Rows combine a role with a form. Role names are spelled with different cases on purpose
// ("superadmin" and "SuperAdmin", "Cashier" and "cashier"), so the rows also check that the
// sidebar ignores case when it reads a role.
void TstSidebar::entries_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("expected");
    const QStringList adminSystem{u"Store Settings"_s,  u"Print Settings"_s, u"Suppliers"_s,
                                  u"User Management"_s, u"Activity Logs"_s,  u"My Profile"_s};
    // The rows of an admin while the settings section is closed: 1 + 3 + 6 + 3 = 13. The collapsed
    // form adds the six of adminSystem, which makes 19. A cashier has 3 + 4 + 2 = 9, and 11 when
    // collapsed.
    const QStringList adminOpen = QStringList{u"Dashboard"_s} + top + inventoryAll +
                                  QStringList{u"Expenses"_s, u"Cash Drawer"_s, u"Reports & Analytics"_s};
    const QStringList cashierOpen = top + inventoryCashier + QStringList{u"Expenses"_s, u"Cash Drawer"_s};
    const QStringList superTop{u"Dashboard"_s, u"Stores / Businesses"_s};
    const QStringList superSystem{u"User Management"_s, u"Activity Logs"_s, u"My Profile"_s,
                                  u"SuperAdmin Settings"_s};
    // A manager shares the admin's open rows but lacks User Management and Activity Logs in the
    // settings section.
    const QStringList managerSystem{u"Store Settings"_s, u"Print Settings"_s, u"Suppliers"_s,
                                    u"My Profile"_s};

    // The settings section starts closed; the collapsed form lists everything.
    for (const auto& [name, form] :
         {std::pair{"expanded", Form::Expanded}, std::pair{"drawer", Form::Drawer}}) {
        // addRow() formats its name like printf, so each role gets one row per form with a
        // distinct name. The streamed types must match the declared columns exactly, hence the
        // int() around the enum.
        QTest::addRow("super-admin %s", name) << u"superadmin"_s << int(form) << superTop;
        QTest::addRow("admin %s", name) << u"admin"_s << int(form) << adminOpen;
        QTest::addRow("cashier %s", name) << u"Cashier"_s << int(form) << cashierOpen;
        QTest::addRow("manager %s", name) << u"manager"_s << int(form) << adminOpen;
    }
    QTest::newRow("super-admin collapsed")
        << u"SuperAdmin"_s << int(Form::Collapsed) << superTop + superSystem;
    QTest::newRow("admin collapsed") << u"admin"_s << int(Form::Collapsed) << adminOpen + adminSystem;
    QTest::newRow("cashier collapsed") << u"cashier"_s << int(Form::Collapsed)
                                       << cashierOpen + QStringList{u"Print Settings"_s, u"My Profile"_s};
    QTest::newRow("manager collapsed") << u"manager"_s << int(Form::Collapsed) << adminOpen + managerSystem;
}

// Checks one role in one form: the exact rows, the dues card, the sign-out action, and the state
// of each row.
void TstSidebar::entries() {
    QFETCH(QString, role);
    QFETCH(int, form);
    QFETCH(QStringList, expected);
    Host host(Form(form), stateFor(role));
    QCOMPARE(labels(*host.sidebar), expected);
    // Lower-cased because the table also holds "SuperAdmin". Without it that row would expect a
    // dues card.
    const bool superAdmin = role.toLower() == u"superadmin"_s;
    // Checks both directions at once: the card must exist for shop roles and must be missing for a
    // super-admin.
    QCOMPARE(test::findByName(host.sidebar.get(), u"sidebarPendingDues"_s) != nullptr, !superAdmin);
    QVERIFY(test::findByName(host.sidebar.get(), u"sidebarAction_Sign Out"_s));
    // Collapsed rows carry no label or tooltip of their own.
    for (SidebarNavItem* item : host.sidebar->navItems()) {
        QCOMPARE(item->isCollapsed(), Form(form) == Form::Collapsed);
        QVERIFY(item->toolTip().isEmpty());
    }
}

// Uses two roles, because the sections differ: the super-admin opens a section that starts closed,
// and the cashier closes one that starts open.
void TstSidebar::sectionsOpenAndClose() {
    Host host(Form::Expanded, stateFor(u"superadmin"_s));
    QVERIFY(test::click(test::findByName(host.sidebar.get(), u"sidebarSection_SYSTEM & SETTINGS"_s)));
    QVERIFY(host.sidebar->systemExpanded());
    // Polls for the rows, as they may follow the click only after some turns of the event loop.
    // The flag in the line above is expected to change at once.
    QTRY_COMPARE(labels(*host.sidebar),
                 (QStringList{u"Dashboard"_s, u"Stores / Businesses"_s, u"User Management"_s,
                              u"Activity Logs"_s, u"My Profile"_s, u"SuperAdmin Settings"_s}));

    Host shop(Form::Expanded, stateFor(u"cashier"_s));
    // The inventory section starts open, so a single click closes it.
    QVERIFY(test::click(test::findByName(shop.sidebar.get(), u"sidebarSection_INVENTORY"_s)));
    QVERIFY(!shop.sidebar->inventoryExpanded());
    QTRY_VERIFY(!labels(*shop.sidebar).contains(u"Products"_s));
    // Collapsing lists every item, whatever the sections say; expanding again keeps them as they were.
    shop.sidebar->setCollapsed(true);
    // Checked without waiting: setCollapsed() must have rebuilt the list by the time it returns.
    QVERIFY(labels(*shop.sidebar).contains(u"Products"_s));
    shop.sidebar->setCollapsed(false);
    QVERIFY(!labels(*shop.sidebar).contains(u"Products"_s));
    // The sections that were not clicked must keep their starting state through the round trip:
    // finance open, system closed.
    QVERIFY(shop.sidebar->financeExpanded());
    QVERIFY(!shop.sidebar->systemExpanded());
}

void TstSidebar::widthsAndControls() {
    // The same object name finds the button in all three forms; only its tooltip differs.
    const auto toggle = [](DesktopSidebar* s) {
        return test::findByName<QToolButton>(s, u"sidebarToggle"_s);
    };
    Host expanded(Form::Expanded, stateFor(u"admin"_s));
    QCOMPARE(expanded.sidebar->width(), 240);
    QCOMPARE(toggle(expanded.sidebar.get())->toolTip(), u"Collapse Sidebar"_s);
    QVERIFY(test::click(toggle(expanded.sidebar.get())));
    // The callback in Host only counts, so this proves that the click is reported, not that the
    // sidebar changes its form by itself.
    QCOMPARE(expanded.toggles, 1);

    Host collapsed(Form::Collapsed, stateFor(u"admin"_s));
    QCOMPARE(collapsed.sidebar->width(), 84);
    QCOMPARE(toggle(collapsed.sidebar.get())->toolTip(), u"Expand Sidebar"_s);
    QVERIFY(test::findByName(collapsed.sidebar.get(), u"sidebarAlphabetTile"_s));
    QVERIFY(test::click(
        test::findByName(collapsed.sidebar.get(), u"sidebarAlphabetTile"_s))); // the logo tile too
    // Exactly one call: the click on the tile must reach the toggle callback once, not once for
    // the tile and again for a parent.
    QCOMPARE(collapsed.toggles, 1);

    // In a drawer the collapsed flag has no effect.
    Host drawer(Form::Drawer, stateFor(u"admin"_s));
    // Host passed the collapsed flag as true, yet the width is the drawer's 280 and not 84.
    QCOMPARE(drawer.sidebar->width(), 280);
    QVERIFY(!drawer.sidebar->isCollapsedForm());
    QCOMPARE(toggle(drawer.sidebar.get())->toolTip(), u"Close Menu"_s);
}

// Follows the mark through a click and two calls from the host. A click reports a destination, and
// setCurrentDestination() is what moves the mark.
void TstSidebar::selection() {
    Host host(Form::Expanded, stateFor(u"admin"_s), SidebarDestination::purchaseReceipts);
    QCOMPARE(selectedLabels(*host.sidebar), QStringList{u"Purchase Receipts"_s});
    QVERIFY(test::click(test::findByName(host.sidebar.get(), u"sidebarItem_Expenses"_s)));
    QCOMPARE(host.chosen, QList<SidebarDestination>{SidebarDestination::expenses});
    // The mark moves only when the host says so.
    QCOMPARE(selectedLabels(*host.sidebar), QStringList{u"Purchase Receipts"_s});
    host.sidebar->setCurrentDestination(SidebarDestination::expenses);
    QCOMPARE(selectedLabels(*host.sidebar), QStringList{u"Expenses"_s});
    // Pending dues is a destination without a row of its own, so choosing it must clear the old
    // mark instead of leaving Expenses selected.
    host.sidebar->setCurrentDestination(SidebarDestination::pendingDues);
    QVERIFY(selectedLabels(*host.sidebar).isEmpty());
}

// The two letters come from two different names: rowLetter from the row's name, avatarLetter from
// alphabetAvatarName(). They differ only when both inputs are empty, where the row gives S and the
// avatar T.
void TstSidebar::tiles_data() {
    QTest::addColumn<QString>("businessName");
    QTest::addColumn<QString>("storeName");
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<QString>("rowLetter");
    QTest::addColumn<QString>("avatarLetter");
    QTest::newRow("store name only") << QString() << u"Corner Mart"_s << u"Corner Mart"_s << u"C"_s << u"C"_s;
    // "Test Store" counts as a placeholder: a store name replaces it, so "Lake Road" gives L. The
    // last row shows that it is still used when there is no store name.
    QTest::newRow("default business name")
        << u"Test Store"_s << u"Lake Road"_s << u"Lake Road"_s << u"L"_s << u"L"_s;
    QTest::newRow("business name wins")
        << u"Main Bazaar"_s << u"Corner Mart"_s << u"Main Bazaar"_s << u"M"_s << u"M"_s;
    // The name keeps its blanks, but the letter skips them and is upper-cased: "  corner mart"
    // gives C.
    QTest::newRow("leading blanks") << QString() << u"  corner mart"_s << u"  corner mart"_s << u"C"_s
                                    << u"C"_s;
    QTest::newRow("both empty") << QString() << QString() << QString() << u"S"_s
                                << u"T"_s; // the product's title
    QTest::newRow("default name, no store")
        << u"Test Store"_s << QString() << u"Test Store"_s << u"T"_s << u"T"_s;
}

void TstSidebar::tiles() {
    QFETCH(QString, businessName);
    QFETCH(QString, storeName);
    QFETCH(QString, rowName);
    QFETCH(QString, rowLetter);
    QFETCH(QString, avatarLetter);
    // These helpers are static, so the naming rules are checked without building a sidebar.
    QCOMPARE(DesktopSidebar::storeAlphabetRowName(businessName, storeName), rowName);
    QCOMPARE(DesktopSidebar::tileLetter(rowName), rowLetter);
    QCOMPARE(DesktopSidebar::tileLetter(DesktopSidebar::alphabetAvatarName(businessName, storeName)),
             avatarLetter);
}

void TstSidebar::headerFallbacks() {
    // A logo that cannot be loaded: the store alphabet row stands in.
    for (const QString& logo : {u"assets/brand/missing.png"_s, u"ftp://files.example.test/logo.png"_s}) {
        SidebarSharedState state = stateFor(u"admin"_s);
        // With the business name cleared, the text found below can only come from
        // storeSettings.storeName.
        state.businessName.clear();
        state.storeSettings.logoUrl = logo;
        Host host(Form::Expanded, state);
        auto* tile = test::findByName(host.sidebar.get(), u"sidebarAlphabetTile"_s);
        QVERIFY2(tile, qPrintable(logo));
        // Read as a property by name, so the test does not need the tile's own type.
        QCOMPARE(tile->property("letter").toString(), u"C"_s);
        QCOMPARE(test::findByName<QLabel>(host.sidebar.get(), u"sidebarStoreName"_s)->text(),
                 u"Corner Mart"_s);
    }
    // A super-admin sees the product's logo, and the emerald shield when collapsed.
    Host admin(Form::Expanded, stateFor(u"superadmin"_s));
    QVERIFY(test::findByName(admin.sidebar.get(), u"sidebarProductLogo"_s));
    Host collapsed(Form::Collapsed, stateFor(u"superadmin"_s));
    QVERIFY(test::findByName(collapsed.sidebar.get(), u"sidebarShieldTile"_s));
}

void TstSidebar::duesCard_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("amount");
    // The badge is singular only for a count of 1, so 0 reads "0 Bills". Amounts are shown in
    // whole rupees, 499.5 as ₹500, and with Indian grouping, where 123456 becomes 1,23,456: three
    // digits at the end, then pairs.
    QTest::newRow("none") << 0 << 0.0 << u"0 Bills"_s << u"₹0"_s;
    QTest::newRow("one") << 1 << 499.5 << u"1 Bill"_s << u"₹500"_s;
    QTest::newRow("two") << 2 << 123456.0 << u"2 Bills"_s << u"₹1,23,456"_s;
}

void TstSidebar::duesCard() {
    QFETCH(int, count);
    QFETCH(double, total);
    QFETCH(QString, badge);
    QFETCH(QString, amount);
    SidebarSharedState state = stateFor(u"cashier"_s);
    state.pendingDuesCount = count;
    state.pendingDuesTotal = total;
    Host host(Form::Expanded, state);
    int opened = 0;
    // This callback is a public member set after construction, unlike the ones Host passes to the
    // constructor. It captures a local, which is declared after the host but is used only while
    // the click is handled.
    host.sidebar->openPendingDues = [&] { ++opened; };
    auto* card = test::findByName<SidebarPendingDuesCard>(host.sidebar.get(), u"sidebarPendingDues"_s);
    QVERIFY(card);
    QCOMPARE(card->badgeText(), badge);
    QCOMPARE(card->amountText(), amount);
    QVERIFY(test::click(card));
    QCOMPARE(opened, 1);

    Host collapsed(Form::Collapsed, state);
    // The collapsed form uses the same object name, but has no room for badge and amount, so both
    // move into the tooltip: "Pending Dues: ₹1,23,456 (2)" for the last row.
    auto* tile = test::findByName(collapsed.sidebar.get(), u"sidebarPendingDues"_s);
    QCOMPARE(tile->toolTip(), u"Pending Dues: %1 (%2)"_s.arg(amount).arg(count));
}

// Uses a real AppContext in place of a prepared state, so it covers the path from the signed-in
// user to the rows and back through sign-out.
void TstSidebar::signOutThroughTheAuthState() {
    // The declaration order matters: locals are destroyed in reverse, so the sidebar goes before
    // the context it is bound to, and the context before the fake platform.
    test::FakePlatform platform;
    AppContext context;
    // waitFor() runs an event loop until the task is done, so the user is set before the next
    // line.
    QCoro::waitFor(context.auth()->setUser(UserSession{.id = 9,
                                                       .name = u"Ravi"_s,
                                                       .email = u"ravi@example.test"_s,
                                                       .role = u"cashier"_s,
                                                       .businessId = 4},
                                           u"Main Bazaar"_s, u"token"_s));
    QVERIFY(context.auth()->isLoggedIn());
    int logouts = 0;
    DesktopSidebar sidebar(
        SidebarDestination::pos, {}, false, {}, [&] { ++logouts; }, false);
    // From here the shared state comes from the context; this test never calls setShared().
    sidebar.bindTo(&context);
    sidebar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
    QCOMPARE(sidebar.shared().businessName, u"Main Bazaar"_s);
    QVERIFY(!labels(sidebar).contains(u"Dashboard"_s)); // a cashier

    QVERIFY(test::click(test::findByName(&sidebar, u"sidebarAction_Sign Out"_s)));
    // Checked directly after the click, so the auth state must be cleared while the click is
    // handled.
    QVERIFY(!context.auth()->isLoggedIn()); // even though the host's callback does nothing more
    QCOMPARE(logouts, 1);
    // The sidebar's copy of the user may follow a little later than the auth state, so this check
    // polls.
    QTRY_VERIFY(sidebar.shared().user == UserSession::empty());
}

// Saves six images, one per form and theme. The light ones show an admin and the dark ones a
// cashier, so both sets of rows are seen without doubling the number of images.
void TstSidebar::screenshots() {
    for (const bool dark : {false, true}) {
        (dark ? AppTheme::getDarkTheme(u"blue"_s) : AppTheme::getLightTheme(u"blue"_s)).apply(*qApp);
        const QString theme = dark ? u"dark"_s : u"light"_s;
        for (const auto& [form, name] :
             {std::pair{Form::Expanded, "expanded"}, std::pair{Form::Collapsed, "collapsed"},
              std::pair{Form::Drawer, "drawer"}}) {
            SidebarSharedState state = stateFor(dark ? u"cashier"_s : u"admin"_s);
            QWidget page;
            page.setAutoFillBackground(true);
            auto* row = new QHBoxLayout(&page);
            row->setContentsMargins(0, 0, 0, 0);
            // Adding it to the layout gives it to page, which lives on the stack and deletes it at
            // the end of each round.
            auto* sidebar = new DesktopSidebar(SidebarDestination::inventory, {}, form != Form::Expanded, {},
                                               {}, form == Form::Drawer);
            sidebar->setShared(state);
            row->addWidget(sidebar);
            // The stretch takes the spare width, so the sidebar keeps its own at the left edge and
            // a strip of the page shows beside it.
            row->addStretch();
            page.resize(sidebar->width() + 80, 860);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            if (auto* item = test::findByName(sidebar, u"sidebarItem_Customers"_s)) {
                // Sent by hand so that the hover look is in the image wherever the real mouse
                // pointer is.
                QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
                QApplication::sendEvent(item, &enter);
            }
            // Waits out the hover animation with a margin of 80 ms; an earlier image could catch a
            // colour halfway.
            QTest::qWait(SidebarNavItem::animationMs + 80);
            // saveScreenshot() returns the path it wrote, for a name such as
            // sidebar_collapsed_dark.
            QVERIFY(QFile::exists(
                test::saveScreenshot(&page, u"sidebar_%1_%2"_s.arg(QLatin1String(name), theme))));
        }
    }
}

QTEST_MAIN(TstSidebar)
#include "tst_sidebar.moc"
