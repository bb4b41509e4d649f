#pragma once

#include "app_export.h"
#include "models/bill.h"
#include "models/business_model.h"
#include "services/record_columns.h"
#include "views/common/tables/list_page.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <functional>
#include <optional>

class QLabel;

namespace veskora {

class BillsProvider;
class DataRepository;
class ModernFilterPill;
class PosProvider;
class SettingsProvider;
class StoreFilterDropdown;
class SummaryCards;

// The columns of the orders list; the store column only for a super-admin. rowNumber gives a
// bill's place in the shown list (none: no numbers); onCards tells whether the list shows cards,
// whose buttons differ from the table's.
VESKORA_APP_EXPORT std::vector<ColumnSpec<Bill>> billColumns(bool withStore,
                                                             std::function<int(const Bill&)> rowNumber = {},
                                                             std::function<bool()> onCards = {});

// The "Orders" page: the shared order history with its four figures, status and payment pills, a
// live search, a store filter for a super-admin, paging, and per bill: view the receipt, edit it
// at the till, settle its due, cancel it.
class VESKORA_APP_EXPORT BillsHistoryScreen : public ListPage {
    Q_OBJECT
public:
    struct Services {
        BillsProvider& bills;
        PosProvider& pos;
        SettingsProvider& settings;
        DataRepository& repository;
    };
    BillsHistoryScreen(Services services, bool isSuperAdmin, std::function<void()> onNewOrder,
                       std::function<void(const Bill&)> onEditBill, QWidget* parent = nullptr);

    // The figures the cards show: over all loaded bills, or over the shown list once a store is
    // chosen.
    QString cardValue(int card) const;
    QLabel* cardValueLabel(int card) const;
    QList<ModernFilterPill*> paymentPills() const { return _paymentPills; }
    StoreFilterDropdown* storeFilter() const { return _storeFilter; }
    std::optional<qint64> selectedStore() const { return _selectedStore; }
    void setSelectedStore(std::optional<qint64> storeId);
    bool isBusy() const { return _busy; }

    // The row actions (what the buttons do), by the bill's id.
    void view(qint64 billId);
    void edit(qint64 billId);
    void pay(qint64 billId);
    void cancel(qint64 billId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<Bill> _shownBills();
    void _applyFilter();
    void _fitToWindow();
    void _refreshCards();
    void _syncFromProvider();
    std::optional<Bill> _listed(qint64 billId) const;
    QCoro::Task<> _loadStores();
    QCoro::Task<std::optional<Bill>> _withLoadedItems(Bill bill);
    QCoro::Task<> _view(Bill bill);
    QCoro::Task<> _edit(Bill bill);
    QCoro::Task<> _cancel(Bill bill);
    StateReader _stateAfterCancel();
    QCoro::Task<> _afterSettle(bool accepted, QString billNumber, QString method);

    Services _s;
    bool _isSuperAdmin;
    std::function<void(const Bill&)> _onEditBill;
    std::optional<qint64> _selectedStore;
    QList<BusinessModel> _stores;
    StoreFilterDropdown* _storeFilter = nullptr;
    QList<ModernFilterPill*> _paymentPills;
    SummaryCards* _cards = nullptr;
    QHash<qint64, int> _rowNumbers;
    bool _busy = false;
};

} // namespace veskora
