#pragma once

#include "app_export.h"

#include <QWidget>

class QPainter;

namespace veskora {

// The plain card that skeleton blocks sit on: the theme's surface with a thin border.
class VESKORA_APP_EXPORT ModernSkeletonCard : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal radius = 16;

    explicit ModernSkeletonCard(QWidget* parent = nullptr);

    // The surface it paints.
    QColor fillColor() const { return palette().color(QPalette::Base); }
    // Whether a rectangle (in the card's coordinates) lies wholly on the surface, clear of the
    // border and the rounded corners: a block there can paint the surface under its own corners
    // and need nothing painted below it.
    bool fillCovers(const QRect& rect) const { return fillCovers(size(), rect); }
    // The same for a card of `card` size.
    static bool fillCovers(QSize card, const QRect& rect);
    // A card across `box`: `fill` inside a thin `border`.
    static void paintCard(QPainter& painter, const QRect& box, const QColor& border, const QColor& fill);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veskora
