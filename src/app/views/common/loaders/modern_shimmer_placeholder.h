#pragma once

#include "app_export.h"
#include "views/common/loaders/loop_animation.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <optional>

class QPainter;

namespace veskora {

// A rounded block that slowly brightens and dims where content will appear. A width or height
// left out fills the space the layout gives.
class VESKORA_APP_EXPORT ModernShimmerPlaceholder : public QWidget {
    Q_OBJECT
public:
    static constexpr int halfCycleMs = 1400; // base to highlight; the way back takes as long
    // The tones shown from base to highlight: the two are a few dozen levels apart, and a tone
    // a level or two from the last shows nothing new but costs a repaint.
    static constexpr int tonesPerHalfCycle = 12;

    explicit ModernShimmerPlaceholder(std::optional<qreal> width, std::optional<qreal> height,
                                      qreal borderRadius = 8, QWidget* parent = nullptr);

    // The fill at an animation value, between the base and highlight tones of a palette's theme.
    static QColor toneAt(const QPalette& palette, qreal value);
    // A block filled with `fill` across `box`, its corners rounded by `borderRadius` (at most half
    // its sides) over `underlay` when it is known, else over what is already painted.
    static void paintBlock(QPainter& painter, const QRect& box, qreal borderRadius, const QColor& fill,
                           std::optional<QColor> underlay);
    // The same in two steps, for many blocks of a few sizes: the kept picture of a block of a size
    // (the whole block when it is small, else a square of its four corners, `corner` wide each,
    // the rest being a plain fill), then a block drawn from it.
    struct BlockFrame {
        QPixmap pixmap;
        int corner = 0; // 0: the whole block
        QColor fill;
    };
    static BlockFrame blockFrame(QSize size, qreal borderRadius, const QColor& fill, std::optional<QColor> underlay,
                                 qreal devicePixelRatio);
    static void drawBlock(QPainter& painter, const QRect& box, const BlockFrame& frame);

    // The fill at the current animation value, between the theme's base and highlight tones.
    QColor currentColor() const;
    qreal value() const { return _value; }
    bool isAnimating() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The surface under the block when it is known to be one flat colour (a skeleton card's),
    // painted under the block's corners so that a new tone repaints the block alone.
    std::optional<QColor> _underlay() const;
    void _followUnderlay();

    std::optional<qreal> _width;
    std::optional<qreal> _height;
    qreal _borderRadius;
    qreal _value = 0;
    QColor _paintedColor; // the fill of the last paint
    LoopAnimation* _shimmerCtrl = nullptr;
};

} // namespace veskora
