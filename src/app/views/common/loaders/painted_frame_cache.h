#pragma once

#include "app_export.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;
class QRectF;

namespace veskora {

// A frame of a loading placeholder, painted once and kept: a placeholder repaints many times a
// second while a page loads, and drawing a kept pixmap costs next to nothing, where painting its
// antialiased shapes afresh costs the UI thread every frame. `key` names everything the frame
// depends on besides its size and the screen's pixel ratio. It is painted over `background`: a
// frame on an opaque one is kept opaque, which draws faster than one with see-through pixels.
VESKORA_APP_EXPORT QPixmap cachedFrame(const QString& key, QSize size, qreal devicePixelRatio,
                                       const std::function<void(QPainter&, const QRectF&)>& paint,
                                       const QColor& background = Qt::transparent);

// Lets go of the kept frames whose key begins with `keyPrefix`, and gives the memory they held
// back to the system: a placeholder that has done its work (a page built) keeps nothing. A
// placeholder still shown paints its frames again once.
VESKORA_APP_EXPORT void releaseCachedFrames(const QString& keyPrefix);
// How many kept frames have a key that begins with `keyPrefix`.
VESKORA_APP_EXPORT int cachedFrameCount(const QString& keyPrefix);

} // namespace veskora
