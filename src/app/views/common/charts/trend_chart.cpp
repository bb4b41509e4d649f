/*
 * Paints the trend in two layers: grid and series go into the pixmap _cache, the texts straight
 * onto the widget at each paint. _paintChart serves both, with its flag choosing the layer, and
 * takes its positions from geometry(), so the layers line up. The setters and the resize and style
 * events clear _cachedFor, and paintEvent rebuilds the picture once that differs from the current
 * key. A new setter that affects the drawing has to clear it too.
 */
#include "views/common/charts/trend_chart.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace veskora {

TrendChart::TrendChart(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor TrendChart::expensesColor() { return StyleTokens::current(false).danger; }
QColor TrendChart::netProfitColor() { return StyleTokens::current(false).warning; }

void TrendChart::setPoints(const QList<ReportTrendPoint>& points) {
    _points = points;
    // A real key contains separators and is never empty, so clearing forces the next paint to
    // rebuild the picture.
    _cachedFor.clear();
    update();
}
void TrendChart::setAreaMode(bool area) {
    _area = area;
    _cachedFor.clear();
    update();
}
void TrendChart::setSeries(charts::TrendSeries series) {
    _series = series;
    _cachedFor.clear();
    update();
}
void TrendChart::setEmptyText(const QString& text) {
    _emptyText = text;
    _cachedFor.clear();
    update();
}

void TrendChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _cachedFor.clear();
}

void TrendChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange)
        _cachedFor.clear();
}

QString TrendChart::_cacheKey() const {
    // The colours come from the theme and the site colour, which change without telling the chart.
    const StyleTokens t = StyleTokens::forWidget(this);
    // Points, series, mode and empty text are not part of the key; their setters clear it instead.
    // The pixel ratio is included because it can change when the window moves to another screen.
    return QStringList{AppTheme::dynamicPrimary().name(), t.border.name(), t.mutedText.name(), t.inactive.name(),
                       expensesColor().name(), netProfitColor().name(), QString::number(t.dark),
                       QString::number(devicePixelRatioF())}
        .join(u'|');
}

void TrendChart::_drawSplineSeries(QPainter& p, const charts::TrendChartGeometry& g, const QList<double>& values,
                                   const QColor& color, int fillAlpha) const {
    const QList<QPointF> pts = g.seriesPoints(values);
    if (pts.isEmpty())
        return;
    const QPainterPath curve = charts::TrendChartGeometry::splineThrough(pts);
    QPainterPath fill = curve;
    // Closes the area along the zero line, from the last point back to the first. Where the curve
    // is below zero, the fill thus lies between it and the zero line above.
    fill.lineTo(pts.last().x(), g.zeroY());
    fill.lineTo(pts.first().x(), g.zeroY());
    fill.closeSubpath();
    // The gradient spans the whole plot, not the curve's own height, so a curve that runs low
    // starts out fainter: halfway down, about half of fillAlpha is left.
    QLinearGradient grad(0, g.plot().top(), 0, g.plot().bottom());
    QColor topColor = color;
    topColor.setAlpha(fillAlpha);
    QColor bottomColor = color;
    bottomColor.setAlpha(0);
    grad.setColorAt(0, topColor);
    grad.setColorAt(1, bottomColor);
    p.setPen(Qt::NoPen);
    p.setBrush(grad);
    p.drawPath(fill);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, charts::TrendChartGeometry::lineWidth));
    p.drawPath(curve);
    p.setPen(Qt::NoPen);
    // Dots come last so that they cover the curve; the white centre of radius 2 leaves a coloured
    // ring 2 px wide.
    for (const QPointF& pt : pts) {
        p.setBrush(color);
        p.drawEllipse(pt, charts::TrendChartGeometry::dotRadius, charts::TrendChartGeometry::dotRadius);
        p.setBrush(Qt::white);
        p.drawEllipse(pt, 2.0, 2.0);
    }
}

