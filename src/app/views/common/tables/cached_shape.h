#pragma once

#include "app_export.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <functional>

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

// A colour as part of a cache key.
inline QString shapeKeyOf(const QColor& colour) {
    return QString::number(colour.rgba(), 16);
}

} // namespace veskora
