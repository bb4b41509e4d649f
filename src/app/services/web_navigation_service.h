#pragma once

#include "app_export.h"
#include "sidebar_destination.h"

#include <optional>

namespace veskora {

struct UserSession;

// Which page a role may open. Applied when the main screen starts and before every switch; the
// sidebar's own visibility rules are separate.
class VESKORA_APP_EXPORT WebNavigationService {
public:
    WebNavigationService() = delete;

    // The destination to show for the one wanted (nothing: the role's home). Pure; never fails.
    static SidebarDestination sanitizeDestination(std::optional<SidebarDestination> wanted, bool isAdmin,
                                                  bool isCashier, bool isSuperAdmin);
    // The same, with the flags of the signed-in user.
    static SidebarDestination sanitizeDestination(std::optional<SidebarDestination> wanted,
                                                  const UserSession& user);

    // dashboard for a super-admin, the till for everybody else.
    static SidebarDestination homeDestination(bool isSuperAdmin);
};

} // namespace veskora
