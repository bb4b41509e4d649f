#include "modern_skeleton_card.h"

#include "views/common/loaders/painted_frame_cache.h"

#include <QPainter>
#include <algorithm>

namespace veskora {

ModernSkeletonCard::ModernSkeletonCard(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

bool ModernSkeletonCard::fillCovers(const QRect& r) const {
    // Inside the border, and each corner of the rectangle inside the arc of the card's corner.
    constexpr qreal border = 1.5;
    if (!rect().adjusted(2, 2, -2, -2).contains(r))
        return false;
    const qreal inner = radius - border;
    const QPointF corners[] = {QPointF(r.left(), r.top()), QPointF(r.right() + 1, r.top()),
                               QPointF(r.left(), r.bottom() + 1), QPointF(r.right() + 1, r.bottom() + 1)};
    for (const QPointF& c : corners) {
        const qreal cx = std::clamp<qreal>(c.x(), radius, width() - radius);
        const qreal cy = std::clamp<qreal>(c.y(), radius, height() - radius);
        const qreal dx = c.x() - cx, dy = c.y() - cy;
        if (dx * dx + dy * dy > inner * inner)
            return false;
    }
    return true;
}

void ModernSkeletonCard::paintEvent(QPaintEvent*) {
    // Painted under its shimmering blocks at each of their frames: painted once, then drawn.
    const QColor border = palette().color(QPalette::Mid);
    const QColor fill = palette().color(QPalette::Base);
    const QPixmap frame = cachedFrame(QStringLiteral("skeletonCard:%1:%2").arg(border.rgba()).arg(fill.rgba()),
                                      size(), devicePixelRatioF(), [&](QPainter& p, const QRectF& box) {
                                          p.setRenderHint(QPainter::Antialiasing);
                                          p.setPen(QPen(border, 1));
                                          p.setBrush(fill);
                                          p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
                                      });
    QPainter(this).drawPixmap(0, 0, frame);
}

} // namespace veskora
