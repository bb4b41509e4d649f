#include "dashboard_provider.h"

#include "services/data_repository.h"
#include "services/service_error.h"

#include <QDebug>
#include <QPointer>

namespace veskora {

DashboardProvider::DashboardProvider(DataRepository& repository, QObject* parent)
    : QObject(parent), _repository(repository) {}

QCoro::Task<> DashboardProvider::loadDashboard() {
    QPointer self(this);
    _isLoading = true;
    Q_EMIT changed();
    try {
        DashboardData data = co_await _repository.fetchDashboardData();
        if (!self)
            co_return;
        _data = std::move(data);
        QList<Bill> recent = co_await _repository.fetchBills();
        if (!self)
            co_return;
        _recentBills = std::move(recent);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error loading dashboard: ") + ServiceError::describe(e);
    }
    if (!self)
        co_return;
    _isLoading = false;
    Q_EMIT changed();
}

} // namespace veskora
