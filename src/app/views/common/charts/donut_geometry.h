#pragma once

#include "app_export.h"
#include "models/report_data.h"

#include <QColor>
#include <QList>

namespace veskora::charts {

// One arc of a donut ring, in radians measured clockwise from three o'clock (the screen's y runs
// down), so twelve o'clock is -pi/2.
struct DonutArc {
    double start = 0;
    double sweep = 0;
    QColor color;
};

// How a ring separates its slices: each slice gives up `gap` at both of its ends; a slice too
// narrow for that is still drawn `minSweep` long (or its whole sweep when even narrower), centred
// in its own share of the ring, so it never runs backwards or over a neighbour.
struct DonutSpacing {
    double gap = 0.04;
    double minSweep = 0.01;
};

// The arcs of the slices, in order, starting at twelve o'clock. Slices whose amount is not above
// zero take no part of the ring; no arcs when the total is not above zero (the empty ring).
VESKORA_APP_EXPORT QList<DonutArc> donutArcs(const QList<DonutSlice>& slices, DonutSpacing spacing = {});

} // namespace veskora::charts
