/*
 * Maps trend values and point positions to pixels. The constructor fixes the scale and the plot
 * rectangle, and the member functions work from these, so an object stands for one size, one set
 * of points and one choice of series. pointXs gives the x that curves, bars and day labels share;
 * heights come from curveY for curves and from zeroY for bars and the base of the fills.
 */
#include "views/common/charts/trend_chart_geometry.h"

#include "utils/money_formatter.h"

#include <algorithm>
#include <cmath>

namespace veskora::charts {

namespace {

// Keeps one value per point, in order, because seriesPoints pairs values with x positions by
// index.
template <typename F> QList<double> valuesOf(const QList<ReportTrendPoint>& points, F f) {
    QList<double> out;
    out.reserve(points.size());
    for (const ReportTrendPoint& p : points)
        out << f(p);
    return out;
}

} // namespace

QList<double> revenueOf(const QList<ReportTrendPoint>& p) {
    return valuesOf(p, [](const ReportTrendPoint& x) { return x.revenue; });
}
QList<double> expensesOf(const QList<ReportTrendPoint>& p) {
    return valuesOf(p, [](const ReportTrendPoint& x) { return x.expenses; });
}
QList<double> netProfitOf(const QList<ReportTrendPoint>& p) {
    return valuesOf(p, [](const ReportTrendPoint& x) { return x.netProfit; });
}

// A 400 by 200 area gives a plot from (60, 15) to (380, 175), 320 by 160.
TrendChartGeometry::TrendChartGeometry(const QSizeF& size, const QList<ReportTrendPoint>& points,
                                       TrendSeries series)
    : _size(size), _points(points), _series(series), _scale(scaleOf(points, series)),
      _plot(QPointF(left, top), QPointF(size.width() - rightGap, size.height() - bottomGap)) {}

TrendScale TrendChartGeometry::scaleOf(const QList<ReportTrendPoint>& points, TrendSeries series) {
    double hi = 0;
    double lo = 0;
    const auto take = [&](double v) {
        // A single NaN or infinity would otherwise spoil the range for all points.
        if (!std::isfinite(v))
            return;
        hi = std::max(hi, v);
        lo = std::min(lo, v);
    };
    for (const ReportTrendPoint& p : points) {
        if (series.revenue)
            take(p.revenue);
        if (series.expenses)
            take(p.expenses);
        if (series.netProfit)
            take(p.netProfit);
    }
    // Covers no points, no series and values that are all zero; the default range keeps the span
    // above zero.
    if (hi == 0 && lo == 0)
        return {};
    // Zero is in the range from the start. Values from -500 to 1000 give lo -600, hi 1200 and span
    // 1800.
    if (hi > 0)
        hi *= 1.2;
    if (lo < 0)
        lo *= 1.2;
    const double span = hi - lo > 0 ? hi - lo : 1;
    return {lo, hi, span};
}

int TrendChartGeometry::labelStep(int n) {
    return n <= 10 ? 1 : int(std::ceil(n / 8.0));
}

QList<int> TrendChartGeometry::labelledPoints(int n) {
    QList<int> out;
    const int s = labelStep(n);
    // For 30 points the step is 4: labels at 0, 4 and so on to 28, then 29 as the last.
    for (int j = 0; j < n; ++j)
        if (j % s == 0 || j == n - 1)
            out << j;
    return out;
}

std::pair<double, double> TrendChartGeometry::axisLabelSpan(double pointX, double textWidth, double chartWidth) {
    // In a chart 400 wide, a 50 px label for a point at 380 moves from 355 to 350. Text wider than
    // the chart starts at 0.
    const double left = std::clamp(pointX - textWidth / 2, 0.0, std::max(0.0, chartWidth - textWidth));
    return {left, left + textWidth};
}

double TrendChartGeometry::barWidth(double plotWidth, int n, int g) {
    if (n <= 0 || g <= 0)
        return 0;
    // A plot 320 wide with 7 points and 3 series gives bars of about 10.7 px; with 30 points the
    // result of 2.5 is raised to 6.
    return std::clamp(plotWidth / n * 0.7 / g, 6.0, 24.0);
}

QList<double> TrendChartGeometry::gridYs() const {
    QList<double> out;
    for (int k = 0; k < 5; ++k)
        out << top + _plot.height() / 4 * k;
    return out;
}

QStringList TrendChartGeometry::gridLabels() const {
    QStringList out;
    // For -600 to 1200 the labels stand for 1200, 750, 300, -150 and -600, so zero need not fall
    // on a grid line.
    for (int k = 0; k < 5; ++k)
        out << MoneyFormatter::plainWholeTruncated(_scale.hi - _scale.span / 4 * k);
    return out;
}

QList<double> TrendChartGeometry::pointXs() const {
    QList<double> out;
    const qsizetype n = _points.size();
    // A single point stands in the middle; the general formula would divide by zero. Five points
    // on a 320 px plot stand at 60, 140, 220, 300 and 380.
    if (n == 1)
        out << left + _plot.width() / 2;
    else
        for (qsizetype j = 0; j < n; ++j)
            out << left + _plot.width() / double(n - 1) * double(j);
    return out;
}

double TrendChartGeometry::zeroY() const {
    // With lo -600, span 1800 and a plot from 15 to 175, zero lies a third of the way up, at about
    // 121.7.
    const double y = (top + _plot.height()) - (0 - _scale.lo) / _scale.span * _plot.height();
    return std::clamp(y, top, top + std::max(0.0, _plot.height()));
}

double TrendChartGeometry::curveY(double value) const {
    const double f = std::clamp((value - _scale.lo) / _scale.span, 0.0, 1.0);
    return (top + _plot.height()) - f * _plot.height();
}

QList<QPointF> TrendChartGeometry::seriesPoints(const QList<double>& values) const {
    const QList<double> xs = pointXs();
    QList<QPointF> out;
    // Stops at the shorter list, so a surplus value or position is ignored.
    for (qsizetype j = 0; j < values.size() && j < xs.size(); ++j)
        out << QPointF(xs[j], curveY(values[j]));
    return out;
}

QPainterPath TrendChartGeometry::splineThrough(const QList<QPointF>& p) {
    QPainterPath path;
    if (p.isEmpty())
        return path;
    path.moveTo(p.first());
    const qsizetype n = p.size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // At either end the missing neighbour is replaced by the end point itself. With only two
        // points the controls lie on the line between them and the curve is straight.
        const QPointF p0 = i > 0 ? p[i - 1] : p[i];
        const QPointF p1 = p[i];
        const QPointF p2 = p[i + 1];
        const QPointF p3 = i + 2 < n ? p[i + 2] : p2;
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    return path;
}

QList<QRectF> TrendChartGeometry::barsAt(int pointIndex) const {
    QList<QRectF> out;
    const int g = _series.count();
    const QList<double> xs = pointXs();
    if (g == 0 || pointIndex < 0 || pointIndex >= xs.size())
        return out;
    const double bw = barWidth(_plot.width(), int(_points.size()), g);
    const ReportTrendPoint& p = _points[pointIndex];
    QList<double> values;
    if (_series.revenue)
        values << p.revenue;
    if (_series.expenses)
        values << p.expenses;
    if (_series.netProfit)
        values << p.netProfit;
    const double y0 = zeroY();
    // Centres the group on the point: three bars of 10.7 px around x 60 start at 44.
    double slot = xs[pointIndex] - g * bw / 2;
    for (double v : values) {
        // Not clamped as curveY is; the scale's headroom keeps the bars of finite values within
        // the plot.
        const double yv = y0 - v / _scale.span * _plot.height();
        const double topY = std::min(y0, yv);
        // A zero value still shows, as a 2 px strip just below the zero line.
        const double h = std::max(std::abs(yv - y0), 2.0);
        out << QRectF(slot + 1, topY, bw - 2, h);
        slot += bw;
    }
    return out;
}

} // namespace veskora::charts
