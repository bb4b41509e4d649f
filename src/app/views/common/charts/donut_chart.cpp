/*
 * Paints a ring of coloured arcs with a caption and a value in its middle. The setters store what
 * they are given and ask for a repaint, and paintEvent draws from that stored state. When there
 * are no arcs, a plain ring in the border colour takes their place.
 */
#include "views/common/charts/donut_chart.h"

#include "config/style_tokens.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace veskora {

namespace {
// Qt counts arcs in sixteenths of a degree, counter-clockwise.
int qtAngle(double radians) { return int(std::lround(-radians * 180.0 / std::numbers::pi * 16.0)); }
} // namespace

// The radius is half the width less 10 until setRing gives another rule: 75 at the minimum width
// of 170.
DonutChart::DonutChart(QWidget* parent)
    : QWidget(parent), _radius([](const QSizeF& s) { return s.width() / 2 - 10; }) {
    setMinimumSize(170, 170);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DonutChart::setSlices(const QList<DonutSlice>& slices) {
    _slices = slices;
    update();
}

void DonutChart::setCenterTexts(const QString& caption, const QString& value) {
    _caption = caption;
    _value = value;
    // The texts are painted, not held in labels, so a screen reader gets them through this name.
    setAccessibleName(caption + QLatin1Char(' ') + value);
    update();
}

// The rule is called on every paint and must not be empty, since calling an empty std::function
// throws.
void DonutChart::setRing(double width, charts::DonutSpacing spacing, RadiusRule radius) {
    _ringWidth = width;
    _spacing = spacing;
    _radius = std::move(radius);
    update();
}

double DonutChart::radius() const { return _radius(QSizeF(size())); }

void DonutChart::paintEvent(QPaintEvent*) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    const double r = radius();
    // The pen runs centred on this circle, so half the ring's width lies outside r; r plus that
    // half has to fit in the widget or the ring is cut off.
    const QRectF ring(c.x() - r, c.y() - r, 2 * r, 2 * r);
    const QList<charts::DonutArc> list = arcs();
    if (list.isEmpty()) {
        QColor empty = t.border;
        p.setPen(QPen(empty, _ringWidth));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ring);
    } else {
        for (const charts::DonutArc& a : list) {
            QPen pen(a.color, _ringWidth);
            // Round caps reach half the ring's width past both ends of an arc.
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            // The angles are in radians and grow clockwise, so qtAngle turns the sign: a sweep of
            // pi/2 becomes -1440, a quarter turn clockwise.
            p.drawArc(ring, qtAngle(a.start), qtAngle(a.sweep));
        }
    }
    QFont capFont = font();
    capFont.setPixelSize(t.caption.pixelSize - 1);
    capFont.setWeight(QFont::ExtraBold);
    capFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    p.setFont(capFont);
    p.setPen(t.mutedText);
    // The caption's box ends 2 px above the middle and the value's starts 2 px below it.
    p.drawText(QRectF(0, height() / 2.0 - 16, width(), 14), Qt::AlignHCenter | Qt::AlignTop, _caption);
    QFont valueFont = font();
    t.heading.applyTo(valueFont);
    valueFont.setPixelSize(t.heading.pixelSize + 2);
    valueFont.setWeight(QFont::Black);
    p.setFont(valueFont);
    p.setPen(t.textPrimary);
    p.drawText(QRectF(0, height() / 2.0 + 2, width(), 24), Qt::AlignHCenter | Qt::AlignTop, _value);
}

} // namespace veskora
