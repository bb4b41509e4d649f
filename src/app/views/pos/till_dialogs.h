#pragma once

#include "app_export.h"

namespace veskora {

class AppContext;

// Plugs the till's dialogs into the main screen's extension points: the customer dialog, the
// held-bills dialog and the customer suggestions of every cart panel. Safe to call more than once.
class VESKORA_APP_EXPORT TillDialogs {
public:
    TillDialogs() = delete;
    // The run's one shared state; the panels' suggestions search through its till.
    static void install(AppContext* context);
};

} // namespace veskora
