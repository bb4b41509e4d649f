/*
 * Ties each destination of the application to its titles, sidebar entry, access rule and the
 * function that builds its page. A single static table holds one row per destination, and the
 * DestinationTable methods all answer from it, so the header, the sidebar and the page guard
 * cannot drift apart. To open a page, buildPage first asks deniedText whether the user may see it,
 * then calls the function stored in the row. That function takes services out of the AppContext in
 * the arguments and makes the screen under the frame's host widget. Where its check finds a
 * service absent, it returns a placeholder instead.
 */
#include "services/destination_table.h"

#include "app_context.h"
#include "models/user_session.h"
#include "providers/auth_provider.h"
#include "views/activity_logs/activity_logs_screen.h"
#include "views/bills/bills_history_screen.h"
#include "views/cash_drawer/cash_drawer_screen.h"
#include "views/categories/categories_screen.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_label.h"
#include "views/customers/customers_screen.h"
#include "views/dashboard/dashboard_screen.h"
#include "views/expenses/expenses_screen.h"
#include "views/inventory/inventory_screen.h"
#include "views/navigation/navigator.h"
#include "views/pending_dues/pending_dues_screen.h"
#include "views/profile/profile_screen.h"
#include "views/purchases/purchases_screen.h"
#include "views/reports/reports_screen.h"
#include "views/returns/returns_screen.h"
#include "views/settings/print_settings_screen.h"
#include "views/settings/store_settings_screen.h"
#include "views/stock_adjustments/stock_adjustments_screen.h"
#include "views/stores/stores_screen.h"
#include "views/superadmin/super_admin_settings_screen.h"
#include "views/superadmin/super_admin_stores_dashboard.h"
#include "views/suppliers/suppliers_screen.h"
#include "views/till/till_page.h"
#include "views/users/users_management_screen.h"

#include <QLabel>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

using D = SidebarDestination;
using S = SidebarSection;
using L = SidebarListing;
using G = ComponentGlyph;

// Pages that are not built yet show their title.
QWidget* placeholderPage(SidebarDestination destination, const DestinationPageArgs& args) {
    // Also the fallback of the build functions below: when the context or a service they check for
    // is null, they return this page, so their caller still gets a widget. The host is the Qt
    // parent and so deletes it.
    auto* page = new QWidget(args.frame.host);
    // The destination's name is part of the object name, which keeps the placeholders of two
    // destinations apart when widgets are looked up by name.
    page->setObjectName(u"placeholderPage_"_s + sidebarDestinationName(destination));
    auto* layout = new QVBoxLayout(page);
    // The title comes from the same lookup as the page header, so a super-admin's dashboard
    // placeholder reads "Stores Platform Dashboard" and anybody else's "Sales Dashboard".
    auto* label = new KitLabel(DestinationTable::headerTitle(destination, args.isSuperAdmin), page);
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("role", u"muted"_s);
    layout->addWidget(label);
    return page;
}

// The usual shape of a build function: check what is about to be dereferenced, fall back to the
// placeholder, else make the screen with the host as its parent. The signature has to stay as it
// is, since the table stores these functions as plain pointers.
QWidget* tillPage(const DestinationPageArgs& args) {
    if (!args.context)
        return placeholderPage(D::pos, args);
    return new TillPage(args, args.frame.host);
}

// The platform's own pages, a super-admin's only.
QWidget* storesDashboardPage(const DestinationPageArgs& args) {
    // Dereferences the context and its auth provider unchecked; dashboardPage, the one caller, has
    // tested both before it gets here.
    AppContext& c = *args.context;
    return new SuperAdminStoresDashboard(c.repository(), *c.auth(), args.callbacks.openStores, args.frame.host);
}

// The dashboard destination: a super-admin gets the stores dashboard, everybody else the shop's.
QWidget* dashboardPage(const DestinationPageArgs& args) {
    // Tested ahead of the super-admin branch because both dashboards need the auth provider.
    if (!args.context || !args.context->auth())
        return placeholderPage(D::dashboard, args);
    if (args.isSuperAdmin)
        return storesDashboardPage(args);
    // The reference is to the context's own object and the screens keep references to its
    // services, so the context has to outlive the pages built from it.
    AppContext& c = *args.context;
    // The header's "Store Settings" opens the store settings page in a dialog.
    const DashboardScreen::SettingsContent settings = [&s = *c.settings()](QWidget* parent) -> QWidget* {
        // The parent is the dialog the dashboard opens, not the frame's host, so this copy of the
        // page is deleted along with the dialog. The flag is false here, where storeSettingsPage
        // passes true for the page inside the frame.
        return new StoreSettingsScreen(s, false, parent);
    };
    // The braces fill DashboardScreen::Services in the order of its members: dashboard, auth, pos.
    // The settings function is only stored now; it runs each time the dialog is opened and makes a
    // new page then.
    return new DashboardScreen({*c.dashboard(), *c.auth(), *c.pos()}, args.callbacks.openPendingDues,
                               args.callbacks.openPurchaseOrders, settings, args.frame.host);
}

