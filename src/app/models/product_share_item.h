#pragma once

#include "models/report_data.h"

namespace veskora {

// Sales of one product type ("package" or "cooked") for the share donut, as the reports answer
// gives them.
using ProductShareItem = ReportTypeRow;

} // namespace veskora
