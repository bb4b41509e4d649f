#pragma once

#include "app_export.h"
#include "models/report_data.h"
#include "views/common/charts/donut_geometry.h"

#include <QWidget>
#include <functional>

namespace veskora {

// A ring of slices with a caption and an amount in its centre, painted with QPainter. With no
// positive slice it shows the bare grey ring. Colours of the theme come from the style tokens.
class VESKORA_APP_EXPORT DonutChart : public QWidget {
    Q_OBJECT
public:
    // The ring's radius for the drawing area; the reports page's rule is half the width less 10.
    using RadiusRule = std::function<double(const QSizeF&)>;

    explicit DonutChart(QWidget* parent = nullptr);

    void setSlices(const QList<DonutSlice>& slices);
    void setCenterTexts(const QString& caption, const QString& value);
    void setRing(double width, charts::DonutSpacing spacing, RadiusRule radius);

    const QList<DonutSlice>& slices() const { return _slices; }
    QString caption() const { return _caption; }
    QString valueText() const { return _value; }
    // What is painted at the current size: the ring's radius and the arcs (none: the empty ring).
    double radius() const;
    QList<charts::DonutArc> arcs() const { return charts::donutArcs(_slices, _spacing); }

    QSize sizeHint() const override { return {170, 170}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<DonutSlice> _slices;
    QString _caption;
    QString _value;
    double _ringWidth = 20;
    charts::DonutSpacing _spacing;
    RadiusRule _radius;
};

} // namespace veskora
