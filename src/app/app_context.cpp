#include "app_context.h"

#include "providers/auth_provider.h"
#include "providers/bills_provider.h"
#include "providers/dashboard_provider.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/data_repository.h"
#include "views/navigation/navigator.h"

namespace veskora {

AppContext::AppContext(QObject* parent)
    : QObject(parent), _settings(new SettingsProvider(this)),
      _auth(new AuthProvider(&_settings->repository(), this)) {
    connect(_auth, &AuthProvider::changed, this, &AppContext::_onAuthChanged);
}

AppContext::~AppContext() {
    // The later states hold the settings state's repository: they go first.
    delete _dashboard;
    delete _bills;
    delete _pos;
    delete _auth;
    delete _settings;
}

void AppContext::_onAuthChanged() {
    // At each sign-out (from the menu or an ended session), so the next sign-in finds nothing
    // of it; a profile edit or a super-admin's choice of shop keeps the session. What start-up
    // read before anyone signed in belongs to no session and stays.
    const bool wasLoggedIn = _wasLoggedIn;
    _wasLoggedIn = _auth->isLoggedIn();
    if (wasLoggedIn && !_wasLoggedIn)
        _startFromNothing();
}

void AppContext::_startFromNothing() {
    // The shop of the last session: a super-admin has none until one is chosen, and a sign-in
    // request carries none. The new user's own is set as the session is handed over.
    _settings->config->businessId.reset();
    _settings->forgetStoreSettings();
    if (_pos)
        _pos->startFromNothing();
    if (_bills)
        _bills->reset();
    if (_dashboard)
        _dashboard->reset();
}

DataRepository& AppContext::repository() const {
    return _settings->repository();
}

PosProvider* AppContext::pos() {
    if (!_pos) {
        SettingsProvider* settings = _settings;
        // The till reads the settings as they are at each use, not as they were when it was made.
        _pos = new PosProvider(
            settings->repository(), [settings] { return settings->storeSettings(); }, this);
    }
    return _pos;
}

BillsProvider* AppContext::bills() {
    if (!_bills)
        _bills = new BillsProvider(_settings->repository(), this);
    return _bills;
}

DashboardProvider* AppContext::dashboard() {
    if (!_dashboard)
        _dashboard = new DashboardProvider(_settings->repository(), this);
    return _dashboard;
}

} // namespace veskora
