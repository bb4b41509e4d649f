#include "modern_pulse_loader.h"

#include <QConicalGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace veskora {

namespace {

QColor faded(QColor c, qreal opacity) {
    c.setAlphaF(std::clamp<qreal>(c.alphaF() * opacity, 0, 1));
    return c;
}

// A filled circle softened as by a blur of `sigma`: a radial fall-off from full colour inside
// radius - sigma to nothing at radius + 2 sigma. The fall-off is squeezed to end within `limit`
// so that the widget's square edge never cuts it off visibly.
void paintBlurredCircle(QPainter& p, QPointF centre, qreal radius, qreal sigma, const QColor& color,
                        qreal limit) {
    const qreal outer = std::min(radius + 2 * sigma, limit);
    if (outer <= 0)
        return;
    QRadialGradient g(centre, outer);
    const qreal inner = std::clamp<qreal>((radius - sigma) / outer, 0, 1);
    g.setColorAt(0, color);
    g.setColorAt(inner, color);
    g.setColorAt(std::clamp<qreal>(radius / outer, inner, 1), faded(color, 0.5));
    g.setColorAt(1, faded(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, outer, outer);
}

// An arc that starts at `startRad` (clockwise from the rightward direction) and sweeps
// `sweepRad` clockwise, coloured by a clockwise sweep gradient that begins transparent at the
// arc's start, passes `midOpacity` half-way round and reaches full colour.
void paintSweepArc(QPainter& p, QPointF centre, qreal radius, qreal stroke, qreal startRad, qreal sweepRad,
                   const QColor& color, qreal midOpacity) {
    const qreal startDeg = startRad * 180 / std::numbers::pi;
    // Qt's conical gradient runs counter-clockwise, so the stops are mirrored. It begins a
    // cap's width before the arc, or the round cap at the start would catch the full colour
    // from the far side of the gradient's seam and show as a dot.
    const qreal capDeg = (stroke / 2) / radius * 180 / std::numbers::pi;
    QConicalGradient g(centre, -(startDeg - capDeg));
    g.setColorAt(0, color);
    g.setColorAt(0.5, faded(color, midOpacity));
    g.setColorAt(1, faded(color, 0));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(g), stroke, Qt::SolidLine, Qt::RoundCap));
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.drawArc(circle, qRound(-startDeg * 16), qRound(-sweepRad * 180 / std::numbers::pi * 16));
}

// One frame of the emblem in a square of side 2 r.
struct ModernPulsePainter {
    qreal progress;
    QColor color;
    QColor accentColor;

    void paint(QPainter& p, const QRectF& box) const {
        constexpr qreal pi = std::numbers::pi;
        p.setRenderHint(QPainter::Antialiasing);
        const qreal r = std::min(box.width(), box.height()) / 2;
        const QPointF c = box.center();
        const qreal theta = progress * 2 * pi;
        const qreal s = std::sin(theta);
        const qreal pulse = 0.85 + 0.15 * s;

        paintBlurredCircle(p, c, 0.7 * r * pulse, 16, faded(accentColor, 0.12 * pulse), r);
        paintSweepArc(p, c, r - 2, 2.4, theta, 1.4 * pi, color, 0.4);
        const qreal inner = -2.5 * pi * progress;
        paintSweepArc(p, c, 0.62 * r, 2, inner, 1.2 * pi, accentColor, 0.5);
        const qreal d = 4 + 1.2 * s;
        paintBlurredCircle(p, c, 1.8 * d, 6, faded(accentColor, 0.45), r);
        p.setPen(Qt::NoPen);
        p.setBrush(accentColor);
        p.drawEllipse(c, d, d);
    }
};

} // namespace

ModernPulseLoader::ModernPulseLoader(qreal size, QColor color, QColor accentColor, QWidget* parent)
    : QWidget(parent), _size(size), _color(color), _accentColor(accentColor) {
    const int side = static_cast<int>(std::ceil(_size));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
}

bool ModernPulseLoader::isAnimating() const {
    return _ctrl && _ctrl->isRunning();
}

QSize ModernPulseLoader::sizeHint() const {
    return size();
}

void ModernPulseLoader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    ModernPulsePainter{_progress, _color, _accentColor}.paint(p, QRectF(rect()));
}

void ModernPulseLoader::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_ctrl)
        _ctrl = new LoopAnimation(this, cycleMs, false, [this](qreal v) {
            _progress = v;
            update();
        });
    _ctrl->resume();
}

void ModernPulseLoader::hideEvent(QHideEvent* event) {
    if (_ctrl)
        _ctrl->pause();
    QWidget::hideEvent(event);
}

} // namespace veskora
