#pragma once

#include "app_export.h"
#include "models/app_update_info.h"

class QWidget;

namespace veskora {

class PosHeader;

// The interface side of the update check: the dialog that offers a newer version and the
// header's badge that reopens it.
class VESKORA_APP_EXPORT UpdatePrompt {
public:
    UpdatePrompt() = delete;

    // Opens the update dialog over the context's window unless one is open already.
    static void show(QWidget* context, const AppUpdateInfo& info);
    static bool isShowing();

    // The header's badge follows the latest check from now on and opens the dialog when pressed;
    // then the check runs once (a failed check only leaves the badge off).
    static void startFor(PosHeader* header);
};

} // namespace veskora
