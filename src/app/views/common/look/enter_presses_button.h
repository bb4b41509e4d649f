#pragma once

#include "app_export.h"

namespace veskora {

// Enter on a focused push or tool button presses it, as Space does and as the program's dialogs
// already do: Qt leaves Enter to a window's default button, and outside dialogs there is none.
// One application-wide filter; safe to call more than once. It is installed before the till's
// scanner capture, whose own filter therefore still sees a scan's closing Enter first.
VESKORA_APP_EXPORT void pressFocusedButtonsOnEnter();

} // namespace veskora
