#pragma once

#include "app_export.h"
#include "views/common/loaders/loop_animation.h"

#include <QColor>
#include <QWidget>
#include <optional>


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
