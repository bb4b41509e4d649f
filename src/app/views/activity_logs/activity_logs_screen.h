#pragma once

#include "app_export.h"
#include "models/activity_log.h"
#include "models/business_model.h"
#include "services/record_columns.h"
#include "views/common/tables/list_page.h"

#include <QCoro/QCoroTask>
#include <optional>

class QBoxLayout;

namespace veskora {

class ActivityLogActionBox;
class AuthProvider;
class SettingsProvider;
class StoreFilterDropdown;

VESKORA_APP_EXPORT std::vector<ColumnSpec<ActivityLog>> activityLogColumns();

// The store's audit trail: the latest 100 entries the service recorded, filtered on the service
// by action, submitted search and, for a super-admin, store. An entry opens its details. The
// page only reads.
class VESKORA_APP_EXPORT ActivityLogsScreen : public ListPage {
    Q_OBJECT
public:
    struct Services {
        AuthProvider& auth;
        SettingsProvider& settings; // its repository is the one the page reads through
    };
    static constexpr int narrowBelow = 680; // window width

    explicit ActivityLogsScreen(Services services, QWidget* parent = nullptr);

    QString actionFilter() const { return _actionFilter; }
    void setActionFilter(const QString& code);
    std::optional<qint64> selectedStore() const { return _selectedStore; }
    void setSelectedStore(std::optional<qint64> store);
    // The line under the title: the store whose log is shown.
    QString storeName() const;
    bool isNarrow() const { return _narrow.value_or(false); }
    ActivityLogActionBox* actionChooser() const { return _actionBox; }
    QWidget* filterRow() const { return _filterRow; }
    StoreFilterDropdown* storeFilter() const { return _storeFilter; }

    QCoro::Task<> showDetailsDialog(ActivityLog log);

Q_SIGNALS:
    void dialogOpened(QDialog* dialog);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool _detailsOpen = false;
    // Reads the stores into the filter; with thenLoadLog the log follows, of the first store
    // when none is chosen.
    QCoro::Task<> _loadStores(bool thenLoadLog);
    void _buildFilterRow();
    void _refreshHeader();
    void _applySizeClass();
    bool _isSuperAdmin() const;

    Services _s;
    QString _actionFilter = QStringLiteral("ALL");
    std::optional<qint64> _selectedStore;
    QList<BusinessModel> _stores;
    std::optional<bool> _narrow;
    QWidget* _filterRow = nullptr;
    QBoxLayout* _filterLayout = nullptr;
    // Where the store filter stands: the title's row, or the row under it.
    QBoxLayout* _headerRow = nullptr;
    QBoxLayout* _storeRowUnder = nullptr;
    ActivityLogActionBox* _actionBox = nullptr;
    StoreFilterDropdown* _storeFilter = nullptr;
};

} // namespace veskora
