#pragma once

#include "app_export.h"
#include "models/business_model.h"
#include "models/supplier.h"
#include "services/record_columns.h"
#include "views/common/tables/list_page.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <functional>
#include <optional>

namespace veskora {

class AuthProvider;
class ContactFormDialog;
class DataRepository;
class StoreFilterDropdown;
class SummaryCards;
struct ContactValues;

// The columns of the suppliers list. storeName names a business id (the store column is there
// only with it); offers says whether a row offers an action ("edit", "delete").
VESKORA_APP_EXPORT std::vector<ColumnSpec<Supplier>> supplierColumns(
    std::function<QString(qint64)> storeName, std::function<bool(const Supplier&, const QString&)> offers);

// The suppliers page: the directory of one store's vendors with three figures, a search the
// service answers as it is typed, a store picker for a super-admin, and the editor and the
// delete confirmation. Edit and delete are not offered to cashiers.
class VESKORA_APP_EXPORT SuppliersScreen : public ListPage {
    Q_OBJECT
public:
    struct Services {
        DataRepository& repository;
        AuthProvider& auth;
    };
    explicit SuppliersScreen(Services services, QWidget* parent = nullptr);

    // "TOTAL SUPPLIERS", "STOCK EXPENSES", "TOTAL PURCHASED" as shown.
    QString cardValue(const QString& key) const;
    SummaryCards* summaryCards() const { return _cards; }
    StoreFilterDropdown* storeFilter() const { return _storeFilter; }
    std::optional<qint64> selectedStore() const { return _selectedStore; }
    // A super-admin's choice of store; none is ignored.
    void chooseStore(std::optional<qint64> storeId);
    // Where every supplier request goes: the chosen store, else the user's business, else the
    // repository's own.
    qint64 businessId() const;
    QString storeName(qint64 businessId) const;
    // The supplier shown with this id, if any.
    std::optional<Supplier> listed(qint64 supplierId) const;

    // The editor for a new supplier (none) or for this one; it deletes itself when closed.
    ContactFormDialog* openEditor(std::optional<Supplier> supplier = std::nullopt);
    // Asks, then deletes.
    void confirmDelete(qint64 supplierId);
    bool isDeleting() const { return _deleting; }

private:
    QCoro::Task<std::vector<Supplier>> _loadSuppliers();
    QCoro::Task<> _loadStoresForSuperAdmin();
    QCoro::Task<std::optional<QString>> _save(std::optional<Supplier> existing, ContactValues values);
    QCoro::Task<> _addSupplier(qint64 business, ContactValues values);
    QCoro::Task<> _confirmDeleteSupplier(Supplier supplier);
    bool _offers(const Supplier& supplier, const QString& key) const;
    void _applyRole();
    void _refreshCards();
    void _updateEmptyText();

    Services _s;
    QList<BusinessModel> _stores;
    std::optional<qint64> _selectedStore;
    StoreFilterDropdown* _storeFilter = nullptr;
    SummaryCards* _cards = nullptr;
    bool _deleting = false;
};

} // namespace veskora
