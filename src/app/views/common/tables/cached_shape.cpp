#include "cached_shape.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <cmath>

namespace veskora {

namespace {

// Whether the painter draws at whole device pixels of its device, so that a pixmap made at the
// device's pixel ratio lands on the same pixels the drawing would.
bool drawsWholePixels(const QPainter& painter) {
    const QTransform& t = painter.worldTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

} // namespace

void paintCachedShape(QPainter& painter, const QRect& box, const QString& key,
                      const std::function<void(QPainter&, const QRectF&)>& paint) {
    if (box.isEmpty())
        return;
    const QRectF local(QPointF(0, 0), QSizeF(box.size()));
    QPaintDevice* device = painter.device();
    if (!device || !drawsWholePixels(painter)) {
        painter.save();
        painter.translate(box.topLeft());
        paint(painter, local);
        painter.restore();
        return;
    }
    const qreal ratio = device->devicePixelRatio();
    const QString fullKey = QStringLiteral("shape:%1@%2x%3x%4").arg(key).arg(box.width()).arg(box.height()).arg(ratio);
    QPixmap shape;
    if (!QPixmapCache::find(fullKey, &shape)) {
        shape = QPixmap(int(std::ceil(box.width() * ratio)), int(std::ceil(box.height() * ratio)));
        shape.setDevicePixelRatio(ratio);
        shape.fill(Qt::transparent);
        {
            QPainter p(&shape);
            paint(p, local);
        }
        QPixmapCache::insert(fullKey, shape);
    }
    painter.drawPixmap(box.topLeft(), shape);
}

} // namespace veskora
