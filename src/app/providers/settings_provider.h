#pragma once

#include "app_export.h"
#include "config/db_config.h"
#include "models/store_settings.h"
#include "services/api_service.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace veskora {

class DataRepository;

// The connection to the service and the shop's settings: the configuration, the one repository
// of the run, the current store settings, the in-memory dark-mode switch and the result of the
// last connection test. Notifies through changed() on every change.
class VESKORA_APP_EXPORT SettingsProvider : public QObject {
    Q_OBJECT
public:
    explicit SettingsProvider(QObject* parent = nullptr);
    ~SettingsProvider() override;

    // Shared with the repository and its service client.
    std::shared_ptr<DbConfig> config;

    DataRepository& repository() const { return *_repository; }
    // The settings the application shows: the saved ones with any colour being previewed and a
    // logo uploaded but not yet saved.
    const StoreSettings& storeSettings() const { return _storeSettings; }
    // The settings as the service last gave or accepted them.
    const StoreSettings& savedStoreSettings() const { return _savedSettings; }
    bool isDarkMode() const { return _isDarkMode; }
    bool isConnected() const { return _isConnected; }
    // Whether the store settings held are the shop's own, read from the service for the business
    // the repository now works for. False while they are the built-in fallback (or another
    // shop's, after a sign-in to a shop whose settings could not be read); changed() follows
    // every read.
    bool hasLoadedSettings() const;

    // Loads the configuration into the existing repository (never replacing it, so a user id,
    // token or business id set meanwhile stays), tests the connection and, when connected,
    // reads the shop's settings.
    QCoro::Task<> init();
    QCoro::Task<ConnectionTestResult> testConnection();
    // Never fails. A read that fails keeps the settings last loaded.
    QCoro::Task<> refreshStoreSettings();
    // The same read; true when the settings now held are the service's.
    QCoro::Task<bool> readStoreSettingsAgain();
    // True when the service stored the settings; they are then the saved ones. Throws
    // ServiceError, with the service's reason when it gave one, when it did not (refused,
    // unreachable): the settings shown then go back to the saved ones.
    QCoro::Task<bool> saveStoreSettings(StoreSettings settings);
    void setSiteColor(const QString& color);
    // A session ended or began: the settings held were the last shop's, so the built-in fallback
    // stands until the next read.
    void forgetStoreSettings();
    // Uploads the image and puts its address into the settings (not saved to the service).
    // Gives the address, or the empty text when the answer names none. Upload failures pass on.
    QCoro::Task<QString> uploadLogo(QByteArray bytes, QString fileName);
    void toggleTheme();

Q_SIGNALS:
    void changed();

private:
    // The shop's settings, or none when the service could not be read.
    QCoro::Task<std::optional<StoreSettings>> _readStoreSettings();

    std::unique_ptr<DataRepository> _repository;
    StoreSettings _storeSettings;
    StoreSettings _savedSettings;
    bool _isDarkMode = false;
    bool _isConnected = false;
    // The business the settings held were read for.
    std::optional<qint64> _loadedForBusiness;
};

} // namespace veskora