QWidget* ordersPage(const DestinationPageArgs& args) {
    if (!args.context)
        return placeholderPage(D::orders, args);
    AppContext& c = *args.context;
    // The callbacks come from the arguments, so the page can lead to the till without knowing the
    // navigator.
    return new BillsHistoryScreen({*c.bills(), *c.pos(), *c.settings(), c.repository()}, args.isSuperAdmin,
                                  args.callbacks.openTill, args.callbacks.editBillAtTill, args.frame.host);
}

QWidget* cashDrawerPage(const DestinationPageArgs& args) {
    if (!args.context || !args.context->auth())
        return placeholderPage(D::cashDrawer, args);
    AppContext& c = *args.context;
    return new CashDrawerScreen({*c.auth(), c.repository()}, args.frame.host);
}

QWidget* expensesPage(const DestinationPageArgs& args) {
    if (!args.context || !args.context->auth())
        return placeholderPage(D::expenses, args);
    AppContext& c = *args.context;
    return new ExpensesScreen({*c.auth(), c.repository()}, args.frame.host);
}

QWidget* reportsPage(const DestinationPageArgs& args) {
    if (!args.context)
        return placeholderPage(D::finance, args);
    // The destination is called finance although the function and its screen speak of reports; the
    // table row joins the two names.
    AppContext& c = *args.context;
    return new ReportsScreen({c.repository(), *c.auth(), *c.settings()}, true, args.frame.host);
}

QWidget* customersPage(const DestinationPageArgs& args) {
    if (!args.context)
        return placeholderPage(D::customers, args);
    AppContext& c = *args.context;
    // The bills provider is handed over undereferenced, unlike the auth provider beside it, so the
    // screen receives whatever the context holds.
    return new CustomersScreen({c.repository(), *c.auth(), c.bills()}, args.callbacks.selectCustomerForBill, args.frame.host);
}

QWidget* suppliersPage(const DestinationPageArgs& args) {
    if (!args.context)
        return placeholderPage(D::suppliers, args);
    AppContext& c = *args.context;
    return new SuppliersScreen({c.repository(), *c.auth()}, args.frame.host);
}

// The store management, reached under either of its names.
template <SidebarDestination d> QWidget* storesPage(const DestinationPageArgs& args) {
    // The destination is a template parameter because the table's function pointer has no room for
    // an extra argument. It matters only for the placeholder's title; with a context, both
    // instances build the same screen.
    if (!args.context)
        return placeholderPage(d, args);
    return new StoresScreen(args.context->repository(), args.frame.host);
}

// Orders and receipts are one page on two tabs; from the receipts, an order made from a
// receipt leads to the orders destination.
QWidget* purchasesPage(const DestinationPageArgs& args, int tab) {
    // The tab is 0 for orders and 1 for receipts, and the placeholder has to be chosen by it since
    // both destinations come through here.
    if (!args.context)
        return placeholderPage(tab == 0 ? D::purchaseOrders : D::purchaseReceipts, args);
    AppContext& c = *args.context;
    // Worked out once, from the user signed in while the page is being built, and passed on as a
    // plain number.
    const qint64 businessId = PurchasesScreen::businessIdFor(c.auth()->user(), c.repository());
    // On tab 0 the callback is an empty std::function, as the user is already at the orders
    // destination; on tab 1 it is the one that opens that destination.
    return new PurchasesScreen({c.repository(), *c.pos(), *c.settings()}, tab, businessId,
                               tab == 0 ? std::function<void()>() : args.callbacks.openPurchaseOrders, args.frame.host);
}

QWidget* purchaseOrdersPage(const DestinationPageArgs& args) {
    return purchasesPage(args, 0);
}

QWidget* purchaseReceiptsPage(const DestinationPageArgs& args) {
    return purchasesPage(args, 1);
}

QWidget* inventoryPage(const DestinationPageArgs& args) {
    if (!args.context)
        return placeholderPage(D::inventory, args);
    // The screen's own factory picks the services it needs from the context, so a new dependency
    // of the inventory page is added there and not here.
    return InventoryScreen::forContext(*args.context, args.frame.host);
}

