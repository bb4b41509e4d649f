#pragma once

// Pieces the reports page's files share. Private to views/reports.

#include "utils/money_formatter.h"

#include <QString>
#include <QWidget>

namespace veskora::reports {

inline QString money(double amount) { return MoneyFormatter::wholeRupees(amount); }
// "₹1234": cut to whole rupees, no grouping, as the chart legends write amounts.
inline QString bare(double amount) { return MoneyFormatter::plainWholeTruncated(amount); }
// A style sheet set again, even unchanged, makes Qt polish the widget and everything in it anew;
// the frame is restyled at every change of the page.
inline void restyle(QWidget* widget, const QString& css) {
    if (widget->styleSheet() != css)
        widget->setStyleSheet(css);
}

} // namespace veskora::reports
