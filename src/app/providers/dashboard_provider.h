#pragma once

#include "app_export.h"
#include "models/bill.h"
#include "models/dashboard_data.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

namespace veskora {

class DataRepository;

// The shop dashboard's state, kept for the whole run so a return to the dashboard shows the last
// figures at once. Notifies through changed().
class VESKORA_APP_EXPORT DashboardProvider : public QObject {
    Q_OBJECT
public:
    // Sends nothing; every request goes through this repository.
    explicit DashboardProvider(DataRepository& repository, QObject* parent = nullptr);

    DataRepository& repository() const { return _repository; }
    const DashboardData& data() const { return _data; }
    const QList<Bill>& recentBills() const { return _recentBills; }
    bool isLoading() const { return _isLoading; }

    // The dashboard answer and the ten latest bills.
    QCoro::Task<> loadDashboard();

Q_SIGNALS:
    void changed();

private:
    DataRepository& _repository;
    DashboardData _data;
    QList<Bill> _recentBills;
    bool _isLoading = false;
};

} // namespace veskora
