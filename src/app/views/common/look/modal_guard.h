#pragma once

#include "app_export.h"

class QWidget;

namespace veskora {

// While a modal dialog is open, what stands behind it (the page, the sidebar, the header, an
// earlier dialog) takes no action from any input. The window system already keeps the pointer
// and the keyboard away from it; a screen reader's actions and synthesised presses reach widgets
// directly, so every control that acts checks this first.
//
// True when a modal dialog is open and the widget is neither inside it nor in a window it opened,
// or when the navigator shows a sheet or slide-in over the page and the widget is not in it.
VESKORA_APP_EXPORT bool heldByModal(const QWidget* widget);

// Gives every button (push, tool, check and radio buttons) an accessible interface whose press,
// toggle and menu actions do nothing while the button is held by a modal dialog. Safe to call
// more than once; buttons whose interface was made before keep it.
VESKORA_APP_EXPORT void installModalGuard();

} // namespace veskora
