#include "painted_frame_cache.h"

#include <QPainter>
#include <QPixmapCache>
#include <QRectF>
#include <QSet>
#include <QThreadPool>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace veskora {

namespace {

// The keys of the frames put in the cache (the cache itself cannot list them), so that a
// placeholder's frames can be let go together.
QSet<QString>& keptKeys() {
    static QSet<QString> keys;
    return keys;
}

} // namespace

QPixmap cachedFrame(const QString& key, QSize size, qreal devicePixelRatio,
                    const std::function<void(QPainter&, const QRectF&)>& paint, const QColor& background) {
    if (size.isEmpty())
        return {};
    const QString fullKey = key + QStringLiteral("@%1x%2x%3").arg(size.width()).arg(size.height()).arg(devicePixelRatio);
    QPixmap frame;
    if (QPixmapCache::find(fullKey, &frame))
        return frame;
    frame = QPixmap(int(std::ceil(size.width() * devicePixelRatio)), int(std::ceil(size.height() * devicePixelRatio)));
    frame.setDevicePixelRatio(devicePixelRatio);
    frame.fill(background);
    {
        QPainter p(&frame);
        paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    QPixmapCache::insert(fullKey, frame);
    keptKeys().insert(fullKey);
    return frame;
}

int cachedFrameCount(const QString& keyPrefix) {
    int n = 0;
    QPixmap frame;
    for (const QString& key : std::as_const(keptKeys()))
        if (key.startsWith(keyPrefix) && QPixmapCache::find(key, &frame))
            ++n;
    return n;
}

void releaseCachedFrames(const QString& keyPrefix) {
    bool released = false;
    for (auto it = keptKeys().begin(); it != keptKeys().end();) {
        if (it->startsWith(keyPrefix)) {
            QPixmapCache::remove(*it);
            it = keptKeys().erase(it);
            released = true;
        } else {
            ++it;
        }
    }
#if defined(__GLIBC__)
    // The frames are smaller than the blocks the allocator maps on their own: freed, they stay in
    // its heap until it is trimmed, which walks the heap and so runs off the UI thread.
    if (released)
        QThreadPool::globalInstance()->start([] { malloc_trim(0); });
#else
    Q_UNUSED(released);
#endif
}

} // namespace veskora
