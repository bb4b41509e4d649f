#include "modern_spinner.h"

#include "config/app_theme.h"
#include "views/common/loaders/painted_frame_cache.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace veskora {

namespace {

constexpr qreal trackOpacity = 0.12;
constexpr qreal arcSweepDegrees = 234; // 1.3 pi

// Draws one frame of the spinner centred in `box`.
struct ModernSpinnerPainter {
    qreal progress;
    QColor color;
    qreal strokeWidth;

    void paint(QPainter& p, const QRectF& box) const {
        const qreal side = std::min(box.width(), box.height());
        const qreal diameter = std::max<qreal>(side - strokeWidth, 1);
        const QRectF circle(box.center().x() - diameter / 2, box.center().y() - diameter / 2, diameter,
                            diameter);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        QColor track = color;
        track.setAlphaF(color.alphaF() * trackOpacity);
        p.setPen(QPen(track, strokeWidth, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(circle);
        // Qt counts angles counter-clockwise; the arc turns clockwise from the rightward direction.
        p.setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap));
        const int start = qRound(-progress * 360.0 * 16);
        p.drawArc(circle, start, qRound(-arcSweepDegrees * 16));
    }
};

} // namespace

ModernSpinner::ModernSpinner(qreal size, std::optional<QColor> color, qreal strokeWidth, QWidget* parent)
    : QWidget(parent), _size(size), _color(std::move(color)), _strokeWidth(strokeWidth) {
    const int side = static_cast<int>(std::ceil(_size));
    setFixedSize(side, side);
    constexpr qreal kStepPixels = 1.6;
    _framesPerTurn = std::clamp(int(std::lround(M_PI * std::max<qreal>(_size - _strokeWidth, 1) / kStepPixels)), 12,
                                maxFramesPerTurn);
    setAttribute(Qt::WA_TranslucentBackground);
}

QColor ModernSpinner::color() const {
    return _color ? *_color : AppTheme::dynamicPrimary();
}

void ModernSpinner::setColor(std::optional<QColor> color) {
    _color = std::move(color);
    update();
}

bool ModernSpinner::isAnimating() const {
    return _ctrl && _ctrl->isRunning();
}

QSize ModernSpinner::sizeHint() const {
    return size();
}

int ModernSpinner::frameOf(qreal progress) const {
    return int(std::floor(progress * _framesPerTurn)) % _framesPerTurn;
}

void ModernSpinner::paintEvent(QPaintEvent*) {
    // A turn is drawn as _framesPerTurn positions, each painted once for a size and colour.
    const int frame = frameOf(_progress);
    _paintedFrame = frame;
    const QColor c = color();
    const QPixmap pixmap =
        cachedFrame(QStringLiteral("spinner:%1:%2:%3").arg(c.rgba()).arg(_strokeWidth).arg(frame), size(),
                    devicePixelRatioF(), [&](QPainter& p, const QRectF& box) {
                        ModernSpinnerPainter{qreal(frame) / _framesPerTurn, c, _strokeWidth}.paint(p, box);
                    });
    QPainter(this).drawPixmap(0, 0, pixmap);
}

void ModernSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_ctrl)
        _ctrl = new LoopAnimation(this, cycleMs, false, [this](qreal v) {
            _progress = v;
            if (frameOf(v) != _paintedFrame)
                update();
        });
    _ctrl->resume();
}

void ModernSpinner::hideEvent(QHideEvent* event) {
    if (_ctrl)
        _ctrl->pause();
    QWidget::hideEvent(event);
}

} // namespace veskora
