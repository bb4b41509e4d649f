#pragma once

#include "app_export.h"

class QColor;
class QPainter;
class QRectF;
class QWidget;

namespace veskora {

// Painted controls mark their focus only when the keyboard brought it (Tab, Backtab, a shortcut,
// or a key typed while focused): a window's first focus or a click shows nothing, as before.
// Starts following focus changes for the whole program; safe to call more than once.
VESKORA_APP_EXPORT void trackKeyboardFocus();

// Whether the widget has the focus and the keyboard brought it there.
VESKORA_APP_EXPORT bool showsKeyboardFocus(const QWidget* widget);

// The ring a painted control draws while the keyboard is on it: 2 pixels wide just inside box.
VESKORA_APP_EXPORT void paintFocusRing(QPainter& painter, const QRectF& box, qreal radius, const QColor& colour);

} // namespace veskora
