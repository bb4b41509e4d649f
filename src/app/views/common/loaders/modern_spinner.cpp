#include "modern_spinner.h"

#include "config/app_theme.h"
#include "views/common/loaders/painted_frame_cache.h"

#include <QAbstractButton>
#include <QEvent>
#include <QImage>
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
    // A hair over, so that the position k / frames is frame k however it rounds.
    return int(std::floor(progress * _framesPerTurn + 1e-6)) % _framesPerTurn;
}

QString ModernSpinner::_backdropKey() const {
    const auto* button = qobject_cast<const QAbstractButton*>(parentWidget());
    if (!button)
        return {};
    const QRect at = geometry();
    return QStringLiteral("%1,%2,%3,%4|%5x%6|%7|%8|%9")
               .arg(at.x())
               .arg(at.y())
               .arg(at.width())
               .arg(at.height())
               .arg(button->width())
               .arg(button->height())
               .arg(button->text(), QString::number(button->icon().cacheKey()),
                    QString::number(button->palette().cacheKey())) +
           QStringLiteral("|%1%2%3%4%5|%6|%7|%8")
               .arg(int(button->isEnabled()))
               .arg(int(button->isDown()))
               .arg(int(button->isChecked()))
               .arg(int(button->underMouse()))
               .arg(int(button->hasFocus()))
               .arg(_parentLooks)
               .arg(devicePixelRatioF())
               .arg(button->styleSheet());
}

void ModernSpinner::_keepBackdrop(const QString& key) {
    _backdropFor = key;
    _backdrop = QPixmap();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    QWidget* top = window();
    if (!key.isEmpty() && top && top != this) {
        // The window drawn under the spinner, the spinner itself left out.
        const qreal dpr = devicePixelRatioF();
        QPixmap under(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
        under.setDevicePixelRatio(dpr);
        under.fill(Qt::transparent);
        _drawingBackdrop = true;
        top->render(&under, QPoint(), QRegion(QRect(mapTo(top, QPoint(0, 0)), size())));
        _drawingBackdrop = false;
        // Kept only when it covers every pixel: otherwise what is under it is not all known.
        const QImage pixels = under.toImage();
        bool covers = true;
        for (int y = 0; covers && y < pixels.height(); ++y)
            for (int x = 0; covers && x < pixels.width(); ++x)
                covers = qAlpha(pixels.pixel(x, y)) == 255;
        if (covers)
            _backdrop = under;
    }
    setAttribute(Qt::WA_OpaquePaintEvent, !_backdrop.isNull());
    update();
}

bool ModernSpinner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::FontChange:
        case QEvent::EnabledChange:
        case QEvent::DynamicPropertyChange:
        case QEvent::Polish:
        case QEvent::Resize:
        case QEvent::Move:
            ++_parentLooks;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ModernSpinner::paintEvent(QPaintEvent*) {
    if (_drawingBackdrop)
        return;
    // A turn is drawn as _framesPerTurn positions, each painted once for a size and colour.
    const int frame = frameOf(_progress);
    _paintedFrame = frame;
    const QColor c = color();
    const QPixmap pixmap =
        cachedFrame(QStringLiteral("spinner:%1:%2:%3").arg(c.rgba()).arg(_strokeWidth).arg(frame), size(),
                    devicePixelRatioF(), [&](QPainter& p, const QRectF& box) {
                        ModernSpinnerPainter{qreal(frame) / _framesPerTurn, c, _strokeWidth}.paint(p, box);
                    });
    // Painted with nothing below it (opaque), the kept picture must be drawn, even when the
    // button has just changed and the picture is a frame old.
    const bool kept = !_backdrop.isNull() && testAttribute(Qt::WA_OpaquePaintEvent);
    if (const QString key = _backdropKey(); key != _backdropFor) {
        // The button changed: painted from below again until a new picture is kept, which is
        // taken after this paint (a widget cannot be drawn into a picture while painting).
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        if (!_backdropPending) {
            _backdropPending = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    _backdropPending = false;
                    if (isVisible())
                        _keepBackdrop(_backdropKey());
                },
                Qt::QueuedConnection);
        }
    }
    QPainter p(this);
    if (kept)
        p.drawPixmap(0, 0, _backdrop);
    p.drawPixmap(0, 0, pixmap);
}

void ModernSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWidget* parent = parentWidget()) {
        parent->removeEventFilter(this);
        parent->installEventFilter(this);
    }
    ++_parentLooks; // what was under it may have changed while it was hidden
    if (!_ctrl)
        _ctrl = new LoopAnimation(
            this, cycleMs, false,
            [this](qreal v) {
                _progress = v;
                if (frameOf(v) != _paintedFrame)
                    update();
            },
            _framesPerTurn); // it wakes only when the spinner moves to its next position
    _ctrl->resume();
}

void ModernSpinner::hideEvent(QHideEvent* event) {
    if (_ctrl)
        _ctrl->pause();
    QWidget::hideEvent(event);
}

} // namespace veskora
