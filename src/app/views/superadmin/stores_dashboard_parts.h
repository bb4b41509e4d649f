#pragma once

// What the stores dashboard's sections share: their label, tint and spacing rules and the
// page's fixed colours. For the dashboard's own source files only.

#include "config/fixed_colours.h"
#include "views/common/look/kit_label.h"
#include "views/superadmin/stores_platform_figures.h"

#include <QColor>
#include <QLabel>
#include <QString>

namespace veskora::stores_dashboard {

using F = StoresPlatformFigures;

inline const QColor emerald{FixedColours::platformAccent};
inline const QColor ordersBlue{FixedColours::platformOrders};
inline const QColor staffAmber{FixedColours::platformStaff};
inline const QColor inactiveRed{FixedColours::platformInactive};

constexpr int gap = 16;
constexpr int columnMargins = 48; // left and right together

inline QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* l = new KitLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

inline QString tint(const QColor& c, double alpha) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

} // namespace veskora::stores_dashboard
