/*
 * Finds a store's name by id, and fills a store filter from the repository through a coroutine
 * that shows the loading form meanwhile.
 */
#include "list_reads.h"

#include "services/data_repository.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/store_filter_dropdown.h"

#include <QPointer>

namespace veskora {

QString storeNameIn(const QList<BusinessModel>& stores, qint64 businessId) {
    for (const BusinessModel& b : stores)
        if (b.id == businessId)
            return b.name;
    return QStringLiteral("Store #") + QString::number(businessId);
}

QCoro::Task<std::optional<QList<BusinessModel>>> loadStoresInto(QObject* owner, DataRepository& repository,
                                                                StoreFilterDropdown* filter) {
    // The filter may be destroyed while the read is suspended, so after the co_await it is reached
    // only through this QPointer. A null guard ends in nullopt, even if the stores arrived.
    QPointer<StoreFilterDropdown> guard(filter);
    filter->setLoading(true);
    std::optional<QList<BusinessModel>> stores;
    try {
        std::optional<QList<BusinessModel>> answer = co_await whileAlive(owner, repository.getBusinesses());
        stores = std::move(answer);
    } catch (const std::exception&) {
        stores.reset(); // the filter keeps the stores it had
    }
    if (!guard)
        co_return std::nullopt;
    if (stores)
        guard->setBusinesses(*stores);
    guard->setLoading(false);
    co_return stores;
}

} // namespace veskora
