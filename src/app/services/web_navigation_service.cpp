#include "web_navigation_service.h"

#include "models/user_session.h"

#include <algorithm>
#include <initializer_list>

namespace veskora {

namespace {

using D = SidebarDestination;

bool isOneOf(D d, std::initializer_list<D> set) {
    return std::find(set.begin(), set.end(), d) != set.end();
}

} // namespace

SidebarDestination WebNavigationService::homeDestination(bool isSuperAdmin) {
    return isSuperAdmin ? D::dashboard : D::pos;
}

SidebarDestination WebNavigationService::sanitizeDestination(std::optional<SidebarDestination> wanted,
                                                             bool isAdmin, bool isCashier,
                                                             bool isSuperAdmin) {
    if (!wanted)
        return homeDestination(isSuperAdmin);
    const D d = *wanted;
    if (!isSuperAdmin && isOneOf(d, {D::stores, D::superAdmin, D::superAdminSettings}))
        return D::pos;
    // The platform administrator works across shops; a shop's working pages lead to the stores dashboard.
    if (isSuperAdmin &&
        isOneOf(d, {D::pos, D::orders, D::customers, D::inventory, D::categories, D::purchaseOrders,
                    D::purchaseReceipts, D::returnItems, D::stockAdjustments, D::expenses, D::cashDrawer,
                    D::finance, D::printSettings, D::suppliers, D::storeSettings, D::pendingDues}))
        return D::dashboard;
    if (!isAdmin && isOneOf(d, {D::userManagement, D::activityLogs, D::finance, D::storeSettings}))
        return homeDestination(isSuperAdmin);
    if (isCashier && isOneOf(d, {D::dashboard, D::purchaseOrders, D::purchaseReceipts, D::suppliers,
                                 D::userManagement, D::finance, D::storeSettings}))
        return D::pos;
    return d;
}

SidebarDestination WebNavigationService::sanitizeDestination(std::optional<SidebarDestination> wanted,
                                                             const UserSession& user) {
    return sanitizeDestination(wanted, user.isAdmin(), user.isCashier(), user.isSuperAdmin());
}

} // namespace veskora
