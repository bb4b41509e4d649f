#pragma once

#include "app_export.h"

#include <QtGlobal>

namespace veskora {

class JsonValue;

// Today's and overall figures of the shop's dashboard; all 0 in the empty dashboard.
class VESKORA_APP_EXPORT DashboardSummary {
public:
    double totalRevenue = 0;
    qint64 totalProducts = 0;
    double todayRevenue = 0;
    qint64 todayOrders = 0;
    double todayExpenses = 0;
    double todayUpi = 0;
    double todayCard = 0;
    double todayCash = 0;
    double pendingDuesTotal = 0;
    qint64 pendingDuesCount = 0;
    double cashDrawerBalance = 0;
    double todayCashIn = 0;
    double todayCashOut = 0;
    qint64 draftPoCount = 0;
    double draftPoTotal = 0;
    qint64 todayReturnsCount = 0;
    double todayReturnsTotal = 0;

    // Throws when a figure is present but not a JSON number.
    static DashboardSummary fromMap(const JsonValue& map);
};

} // namespace veskora
