/*
 * Gives each page value its text forms: the bare identifier comes from one switch, and the
 * prefixed form is that identifier behind a fixed start. Neither function keeps state, so they can
 * be called in any order. The texts are written out by hand, not derived from the enumerators, so
 * renaming an enumerator leaves its text as it was until the literal is changed too.
 */
#include "sidebar_destination.h"

namespace veskora {

QString sidebarDestinationName(SidebarDestination destination) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a page added without a case.
    switch (destination) {
    case SidebarDestination::pos:
        return QStringLiteral("pos");
    case SidebarDestination::dashboard:
        return QStringLiteral("dashboard");
    case SidebarDestination::orders:
        return QStringLiteral("orders");
    case SidebarDestination::customers:
        return QStringLiteral("customers");
    case SidebarDestination::inventory:
        return QStringLiteral("inventory");
    case SidebarDestination::categories:
        return QStringLiteral("categories");
    case SidebarDestination::purchaseOrders:
        return QStringLiteral("purchaseOrders");
    case SidebarDestination::purchaseReceipts:
        return QStringLiteral("purchaseReceipts");
    case SidebarDestination::returnItems:
        return QStringLiteral("returnItems");
    case SidebarDestination::stockAdjustments:
        return QStringLiteral("stockAdjustments");
    case SidebarDestination::finance:
        return QStringLiteral("finance");
    case SidebarDestination::expenses:
        return QStringLiteral("expenses");
    case SidebarDestination::cashDrawer:
        return QStringLiteral("cashDrawer");
    case SidebarDestination::pendingDues:
        return QStringLiteral("pendingDues");
    case SidebarDestination::storeSettings:
        return QStringLiteral("storeSettings");
    case SidebarDestination::printSettings:
        return QStringLiteral("printSettings");
    case SidebarDestination::suppliers:
        return QStringLiteral("suppliers");
    case SidebarDestination::userManagement:
        return QStringLiteral("userManagement");
    case SidebarDestination::profile:
        return QStringLiteral("profile");
    case SidebarDestination::stores:
        return QStringLiteral("stores");
    case SidebarDestination::superAdmin:
        return QStringLiteral("superAdmin");
    case SidebarDestination::activityLogs:
        return QStringLiteral("activityLogs");
    case SidebarDestination::superAdminSettings:
        return QStringLiteral("superAdminSettings");
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer; the null
    // text it gives leaves just "SidebarDestination." in the prefixed form.
    return QString();
}

QString sidebarDestinationText(SidebarDestination destination) {
    return QStringLiteral("SidebarDestination.") + sidebarDestinationName(destination);
}

} // namespace veskora
