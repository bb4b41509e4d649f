#pragma once

#include "app_export.h"
#include "models/bill.h"
#include "models/bill_item.h"
#include "models/bill_payment.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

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
    // Set when the last load could not read the bills (the list keeps what it had); empty after a read.
    const QString& loadError() const { return _loadError; }
    const QString& searchQuery() const { return _searchQuery; }
    const QString& statusFilter() const { return _statusFilter; }
    const QString& paymentFilter() const { return _paymentFilter; }

    // The latest hundred bills with their lines. Never fails: a thrown error is logged and the
    // previous list kept.
    QCoro::Task<> loadBills();
    // True when the service accepted; the list is then reloaded before this completes. A refusal
    // reloads nothing.
    QCoro::Task<bool> cancelBill(qint64 billId);
    QCoro::Task<bool> settleBill(qint64 billId, QString paymentMethod,
                                 std::optional<std::vector<BillPayment>> payments = std::nullopt);
    // The lines of one bill; empty when they could not be read. Changes nothing here.
    QCoro::Task<QList<BillItem>> loadBillItems(qint64 billId);

    // Back to the state of a new run, for the next session: no bills, no filters, no error. A
    // load still out is dropped when it answers.
    void reset();

    // Stored as given (the search is not trimmed) and notified even when unchanged.
    void setSearchQuery(const QString& query);
    void setStatusFilter(const QString& status);
    void setPaymentFilter(const QString& method);

    // The bills that pass the status, payment and search filters, in the loaded order.
    QList<Bill> filteredBills() const;

    // The figures over the given bills (all loaded bills for the members below), worked out at
    // each call. "Today" is today's date in the application's zone.
    struct Figures {
        int paidCount = 0;
        int pendingCount = 0;
        int todayCount = 0;     // not cancelled, created today
        double todayRevenue = 0; // paid and created today
    };
    static Figures figuresOf(const QList<Bill>& bills);
    int totalPaidOrdersCount() const { return figuresOf(_bills).paidCount; }
    int pendingOrdersCount() const { return figuresOf(_bills).pendingCount; }
    int todayOrdersCount() const { return figuresOf(_bills).todayCount; }
    double todayRevenue() const { return figuresOf(_bills).todayRevenue; }

    // The three states a saved bill is read in: cancelled wins over the paid flag.
    static bool isPaid(const Bill& bill) { return bill.isPaid && !bill.isCancelled; }
    static bool isPending(const Bill& bill) { return !bill.isPaid && !bill.isCancelled; }
    static bool isCancelled(const Bill& bill) { return bill.isCancelled; }
    static bool isCreatedToday(const Bill& bill);

Q_SIGNALS:
    void changed();

private:
    void _setLoading(bool loading);

    DataRepository& _repository;
    quint64 _session = 0; // grows at each reset; a load answers only into its own session
    QList<Bill> _bills;
    QString _loadError;
    bool _isLoading = false;
    QString _searchQuery;
    QString _statusFilter = QStringLiteral("all");
    QString _paymentFilter = QStringLiteral("all");
};

} // namespace veskora
