#include "bills_provider.h"

#include "services/data_repository.h"
#include "services/service_error.h"

#include <QDebug>
#include <QPointer>

namespace veskora {

BillsProvider::BillsProvider(DataRepository& repository, QObject* parent)
    : QObject(parent), _repository(repository) {}

QCoro::Task<> BillsProvider::loadBills() {
    QPointer self(this);
    _isLoading = true;
    Q_EMIT changed();
    QList<Bill> bills;
    try {
        bills = co_await _repository.fetchBillsWithItems();
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error loading bills: ") + ServiceError::describe(e);
    }
    if (!self)
        co_return;
    _bills = std::move(bills);
    _isLoading = false;
    Q_EMIT changed();
}

} // namespace veskora
