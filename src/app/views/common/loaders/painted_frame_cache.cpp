#include "painted_frame_cache.h"

#include <QPainter>
#include <QPixmapCache>
#include <QRectF>
#include <cmath>

namespace veskora {

QPixmap cachedFrame(const QString& key, QSize size, qreal devicePixelRatio,
                    const std::function<void(QPainter&, const QRectF&)>& paint) {
    if (size.isEmpty())
        return {};
    const QString fullKey = key + QStringLiteral("@%1x%2x%3").arg(size.width()).arg(size.height()).arg(devicePixelRatio);
    QPixmap frame;
    if (QPixmapCache::find(fullKey, &frame))
        return frame;
    frame = QPixmap(int(std::ceil(size.width() * devicePixelRatio)), int(std::ceil(size.height() * devicePixelRatio)));
    frame.setDevicePixelRatio(devicePixelRatio);
    frame.fill(Qt::transparent);
    {
        QPainter p(&frame);
        paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    QPixmapCache::insert(fullKey, frame);
    return frame;
}

} // namespace veskora
