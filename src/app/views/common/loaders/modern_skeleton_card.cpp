#include "modern_skeleton_card.h"

#include "views/common/loaders/painted_frame_cache.h"

#include <QPainter>

namespace veskora {

ModernSkeletonCard::ModernSkeletonCard(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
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
