#pragma once

#include "models/report_data.h"

namespace veskora {

// One point of the dashboard's sales trend: a day of the reports answer with its revenue,
// expenses and net profit, so the dashboard's trend and the reports page's read alike.
using TrendDataPoint = ReportTrendPoint;

} // namespace veskora
