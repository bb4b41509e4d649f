#include "settings_provider.h"

#include "models/json_readers.h"
#include "models/service_url.h"
#include "services/data_repository.h"
#include "services/service_error.h"

#include <QDebug>
#include <QPointer>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

SettingsProvider::SettingsProvider(QObject* parent)
    : QObject(parent), config(DbConfig::fromSettings()),
      _repository(std::make_unique<DataRepository>(config)) {}

SettingsProvider::~SettingsProvider() = default;

QCoro::Task<> SettingsProvider::init() {
    QPointer self(this);
    Q_EMIT changed();
    const std::shared_ptr<DbConfig> loaded = co_await DbConfig::load();
    if (!self)
        co_return;
    // Only the address comes from the loaded settings: the business id may already have been set
    // on this configuration by a sign-in that finished first.
    if (loaded)
        config->apiBaseUrl = loaded->apiBaseUrl;
    co_await testConnection();
    if (self && _isConnected)
        co_await refreshStoreSettings();
    if (self)
        Q_EMIT changed();
}

QCoro::Task<ConnectionTestResult> SettingsProvider::testConnection() {
    QPointer self(this);
    Q_EMIT changed();
    ConnectionTestResult result = co_await _repository->testConnection();
    if (!self)
        co_return result;
    _isConnected = result.success;
    Q_EMIT changed();
    co_return result;
}

bool SettingsProvider::hasLoadedSettings() const {
    return _loadedForBusiness && *_loadedForBusiness == _repository->businessIdFor();
}

QCoro::Task<std::optional<StoreSettings>> SettingsProvider::_readStoreSettings() {
    co_return co_await _repository->tryFetchSettings();
}

QCoro::Task<> SettingsProvider::refreshStoreSettings() {
    co_await readStoreSettingsAgain();
}

QCoro::Task<bool> SettingsProvider::readStoreSettingsAgain() {
    QPointer self(this);
    bool read = false;
    try {
        const qint64 business = _repository->businessIdFor();
        std::optional<StoreSettings> answer = co_await _readStoreSettings();
        if (!self)
            co_return false;
        // A failed read keeps what was loaded before: a network fault must not switch the till to
        // another GST rate or mode.
        if (answer) {
            _storeSettings = std::move(*answer);
            _savedSettings = _storeSettings;
            _loadedForBusiness = business;
            read = true;
        }
        Q_EMIT changed();
    } catch (const std::exception& e) {
        qDebug().noquote() << u"Error loading store settings: "_s + ServiceError::describe(e);
    }
    co_return read;
}

QCoro::Task<bool> SettingsProvider::saveStoreSettings(StoreSettings settings) {
    QPointer self(this);
    Q_EMIT changed();
    try {
        co_await _repository->saveSettingsChecked(settings);
    } catch (...) {
        // The service keeps what it had: so does the application. A previewed colour or an
        // uploaded logo that was not saved goes, or the next save of anything would commit it.
        if (self) {
            _storeSettings = _savedSettings;
            Q_EMIT changed();
        }
        throw;
    }
    if (!self)
        co_return true;
    // A removed logo is sent as an empty address; held, it is no logo.
    if (settings.logoUrl && settings.logoUrl->isEmpty())
        settings.logoUrl.reset();
    _storeSettings = std::move(settings);
    _savedSettings = _storeSettings;
    Q_EMIT changed();
    co_return true;
}

void SettingsProvider::forgetStoreSettings() {
    _storeSettings = StoreSettings{};
    _loadedForBusiness.reset();
    Q_EMIT changed();
}

void SettingsProvider::setSiteColor(const QString& color) {
    if (color == _storeSettings.siteColor)
        return;
    _storeSettings = _storeSettings.copyWith({.siteColor = color});
    Q_EMIT changed();
}

QCoro::Task<QString> SettingsProvider::uploadLogo(QByteArray bytes, QString fileName) {
    QPointer self(this);
    const OrderedJson answer = co_await _repository->uploadMedia(std::move(bytes), std::move(fileName));
    QString url;
    if (answer.is_object()) {
        const auto it = answer.find("url");
        if (it != answer.end() && !it->is_null())
            url = it->is_string() ? QString::fromStdString(it->get<std::string>())
                                  : QString::fromStdString(it->dump());
    }
    if (url.isEmpty() || !self)
        co_return url;
    if (!url.startsWith(u"http"_s))
        url = joinServiceUrl(_repository->apiService().baseUrl(), url);
    _storeSettings = _storeSettings.copyWith({.logoUrl = url});
    Q_EMIT changed();
    co_return url;
}

void SettingsProvider::toggleTheme() {
    _isDarkMode = !_isDarkMode;
    Q_EMIT changed();
}

} // namespace veskora
