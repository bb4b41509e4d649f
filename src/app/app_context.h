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
// whole run; a sign-out or an ended session serves the next user with the same objects. The
// till, order-history and dashboard states are made when first read, over the run's one
// repository.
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
    SettingsProvider* _settings;
    AuthProvider* _auth;
    PosProvider* _pos = nullptr;
    BillsProvider* _bills = nullptr;
    DashboardProvider* _dashboard = nullptr;
    QPointer<Navigator> _navigator;
};

} // namespace veskora
