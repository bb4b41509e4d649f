#pragma once

#include "app_export.h"

#include <QObject>
#include <QPointer>

namespace veskora {

class AuthProvider;
class BillsProvider;
class DashboardProvider;
class DataRepository;
class Navigator;
class PosProvider;
class SettingsProvider;

// The shared state every screen reads: created once by the application frame and kept for the
// whole run. The till, order-history and dashboard states are made when first read, over the
// run's one repository. Each sign-out starts them from nothing, so no user sees what the one
// before read or chose.
class VESKORA_APP_EXPORT AppContext : public QObject {
    Q_OBJECT
public:
    explicit AppContext(QObject* parent = nullptr);
    ~AppContext() override;

    SettingsProvider* settings() const { return _settings; }
    // The settings state's repository: the same one for the whole run.
    DataRepository& repository() const;
    AuthProvider* auth() const { return _auth; }
    PosProvider* pos();
    BillsProvider* bills();
    DashboardProvider* dashboard();

    Navigator* navigator() const { return _navigator.data(); }
    void setNavigator(Navigator* navigator) { _navigator = navigator; }

private:
    void _onAuthChanged();
    void _startFromNothing();

    SettingsProvider* _settings;
    AuthProvider* _auth;
    PosProvider* _pos = nullptr;
    BillsProvider* _bills = nullptr;
    DashboardProvider* _dashboard = nullptr;
    QPointer<Navigator> _navigator;
    bool _wasLoggedIn = false;
};

} // namespace veskora
