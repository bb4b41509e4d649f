#pragma once

#include "app_export.h"
#include "models/item_return.h"
#include "services/record_columns.h"
#include "views/common/tables/list_page.h"

#include <QCoro/QCoroTask>

namespace veskora {

class AuthProvider;
class DataRepository;
class PosProvider;
class SettingsProvider;

// The columns of the returns list.
VESKORA_APP_EXPORT std::vector<ColumnSpec<ItemReturn>> returnColumns();

// "Return Items": the shop's recorded returns, searched on the service, with the entry to record
// a new one and to view and print a recorded one.
class VESKORA_APP_EXPORT ReturnsScreen : public ListPage {
    Q_OBJECT
public:
    struct Services {
        DataRepository& repository;
        AuthProvider& auth;
        SettingsProvider& settings;
        PosProvider& pos;
    };
    explicit ReturnsScreen(Services services, QWidget* parent = nullptr);

    // The signed-in user's business, else the repository's, else 0; worked out at each use.
    qint64 businessId() const;
    // Fetches the return in full and opens its detail dialog.
    void viewReturn(qint64 returnId);
    void openNewReturnDialog();

private:
    QCoro::Task<> _viewReturn(qint64 returnId);
    QCoro::Task<> _openNewReturnDialog();

    Services _s;
};

} // namespace veskora
