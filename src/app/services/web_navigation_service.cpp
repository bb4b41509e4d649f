#include "web_navigation_service.h"

#include "models/user_session.h"
#include "services/destination_table.h"


namespace veskora {

using D = SidebarDestination;

SidebarDestination WebNavigationService::homeDestination(bool isSuperAdmin) {
    return isSuperAdmin ? D::dashboard : D::pos;
}

SidebarDestination WebNavigationService::sanitizeDestination(std::optional<SidebarDestination> wanted,
                                                             bool isAdmin, bool isCashier,
                                                             bool isSuperAdmin) {
    if (!wanted)
        return homeDestination(isSuperAdmin);
    const D d = *wanted;
    // The steps in their order, each over the rule columns of the destination's row.
    const DestinationAccess& access = DestinationTable::row(d).access;
    if (!isSuperAdmin && access.platformOnly)
        return D::pos;
    // The platform administrator works across shops; a shop's working pages lead to the stores dashboard.
    if (isSuperAdmin && access.shopWork)
        return D::dashboard;
    if (!isAdmin && access.adminOnly)
        return homeDestination(isSuperAdmin);
    if (isCashier && access.notForCashier)
        return D::pos;
    return d;
}

SidebarDestination WebNavigationService::sanitizeDestination(std::optional<SidebarDestination> wanted,
                                                             const UserSession& user) {
    return sanitizeDestination(wanted, user.isAdmin(), user.isCashier(), user.isSuperAdmin());
}

} // namespace veskora
