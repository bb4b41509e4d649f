#pragma once

#include "app_export.h"
#include "models/business_model.h"
#include "views/common/tables/record_table_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>
#include <stdexcept>
#include <vector>

class QObject;

namespace veskora {

class DataRepository;
class StoreFilterDropdown;

// What a list page's loader makes of a read that may have failed: the records, or the failure
// thrown, so that the page shows its error with Retry rather than an empty list.
template <typename R> std::vector<R> recordsOrFailure(const std::optional<QList<R>>& read, const char* failure) {
    if (!read)
        throw std::runtime_error(failure);
    return std::vector<R>(read->begin(), read->end());
}

// The record with this id among those the model holds.
template <typename R> std::optional<R> recordWithId(RecordTableModel* model, qint64 id) {
    for (const R& r : model->typed<R>().records())
        if (r.id == id)
            return r;
    return std::nullopt;
}

// The name of the store with this id in the list, else "Store #" and the id.
VESKORA_APP_EXPORT QString storeNameIn(const QList<BusinessModel>& stores, qint64 businessId);

// Reads the platform's stores into a super-admin's store filter, which shows its loading form
// meanwhile. None when they could not be read (the filter keeps what it had) or the owner has gone.
VESKORA_APP_EXPORT QCoro::Task<std::optional<QList<BusinessModel>>> loadStoresInto(QObject* owner,
                                                                                  DataRepository& repository,
                                                                                  StoreFilterDropdown* filter);

} // namespace veskora
