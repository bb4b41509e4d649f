#pragma once

#include "app_export.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <functional>

class QFont;
class QPainter;
class QRectF;

namespace veskora {

// Paints what `paint` draws in a box of `box`'s size (given at the origin) into `box`, from a
// pixmap kept under `key` when there is one. Antialiased shapes (rounded badges, buttons, tiles)
// are rasterised afresh on every paint otherwise, which costs a list's repaint most of its time;
// a kept pixmap is one blit. `key` names everything the drawing depends on besides the box's size
// and the screen's pixel ratio. A painter that does not draw to whole device pixels (a scaled
// grab) gets the drawing itself, so what is shown is the same either way.
VESKORA_APP_EXPORT void paintCachedShape(QPainter& painter, const QRect& box, const QString& key,
                                         const std::function<void(QPainter&, const QRectF&)>& paint);

// The advance of a text in a font (QFontMetrics::horizontalAdvance), kept: a repaint measures the
// same badge, button and cell texts again, and each measure lays the text out anew.
VESKORA_APP_EXPORT int keptTextWidth(const QFont& font, const QString& text);
// QFontMetrics::elidedText, without laying the text out again when its kept width fits.
VESKORA_APP_EXPORT QString elidedToFit(const QFont& font, const QString& text, int width);

// A colour as part of a cache key.
inline QString shapeKeyOf(const QColor& colour) {
    return QString::number(colour.rgba(), 16);
}

} // namespace veskora
