#pragma once

#include "app_export.h"
#include "models/bill.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

namespace veskora {

class DataRepository;

// The order history shared by the orders page and its dialogs: the bills last loaded, the
// loading flag, and the page's search text and filters, which outlive the page. Notifies through
// changed().
class VESKORA_APP_EXPORT BillsProvider : public QObject {
    Q_OBJECT
public:
    // Sends nothing; every request goes through this repository.
    explicit BillsProvider(DataRepository& repository, QObject* parent = nullptr);

    DataRepository& repository() const { return _repository; }
    const QList<Bill>& bills() const { return _bills; }
    bool isLoading() const { return _isLoading; }
    const QString& searchQuery() const { return _searchQuery; }
    const QString& statusFilter() const { return _statusFilter; }
    const QString& paymentFilter() const { return _paymentFilter; }

    // The latest hundred bills with their lines; a failed read gives an empty list.
    QCoro::Task<> loadBills();

Q_SIGNALS:
    void changed();

private:
    DataRepository& _repository;
    QList<Bill> _bills;
    bool _isLoading = false;
    QString _searchQuery;
    QString _statusFilter = QStringLiteral("all");
    QString _paymentFilter = QStringLiteral("all");
};

} // namespace veskora
