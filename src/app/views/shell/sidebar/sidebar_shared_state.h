#pragma once

#include "models/store_settings.h"
#include "models/user_session.h"

#include <QString>

namespace veskora {

// What the sidebar shows of the shared state: who is signed in, the shop's settings and the dues
// figures the till state holds. Read afresh on every change.
struct SidebarSharedState {
    UserSession user = UserSession::empty();
    QString businessName;
    StoreSettings storeSettings;
    int pendingDuesCount = 0;
    double pendingDuesTotal = 0;
};

} // namespace veskora