void TrendChart::paintEvent(QPaintEvent*) {
    const QString key = _cacheKey();
    // The size is compared in device pixels: a 400 by 120 widget at ratio 1.5 needs a 600 by 180
    // picture. On the first paint the key is still empty, so the picture is built then.
    if (_cachedFor != key || _cache.size() != size() * devicePixelRatioF()) {
        const qreal ratio = devicePixelRatioF();
        _cache = QPixmap(size() * ratio);
        // Must be set before the painter opens, so that _paintChart can draw in widget coordinates
        // at any ratio.
        _cache.setDevicePixelRatio(ratio);
        _cache.fill(Qt::transparent);
        QPainter p(&_cache);
        _paintChart(p, false);
        _cachedFor = key;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, _cache);
    // The texts are drawn on the widget itself each time: drawn into a transparent picture their
    // edges come out otherwise than on the card, and they cost little.
    _paintChart(p, true);
}

void TrendChart::_paintChart(QPainter& p, bool texts) const {
    const StyleTokens t = StyleTokens::forWidget(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(t.caption.pixelSize - 1);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    // Both layers stop here, which leaves the picture transparent behind the text.
    if (_points.isEmpty() && !_emptyText.isEmpty()) {
        if (texts) {
            p.setPen(t.inactive);
            p.drawText(rect(), Qt::AlignCenter, _emptyText);
        }
        return;
    }
    const charts::TrendChartGeometry g = geometry();
    const QRectF plot = g.plot();
    QColor grid = t.border;
    if (t.dark)
        grid.setAlphaF(0.4);
    const QList<double> ys = g.gridYs();
    const QStringList labels = g.gridLabels();
    for (int k = 0; k < ys.size(); ++k) {
        if (!texts) {
            p.setPen(QPen(grid, 1));
            p.drawLine(QPointF(plot.left(), ys[k]), QPointF(plot.right(), ys[k]));
            continue;
        }
        p.setPen(t.mutedText);
        // The label box ends 8 px left of the plot and reaches 8 px above and below its grid line,
        // which centres the text on the line.
        p.drawText(QRectF(0, ys[k] - 8, plot.left() - 8, 16), Qt::AlignRight | Qt::AlignVCenter, labels[k]);
    }
    // Without points and without an empty text, the grid and its value labels still appear, on the
    // default scale.
    if (_points.isEmpty())
        return;
    if (texts) {
        const QList<double> xs = g.pointXs();
        p.setPen(t.mutedText);
        const QFontMetricsF metrics(p.font());
        for (int j : charts::TrendChartGeometry::labelledPoints(int(_points.size()))) {
            const QString& day = _points[j].day;
            const auto [left, right] =
                charts::TrendChartGeometry::axisLabelSpan(xs[j], metrics.horizontalAdvance(day) + 2, width());
            // The box starts 8 px below the plot, whose bottom gap of 25 leaves room for its 16
            // px.
            p.drawText(QRectF(left, height() - 17, right - left, 16), Qt::AlignHCenter | Qt::AlignTop, day);
        }
        return;
    }

    const QColor primary = AppTheme::dynamicPrimary();
    // Later series are painted over earlier ones; the fill alphas, out of 255, are low enough (89
    // is about 35 %) for those beneath to show through.
    if (_area) {
        if (_series.revenue)
            _drawSplineSeries(p, g, charts::revenueOf(_points), primary, 89);
        if (_series.expenses)
            _drawSplineSeries(p, g, charts::expensesOf(_points), expensesColor(), 64);
        if (_series.netProfit)
            _drawSplineSeries(p, g, charts::netProfitOf(_points), netProfitColor(), 51);
        return;
    }
    // Must list the drawn series in the order of barsAt, since bar b takes colour b. With expenses
    // off, both hold two entries and net profit is at index 1.
    QList<QColor> colors;
    if (_series.revenue)
        colors << primary;
    if (_series.expenses)
        colors << expensesColor();
    if (_series.netProfit)
        colors << netProfitColor();
    p.setPen(Qt::NoPen);
    for (int j = 0; j < _points.size(); ++j) {
        const QList<QRectF> bars = g.barsAt(j);
        for (int b = 0; b < bars.size(); ++b) {
            p.setBrush(colors[b]);
            p.drawRoundedRect(bars[b], 4, 4);
        }
    }
}

} // namespace veskora
