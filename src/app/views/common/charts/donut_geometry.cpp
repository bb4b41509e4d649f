/*
 * Turns slice amounts into arcs in two passes: one sums the amounts that count, the next gives
 * each its share of the full turn.
 */
#include "views/common/charts/donut_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veskora::charts {

QList<DonutArc> donutArcs(const QList<DonutSlice>& slices, DonutSpacing spacing) {
    double total = 0;
    for (const DonutSlice& s : slices)
        if (s.amount > 0 && std::isfinite(s.amount))
            total += s.amount;
    QList<DonutArc> arcs;
    if (!(total > 0))
        return arcs;
    double a = -std::numbers::pi / 2;
    for (const DonutSlice& s : slices) {
        if (!(s.amount > 0) || !std::isfinite(s.amount))
            continue;
        const double sweep = s.amount / total * 2 * std::numbers::pi;
        // With a gap of 0.04, a quarter slice of 1.571 rad is drawn 1.491 long, starting 0.04 into
        // its share.
        double drawn = sweep - 2 * spacing.gap;
        if (drawn < spacing.minSweep)
            drawn = std::min(spacing.minSweep, sweep);
        arcs << DonutArc{a + (sweep - drawn) / 2, drawn, s.color};
        a += sweep;
    }
    return arcs;
}

} // namespace veskora::charts
