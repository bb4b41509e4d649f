/*
 * Works out the dashboard's numbers, wording, grid breakpoints and directory filter. Each function
 * depends on its arguments alone and keeps no state, so they can be called in any order.
 */
#include "stores_platform_figures.h"

#include <QLocale>
#include <algorithm>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

StoresPlatformTotals StoresPlatformTotals::of(const QList<BusinessModel>& stores) {
    StoresPlatformTotals t;
    t.totalStores = int(stores.size());
    for (const BusinessModel& s : stores) {
        if (s.isActive)
            ++t.activeStores;
        t.revenue += s.totalRevenue;
        t.orders += s.totalBills;
        t.users += s.userCount;
        t.products += s.productCount;
    }
    // Taken by subtraction, so active and inactive stores add up to the total.
    t.inactiveStores = t.totalStores - t.activeStores;
    return t;
}

QList<BusinessModel> StoresPlatformFigures::topStores(const QList<BusinessModel>& stores) {
    QList<BusinessModel> sorted = stores;
    // The sort must be stable for equal revenues to keep the list's order, and it works on a copy,
    // so the caller's list is not reordered.
    std::stable_sort(sorted.begin(), sorted.end(), [](const BusinessModel& a, const BusinessModel& b) {
        return a.totalRevenue > b.totalRevenue;
    });
    if (sorted.size() > 5)
        sorted.resize(5);
    return sorted;
}

double StoresPlatformFigures::revenueShare(double storeRevenue, double platformRevenue) {
    // The negated test also catches NaN, which a plain "<= 0" would let through to the division.
    if (!(platformRevenue > 0))
        return 0.0;
    return std::clamp(storeRevenue / platformRevenue * 100.0, 0.0, 100.0);
}

QString StoresPlatformFigures::shareText(double share) {
    return u"("_s + QString::number(share, 'f', 1) + u"%)"_s;
}

QString StoresPlatformFigures::healthPercentText(int active, int total) {
    if (total < 1)
        return u"0"_s;
    // In whole numbers, so that 12.5 goes up exactly: (200a + t) / 2t.
    const qint64 a = std::max(0, active);
    // 1 of 8 gives (200 + 8) / 16 = 13, and 1 of 3 gives (200 + 3) / 6 = 33. The 64-bit type keeps
    // 200 * a from overflowing.
    return QString::number((200 * a + total) / (2 * qint64(total)));
}

QString StoresPlatformFigures::ordersText(qint64 orders) {
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale.toString(orders);
}

int StoresPlatformFigures::figureColumns(int width) {
    // The limits are exclusive: a width of exactly 1100 gets 2 columns. figureAspect uses the same
    // limits, so change both together.
    if (width > 1100)
        return 4;
    if (width > 600)
        return 2;
    return 1;
}

double StoresPlatformFigures::figureAspect(int width) {
    if (width > 1100)
        return 2.1;
    if (width > 600)
        return 2.3;
    return 2.5;
}

bool StoresPlatformFigures::passesDirectory(const BusinessModel& store, const QString& query, const QString& status) {
    if (status == "active"_L1 && !store.isActive)
        return false;
    if (status == "inactive"_L1 && store.isActive)
        return false;
    if (query.isEmpty())
        return true;
    const QString q = query.toLower();
    // Id digits match anywhere: "12" finds store 312.
    return store.name.toLower().contains(q) || store.description.value_or(QString()).toLower().contains(q) ||
           QString::number(store.id).contains(q);
}

QList<BusinessModel> StoresPlatformFigures::filtered(const QList<BusinessModel>& stores, const QString& query,
                                                     const QString& status) {
    QList<BusinessModel> out;
    for (const BusinessModel& s : stores)
        if (passesDirectory(s, query, status))
            out.append(s);
    return out;
}

} // namespace veskora
