// Every destination for every kind of user, as the sidebar lists it, the header names it, the
// navigation rules let it open and the page switch builds it. Expected values are written out.

#include "fake_platform.h"
#include "models/user_session.h"
#include "services/destination_table.h"
#include "services/web_navigation_service.h"
#include "views/shell/sidebar/desktop_sidebar.h"
#include "views/shell/sidebar/sidebar_nav_item.h"
#include "widget_helpers.h"

#include <QLabel>
#include <QtTest>
#include <memory>

using namespace veskora;
using namespace Qt::StringLiterals;
using D = SidebarDestination;

namespace {

// The four kinds of user: super-admin, admin, a role with no flag ("manager"), cashier.
const QString roles[4] = {u"superadmin"_s, u"admin"_s, u"manager"_s, u"cashier"_s};

// Compared letter by letter with the label on the refusal page. The beginning "Access Denied"
// matters too: destinationForRole() uses it to tell a refusal from an object name.
const char* const adminDenied = "Access Denied: Admin privileges required.";
const char* const superDenied = "Access Denied: SuperAdmin privileges required.";

// One destination with what is expected of it. The arrays with four places follow the order of
// roles, so 0 is the super-admin and 3 the cashier; reordering roles would shift each of them.
struct Expected {
    D destination;
    // Checked against sidebarDestinationName() and also used to name the data rows.
    const char* name;
    const char* title;           // every role but the super-admin
    const char* superAdminTitle; // the super-admin's
    const char* label[4];        // "" when no item is listed
    // Where the navigation rules lead: the destination itself when the role may open it, otherwise
    // the fallback. This is independent of the label: a manager sees "Reports & Analytics" listed
    // but is led to pos, while pendingDues has no item and still opens.
    D sanitized[4];
    // What building the page directly gives, without the navigation rules in between. A cashier is
    // led from dashboard to pos, yet the dashboard page itself is still built for that role.
    const char* page[4];         // the page's object name, or the refusal text
};

// clang-format off
const Expected expectations[] = {
    {D::pos, "pos", "POS Terminal", "POS Terminal",
     {"", "POS Terminal", "POS Terminal", "POS Terminal"},
     {D::dashboard, D::pos, D::pos, D::pos},
     {"placeholderPage_pos", "placeholderPage_pos", "placeholderPage_pos", "placeholderPage_pos"}},
    {D::dashboard, "dashboard", "Sales Dashboard", "Stores Platform Dashboard",
     {"Dashboard", "Dashboard", "Dashboard", ""},
     {D::dashboard, D::dashboard, D::dashboard, D::pos},
     {"placeholderPage_dashboard", "placeholderPage_dashboard", "placeholderPage_dashboard", "placeholderPage_dashboard"}},
    {D::orders, "orders", "Sales & Invoices History", "Sales & Invoices History",
     {"", "Orders", "Orders", "Orders"},
     {D::dashboard, D::orders, D::orders, D::orders},
     {"placeholderPage_orders", "placeholderPage_orders", "placeholderPage_orders", "placeholderPage_orders"}},
    {D::customers, "customers", "Customer Directory & CRM", "Customer Directory & CRM",
     {"", "Customers", "Customers", "Customers"},
     {D::dashboard, D::customers, D::customers, D::customers},
     {"placeholderPage_customers", "placeholderPage_customers", "placeholderPage_customers", "placeholderPage_customers"}},
    {D::inventory, "inventory", "Product & Inventory", "Product & Inventory",
     {"", "Products", "Products", "Products"},
     {D::dashboard, D::inventory, D::inventory, D::inventory},
     {"placeholderPage_inventory", "placeholderPage_inventory", "placeholderPage_inventory", "placeholderPage_inventory"}},
    {D::categories, "categories", "Categories Management", "Categories Management",
     {"", "Categories", "Categories", "Categories"},
     {D::dashboard, D::categories, D::categories, D::categories},
     {"placeholderPage_categories", "placeholderPage_categories", "placeholderPage_categories", "placeholderPage_categories"}},
    {D::purchaseOrders, "purchaseOrders", "Purchase Orders", "Purchase Orders",
     {"", "Purchase Orders", "Purchase Orders", ""},
     {D::dashboard, D::purchaseOrders, D::purchaseOrders, D::pos},
     {"placeholderPage_purchaseOrders", "placeholderPage_purchaseOrders", "placeholderPage_purchaseOrders", "placeholderPage_purchaseOrders"}},
    {D::purchaseReceipts, "purchaseReceipts", "Purchase Receipts", "Purchase Receipts",
     {"", "Purchase Receipts", "Purchase Receipts", ""},
     {D::dashboard, D::purchaseReceipts, D::purchaseReceipts, D::pos},
     {"placeholderPage_purchaseReceipts", "placeholderPage_purchaseReceipts", "placeholderPage_purchaseReceipts", "placeholderPage_purchaseReceipts"}},
    {D::returnItems, "returnItems", "Return Items", "Return Items",
     {"", "Return Items", "Return Items", "Return Items"},
     {D::dashboard, D::returnItems, D::returnItems, D::returnItems},
     {"placeholderPage_returnItems", "placeholderPage_returnItems", "placeholderPage_returnItems", "placeholderPage_returnItems"}},
    {D::stockAdjustments, "stockAdjustments", "Stock Adjustments", "Stock Adjustments",
     {"", "Stock Adjustments", "Stock Adjustments", "Stock Adjustments"},
     {D::dashboard, D::stockAdjustments, D::stockAdjustments, D::stockAdjustments},
     {"placeholderPage_stockAdjustments", "placeholderPage_stockAdjustments", "placeholderPage_stockAdjustments", "placeholderPage_stockAdjustments"}},
    {D::finance, "finance", "Financial Reports & Analytics", "Financial Reports & Analytics",
     {"", "Reports & Analytics", "Reports & Analytics", ""},
     {D::dashboard, D::finance, D::pos, D::pos},
     {"placeholderPage_finance", "placeholderPage_finance", "placeholderPage_finance", "placeholderPage_finance"}},
    {D::expenses, "expenses", "Expenses", "Expenses",
     {"", "Expenses", "Expenses", "Expenses"},
     {D::dashboard, D::expenses, D::expenses, D::expenses},
     {"placeholderPage_expenses", "placeholderPage_expenses", "placeholderPage_expenses", "placeholderPage_expenses"}},
    {D::cashDrawer, "cashDrawer", "Cash Drawer", "Cash Drawer",
     {"", "Cash Drawer", "Cash Drawer", "Cash Drawer"},
     {D::dashboard, D::cashDrawer, D::cashDrawer, D::cashDrawer},
     {"placeholderPage_cashDrawer", "placeholderPage_cashDrawer", "placeholderPage_cashDrawer", "placeholderPage_cashDrawer"}},
    {D::pendingDues, "pendingDues", "Pending Dues & Credit Bills", "Pending Dues & Credit Bills",
     {"", "", "", ""},
     {D::dashboard, D::pendingDues, D::pendingDues, D::pendingDues},
     {"placeholderPage_pendingDues", "placeholderPage_pendingDues", "placeholderPage_pendingDues", "placeholderPage_pendingDues"}},
    {D::storeSettings, "storeSettings", "Store & System Settings", "Store & System Settings",
     {"", "Store Settings", "Store Settings", ""},
     {D::dashboard, D::storeSettings, D::pos, D::pos},
     {"placeholderPage_storeSettings", "placeholderPage_storeSettings", adminDenied, adminDenied}},
    {D::printSettings, "printSettings", "Thermal Print Settings (QZ Tray)", "Thermal Print Settings (QZ Tray)",
     {"", "Print Settings", "Print Settings", "Print Settings"},
     {D::dashboard, D::printSettings, D::printSettings, D::printSettings},
     {"printSettingsScreen", "printSettingsScreen", "printSettingsScreen", "printSettingsScreen"}},
    {D::suppliers, "suppliers", "Suppliers", "Suppliers",
     {"", "Suppliers", "Suppliers", ""},
     {D::dashboard, D::suppliers, D::suppliers, D::pos},
     {"placeholderPage_suppliers", "placeholderPage_suppliers", "placeholderPage_suppliers", "placeholderPage_suppliers"}},
    {D::userManagement, "userManagement", "User Management", "User Management",
     {"User Management", "User Management", "", ""},
     {D::userManagement, D::userManagement, D::pos, D::pos},
     {"placeholderPage_userManagement", "placeholderPage_userManagement", adminDenied, adminDenied}},
    {D::profile, "profile", "My Profile & Account Settings", "My Profile & Account Settings",
     {"My Profile", "My Profile", "My Profile", "My Profile"},
     {D::profile, D::profile, D::profile, D::profile},
     {"placeholderPage_profile", "placeholderPage_profile", "placeholderPage_profile", "placeholderPage_profile"}},
    {D::stores, "stores", "Store & Business Management", "Store & Business Management",
     {"Stores / Businesses", "", "", ""},
     {D::stores, D::pos, D::pos, D::pos},
     {"placeholderPage_stores", superDenied, superDenied, superDenied}},
    {D::superAdmin, "superAdmin", "Multi-Tenant Platform Control", "Multi-Tenant Platform Control",
     {"", "", "", ""},
     {D::superAdmin, D::pos, D::pos, D::pos},
     {"placeholderPage_superAdmin", superDenied, superDenied, superDenied}},
    {D::activityLogs, "activityLogs", "Store Activity & Audit Logs", "Store Activity & Audit Logs",
     {"Activity Logs", "Activity Logs", "", ""},
     {D::activityLogs, D::activityLogs, D::pos, D::pos},
     {"placeholderPage_activityLogs", "placeholderPage_activityLogs", adminDenied, adminDenied}},
    {D::superAdminSettings, "superAdminSettings", "Super Admin Settings", "Super Admin Settings",
     {"SuperAdmin Settings", "", "", ""},
     {D::superAdminSettings, D::pos, D::pos, D::pos},
     {"placeholderPage_superAdminSettings", superDenied, superDenied, superDenied}},
};
// clang-format on

UserSession userWith(const QString& role) {
    // Only the role differs between the users, so a different result in two rows comes from the
    // role. The super-admin gets a business id as well.
    return UserSession{.id = 4, .name = u"Asha"_s, .email = u"asha@example.com"_s, .role = role, .businessId = 2};
}

// What the sidebar lists for the role, destination by destination: the collapsed form lists
// every item the role may see, whatever the sections' open state.
QHash<int, QString> sidebarLabels(const QString& role) {
    DesktopSidebar sidebar(D::pos, {}, true, {}, {}, false);
    SidebarSharedState state;
    state.user = userWith(role);
    // The user reaches the sidebar only through the shared state, so the items are read after this
    // call and the step that follows it.
    sidebar.setShared(state);
    test::step();
    // Keyed by the destination's number, because the items carry it as a dynamic property. The
    // labels are copied out, as the sidebar and its items end with this function.
    QHash<int, QString> out;
    for (SidebarNavItem* item : sidebar.navItems())
        out.insert(item->property("destination").toInt(), item->label());
    return out;
}

} // namespace

