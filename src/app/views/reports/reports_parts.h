#pragma once

// Pieces the reports page's files share. Private to views/reports.

#include "utils/money_formatter.h"

#include <QString>

namespace veskora::reports {

inline QString money(double amount) { return MoneyFormatter::wholeRupees(amount); }
// "₹1234": cut to whole rupees, no grouping, as the chart legends write amounts.
inline QString bare(double amount) { return MoneyFormatter::plainWholeTruncated(amount); }

} // namespace veskora::reports
