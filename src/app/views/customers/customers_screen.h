#pragma once

#include "app_export.h"
#include "models/business_model.h"
#include "models/customer.h"
#include "services/record_columns.h"
#include "views/common/tables/list_page.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <functional>
#include <optional>

class QLabel;

namespace veskora {

class AuthProvider;
class BillsProvider;
class ContactFormDialog;
class DataRepository;
class StoreFilterDropdown;
struct ContactValues;

// A customer's purchases as the loaded bills tell them.
struct CustomerPurchases {
    double amount = 0;
    int bills = 0;
};

// What the customer columns read besides the customer: the store names, the purchase totals
// (none: not known) and which actions a row offers.
struct CustomerColumnSources {
    std::function<QString(qint64)> storeName; // none: no store column
    std::function<std::optional<CustomerPurchases>(const Customer&)> purchases;
    std::function<bool(const Customer&, const QString&)> offers;
    bool cashier = false;
};
VESKORA_APP_EXPORT std::vector<ColumnSpec<Customer>> customerColumns(CustomerColumnSources sources);
// "₹1,200 (3 Bills)", or "—" when the figures are not known.
VESKORA_APP_EXPORT QString customerPurchasesText(const std::optional<CustomerPurchases>& purchases);

// The customer directory: the active business's customers loaded once, filtered by store and
// search and paged on the client, with the editor, the delete confirmation and, on narrow
// windows, "Select for Bill", which hands the customer to the till.
class VESKORA_APP_EXPORT CustomersScreen : public ListPage {
    Q_OBJECT
public:
    struct Services {
        DataRepository& repository;
        AuthProvider& auth;
        BillsProvider* bills = nullptr; // the order history, when there is one to sum
    };
    CustomersScreen(Services services, std::function<void(const Customer&)> onSelectForBill,
                    QWidget* parent = nullptr);

    StoreFilterDropdown* storeFilter() const { return _storeFilter; }
    QLabel* countChip() const { return _countChip; }
    std::optional<qint64> selectedStore() const { return _selectedStore; }
    // "All Stores" is none. Goes back to the first page.
    void setSelectedStore(std::optional<qint64> storeId);
    // The page asked for (held to the pages there are when shown).
    int currentPage() const { return _currentPage; }
    QString storeName(qint64 businessId) const;
    std::optional<CustomerPurchases> purchasesOf(const Customer& customer) const;
    std::optional<Customer> listed(qint64 customerId) const;

    ContactFormDialog* openAddDialog();
    ContactFormDialog* openEditDialog(qint64 customerId);
    void confirmDelete(qint64 customerId);
    void selectForBill(qint64 customerId);
    bool isDeleting() const { return _deleting; }

private:
    QCoro::Task<std::vector<Customer>> _loadCustomers();
    QCoro::Task<> _loadStoresForSuperAdmin();
    QCoro::Task<std::optional<QString>> _create(ContactValues values);
    QCoro::Task<std::optional<QString>> _update(Customer customer, ContactValues values);
    QCoro::Task<> _delete(Customer customer);
    ContactFormDialog* _openForm(std::optional<Customer> customer);
    bool _offers(const Customer& customer, const QString& key) const;
    void _applyFilter();
    void _applyRole();
    void _updateCount();
    void _readPurchases();
    void _followPaging();

    Services _s;
    std::function<void(const Customer&)> _onSelectForBill;
    QList<BusinessModel> _stores;
    std::optional<qint64> _selectedStore;
    StoreFilterDropdown* _storeFilter = nullptr;
    QLabel* _countChip = nullptr;
    // Customer id -> purchases; empty without bills at hand.
    std::optional<QHash<qint64, CustomerPurchases>> _purchases;
    int _currentPage = 1;
    int _shownPage = 1;
    int _shownPageSize = 10;
    bool _applying = false;
    bool _deleting = false;
};

} // namespace veskora
