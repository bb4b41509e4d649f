/*
 * Keeps the store directory and one store's detail page in a single stack and shows one of them at
 * a time. The directory's openStore signal brings the detail page forward, and the detail page's
 * backRequested signal leads back to the directory.
 */
#include "stores_screen.h"

#include "views/stores/store_detail_page.h"
#include "views/stores/stores_list_page.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

StoresScreen::StoresScreen(DataRepository& repository, QWidget* parent) : QWidget(parent) {
    setObjectName(u"storesScreen"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _stack = new QStackedWidget(this);
    _stack->setFocusPolicy(Qt::NoFocus);
    _listing = new StoresListPage(repository, _stack);
    _detail = new StoreDetailPage(repository, _stack);
    _stack->addWidget(_listing);
    _stack->addWidget(_detail);
    column->addWidget(_stack);
    connect(_listing, &StoresListPage::openStore, this, &StoresScreen::openStoreDetail);
    connect(_detail, &StoreDetailPage::backRequested, this, &StoresScreen::closeStoreDetail);
}

bool StoresScreen::isShowingDetail() const {
    return _stack->currentWidget() == _detail;
}

void StoresScreen::openStoreDetail(const BusinessModel& store) {
    // A store without a readable id is ignored, so whichever page is in front stays there.
    if (!store.hasReadableId)
        return;
    _stack->setCurrentWidget(_detail);
    _detail->openStore(store);
}

void StoresScreen::closeStoreDetail() {
    // The detail page is left before the directory comes forward and reloads.
    _detail->leave();
    _stack->setCurrentWidget(_listing);
    _listing->reload();
}

} // namespace veskora
