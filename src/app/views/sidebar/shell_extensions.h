#pragma once

#include "app_export.h"

namespace veskora {

class AppContext;

// Plugs the sidebar and the update check into the main screen's extension points. Safe to call
// more than once.
class VESKORA_APP_EXPORT ShellExtensions {
public:
    ShellExtensions() = delete;
    static void install(AppContext* context);
};

} // namespace veskora
