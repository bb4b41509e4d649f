/*
 * Keeps the loaded bills and the page's filters, and sends bill requests through the repository.
 * Cancelling or settling a bill reloads the whole list once the service accepts, rather than
 * editing the bill in place. After waiting, the coroutines check that the provider still exists
 * before touching it. A load also compares session numbers, so that an answer from before a reset
 * is dropped. Filtering and figures are computed from the list at each call and store nothing.
 */
#include "bills_provider.h"

#include "services/data_repository.h"
#include "services/service_error.h"
#include "utils/app_date_utils.h"

#include <QDebug>
#include <QPointer>

namespace veskora {

BillsProvider::BillsProvider(DataRepository& repository, QObject* parent)
    : QObject(parent), _repository(repository) {}

// Notifies even when the flag does not change; loadBills relies on this to announce its new list
// or error.
void BillsProvider::_setLoading(bool loading) {
    _isLoading = loading;
    Q_EMIT changed();
}

void BillsProvider::reset() {
    // Loads already waiting hold the old number and will discard their answers, leaving the flag
    // and list set below alone.
    ++_session;
    _bills.clear();
    _loadError.clear();
    _isLoading = false;
    _searchQuery.clear();
    _statusFilter = QStringLiteral("all");
    _paymentFilter = QStringLiteral("all");
    Q_EMIT changed();
}

QCoro::Task<> BillsProvider::loadBills() {
    QPointer self(this);
    const quint64 session = _session;
    _setLoading(true);
    // Stays empty both when the read throws and when the repository returns none. In the second
    // case the general error text below is what the user sees.
    std::optional<QList<Bill>> bills;
    QString error = QStringLiteral("The bills could not be loaded.");
    try {
        bills = co_await _repository.tryFetchBillsWithItems();
    } catch (const std::exception& e) {
        error = ServiceError::describe(e);
        qDebug().noquote() << QStringLiteral("Error loading bills: ") + error;
    }
    if (!self || session != _session)
        co_return; // gone, or the answer of a session that has ended
    // A failed read keeps the bills already shown and says so, rather than reading as "no bills".
    if (bills) {
        _bills = std::move(*bills);
        _loadError.clear();
    } else {
        _loadError = error;
    }
    // Comes after the list and error are set, because its signal is what tells listeners to read
    // them.
    _setLoading(false);
}

QCoro::Task<bool> BillsProvider::cancelBill(qint64 billId) {
    QPointer self(this);
    _setLoading(true);
    bool accepted = false;
    try {
        accepted = co_await _repository.cancelBill(billId);
        // The provider may have gone while the service answered; the acceptance is still returned
        // to the caller.
        if (accepted && self)
            co_await loadBills();
    } catch (...) {
        // The flag is lowered before the error is passed on, or the page would go on showing a
        // load. Unlike loadBills, this lets the caller see the failure.
        if (self)
            _setLoading(false);
        throw;
    }
    // After a refusal no reload has run, so the flag is still up and has to be lowered here.
    if (self)
        _setLoading(false);
    co_return accepted;
}

// The method and payments are taken by value so that they live in the coroutine itself; references
// could dangle once it is suspended.
QCoro::Task<bool> BillsProvider::settleBill(qint64 billId, QString paymentMethod,
                                            std::optional<std::vector<BillPayment>> payments) {
    QPointer self(this);
    _setLoading(true);
    bool accepted = false;
    try {
        accepted = co_await _repository.settleBill(billId, std::move(paymentMethod), std::move(payments));
        if (accepted && self)
            co_await loadBills();
    } catch (...) {
        if (self)
            _setLoading(false);
        throw;
    }
    if (self)
        _setLoading(false);
    co_return accepted;
}

// Leaves the loading flag and the list alone, so a dialog can fetch lines without disturbing the
// page.
QCoro::Task<QList<BillItem>> BillsProvider::loadBillItems(qint64 billId) {
    co_return co_await _repository.fetchBillItems(billId);
}

void BillsProvider::setSearchQuery(const QString& query) {
    _searchQuery = query;
    Q_EMIT changed();
}

void BillsProvider::setStatusFilter(const QString& status) {
    _statusFilter = status;
    Q_EMIT changed();
}

void BillsProvider::setPaymentFilter(const QString& method) {
    _paymentFilter = method;
    Q_EMIT changed();
}

bool BillsProvider::isCreatedToday(const Bill& bill) {
    // A time read from the service is an app time (Indian wall clock marked UTC); the moment of
    // reading, used when the answer had none, is a real instant in the machine's zone.
    if (bill.createdAt.timeSpec() == Qt::UTC)
        return AppDateUtils::isTodayInAppZone(AppDateUtils::instantOf(bill.createdAt));
    return AppDateUtils::isTodayInAppZone(bill.createdAt);
}

// A bill must pass every filter. A status word other than the three tested here, such as "all",
// lets each bill through.
QList<Bill> BillsProvider::filteredBills() const {
    const QString query = _searchQuery.toLower();
    const QString method = _paymentFilter.toLower();
    QList<Bill> out;
    for (const Bill& b : _bills) {
        if (_statusFilter == QLatin1String("paid") && !isPaid(b))
            continue;
        if (_statusFilter == QLatin1String("pending") && !isPending(b))
            continue;
        if (_statusFilter == QLatin1String("cancelled") && !isCancelled(b))
            continue;
        // The word "all" is matched exactly, but payment methods are compared without regard to
        // case, so "UPI" finds "upi".
        if (_paymentFilter != QLatin1String("all") && b.paymentMethod.toLower() != method)
            continue;
        // One match among number, name and phone is enough: "ash" finds a customer called Asha. A
        // missing name or phone counts as empty text and cannot match.
        if (!query.isEmpty() && !b.billNumber.toLower().contains(query) &&
            !b.customerName.value_or(QString()).toLower().contains(query) &&
            !b.customerPhone.value_or(QString()).toLower().contains(query))
            continue;
        out.append(b);
    }
    return out;
}

// Takes one pass for all four figures. A caller that needs several should call this once, as each
// count method in the header repeats the pass.
BillsProvider::Figures BillsProvider::figuresOf(const QList<Bill>& bills) {
    Figures f;
    for (const Bill& b : bills) {
        const bool today = isCreatedToday(b);
        if (isPaid(b)) {
            ++f.paidCount;
            if (today)
                f.todayRevenue += b.totalAmount;
        }
        if (isPending(b))
            ++f.pendingCount;
        // A pending bill from today counts here and as pending but adds no revenue; a cancelled
        // one adds to no figure, even if it was paid.
        if (!b.isCancelled && today)
            ++f.todayCount;
    }
    return f;
}

} // namespace veskora
