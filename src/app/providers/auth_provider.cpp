/*
 * Holds the signed-in user in memory and keeps the session store and the repository in step with
 * it. Signing in or switching shop changes the state, notifies, and starts a save that nobody
 * waits for. A restore at start-up reads the store, and gives way if the change counter moved
 * meanwhile. Sign-out pushes the cleared session to the repository itself; after setUser or
 * loadSavedSession the caller has to call pushSessionToRepository.
 */
#include "auth_provider.h"

#include "models/json_readers.h"
#include "services/data_repository.h"
#include "services/secure_session_storage.h"
#include "services/service_error.h"

#include <QDebug>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

AuthProvider::AuthProvider(DataRepository* repository, QObject* parent)
    : QObject(parent), _repository(repository) {}

QCoro::Task<> AuthProvider::setUser(UserSession user, std::optional<QString> businessName,
                                    std::optional<QString> token) {
    _user = std::move(user);
    _isLoggedIn = true;
    if (businessName)
        _businessName = *businessName;
    if (token)
        _token = token;
    // Makes a restore still waiting for the store drop its result instead of overwriting this
    // user.
    ++_changes;
    Q_EMIT changed();
    _saveSessionDetached();
    co_return;
}

QCoro::Task<bool> AuthProvider::loadSavedSession() {
    // The provider may be destroyed while the coroutine is suspended, so this guard is tested
    // before members are touched again.
    QPointer self(this);
    const quint64 changes = _changes;
    try {
        const std::optional<OrderedJson> record = co_await SecureSessionStorage::loadValidSession();
        // Someone signed in or out while the store was read: theirs is the session now.
        if (!self || changes != _changes)
            co_return false;
        if (record) {
            const JsonDocument doc = JsonDocument::fromJson(*record);
            const JsonValue root = doc.root();
            // A record without a user object falls through to the clearing at the end, like a
            // missing record.
            if (root["user"].isObject()) {
                _user = UserSession::fromMap(root["user"]);
                _businessName = root["business_name"].textForm();
                const JsonValue token = root["token"];
                // A null token must become none, not an empty text that would look like a token.
                _token = token.isNull() ? std::nullopt : std::optional<QString>(token.textForm());
                _isLoggedIn = true;
                Q_EMIT changed();
                co_return true;
            }
        }
    } catch (const std::exception& e) {
        qDebug().noquote() << u"[AuthProvider] loadSavedSession error: "_s + ServiceError::describe(e);
    }
    // Also reached after an exception, hence the second test of both conditions. The state is
    // cleared without a changed() signal.
    if (self && changes == _changes)
        _clear();
    co_return false;
}

QCoro::Task<> AuthProvider::logout() {
    _clear();
    ++_changes;
    // The next user must not send the previous user's token or id.
    pushSessionToRepository();
    Q_EMIT changed();
    // The stored record goes at once; the credential store removes the token when it can.
    SecureSessionStorage::clearSession();
    co_return;
}

void AuthProvider::pushSessionToRepository() {
    if (!_repository)
        return;
    if (!_isLoggedIn) {
        _repository->clearSession();
        return;
    }
    _repository->setCurrentUserId(_user.id);
    _repository->setUserToken(_token);
    if (_user.businessId)
        _repository->setBusinessId(*_user.businessId);
}

void AuthProvider::switchActiveBusiness(qint64 businessId, const QString& businessName) {
    _businessName = businessName;
    // Builds a new user with only the shop replaced; the token and the signed-in flag stay as they
    // are.
    _user = UserSession{.id = _user.id,
                        .name = _user.name,
                        .email = _user.email,
                        .role = _user.role,
                        .businessId = businessId};
    ++_changes;
    Q_EMIT changed();
    _saveSessionDetached();
}

// Resets memory only. It neither notifies nor moves the change counter; logout does both itself.
void AuthProvider::_clear() {
    _isLoggedIn = false;
    _user = UserSession::empty();
    _businessName.clear();
    _token.reset();
    _toldNotRemembered = false;
}

// Callers drop the returned task, and the coroutine still runs to its end. No one would receive an
// exception, so it is logged here.
QCoro::Task<> AuthProvider::_saveSessionDetached() {
    QPointer self(this);
    try {
        const SecureSessionStorage::SaveResult result =
            co_await SecureSessionStorage::saveSession(_businessName, _user.toMap(), _token);
        // An overtaken save leaves the word to the later save or the sign-out.
        if (!self || result != SecureSessionStorage::SaveResult::NotRemembered || !_isLoggedIn ||
            _toldNotRemembered)
            co_return;
        // Set before the signal, so that a save started from a connected slot does not announce
        // the same thing again.
        _toldNotRemembered = true;
        Q_EMIT sessionNotRemembered();
    } catch (const std::exception& e) {
        qDebug().noquote() << u"[AuthProvider] saveSession error: "_s + ServiceError::describe(e);
    }
}

} // namespace veskora