QWidget* storeSettingsPage(const DestinationPageArgs& args) {
    if (!args.context || !args.context->settings())
        return placeholderPage(D::storeSettings, args);
    // Needs the settings provider alone, which is why the check above asks for that one and not
    // for auth.
    return new StoreSettingsScreen(*args.context->settings(), true, args.frame.host);
}

QWidget* userManagementPage(const DestinationPageArgs& args) {
    if (!args.context || !args.context->auth())
        return placeholderPage(D::userManagement, args);
    AppContext& c = *args.context;
    // The admin rule is not repeated here: it stands in the table row as PageGuard::admin and is
    // applied by buildPage, so the page should be opened through that.
    return new UsersManagementScreen({*c.auth(), *c.settings(), c.repository()}, args.frame.host);
}

QWidget* profilePage(const DestinationPageArgs& args) {
    if (!args.context || !args.context->auth())
        return placeholderPage(D::profile, args);
    AppContext& c = *args.context;
    return new ProfileScreen({*c.auth(), c.repository()}, args.frame.host);
}

QWidget* activityLogsPage(const DestinationPageArgs& args) {
    if (!args.context || !args.context->auth())
        return placeholderPage(D::activityLogs, args);
    AppContext& c = *args.context;
    return new ActivityLogsScreen({*c.auth(), *c.settings()}, args.frame.host);
}

QWidget* superAdminSettingsPage(const DestinationPageArgs& args) {
    if (!args.context || !args.context->auth())
        return placeholderPage(D::superAdminSettings, args);
    AppContext& c = *args.context;
    return new SuperAdminSettingsScreen(c.repository(), *c.auth(), args.frame.host);
}

QWidget* printSettingsPage(const DestinationPageArgs& args) {
    // Needs nothing from the context, so there is no placeholder branch and the page also opens
    // without one.
    return new PrintSettingsScreen(args.frame.host);
}

QWidget* returnsPage(const DestinationPageArgs& args) {
    if (!args.context)
        return placeholderPage(D::returnItems, args);
    AppContext& c = *args.context;
    return new ReturnsScreen({c.repository(), *c.auth(), *c.settings(), *c.pos()}, args.frame.host);
}

QWidget* categoriesPage(const DestinationPageArgs& args) {
    if (!args.context)
        return placeholderPage(D::categories, args);
    AppContext& c = *args.context;
    // The cashier role goes in as a value read at this moment, so a page left open does not learn
    // of a later change of user through this argument.
    return new CategoriesScreen(*c.pos(), c.repository(), c.auth()->user().isCashier(), args.isSuperAdmin, args.frame.host);
}

QWidget* stockAdjustmentsPage(const DestinationPageArgs& args) {
    if (!args.context)
        return placeholderPage(D::stockAdjustments, args);
    AppContext& c = *args.context;
    return new StockAdjustmentsScreen(c.repository(), *c.pos(), c.auth(), args.frame.host);
}

QWidget* pendingDuesPage(const DestinationPageArgs& args) {
    if (!args.context)
        return placeholderPage(D::pendingDues, args);
    AppContext& c = *args.context;
    return new PendingDuesScreen(c.repository(), *c.pos(), args.frame.host);
}

// Shown in place of a page the guard refuses. It takes the finished text from deniedText, and its
// fixed object names tell it apart from a placeholder.
QWidget* deniedPage(const QString& text, QWidget* host) {
    auto* page = new QWidget(host);
    page->setObjectName(u"accessDeniedPage"_s);
    auto* layout = new QVBoxLayout(page);
    auto* label = new KitLabel(text, page);
    label->setObjectName(u"accessDeniedText"_s);
    // Keeps QLabel from guessing the format and reading a text that looks like markup as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return page;
}

// Access values shared by several rows or named for clarity; flags left out keep their defaults.
// Rows needing another combination spell it out in place.
constexpr DestinationAccess open{};
constexpr DestinationAccess shopPage{.shopWork = true};
constexpr DestinationAccess platformPage{.platformOnly = true};

