#pragma once

#include "app_export.h"
#include "models/report_data.h"

#include <QList>
#include <utility>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QStringList>

namespace veskora::charts {

// Which of the three trend series are drawn.
struct TrendSeries {
    bool revenue = true;
    bool expenses = true;
    bool netProfit = true;
    int count() const { return int(revenue) + int(expenses) + int(netProfit); }
};

// The value range of the plot: 20 % headroom on each side that has values, 0 to 10000 with none.
struct TrendScale {
    double lo = 0;
    double hi = 10000;
    double span = 10000;
    bool operator==(const TrendScale&) const = default;
};

// Where everything of the trend chart goes in a drawing area; a pure function of its inputs so the
// chart's geometry is checked without painting.
class VESKORA_APP_EXPORT TrendChartGeometry {
public:
    static constexpr double left = 60;
    static constexpr double rightGap = 20;
    static constexpr double top = 15;
    static constexpr double bottomGap = 25;
    static constexpr double dotRadius = 4;
    static constexpr double lineWidth = 2.5;

    TrendChartGeometry(const QSizeF& size, const QList<ReportTrendPoint>& points, TrendSeries series);

    static TrendScale scaleOf(const QList<ReportTrendPoint>& points, TrendSeries series);
    // 1 up to 10 points, then ceil(n / 8).
    static int labelStep(int pointCount);
    // The points that get an axis label: every step-th and always the last.
    static QList<int> labelledPoints(int pointCount);
    // Where a day label of the given width stands under its point: centred on it, but moved in so
    // that the first and last labels are not cut at the chart's edges. Gives its left and right.
    static std::pair<double, double> axisLabelSpan(double pointX, double textWidth, double chartWidth);
    // One bar's width: the plot width per point, 70 % of it shared by the series, 6 to 24 px.
    static double barWidth(double plotWidth, int pointCount, int seriesCount);

    QRectF plot() const { return _plot; }
    const TrendScale& scale() const { return _scale; }
    // The five grid lines, top to bottom: their y and their label ("₹12000", "₹-1500").
    QList<double> gridYs() const;
    QStringList gridLabels() const;
    QList<double> pointXs() const;
    // The y the fills and bars start from, kept inside the plot.
    double zeroY() const;
    // The y of a value on a curve, kept inside the plot.
    double curveY(double value) const;
    QList<QPointF> seriesPoints(const QList<double>& values) const;
    // The smooth curve through the points: cubic segments with control points a sixth of the way
    // to the neighbours' neighbours.
    static QPainterPath splineThrough(const QList<QPointF>& points);
    // The bars of one point, in series order revenue, expenses, net profit (those drawn): 1 px in
    // from each side of the slot, at least 2 px high, hanging below the zero line when negative.
    QList<QRectF> barsAt(int pointIndex) const;

private:
    QSizeF _size;
    QList<ReportTrendPoint> _points;
    TrendSeries _series;
    TrendScale _scale;
    QRectF _plot;
};

// The values of one series, in point order.
VESKORA_APP_EXPORT QList<double> revenueOf(const QList<ReportTrendPoint>& points);
VESKORA_APP_EXPORT QList<double> expensesOf(const QList<ReportTrendPoint>& points);
VESKORA_APP_EXPORT QList<double> netProfitOf(const QList<ReportTrendPoint>& points);

} // namespace veskora::charts
