#pragma once

#include "app_export.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

namespace veskora {

// Keeps the signed-in session across restarts for seven days. The record sits in the preference
// store obscured and signed, so an edited file is noticed and purged; the token itself is kept in
// the credential store (secure texts), and the record's "token" field stays empty.
//
// The credential store may take its time: a locked keyring asks for its password, and a service
// that hangs never answers. Nothing here waits on it for longer than its time limit, and a save,
// load or clear that a later one overtook while it waited leaves the entries to the later one.
class VESKORA_APP_EXPORT SecureSessionStorage {
public:
    static constexpr qint64 validityMsecs = 604800LL * 1000;

    enum class SaveResult {
        Remembered,
        // The credential store refused the token, is absent or did not answer in time: the next
        // start will not find this session.
        NotRemembered,
        // A later save or a clear came while this one waited; that one decides.
        Overtaken,
    };

    static inline const QString sessionKey = QStringLiteral("vemba_pos_sec_sess_v2");
    static inline const QString expiryKey = QStringLiteral("vemba_pos_sec_sess_exp_v2");
    static inline const QString signatureKey = QStringLiteral("vemba_pos_sec_sess_sig_v2");
    // Secure text holding the session token.
    static inline const QString tokenKey = QStringLiteral("vemba_pos_sec_sess_token_v2");

    static QCoro::Task<SaveResult> saveSession(QString businessName, nlohmann::ordered_json user,
                                               std::optional<QString> token);
    // The stored record ("user", "business_name", "token", "created_at") with the token put back,
    // or none.
    static QCoro::Task<std::optional<nlohmann::ordered_json>> loadValidSession();
    // The preference entries go before the first wait; the token's removal follows when the
    // credential store gets to it.
    static QCoro::Task<> clearSession();

    // How long an answer of the credential store is waited for (10 s); tests shorten it.
    static std::chrono::milliseconds& credentialStoreLimit();

    // Exposed for tests.
    static QString _obfuscate(const QString& text);
    static std::optional<QString> _deobfuscate(const QString& text);
    static QString _calculateSignature(const QString& record, qint64 expiry);
};

} // namespace veskora
