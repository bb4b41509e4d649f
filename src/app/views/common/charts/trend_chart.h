#pragma once

#include "app_export.h"
#include "views/common/charts/trend_chart_geometry.h"

#include <QPixmap>
#include <QWidget>

namespace veskora {

// Revenue, expenses and net profit per step, as smooth filled curves or as grouped bars, painted
// with QPainter from TrendChartGeometry. Revenue takes the site colour, expenses red, net profit
// amber. With an empty text set, no points show that text instead of an empty grid.
class VESKORA_APP_EXPORT TrendChart : public QWidget {
    Q_OBJECT
public:
    explicit TrendChart(QWidget* parent = nullptr);

    void setPoints(const QList<ReportTrendPoint>& points);
    void setAreaMode(bool area);
    void setSeries(charts::TrendSeries series);
    void setEmptyText(const QString& text);

    const QList<ReportTrendPoint>& points() const { return _points; }
    bool areaMode() const { return _area; }
    charts::TrendSeries series() const { return _series; }
    charts::TrendChartGeometry geometry() const { return {QSizeF(size()), _points, _series}; }

    static QColor expensesColor();
    static QColor netProfitColor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The grid and the series (kept in the picture), or the axis texts over them.
    void _paintChart(QPainter& p, bool texts) const;
    // What the cached picture was painted for; a change of any of it paints it again.
    QString _cacheKey() const;
    void _drawSplineSeries(QPainter& p, const charts::TrendChartGeometry& g, const QList<double>& values,
                           const QColor& color, int fillAlpha) const;

    QList<ReportTrendPoint> _points;
    bool _area = true;
    charts::TrendSeries _series;
    QString _emptyText;
    // The chart as last painted: the page around it repaints far more often than the chart
    // changes (each section that comes in below it moves nothing of it).
    QPixmap _cache;
    QString _cachedFor;
};

} // namespace veskora
