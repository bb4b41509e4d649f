/*
 * Turns an animation value into one of a limited set of tones, the tone into a kept picture of a
 * rounded block, and draws that picture. The static toneAt, blockFrame and drawBlock do this
 * without a widget, so another painter can look a picture up once and draw it many times; the
 * widget goes through paintBlock. The widget also tracks whether it lies on a card's plain
 * surface, and paints opaquely there and see-through elsewhere. Moves, resizes and palette or
 * parent changes all repeat that test.
 */
#include "modern_shimmer_placeholder.h"

#include "config/app_style.h"
#include "config/style_tokens.h"
#include "views/common/loaders/modern_skeleton_card.h"
#include "views/common/loaders/painted_frame_cache.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace veskora {

namespace {

// Mixes each channel, alpha included, and rounds it to a whole number; t must stay within 0 to 1
// for the result to lie between a and b.
QColor lerp(const QColor& a, const QColor& b, qreal t) {
    const auto mix = [t](int x, int y) { return qRound(x + (y - x) * t); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                  mix(a.alpha(), b.alpha()));
}

// A block up to this many pixels is kept whole for each tone; a larger one keeps only its corners,
// its straight parts being a plain fill, so that it needs no picture of its size for every tone.
constexpr int kWholeBlockArea = 64 * 64;

} // namespace

