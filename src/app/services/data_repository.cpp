/*
 * Holds the repository's session and identity plumbing and its first two forwarded requests. Token
 * and user id are stored on the owned ApiService, while the business id is stored in the DbConfig
 * both objects share, so a change there is visible to the service client as well. Clearing the
 * session therefore leaves the business id in place.
 */
#include "data_repository.h"

namespace veskora {

// In the initialisers the bare name config is the parameter, already moved from, so the service
// client must be given this->config. The header declares config before _apiService, which makes it
// ready in time.
DataRepository::DataRepository(std::shared_ptr<DbConfig> config)
    : config(std::move(config)), _apiService(std::make_unique<ApiService>(this->config)) {}

void DataRepository::setUserToken(std::optional<QString> token) { _apiService->userToken = std::move(token); }

void DataRepository::setCurrentUserId(qint64 id) { _apiService->currentUserId = id; }

void DataRepository::setBusinessId(qint64 id) { config->businessId = id; }

void DataRepository::clearSession() {
    _apiService->userToken.reset();
    _apiService->currentUserId.reset();
}

QList<QPair<QByteArray, QByteArray>> DataRepository::imageRequestHeaders() const {
    QList<QPair<QByteArray, QByteArray>> headers;
    // Held in a local: the list returned by entries() lives inside the headers object.
    const HttpHeaders all = _apiService->_headers();
    for (const auto& header : all.entries())
        if (header.first.compare("content-type", Qt::CaseInsensitive) != 0)
            headers.append(header);
    return headers;
}

QUrl DataRepository::serviceOrigin() const {
    return QUrl(_apiService->baseUrl());
}

qint64 DataRepository::businessIdFor(std::optional<qint64> given) const {
    // With 3 configured, a given 7 yields 7 and a given 0 stays 0; an absent id yields 3.
    if (given)
        return *given;
    return config->businessId.value_or(0);
}

QCoro::Task<SignInResult> DataRepository::authenticateUser(QString username, QString password) {
    co_return co_await _apiService->authenticateUser(std::move(username), std::move(password));
}

QCoro::Task<ConnectionTestResult> DataRepository::testConnection() {
    co_return co_await _apiService->testConnection();
}

} // namespace veskora
