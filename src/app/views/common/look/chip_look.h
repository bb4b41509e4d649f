#pragma once

#include "app_export.h"

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <functional>

class QPainter;
class QRectF;
class QVariantAnimation;
class QWidget;

namespace veskora {

// The colours of a painted control in one state. Controls that animate between states paint the
// mix of two looks, so a hover or a selection fades instead of jumping.
struct VESKORA_APP_EXPORT ChipLook {
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    qreal borderWidth = 1;
    QColor text;
    QColor icon;
    QColor shadow = Qt::transparent;
    qreal shadowOffsetY = 0;
    qreal shadowBlur = 0;
    int weight = QFont::DemiBold;
    qreal offsetX = 0; // some rows slide sideways while hovered

    static ChipLook mix(const ChipLook& from, const ChipLook& to, qreal t);
    bool operator==(const ChipLook&) const = default;
};

VESKORA_APP_EXPORT QColor withOpacity(QColor color, qreal opacity);
VESKORA_APP_EXPORT QColor mixColors(const QColor& from, const QColor& to, qreal t);
// A soft shadow under a rounded rectangle: layered translucent outlines stand in for a blur.
VESKORA_APP_EXPORT void paintSoftShadow(QPainter& painter, const QRectF& rect, qreal radius,
                                        const QColor& color, qreal offsetY, qreal blur);
// Fill, border and shadow of a look, as a rounded rectangle inside rect.
VESKORA_APP_EXPORT void paintChipFrame(QPainter& painter, const QRectF& rect, qreal radius,
                                       const ChipLook& look);

// Runs a widget's change from its current look to a new one over a fixed time and repaints it
// on every step.
class VESKORA_APP_EXPORT ChipLookAnimator {
public:
    ChipLookAnimator(QWidget* widget, int durationMs, QEasingCurve curve = QEasingCurve::OutCubic);

    const ChipLook& current() const { return _current; }
    const ChipLook& target() const { return _to; }
    // Starts the change (or jumps there, for the first look and when animate is false).
    void setTarget(const ChipLook& look, bool animate = true);
    bool isRunning() const;

private:
    QWidget* _widget;
    QVariantAnimation* _anim;
    ChipLook _from;
    ChipLook _to;
    ChipLook _current;
    bool _hasLook = false;
};

} // namespace veskora
