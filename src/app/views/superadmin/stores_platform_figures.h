#pragma once

#include "app_export.h"
#include "models/business_model.h"

#include <QList>
#include <QString>
#include <optional>

namespace veskora {

// What the stores dashboard derives from the list of stores; none of it is stored, every view of
// the list works it out afresh in one pass.
struct VESKORA_APP_EXPORT StoresPlatformTotals {
    int totalStores = 0;
    int activeStores = 0;
    int inactiveStores = 0;
    double revenue = 0.0;
    qint64 orders = 0;
    qint64 users = 0;
    qint64 products = 0;

    static StoresPlatformTotals of(const QList<BusinessModel>& stores);
};

// The rules the page lays out and words its figures by.
class VESKORA_APP_EXPORT StoresPlatformFigures {
public:
    StoresPlatformFigures() = delete;

    // The five highest revenues of all stores, highest first; equal revenues keep the list's order.
    static QList<BusinessModel> topStores(const QList<BusinessModel>& stores);
    // A store's share of the platform's revenue in percent, 0 to 100; 0 when the platform has none.
    static double revenueShare(double storeRevenue, double platformRevenue);
    // "(42.5%)".
    static QString shareText(double share);
    // The share of active stores in whole percent, halves up: "13" for 1 of 8; "0" without stores.
    static QString healthPercentText(int active, int total);
    // Platform orders with commas every three digits: "1,234,567".
    static QString ordersText(qint64 orders);

    // Figure-card columns and width-to-height ratio for the width the grid has: 4 above 1100,
    // 2 above 600, else 1.
    static int figureColumns(int width);
    static double figureAspect(int width);
    // The leaderboard and the health card side by side above 900, else stacked.
    static bool analyticsSideBySide(int width) { return width > 900; }
    // The title card's buttons spread across the card below 700.
    static bool headerButtonsSpread(int width) { return width < 700; }
    // The directory's search field: 140 wide below 650, else 200.
    static int searchWidth(int sectionWidth) { return sectionWidth < 650 ? 140 : 200; }

    // Whether a store passes the directory's status tab ("all", "active", "inactive") and search:
    // the query in lower case, untrimmed, within the lower-cased name or description or the id's
    // digits.
    static bool passesDirectory(const BusinessModel& store, const QString& query, const QString& status);
    static QList<BusinessModel> filtered(const QList<BusinessModel>& stores, const QString& query,
                                         const QString& status);
    // The store the directory marks "SELECTED": the signed-in user's business; none without one.
    static std::optional<qint64> selectedStoreId(const std::optional<qint64>& userBusinessId) {
        return userBusinessId;
    }
};

} // namespace veskora
