#pragma once

#include <QString>

namespace veskora {

// One point of the dashboard's sales trend. No answer fills the trend series yet.
struct TrendDataPoint {
    QString label;
    double revenue = 0;
    double expenses = 0;
    double netProfit = 0;
};

} // namespace veskora
