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
// change of the signed-in user is written through to the session store. Notifies through
// changed().
class VESKORA_APP_EXPORT AuthProvider : public QObject {
    Q_OBJECT
public:
    // The repository, when given, loses the user id and token at sign-out.
    explicit AuthProvider(DataRepository* repository = nullptr, QObject* parent = nullptr);

    const UserSession& user() const { return _user; }
    bool isLoggedIn() const { return _isLoggedIn; }
    const QString& businessName() const { return _businessName; }
    const std::optional<QString>& token() const { return _token; }

    // A value not given keeps the current one.
    QCoro::Task<> setUser(UserSession user, std::optional<QString> businessName = std::nullopt,
                          std::optional<QString> token = std::nullopt);
    // True when a saved session was restored. Never fails.
    QCoro::Task<bool> loadSavedSession();
    QCoro::Task<> logout();
    // Hands the session to the repository's requests: the signed-in user's id, token and business,
    // or, once nobody is signed in, neither id nor token. Login, start-up and sign-out all go
    // through here.
    void pushSessionToRepository();
    // The session is saved without waiting.
    void switchActiveBusiness(qint64 businessId, const QString& businessName);

Q_SIGNALS:
    void changed();

private:
    void _clear();
    QCoro::Task<> _saveSession();
    QCoro::Task<> _saveSessionDetached();

    DataRepository* _repository;
    UserSession _user = UserSession::empty();
    bool _isLoggedIn = false;
    QString _businessName;
    std::optional<QString> _token;
};

} // namespace veskora