// The size 23 is repeated in the table, here and in rows(), and has to change with the number of
// rows. One row too many does not compile, but one too few does, and leaves a blank row at the
// end.
const std::array<DestinationRow, 23>& table() {
    // Built on the first call and kept until the program ends, so references to rows can be held.
    // The listing column decides the sidebar and the guard column decides the page; they are read
    // separately, so a change of role rules may have to be made in both.
    static const std::array<DestinationRow, 23> rows{{
        {D::dashboard, u"Sales Dashboard"_s, u"Stores Platform Dashboard"_s, u"Dashboard"_s, S::overview,
         G::Dashboard, L::notCashier, {.notForCashier = true}, PageGuard::none, &dashboardPage},
        {D::stores, u"Store & Business Management"_s, {}, u"Stores / Businesses"_s, S::overview,
         G::StoreDirectory, L::superAdmin, platformPage, PageGuard::superAdmin, &storesPage<D::stores>},
        {D::pos, u"POS Terminal"_s, {}, u"POS Terminal"_s, S::overview, G::ShoppingBag, L::shopStaff, shopPage,
         PageGuard::none, &tillPage},
        {D::orders, u"Sales & Invoices History"_s, {}, u"Orders"_s, S::overview, G::Receipt, L::shopStaff,
         shopPage, PageGuard::none, &ordersPage},
        {D::customers, u"Customer Directory & CRM"_s, {}, u"Customers"_s, S::overview, G::People, L::shopStaff,
         shopPage, PageGuard::none, &customersPage},

        {D::inventory, u"Product & Inventory"_s, {}, u"Products"_s, S::inventory, G::Inventory, L::shopStaff,
         shopPage, PageGuard::none, &inventoryPage},
        {D::categories, u"Categories Management"_s, {}, u"Categories"_s, S::inventory, G::Category,
         L::shopStaff, shopPage, PageGuard::none, &categoriesPage},
        {D::purchaseReceipts, u"Purchase Receipts"_s, {}, u"Purchase Receipts"_s, S::inventory, G::Receipt,
         L::shopNotCashier, {.shopWork = true, .notForCashier = true}, PageGuard::none,
         &purchaseReceiptsPage},
        {D::purchaseOrders, u"Purchase Orders"_s, {}, u"Purchase Orders"_s, S::inventory, G::Assignment,
         L::shopNotCashier, {.shopWork = true, .notForCashier = true}, PageGuard::none,
         &purchaseOrdersPage},
        {D::returnItems, u"Return Items"_s, {}, u"Return Items"_s, S::inventory, G::AssignmentReturn,
         L::shopStaff, shopPage, PageGuard::none, &returnsPage},
        {D::stockAdjustments, u"Stock Adjustments"_s, {}, u"Stock Adjustments"_s, S::inventory, G::FactCheck,
         L::shopStaff, shopPage, PageGuard::none, &stockAdjustmentsPage},

        {D::expenses, u"Expenses"_s, {}, u"Expenses"_s, S::financeSales, G::Receipt, L::shopStaff, shopPage,
         PageGuard::none, &expensesPage},
        {D::cashDrawer, u"Cash Drawer"_s, {}, u"Cash Drawer"_s, S::financeSales, G::PointOfSale, L::shopStaff,
         shopPage, PageGuard::none, &cashDrawerPage},
        {D::finance, u"Financial Reports & Analytics"_s, {}, u"Reports & Analytics"_s, S::financeSales,
         G::BarChart, L::shopNotCashier, {.shopWork = true, .adminOnly = true, .notForCashier = true},
         PageGuard::none, &reportsPage},

        {D::storeSettings, u"Store & System Settings"_s, {}, u"Store Settings"_s, S::system, G::Storefront,
         L::shopNotCashier, {.shopWork = true, .adminOnly = true, .notForCashier = true}, PageGuard::admin,
         &storeSettingsPage},
        {D::printSettings, u"Thermal Print Settings (QZ Tray)"_s, {}, u"Print Settings"_s, S::system, G::Print,
         L::shopStaff, shopPage, PageGuard::none, &printSettingsPage},
        {D::suppliers, u"Suppliers"_s, {}, u"Suppliers"_s, S::system, G::LocalShipping, L::shopNotCashier,
         {.shopWork = true, .notForCashier = true}, PageGuard::none, &suppliersPage},
        {D::userManagement, u"User Management"_s, {}, u"User Management"_s, S::system, G::People, L::admin,
         {.adminOnly = true, .notForCashier = true}, PageGuard::admin, &userManagementPage},
        {D::activityLogs, u"Store Activity & Audit Logs"_s, {}, u"Activity Logs"_s, S::system, G::History,
         L::admin, {.adminOnly = true}, PageGuard::admin, &activityLogsPage},
        {D::profile, u"My Profile & Account Settings"_s, {}, u"My Profile"_s, S::system, G::Person,
         L::everyone, open, PageGuard::none, &profilePage},
        {D::superAdminSettings, u"Super Admin Settings"_s, {}, u"SuperAdmin Settings"_s, S::system,
         G::SettingsSuggest, L::superAdmin, platformPage, PageGuard::superAdmin, &superAdminSettingsPage},

        // Reached from other pages only: the sidebar's dues card opens a panel instead, and the
        // platform's store management is listed under its other name.
        {D::pendingDues, u"Pending Dues & Credit Bills"_s, {}, {}, S::none, G::Banknotes, L::never, shopPage,
         PageGuard::none, &pendingDuesPage},
        {D::superAdmin, u"Multi-Tenant Platform Control"_s, {}, {}, S::none, G::StoreDirectory, L::never,
         platformPage, PageGuard::superAdmin, &storesPage<D::superAdmin>},
    }};
    return rows;
}

} // namespace

