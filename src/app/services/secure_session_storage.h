#pragma once

#include "app_export.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace veskora {

// Keeps the signed-in session across restarts for seven days. The record sits in the preference
// store obscured and signed, so an edited file is noticed and purged; the token itself is kept in
// the credential store (secure texts), and the record's "token" field stays empty.
class VESKORA_APP_EXPORT SecureSessionStorage {
public:
    static constexpr qint64 validityMsecs = 604800LL * 1000;

    static inline const QString sessionKey = QStringLiteral("vemba_pos_sec_sess_v2");
    static inline const QString expiryKey = QStringLiteral("vemba_pos_sec_sess_exp_v2");
    static inline const QString signatureKey = QStringLiteral("vemba_pos_sec_sess_sig_v2");
    // Secure text holding the session token.
    static inline const QString tokenKey = QStringLiteral("vemba_pos_sec_sess_token_v2");

    static QCoro::Task<> saveSession(QString businessName, nlohmann::ordered_json user,
                                     std::optional<QString> token);
    // The stored record ("user", "business_name", "token", "created_at") with the token put back,
    // or none.
    static QCoro::Task<std::optional<nlohmann::ordered_json>> loadValidSession();
    static QCoro::Task<> clearSession();

    // Exposed for tests.
    static QString _obfuscate(const QString& text);
    static std::optional<QString> _deobfuscate(const QString& text);
    static QString _calculateSignature(const QString& record, qint64 expiry);
};

} // namespace veskora
