/*
 * Blends, paints and animates the looks of a control. The animator turns each animation step into
 * a mixed look and asks its widget to repaint; the widget's painting can then pass the current
 * look to the frame painter, which lays the shadow first and the filled outline over it.
 */
#include "chip_look.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWidget>

namespace veskora {

// Values of t outside 0 to 1 give the nearer end. Halfway from transparent to opaque red is red at
// half alpha.
QColor mixColors(const QColor& from, const QColor& to, qreal t) {
    if (t <= 0)
        return from;
    if (t >= 1)
        return to;
    // A transparent end takes the other end's hue, so a fade-in does not pass through black.
    const QColor a = from.alpha() == 0 ? withOpacity(to, 0) : from;
    const QColor b = to.alpha() == 0 ? withOpacity(from, 0) : to;
    const auto lerp = [t](qreal x, qreal y) { return x + (y - x) * t; };
    return QColor::fromRgbF(float(lerp(a.redF(), b.redF())), float(lerp(a.greenF(), b.greenF())),
                            float(lerp(a.blueF(), b.blueF())), float(lerp(a.alphaF(), b.alphaF())));
}

// Scales the alpha the colour already has instead of replacing it: 0.5 on a half-transparent
// colour leaves a quarter.
QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// Numbers are not clamped as colours are, so a curve that overshoots carries widths and offsets
// past their ends. The weight cannot fade and switches at the halfway point.
ChipLook ChipLook::mix(const ChipLook& from, const ChipLook& to, qreal t) {
    const auto lerp = [t](qreal x, qreal y) { return x + (y - x) * t; };
    ChipLook out;
    out.fill = mixColors(from.fill, to.fill, t);
    out.border = mixColors(from.border, to.border, t);
    out.borderWidth = lerp(from.borderWidth, to.borderWidth);
    out.text = mixColors(from.text, to.text, t);
    out.icon = mixColors(from.icon, to.icon, t);
    out.shadow = mixColors(from.shadow, to.shadow, t);
    out.shadowOffsetY = lerp(from.shadowOffsetY, to.shadowOffsetY);
    out.shadowBlur = lerp(from.shadowBlur, to.shadowBlur);
    out.weight = t < 0.5 ? from.weight : to.weight;
    out.offsetX = lerp(from.offsetX, to.offsetX);
    return out;
}

void paintSoftShadow(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color, qreal offsetY,
                     qreal blur) {
    if (color.alpha() == 0 || blur <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A blur of 8 gives 4 layers, spread 4, 3, 2 and 1 beyond the rectangle, each at 0.3 of the
    // colour's alpha. They overlap most near the middle, so the shadow thins outwards.
    const int steps = std::max(2, int(blur / 2));
    const QRectF base = rect.translated(0, offsetY);
    for (int i = steps; i >= 1; --i) {
        const qreal spread = blur / 2 * i / steps;
        painter.setBrush(withOpacity(color, 1.2 / steps));
        painter.drawRoundedRect(base.adjusted(-spread, -spread, spread, spread), radius + spread,
                                radius + spread);
    }
    painter.restore();
}

void paintChipFrame(QPainter& painter, const QRectF& rect, qreal radius, const ChipLook& look) {
    paintSoftShadow(painter, rect, radius, look.shadow, look.shadowOffsetY, look.shadowBlur);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Insetting by half the border puts the stroke's outer edge on the rectangle; the radius
    // shrinks equally to keep the corners concentric.
    const qreal half = look.borderWidth / 2;
    const QRectF inner = rect.adjusted(half, half, -half, -half);
    painter.setBrush(look.fill);
    // A border is left out by its alpha, not its width: Qt draws a pen of width 0 one pixel wide.
    painter.setPen(look.border.alpha() ? QPen(look.border, look.borderWidth) : QPen(Qt::NoPen));
    painter.drawRoundedRect(inner, std::max<qreal>(radius - half, 0), std::max<qreal>(radius - half, 0));
    painter.restore();
}

ChipLookAnimator::ChipLookAnimator(QWidget* widget, int durationMs, QEasingCurve curve)
    : _widget(widget), _anim(new QVariantAnimation(widget)) {
    _anim->setStartValue(0.0);
    _anim->setEndValue(1.0);
    _anim->setDuration(durationMs);
    _anim->setEasingCurve(curve);
    // The lambda keeps the animator's address, so the animator must stay in place and alive while
    // the animation can emit.
    QObject::connect(_anim, &QVariantAnimation::valueChanged, widget, [this](const QVariant& v) {
        _current = ChipLook::mix(_from, _to, v.toReal());
        _widget->update();
    });
}

void ChipLookAnimator::setTarget(const ChipLook& look, bool animate) {
    // Asking again for the same target lets a running change go on, even when animate is false.
    if (_hasLook && look == _to)
        return;
    // Stopped before a jump, or its next step would overwrite the new look.
    _anim->stop();
    if (!_hasLook || !animate) {
        _hasLook = true;
        _from = _to = _current = look;
        _widget->update();
        return;
    }
    // A change during a change starts from what is on screen now.
    _from = _current;
    // Both ends are set before the start, which can emit a first value at once.
    _to = look;
    _anim->start();
}

bool ChipLookAnimator::isRunning() const {
    return _anim->state() == QAbstractAnimation::Running;
}

} // namespace veskora
