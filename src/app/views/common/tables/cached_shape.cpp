#include "cached_shape.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <cmath>
#include <algorithm>
#include <vector>

namespace veskora {

namespace {

// Whether the painter draws at whole device pixels of its device, so that a pixmap made at the
// device's pixel ratio lands on the same pixels the drawing would.
bool drawsWholePixels(const QPainter& painter) {
    const QTransform& t = painter.worldTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

} // namespace

int keptTextWidth(const QFont& font, const QString& text) {
    // A few fonts (a cell's, a badge's, a button's), each with the widths of its texts; a font's
    // widths start again once it has measured many texts.
    struct Widths {
        QFont font;
        QHash<QString, int> of;
    };
    static std::vector<Widths> kept;
    constexpr qsizetype mostTexts = 4096;
    auto it = std::find_if(kept.begin(), kept.end(), [&](const Widths& w) { return w.font == font; });
    if (it == kept.end()) {
        if (kept.size() >= 16)
            kept.erase(kept.begin());
        kept.push_back({font, {}});
        it = kept.end() - 1;
    }
    if (const auto found = it->of.constFind(text); found != it->of.cend())
        return *found;
    if (it->of.size() >= mostTexts)
        it->of.clear();
    const int width = QFontMetrics(font).horizontalAdvance(text);
    it->of.insert(text, width);
    return width;
}

QString elidedToFit(const QFont& font, const QString& text, int width) {
    // A rounded width under the room is a text narrower than it: nothing to cut.
    if (keptTextWidth(font, text) < width)
        return text;
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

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