const std::array<DestinationRow, 23>& DestinationTable::rows() {
    return table();
}

// A linear search that returns the first match, so a second row with the same id would not be
// found. The fallback goes by position: index 2 is the till only while the dashboard and stores
// rows stand before it.
const DestinationRow& DestinationTable::row(SidebarDestination destination) {
    for (const DestinationRow& r : table())
        if (r.id == destination)
            return r;
    // Every value has its row (the table test walks all of them); a value from nowhere is the till's.
    return table()[2];
}

QString DestinationTable::headerTitle(SidebarDestination destination, bool isSuperAdmin) {
    const DestinationRow& r = row(destination);
    // Only the dashboard row has a title of its own for super-admins; elsewhere it is empty and
    // the common title is used for everybody.
    return isSuperAdmin && !r.superAdminTitle.isEmpty() ? r.superAdminTitle : r.title;
}

bool DestinationTable::isListedFor(const DestinationRow& r, const UserSession& user) {
    switch (r.listing) {
    case L::never: return false;
    case L::everyone: return true;
    // Unlike shopNotCashier below, this lets a super-admin through, which the dashboard needs
    // because it serves both kinds of user.
    case L::notCashier: return !user.isCashier();
    // Everybody but a super-admin, cashiers included. A cashier is thus shown the till and Orders,
    // but not Suppliers, whose listing is shopNotCashier.
    case L::shopStaff: return !user.isSuperAdmin();
    case L::shopNotCashier: return !user.isSuperAdmin() && !user.isCashier();
    case L::admin: return user.isAdmin();
    case L::superAdmin: return user.isSuperAdmin();
    }
    // Reached only by a value outside the enumerators, which then counts as not listed.
    return false;
}

QString DestinationTable::sidebarLabelFor(SidebarDestination destination, const UserSession& user) {
    const DestinationRow& r = row(destination);
    // An empty label means "leave it out of the sidebar". This is unambiguous because the rows
    // without a label are the two that are listed for nobody.
    return isListedFor(r, user) ? r.sidebarLabel : QString();
}

QString DestinationTable::sectionCaption(SidebarSection section) {
    switch (section) {
    case S::overview: return u"OVERVIEW"_s;
    case S::inventory: return u"INVENTORY"_s;
    case S::financeSales: return u"FINANCE & SALES"_s;
    case S::system: return u"SYSTEM & SETTINGS"_s;
    // Belongs to the rows that stay out of the sidebar; they get the empty caption below.
    case S::none: break;
    }
    return QString();
}

QString DestinationTable::deniedText(SidebarDestination destination, const UserSession& user) {
    // An empty result means the page may open, and a text is both the refusal and the message to
    // show. An ordinary cashier asking for Orders gets an empty string, as that row has no guard.
    switch (row(destination).guard) {
    case PageGuard::admin:
        return user.isAdmin() ? QString() : u"Access Denied: Admin privileges required."_s;
    case PageGuard::superAdmin:
        return user.isSuperAdmin() ? QString() : u"Access Denied: SuperAdmin privileges required."_s;
    case PageGuard::none:
        break;
    }
    return QString();
}

QWidget* DestinationTable::buildPage(SidebarDestination destination, const UserSession& user,
                                     const DestinationPageArgs& args) {
    // Checked before the row's function is called, so a refused page is never constructed and its
    // screen starts no work. The guard goes by `user` while the build functions go by
    // args.isSuperAdmin, so the caller has to pass both for the same person.
    const QString denied = deniedText(destination, user);
    if (!denied.isEmpty())
        return deniedPage(denied, args.frame.host);
    return row(destination).page(args);
}

} // namespace veskora
