/*
 * Paints a rounded card through a shared pixmap cache and tests whether a rectangle lies wholly on
 * its plain fill. A paint takes the border and fill from the palette and hands them to the static
 * painter. The test repeats the painted geometry in numbers, so the radius, border width and
 * margins must change together.
 */
#include "modern_skeleton_card.h"

#include "views/common/loaders/painted_frame_cache.h"

#include <QPainter>
#include <algorithm>

namespace veskora {

ModernSkeletonCard::ModernSkeletonCard(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

bool ModernSkeletonCard::fillCovers(QSize card, const QRect& r) {
    // Inside the border, and each corner of the rectangle inside the arc of the card's corner.
    constexpr qreal border = 1.5;
    // With radius 16 the limit is 14.5 from the arc's centre. On a 100 by 100 card, a corner at
    // (6, 6) is 10 off on both axes: 200 is within 210.25, so it passes. At (5, 5) the sum is 242,
    // and it fails.
    const int width = card.width(), height = card.height();
    if (!QRect(QPoint(0, 0), card).adjusted(2, 2, -2, -2).contains(r))
        return false;
    const qreal inner = radius - border;
    // QRect's right() and bottom() name the last pixel inside, so 1 is added to reach the outer
    // edge.
    const QPointF corners[] = {QPointF(r.left(), r.top()), QPointF(r.right() + 1, r.top()),
                               QPointF(r.left(), r.bottom() + 1), QPointF(r.right() + 1, r.bottom() + 1)};
    for (const QPointF& c : corners) {
        const qreal cx = std::clamp<qreal>(c.x(), radius, width - radius);
        const qreal cy = std::clamp<qreal>(c.y(), radius, height - radius);
        const qreal dx = c.x() - cx, dy = c.y() - cy;
        if (dx * dx + dy * dy > inner * inner)
            return false;
    }
    return true;
}

void ModernSkeletonCard::paintCard(QPainter& painter, const QRect& box, const QColor& border, const QColor& fill) {
    // Painted under its shimmering blocks at each of their frames: painted once, then drawn.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Both colours are in the key because the lambda paints with them; anything else it comes to
    // depend on must join them.
    const QPixmap frame = cachedFrame(QStringLiteral("skeletonCard:%1:%2").arg(border.rgba()).arg(fill.rgba()),
                                      box.size(), dpr, [&](QPainter& p, const QRectF& area) {
                                          p.setRenderHint(QPainter::Antialiasing);
                                          p.setPen(QPen(border, 1));
                                          p.setBrush(fill);
                                          // The pen is centred on the path, so half a pixel of
                                          // inset keeps the whole 1-wide border inside the box.
                                          p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
                                      });
    painter.drawPixmap(box.topLeft(), frame);
}

void ModernSkeletonCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintCard(p, rect(), palette().color(QPalette::Mid), palette().color(QPalette::Base));
}

} // namespace veskora
