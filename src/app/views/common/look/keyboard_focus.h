#pragma once

#include "app_export.h"

class QWidget;

namespace veskora {

// Painted controls mark their focus only when the keyboard brought it (Tab, Backtab, a shortcut,
// or a key typed while focused): a window's first focus or a click shows nothing, as before.
// Starts following focus changes for the whole program; safe to call more than once.
VESKORA_APP_EXPORT void trackKeyboardFocus();

// Whether the widget has the focus and the keyboard brought it there.
VESKORA_APP_EXPORT bool showsKeyboardFocus(const QWidget* widget);

} // namespace veskora