ModernShimmerPlaceholder::ModernShimmerPlaceholder(std::optional<qreal> width, std::optional<qreal> height,
                                                   qreal borderRadius, QWidget* parent)
    : QWidget(parent), _width(width), _height(height), _borderRadius(borderRadius) {
    // The starting state; _followUnderlay switches it off once the block is found to lie on a
    // card.
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(_width ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                       _height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    setSizePolicy(policy);
    if (_width)
        setFixedWidth(static_cast<int>(std::ceil(*_width)));
    if (_height)
        setFixedHeight(static_cast<int>(std::ceil(*_height)));
}

QColor ModernShimmerPlaceholder::toneAt(const QPalette& palette, qreal value) {
    // The placeholder tones are neutral, not the shop's colour.
    const StyleTokens t = StyleTokens::current(AppStyle::isDark(palette));
    // Rounding to even steps limits how many tones, and so how many kept pictures, there can be.
    // With 10 tones, 0.29 and 0.33 would both become 0.3, and the way back passes the same tones
    // as the way up.
    return lerp(t.skeletonBase, t.skeletonHighlight, std::round(value * tonesPerHalfCycle) / tonesPerHalfCycle);
}

QColor ModernShimmerPlaceholder::currentColor() const {
    return toneAt(palette(), _value);
}

ModernShimmerPlaceholder::BlockFrame ModernShimmerPlaceholder::blockFrame(QSize size, qreal borderRadius,
                                                                        const QColor& fill,
                                                                        std::optional<QColor> underlay, qreal dpr) {
    BlockFrame out;
    out.fill = fill;
    if (size.isEmpty())
        return out;
    // At most half the shorter side: a block of 110 by 14 asked for a radius of 20 gets 7.
    const qreal radius = std::max<qreal>(0, std::min({borderRadius, size.width() / 2.0, size.height() / 2.0}));
    // The fill takes a few dozen tones over a cycle: each tone's block is painted once.
    const QString key = QStringLiteral("shimmer:%1:%2:%3")
                            .arg(qRound(radius * 64))
                            .arg(fill.rgba())
                            .arg(underlay ? underlay->rgba() : 0);
    const auto shape = [&](QPainter& q, const QRectF& area) {
        q.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(area, radius, radius);
        q.fillPath(path, fill);
    };
    const QColor background = underlay ? *underlay : QColor(Qt::transparent);
    // Rounded up so that the whole curve lies inside the corner square.
    const int c = int(std::ceil(radius));
    // A block is also kept whole when it has no curve or when its corner squares would overlap: a
    // height of 15 with radius 7.5 gives c = 8, and 16 is more than 15. A block of 300 by 180 with
    // radius 12 passes every test and keeps just a 24 by 24 picture.
    if (size.width() * size.height() <= kWholeBlockArea || c == 0 || 2 * c > size.width() || 2 * c > size.height()) {
        out.pixmap = cachedFrame(key, size, dpr, shape, background);
    } else {
        // A square of two corners a side, rounded at all four: each quarter serves as one corner
        // of the block.
        out.pixmap = cachedFrame(key, QSize(2 * c, 2 * c), dpr, shape, background);
        out.corner = c;
    }
    return out;
}

void ModernShimmerPlaceholder::drawBlock(QPainter& p, const QRect& box, const BlockFrame& frame) {
    if (box.isEmpty() || frame.pixmap.isNull())
        return;
    // A zero corner means the picture is the whole block, so the box must have the size the frame
    // was made for.
    if (frame.corner == 0) {
        p.drawPixmap(box.topLeft(), frame.pixmap);
        return;
    }
    // A plain fill, and over its corners each a quarter of the kept square.
    const int c = frame.corner;
    // Source rectangles count the picture's own pixels, targets logical ones: a corner of 12 at a
    // ratio of 2 reads 24 pixels.
    const qreal side = c * frame.pixmap.devicePixelRatio();
    // QRect::right() is the last pixel inside, hence the + 1: a box 300 wide from 0 with c = 12
    // puts its right corners at 288.
    const int right = box.right() - c + 1, bottom = box.bottom() - c + 1;
    if (frame.pixmap.hasAlphaChannel()) {
        // Over what is below, the corners' see-through pixels must not be filled first.
        p.fillRect(QRect(box.left(), box.top() + c, box.width(), box.height() - 2 * c), frame.fill);
        p.fillRect(QRect(box.left() + c, box.top(), box.width() - 2 * c, c), frame.fill);
        p.fillRect(QRect(box.left() + c, bottom, box.width() - 2 * c, c), frame.fill);
    } else {
        // The opaque corner pictures drawn next replace the fill outside the curves with the
        // underlay colour.
        p.fillRect(box, frame.fill);
    }
    p.drawPixmap(QRectF(box.left(), box.top(), c, c), frame.pixmap, QRectF(0, 0, side, side));
    p.drawPixmap(QRectF(right, box.top(), c, c), frame.pixmap, QRectF(side, 0, side, side));
    p.drawPixmap(QRectF(box.left(), bottom, c, c), frame.pixmap, QRectF(0, side, side, side));
    p.drawPixmap(QRectF(right, bottom, c, c), frame.pixmap, QRectF(side, side, side, side));
}

void ModernShimmerPlaceholder::paintBlock(QPainter& p, const QRect& box, qreal borderRadius, const QColor& fill,
                                          std::optional<QColor> underlay) {
    // The picture is made at the scale of the device painted on, so it is not stretched there.
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    drawBlock(p, box, blockFrame(box.size(), borderRadius, fill, underlay, dpr));
}

bool ModernShimmerPlaceholder::isAnimating() const {
    return _shimmerCtrl && _shimmerCtrl->isRunning();
}

QSize ModernShimmerPlaceholder::sizeHint() const {
    return QSize(_width ? static_cast<int>(std::ceil(*_width)) : 40,
                 _height ? static_cast<int>(std::ceil(*_height)) : 16);
}

// A side without a given length may shrink to nothing, though sizeHint asks for 40 by 16.
QSize ModernShimmerPlaceholder::minimumSizeHint() const {
    return QSize(_width ? sizeHint().width() : 0, _height ? sizeHint().height() : 0);
}

// Gives the card's colour only when the parent is a skeleton card whose fill covers this block's
// whole geometry. Otherwise what lies below is unknown and the corners must stay see-through.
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
    // This promises Qt that every pixel gets painted, which holds because the picture's corners
    // then carry the card's colour.
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

// The answer depends on the place in the card as well as the size, so a move alone can change it.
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
    // Recorded when painted, not when an update is asked for, so the animation compares each new
    // tone with the one last drawn.
    _paintedColor = fill;
    // Follows the attribute, so the corners are filled only while the widget is marked opaque.
    const std::optional<QColor> underlay = testAttribute(Qt::WA_OpaquePaintEvent) ? _underlay() : std::nullopt;
    QPainter p(this);
    paintBlock(p, rect(), _borderRadius, fill, underlay);
}

void ModernShimmerPlaceholder::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new parent may not be a card, and a new palette changes the tones.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        _followUnderlay();
        update();
    }
}

// The animation is made on the first show and reused later. One cycle covers both half cycles, up
// and back, and its 2 * tonesPerHalfCycle steps each move the value by the spacing toneAt rounds
// to.
void ModernShimmerPlaceholder::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each block runs its own animation, so blocks made at different moments drift apart.
    if (!_shimmerCtrl)
        _shimmerCtrl = new LoopAnimation(
            this, 2 * halfCycleMs, true,
            [this](qreal v) {
                _value = v;
                if (currentColor() != _paintedColor)
                    update();
            },
            2 * tonesPerHalfCycle); // it wakes only when the tone changes
    _shimmerCtrl->resume();
}

void ModernShimmerPlaceholder::hideEvent(QHideEvent* event) {
    if (_shimmerCtrl)
        _shimmerCtrl->pause();
    QWidget::hideEvent(event);
}

} // namespace veskora