// The tests share only the fake platform. Sidebars and pages are built anew in each run and
// destroyed at its end, so there is nothing to clean up between rows.
class TestDestinationTable : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FakePlatform> _platform;

private slots:
    // QtTest calls this once before the first test, so the platform exists before any sidebar or
    // page is built, and it lasts as long as the test object.
    void initTestCase() { _platform = std::make_unique<test::FakePlatform>(); }

    void everyDestinationHasOneRow() {
        // A new destination has to raise both figures and add an entry to the expectations,
        // otherwise it would go untested.
        QCOMPARE(int(std::size(expectations)), 23);
        // A set, so the figure below counts different destinations and not rows.
        QSet<int> seen;
        for (const DestinationRow& row : DestinationTable::rows())
            seen.insert(int(row.id));
        QCOMPARE(seen.size(), 23);
    }

    // Crosses 23 destinations with 4 roles into 92 rows with names such as "finance/manager". The
    // rows carry only the two indexes, and the test looks up the rest.
    void destinationForRole_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("roleIndex");
        for (int i = 0; i < int(std::size(expectations)); ++i)
            for (int r = 0; r < 4; ++r)
                QTest::addRow("%s/%s", expectations[i].name, qPrintable(roles[r])) << i << r;
    }
    // Puts one destination and one role through the name, the header title, the sidebar, the
    // navigation rules and the page building, which must each agree with the written table.
    void destinationForRole() {
        QFETCH(int, index);
        QFETCH(int, roleIndex);
        const Expected& e = expectations[index];
        const UserSession user = userWith(roles[roleIndex]);
        QCOMPARE(sidebarDestinationName(e.destination), QString::fromUtf8(e.name));

        // Index 0 of roles is the super-admin.
        const bool superAdmin = roleIndex == 0;
        // The two titles differ only for dashboard: "Stores Platform Dashboard" for the
        // super-admin, "Sales Dashboard" for the others.
        QCOMPARE(DestinationTable::headerTitle(e.destination, superAdmin),
                 QString::fromUtf8(superAdmin ? e.superAdminTitle : e.title));

        const QHash<int, QString> listed = sidebarLabels(roles[roleIndex]);
        // A destination that isn't listed has no key in the hash, and value() then gives an empty
        // string, which equals the "" of the table.
        QCOMPARE(listed.value(int(e.destination)), QString::fromUtf8(e.label[roleIndex]));

        // The fallback depends on the role: a super-admin asking for orders lands on dashboard, an
        // admin asking for stores lands on pos.
        QCOMPARE(WebNavigationService::sanitizeDestination(e.destination, user), e.sanitized[roleIndex]);

        DestinationPageArgs args;
        args.isSuperAdmin = superAdmin;
        // The destination is passed as asked for, not as sanitized above, so the page's own
        // refusal is tested too: an admin asking for stores gets the super-admin refusal here. The
        // page has no parent, so the pointer has to delete it.
        std::unique_ptr<QWidget> page(DestinationTable::buildPage(e.destination, user, args));
        QVERIFY(page);
        test::step();
        const QString expectedPage = QString::fromUtf8(e.page[roleIndex]);
        if (expectedPage.startsWith(u"Access Denied"_s)) {
            // Refusal pages share one object name, so the text is what tells the admin refusal
            // from the super-admin one.
            QCOMPARE(page->objectName(), u"accessDeniedPage"_s);
            auto* text = page->findChild<QLabel*>(u"accessDeniedText"_s);
            QVERIFY(text);
            QCOMPARE(text->text(), expectedPage);
        } else {
            QCOMPARE(page->objectName(), expectedPage);
        }
        // A page still to be built shows the header's title for the destination.
        if (expectedPage.startsWith(u"placeholderPage_"_s)) {
            // A search without a name takes the first label found in the page. The print settings
            // screen and the refusals don't come this way, as their expected text starts
            // differently.
            auto* label = page->findChild<QLabel*>();
            QVERIFY(label);
            QCOMPARE(label->text(), QString::fromUtf8(superAdmin ? e.superAdminTitle : e.title));
        }
    }

    // Listed in the sidebar's order, each section after its caption.
    void sidebarOrderForAdmin() {
        DesktopSidebar sidebar(D::pos, {}, true, {}, {}, false);
        SidebarSharedState state;
        state.user = userWith(u"admin"_s);
        sidebar.setShared(state);
        test::step();
        // A list and not the hash of sidebarLabels(), which would lose the order.
        QStringList labels;
        for (SidebarNavItem* item : sidebar.navItems())
            labels << item->label();
        // Nineteen items: the 23 destinations less the four without a label for an admin
        // (pendingDues, stores, superAdmin and superAdminSettings). The order isn't that of the
        // expectations; here receipts come before orders, for example.
        QCOMPARE(labels, (QStringList{u"Dashboard"_s, u"POS Terminal"_s, u"Orders"_s, u"Customers"_s,
                                      u"Products"_s, u"Categories"_s, u"Purchase Receipts"_s,
                                      u"Purchase Orders"_s, u"Return Items"_s, u"Stock Adjustments"_s,
                                      u"Expenses"_s, u"Cash Drawer"_s, u"Reports & Analytics"_s,
                                      u"Store Settings"_s, u"Print Settings"_s, u"Suppliers"_s,
                                      u"User Management"_s, u"Activity Logs"_s, u"My Profile"_s}));
    }
};

// Creates the application object that the widgets need before it runs the tests.
QTEST_MAIN(TestDestinationTable)
#include "tst_destination_table.moc"
