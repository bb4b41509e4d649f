#pragma once

#include "models/report_data.h"

namespace veskora {

// Sales of one category for the category donut, as the reports answer gives them.
using CategorySalesItem = ReportCategoryRow;

} // namespace veskora
