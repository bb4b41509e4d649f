#pragma once

#include "app_export.h"
#include "models/business_model.h"
#include "models/category.h"
#include "services/record_columns.h"
#include "views/common/tables/list_page.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <optional>

class QLabel;

namespace veskora {

class CatalogueIndex;
class DataRepository;
class PosProvider;
class StoreFilterDropdown;

// One listed category with what the page works out for it.
struct CategoryRow {
    Category category;
    int productCount = 0;
    QString storeName;
};

// The columns of the categories list; the store column only for a super-admin, the actions not
// for a cashier.
VESKORA_APP_EXPORT std::vector<ColumnSpec<CategoryRow>> categoryColumns(bool withStore, bool withActions);

// The "Categories" page: the till's shared catalogue of categories with the number of products in
// each, a live search over name and description, a store filter for a super-admin, paging, and
// add, edit and delete. It loads nothing of its own; every change reloads the till's catalogue.
class VESKORA_APP_EXPORT CategoriesScreen : public ListPage {
    Q_OBJECT
public:
    CategoriesScreen(PosProvider& pos, DataRepository& repository, bool isCashier, bool isSuperAdmin,
                     QWidget* parent = nullptr);

    // The shown categories for a search text as typed and a store (none: all stores), in the
    // catalogue's order. Counts run over all loaded products, whatever the store.
    static std::vector<CategoryRow> filterRows(const QList<Category>& categories,
                                               const CatalogueIndex& catalogue, const QString& query, std::optional<qint64> storeId,
                                               const QList<BusinessModel>& stores);
    static QString storeName(const QList<BusinessModel>& stores, qint64 businessId);

    QLabel* totalChip() const { return _total; }
    StoreFilterDropdown* storeFilter() const { return _storeFilter; }
    void setSelectedStore(std::optional<qint64> storeId);
    bool isBusy() const { return _busy; }

    // What the row actions do, by the category's id.
    void edit(qint64 categoryId);
    void remove(qint64 categoryId);
    void add();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _applyFilter();
    void _onCatalogueChanged();
    void _setBusy(bool busy);
    std::optional<Category> _listed(qint64 categoryId) const;
    static QCoro::Task<> _catalogueSettled(QPointer<PosProvider> pos);
    QCoro::Task<> _loadStores();
    QCoro::Task<> _add();
    QCoro::Task<> _edit(Category category);
    QCoro::Task<> _remove(Category category);

    PosProvider& _pos;
    DataRepository& _repository;
    bool _isCashier;
    bool _isSuperAdmin;
    std::optional<qint64> _selectedStoreId;
    QList<BusinessModel> _stores;
    StoreFilterDropdown* _storeFilter = nullptr;
    QLabel* _total = nullptr;
    bool _busy = false;
    std::optional<bool> _narrow;
};

} // namespace veskora
