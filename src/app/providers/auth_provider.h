#pragma once

#include "app_export.h"
#include "models/user_session.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace veskora {

class DataRepository;

// Who is signed in: the user with their role, their shop's name and the session token. Every
// change of the signed-in user is written through to the session store, without waiting for it:
// the credential store under it may sit behind a password prompt or never answer. Notifies
// through changed().
class VESKORA_APP_EXPORT AuthProvider : public QObject {
    Q_OBJECT
public:
    // The repository, when given, loses the user id and token at sign-out.
    explicit AuthProvider(DataRepository* repository = nullptr, QObject* parent = nullptr);

    const UserSession& user() const { return _user; }
    bool isLoggedIn() const { return _isLoggedIn; }
    const QString& businessName() const { return _businessName; }
    const std::optional<QString>& token() const { return _token; }

    // A value not given keeps the current one. Done once the state is set; the session is saved
    // without waiting.
    QCoro::Task<> setUser(UserSession user, std::optional<QString> businessName = std::nullopt,
                          std::optional<QString> token = std::nullopt);
    // True when a saved session was restored. Never fails.
    QCoro::Task<bool> loadSavedSession();
    // Done once the state and the stored record are cleared; the token's removal from the
    // credential store is not waited for.
    QCoro::Task<> logout();
    // Hands the session to the repository's requests: the signed-in user's id, token and business,
    // or, once nobody is signed in, neither id nor token. Login, start-up and sign-out all go
    // through here.
    void pushSessionToRepository();
    // The session is saved without waiting.
    void switchActiveBusiness(qint64 businessId, const QString& businessName);

Q_SIGNALS:
    void changed();
    // The credential store did not keep the session (it refused, is absent or gave no answer in
    // time): the next start will ask for a sign-in. At most once per sign-in.
    void sessionNotRemembered();

private:
    void _clear();
    QCoro::Task<> _saveSessionDetached();

    DataRepository* _repository;
    UserSession _user = UserSession::empty();
    bool _isLoggedIn = false;
    QString _businessName;
    std::optional<QString> _token;
    // Counts the changes of who is signed in, so that a restore that outlasted one leaves it be.
    quint64 _changes = 0;
    bool _toldNotRemembered = false;
};

} // namespace veskora
