#pragma once

#include "app_export.h"

class QString;
class QWidget;

namespace veskora {

// Makes a painted pill a keyboard control: a Tab stop named for assistive technology, pressed
// by Space and Enter as a click presses it, repainted when focus comes or goes (its focus ring).
VESKORA_APP_EXPORT void takeKeyboardPresses(QWidget* pill, const QString& accessibleName);

} // namespace veskora
