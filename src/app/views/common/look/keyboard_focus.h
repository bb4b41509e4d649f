#pragma once

#include "app_export.h"

#include <QList>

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

// Has Tab run through the parts in the order given, each part's own stops in their present order:
// for parts that stand in one order but are built or replaced in another (a section rebuilt when
// its data comes). Hidden stops and the inner edits of spin boxes and combo boxes are left alone.
VESKORA_APP_EXPORT void tabThroughInOrder(const QList<QWidget*>& parts);

// The ring a painted control draws while the keyboard is on it: 2 pixels wide just inside box.
VESKORA_APP_EXPORT void paintFocusRing(QPainter& painter, const QRectF& box, qreal radius, const QColor& colour);

} // namespace veskora
