#pragma once

#include "app_export.h"
#include "services/record_columns.h"
#include "views/common/tables/list_page.h"
#include "views/users/staff_account.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

class QLabel;

namespace veskora {

class AuthProvider;
class BusinessModel;
class DataRepository;
class SettingsProvider;
class StoreFilterDropdown;

// The staff columns; onCards tells whether the list shows cards, whose buttons read "Edit Staff"
// and "Delete".
VESKORA_APP_EXPORT std::vector<ColumnSpec<StaffAccount>> staffColumns(bool viewerIsSuperAdmin,
                                                                      std::function<bool()> onCards = {});

// The staff accounts of the shop (every account of the platform for a super-admin, with a store
// filter): searched as typed, created and edited in the staff editor, deleted after a question.
// A user who is no administrator sees only the restricted notice and nothing is loaded.
class VESKORA_APP_EXPORT UsersManagementScreen : public ListPage {
    Q_OBJECT
public:
    struct Services {
        AuthProvider& auth;
        SettingsProvider& settings;
        DataRepository& repository;
    };
    explicit UsersManagementScreen(Services services, QWidget* parent = nullptr);

    bool isRestricted() const { return _restricted; }
    int loadedCount() const { return int(_accounts.size()); }
    std::optional<qint64> selectedStore() const { return _selectedStore; }
    void setSelectedStore(std::optional<qint64> store);
    QString countText() const;
    QString scopeText() const;
    StoreFilterDropdown* storeFilter() const { return _storeFilter; }

    // The page's steps, as its buttons start them.
    QCoro::Task<> showAddOrEditUserDialog(std::optional<StaffAccount> account);
    QCoro::Task<> confirmDeleteUser(StaffAccount account);

Q_SIGNALS:
    void dialogOpened(QDialog* dialog);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _refreshTexts();
    bool _compact = false;
    bool _sized = false;
    QCoro::Task<> _loadStoresForSuperAdmin();
    void _applyFilter();
    QWidget* _buildTop();
    bool _isSuperAdmin() const;
    std::optional<qint64> _newAccountStore() const;

    Services _s;
    bool _restricted = false;
    std::vector<StaffAccount> _accounts;
    std::optional<qint64> _selectedStore;
    QLabel* _scope = nullptr;
    QLabel* _count = nullptr;
    StoreFilterDropdown* _storeFilter = nullptr;
};

} // namespace veskora
