#include "secure_session_storage.h"

#include "config/app_config.h"
#include "platform.h"
#include "utils/app_clock.h"

#include <QDebug>
#include <QStringDecoder>
#include <stdexcept>

namespace veskora {

namespace {
using engine::Platform;
using engine::PreferenceStore;

const QString legacySessionKey = QStringLiteral("pos_saved_user_session");
const QString legacyBusinessNameKey = QStringLiteral("pos_saved_business_name");

PreferenceStore& store() {
    PreferenceStore* prefs = Platform::preferences();
    if (!prefs)
        throw std::runtime_error("the preference store is not available");
    return *prefs;
}

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

void log(const QString& line) { qDebug().noquote() << QStringLiteral("[SecureSession] ") + line; }
} // namespace

QString SecureSessionStorage::_obfuscate(const QString& text) {
    QByteArray bytes = text.toUtf8();
    const char key = char(AppConfig::sessionKeyByte());
    for (char& b : bytes)
        b = char(b ^ key);
    return QString::fromLatin1(bytes.toBase64());
}

std::optional<QString> SecureSessionStorage::_deobfuscate(const QString& text) {
    try {
        const auto decoded =
            QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || text.size() % 4 != 0)
            throw std::runtime_error("invalid Base64 text");
        QByteArray bytes = *decoded;
        const char key = char(AppConfig::sessionKeyByte());
        for (char& b : bytes)
            b = char(b ^ key);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString out = utf8.decode(bytes);
        if (utf8.hasError())
            throw std::runtime_error("malformed UTF-8");
        return out;
    } catch (const std::exception& e) {
        log(QStringLiteral("Deobfuscation error: ") + errorText(e));
        return std::nullopt;
    }
}

QString SecureSessionStorage::_calculateSignature(const QString& record, qint64 expiry) {
    const QString input = record + QLatin1Char('|') + QString::number(expiry) + QLatin1Char('|') + AppConfig::sessionSalt();
    quint32 hash = 5381;
    for (const QChar c : input)
        hash = hash * 33u + c.unicode();
    return QString::number(hash, 16);
}

QCoro::Task<> SecureSessionStorage::saveSession(QString businessName, nlohmann::ordered_json user,
                                                std::optional<QString> token) {
    try {
        PreferenceStore& prefs = store();
        const QDateTime now = AppClock::nowUtc();
        const qint64 expiry = now.toMSecsSinceEpoch() + validityMsecs;

        nlohmann::ordered_json record = nlohmann::ordered_json::object();
        record["user"] = std::move(user);
        record["business_name"] = businessName.toStdString();
        // The token never goes into the preference file.
        record["token"] = "";
        record["created_at"] = now.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
        const QString recordText = QString::fromStdString(record.dump());
        const QString signature = _calculateSignature(recordText, expiry);

        const bool tokenKept = co_await prefs.secureSet(tokenKey, token.value_or(QString()));
        if (!tokenKept) {
            // Without the token the record could not be restored; drop any older one as well.
            log(QStringLiteral("Error saving session: the credential store did not keep the token"));
            co_await clearSession();
            co_return;
        }
        if (!prefs.setString(sessionKey, _obfuscate(recordText)))
            throw std::runtime_error("could not write the session record");
        if (!prefs.setInt(expiryKey, expiry))
            throw std::runtime_error("could not write the session expiry");
        if (!prefs.setString(signatureKey, signature))
            throw std::runtime_error("could not write the session signature");
    } catch (const std::exception& e) {
        log(QStringLiteral("Error saving session: ") + errorText(e));
    }
}

QCoro::Task<std::optional<nlohmann::ordered_json>> SecureSessionStorage::loadValidSession() {
    // Set inside the checks; the purge itself is awaited outside the handler.
    bool purge = false;
    try {
        PreferenceStore& prefs = store();
        if (!prefs.contains(sessionKey) || !prefs.contains(expiryKey) || !prefs.contains(signatureKey))
            co_return std::nullopt;
        const std::optional<QString> obscured = prefs.getString(sessionKey);
        const std::optional<qint64> expiry = prefs.getInt(expiryKey);
        const std::optional<QString> signature = prefs.getString(signatureKey);
        if (!expiry)
            throw std::runtime_error("the session expiry holds no integer");
        if (!obscured || !signature)
            throw std::runtime_error("a session entry holds no text");

        if (*expiry < AppClock::nowMsecsSinceEpoch()) {
            log(QStringLiteral("Session has expired (> 7 days). Purging."));
            co_await clearSession();
            co_return std::nullopt;
        }
        const std::optional<QString> recordText = _deobfuscate(*obscured);
        if (!recordText) {
            co_await clearSession();
            co_return std::nullopt;
        }
        if (_calculateSignature(*recordText, *expiry) != *signature) {
            log(QStringLiteral("Session signature mismatch / tampered. Purging."));
            co_await clearSession();
            co_return std::nullopt;
        }
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(recordText->toStdString());
        if (!record.is_object())
            co_return std::nullopt;

        const std::optional<QString> token = co_await prefs.secureGet(tokenKey);
        if (!token) {
            log(QStringLiteral("Session token is missing from the credential store. Purging."));
            co_await clearSession();
            co_return std::nullopt;
        }
        record["token"] = token->toStdString();
        co_return record;
    } catch (const std::exception& e) {
        log(QStringLiteral("Error loading session: ") + errorText(e));
        purge = true;
    }
    if (purge)
        co_await clearSession();
    co_return std::nullopt;
}

QCoro::Task<> SecureSessionStorage::clearSession() {
    try {
        PreferenceStore& prefs = store();
        for (const QString& key : {sessionKey, expiryKey, signatureKey, legacySessionKey, legacyBusinessNameKey})
            prefs.remove(key);
        co_await prefs.secureRemove(tokenKey);
    } catch (const std::exception& e) {
        log(QStringLiteral("Error clearing session: ") + errorText(e));
    }
}

} // namespace veskora
