#include "modern_shimmer_placeholder.h"

#include "config/app_style.h"
#include "config/style_tokens.h"
#include "views/common/loaders/modern_skeleton_card.h"
#include "views/common/loaders/painted_frame_cache.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace veskora {

namespace {

QColor lerp(const QColor& a, const QColor& b, qreal t) {
    const auto mix = [t](int x, int y) { return qRound(x + (y - x) * t); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                  mix(a.alpha(), b.alpha()));
}

} // namespace

ModernShimmerPlaceholder::ModernShimmerPlaceholder(std::optional<qreal> width, std::optional<qreal> height,
                                                   qreal borderRadius, QWidget* parent)
    : QWidget(parent), _width(width), _height(height), _borderRadius(borderRadius) {
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(_width ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                       _height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    setSizePolicy(policy);
    if (_width)
        setFixedWidth(static_cast<int>(std::ceil(*_width)));
    if (_height)
        setFixedHeight(static_cast<int>(std::ceil(*_height)));
}

QColor ModernShimmerPlaceholder::currentColor() const {
    // The placeholder tones are neutral, not the shop's colour.
    const StyleTokens t = StyleTokens::current(AppStyle::isDark(palette()));
    return lerp(t.skeletonBase, t.skeletonHighlight, std::round(_value * tonesPerHalfCycle) / tonesPerHalfCycle);
}

bool ModernShimmerPlaceholder::isAnimating() const {
    return _shimmerCtrl && _shimmerCtrl->isRunning();
}

QSize ModernShimmerPlaceholder::sizeHint() const {
    return QSize(_width ? static_cast<int>(std::ceil(*_width)) : 40,
                 _height ? static_cast<int>(std::ceil(*_height)) : 16);
}

QSize ModernShimmerPlaceholder::minimumSizeHint() const {
    return QSize(_width ? sizeHint().width() : 0, _height ? sizeHint().height() : 0);
}

std::optional<QColor> ModernShimmerPlaceholder::_underlay() const {
    const auto* card = qobject_cast<const ModernSkeletonCard*>(parentWidget());
    if (!card || !card->fillCovers(geometry()))
        return std::nullopt;
    return card->fillColor();
}

void ModernShimmerPlaceholder::_followUnderlay() {
    // Opaque on a known surface: Qt then paints nothing below the block at each new tone.
    const bool opaque = _underlay().has_value();
    setAttribute(Qt::WA_TranslucentBackground, !opaque);
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void ModernShimmerPlaceholder::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    _followUnderlay();
}

void ModernShimmerPlaceholder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _followUnderlay();
}

void ModernShimmerPlaceholder::paintEvent(QPaintEvent*) {
    const QColor fill = currentColor();
    _paintedColor = fill;
    const qreal radius = std::min({_borderRadius, width() / 2.0, height() / 2.0});
    const std::optional<QColor> underlay = testAttribute(Qt::WA_OpaquePaintEvent) ? _underlay() : std::nullopt;
    // The fill takes a few dozen tones over a cycle: each tone's block is painted once.
    const QPixmap frame = cachedFrame(QStringLiteral("shimmer:%1:%2:%3")
                                          .arg(radius)
                                          .arg(fill.rgba())
                                          .arg(underlay ? underlay->rgba() : 0),
                                      size(), devicePixelRatioF(), [&](QPainter& p, const QRectF& box) {
                                          if (underlay)
                                              p.fillRect(box, *underlay);
                                          p.setRenderHint(QPainter::Antialiasing);
                                          QPainterPath path;
                                          path.addRoundedRect(box, radius, radius);
                                          p.fillPath(path, fill);
                                      });
    QPainter(this).drawPixmap(0, 0, frame);
}

void ModernShimmerPlaceholder::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        _followUnderlay();
        update();
    }
}

void ModernShimmerPlaceholder::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each block runs its own animation, so blocks made at different moments drift apart.
    if (!_shimmerCtrl)
        _shimmerCtrl = new LoopAnimation(this, 2 * halfCycleMs, true, [this](qreal v) {
            _value = v;
            // Most frames of the slow cycle give the tone already shown: nothing to paint.
            if (currentColor() != _paintedColor)
                update();
        });
    _shimmerCtrl->resume();
}

void ModernShimmerPlaceholder::hideEvent(QHideEvent* event) {
    if (_shimmerCtrl)
        _shimmerCtrl->pause();
    QWidget::hideEvent(event);
}

} // namespace veskora
