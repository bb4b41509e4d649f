#pragma once

#include "app_export.h"
#include "models/business_model.h"
#include "services/record_columns.h"
#include "views/common/tables/list_page.h"

#include <QCoro/QCoroTask>

class QToolButton;

namespace veskora {

class DataRepository;

// The columns of the stores listing; two of them (name and description) feed the cards only.
VESKORA_APP_EXPORT std::vector<ColumnSpec<BusinessModel>> storeColumns();

// Whether a store passes the listing's search (trimmed, any case: name, description or the id's
// digits) and its status key ("all", "active", "inactive").
VESKORA_APP_EXPORT bool storeMatches(const BusinessModel& store, const QString& query, const QString& status);

// The super-admin's directory of stores: a live search, the status tabs, a table or cards switch,
// paging, and per store a quick edit, a delete and its detail page. Creating a store starts here.
class VESKORA_APP_EXPORT StoresListPage : public ListPage {
    Q_OBJECT
public:
    explicit StoresListPage(DataRepository& repository, QWidget* parent = nullptr);

    QString statusFilter() const { return _statusFilter; }
    void setStatusFilter(const QString& key);
    bool isTableView() const { return _isTableView; }
    void setTableView(bool table);
    QToolButton* tableViewButton() const { return _tableButton; }
    QToolButton* cardsViewButton() const { return _cardsButton; }
    // The stores of the last answer, in its order.
    const std::vector<BusinessModel>& stores() const;

    // What the row buttons do.
    void addStore();
    void quickEdit(const BusinessModel& store);
    void deleteStore(const BusinessModel& store);

Q_SIGNALS:
    void openStore(const BusinessModel& store);

private:
    void _applyFilter();
    void _syncViewButtons();
    QCoro::Task<> _showAddOrQuickEditStoreDialog(std::optional<BusinessModel> store);
    QCoro::Task<> _confirmDeleteStore(BusinessModel store);

    DataRepository& _repository;
    QString _statusFilter = QStringLiteral("all");
    bool _isTableView = true;
    std::vector<BusinessModel> _stores;
    QToolButton* _tableButton = nullptr;
    QToolButton* _cardsButton = nullptr;
};

} // namespace veskora
