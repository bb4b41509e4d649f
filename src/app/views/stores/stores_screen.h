#pragma once

#include "app_export.h"
#include "models/business_model.h"

#include <QWidget>

class QStackedWidget;

namespace veskora {

class DataRepository;
class StoreDetailPage;
class StoresListPage;

// The super-admin's stores page: the directory of stores, or one store's detail page in its
// place. Leaving a store's page shows the directory again with a fresh list.
class VESKORA_APP_EXPORT StoresScreen : public QWidget {
    Q_OBJECT
public:
    explicit StoresScreen(DataRepository& repository, QWidget* parent = nullptr);

    StoresListPage* listing() const { return _listing; }
    StoreDetailPage* detail() const { return _detail; }
    bool isShowingDetail() const;

    void openStoreDetail(const BusinessModel& store);
    void closeStoreDetail();

private:
    QStackedWidget* _stack;
    StoresListPage* _listing;
    StoreDetailPage* _detail;
};

} // namespace veskora
