/*
 * Defines the pages as an enum, repeats them in an array so that code can loop over them, and
 * declares the functions that turn a value into text. A new page needs an entry in the enum, in
 * the array with its size, and in the naming switch.
 */
#pragma once

#include "app_export.h"

#include <QString>
#include <array>

namespace veskora {

// Every page the main screen can show in its content area, in their fixed order.
enum class SidebarDestination {
    pos,
    dashboard,
    orders,
    customers,
    inventory,
    categories,
    purchaseOrders,
    purchaseReceipts,
    returnItems,
    stockAdjustments,
    finance,
    expenses,
    cashDrawer,
    pendingDues,
    storeSettings,
    printSettings,
    suppliers,
    userManagement,
    profile,
    stores,
    superAdmin,
    activityLogs,
    superAdminSettings,
};

// Entries stand in enum order, so an entry's index equals its numeric value: orders is 2 in both.
// The size is written by hand: a 24th entry without a new size does not compile, while an
// enumerator left out here still compiles and is missed by loops over the array.
inline constexpr std::array<SidebarDestination, 23> allSidebarDestinations{
    SidebarDestination::pos,
    SidebarDestination::dashboard,
    SidebarDestination::orders,
    SidebarDestination::customers,
    SidebarDestination::inventory,
    SidebarDestination::categories,
    SidebarDestination::purchaseOrders,
    SidebarDestination::purchaseReceipts,
    SidebarDestination::returnItems,
    SidebarDestination::stockAdjustments,
    SidebarDestination::finance,
    SidebarDestination::expenses,
    SidebarDestination::cashDrawer,
    SidebarDestination::pendingDues,
    SidebarDestination::storeSettings,
    SidebarDestination::printSettings,
    SidebarDestination::suppliers,
    SidebarDestination::userManagement,
    SidebarDestination::profile,
    SidebarDestination::stores,
    SidebarDestination::superAdmin,
    SidebarDestination::activityLogs,
    SidebarDestination::superAdminSettings,
};

// The value's identifier, "purchaseOrders"; pages are keyed by it.
VESKORA_APP_EXPORT QString sidebarDestinationName(SidebarDestination destination);
// Its text form, "SidebarDestination.purchaseOrders".
VESKORA_APP_EXPORT QString sidebarDestinationText(SidebarDestination destination);

} // namespace veskora
