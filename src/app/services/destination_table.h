#pragma once

#include "app_export.h"
#include "services/sidebar_destination.h"

#include <QString>
#include <array>
#include <functional>

class QLineEdit;
class QWidget;

namespace veskora {

class AppContext;
class Bill;
class Customer;
struct UserSession;
enum class ComponentGlyph;

// What the main screen offers the pages it hosts.
struct MainScreenCallbacks {
    std::function<void()> openTill;
    std::function<void()> openOrders;
    std::function<void()> openCustomers;
    std::function<void(const Bill&)> editBillAtTill;
    std::function<void(const Customer&)> selectCustomerForBill;
    std::function<void()> openPendingDues;
    std::function<void()> openStores;
    std::function<void()> openPurchaseOrders;
    // Starts the till's catalogue load unless one is running; a failure is the till state's to show.
    std::function<void()> loadCatalogue;
};

// What the main screen lends the page it hosts; the till uses it. The catalogue's search field
// is the screen's (the till's reload clears it); the window's size class is the one the page is
// built for (the till is built anew when the window turns wide or narrow).
struct ScreenFrame {
    QLineEdit* searchField = nullptr;
    bool isWide = true;
    bool isCompact = false;
    // The screen is the one shown and nothing lies over it (drawer, dialog, sheet).
    std::function<bool()> isRouteCurrent;
    // The screen is still being built: a page may build its heavier parts a frame later.
    bool buildInSteps = false;
    // Where the page will be shown. A page built in place is styled once: one built apart and
    // moved in afterwards has every widget of it polished again (with the application's sheet,
    // Qt restyles a whole subtree that changes parent).
    QWidget* host = nullptr;
};

// What a page factory is given.
struct DestinationPageArgs {
    AppContext* context = nullptr;
    bool isSuperAdmin = false;
    MainScreenCallbacks callbacks;
    ScreenFrame frame;
};

using DestinationPageFactory = QWidget* (*)(const DestinationPageArgs&);

// The sidebar's sections, in their order.
enum class SidebarSection { none, overview, inventory, financeSales, system };

// Who sees a destination's sidebar item.
enum class SidebarListing {
    never,         // no item leads there
    everyone,
    notCashier,
    shopStaff,     // everybody but the platform administrator
    shopNotCashier,
    admin,
    superAdmin,
};

// Which page a role may open, as the navigation rules apply it before every switch.
struct DestinationAccess {
    bool platformOnly = false;  // a super-admin's page; others go to the till
    bool shopWork = false;      // a shop's working page; a super-admin goes to the dashboard
    bool adminOnly = false;     // others go to their home
    bool notForCashier = false; // a cashier goes to the till
};

// The page switch's own check, with its refusal text.
enum class PageGuard { none, admin, superAdmin };

// One destination: everything the sidebar, the header, the navigation rules and the page switch
// know about it. A page is added by adding its row. The rows are written beside the pages they
// build (views/destination_table.cpp); the rules read them here without knowing any view.
struct DestinationRow {
    SidebarDestination id;
    QString title;           // the header's title
    QString superAdminTitle; // the title a super-admin sees, when it differs
    QString sidebarLabel;    // empty: no sidebar item
    SidebarSection section;
    ComponentGlyph glyph;
    SidebarListing listing;
    DestinationAccess access;
    PageGuard guard;
    DestinationPageFactory page;
};

class VESKORA_APP_EXPORT DestinationTable {
public:
    DestinationTable() = delete;

    // The rows in the order the sidebar lists them.
    static const std::array<DestinationRow, 23>& rows();
    static const DestinationRow& row(SidebarDestination destination);

    static QString headerTitle(SidebarDestination destination, bool isSuperAdmin);
    static bool isListedFor(const DestinationRow& row, const UserSession& user);
    // The sidebar label the user sees for the destination; empty when no item leads there.
    static QString sidebarLabelFor(SidebarDestination destination, const UserSession& user);
    static QString sectionCaption(SidebarSection section);
    // The refusal the page switch shows instead of the page, or empty when the page opens.
    static QString deniedText(SidebarDestination destination, const UserSession& user);
    // The page for the destination, or the refusal page.
    static QWidget* buildPage(SidebarDestination destination, const UserSession& user,
                              const DestinationPageArgs& args);
};

} // namespace veskora
