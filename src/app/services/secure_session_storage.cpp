#include "secure_session_storage.h"

#include "config/app_config.h"
#include "platform.h"
#include "utils/app_clock.h"
#include "utils/finish_within.h"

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

// Every save and clear takes the next number; one that finds a higher number after waiting on the
// credential store was overtaken and leaves the entries alone.
quint64 g_generation = 0;

// The credential store's answer, or none when it gave none within its time limit. The request
// goes on in the background then; the store answers its requests in order, so a later removal
// still follows a write that outlasted its limit.
template <typename T> QCoro::Task<std::optional<T>> askCredentialStore(QCoro::Task<T> request) {
    const auto outcome = co_await finishWithin(std::move(request), SecureSessionStorage::credentialStoreLimit());
    if (!outcome->done)
        co_return std::nullopt;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    co_return std::move(outcome->value);
}
} // namespace

std::chrono::milliseconds& SecureSessionStorage::credentialStoreLimit() {
    static std::chrono::milliseconds limit{10000};
    return limit;
}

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

QCoro::Task<SecureSessionStorage::SaveResult> SecureSessionStorage::saveSession(
    QString businessName, nlohmann::ordered_json user, std::optional<QString> token) {
    const quint64 generation = ++g_generation;
    try {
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

        const std::optional<bool> tokenKept =
            co_await askCredentialStore(store().secureSet(tokenKey, token.value_or(QString())));
        if (generation != g_generation)
            co_return SaveResult::Overtaken;
        if (!tokenKept || !*tokenKept) {
            log(tokenKept ? QStringLiteral("Error saving session: the credential store did not keep the token")
                          : QStringLiteral("Error saving session: the credential store did not answer in time"));
            // Without the token the record could not be restored; drop any older one as well.
            // Not waited for: the store that failed this write may not answer the removal either.
            clearSession();
            co_return SaveResult::NotRemembered;
        }
        // The store may have gone while the token was written: asked again.
        PreferenceStore& prefs = store();
        if (!prefs.setString(sessionKey, _obfuscate(recordText)))
            throw std::runtime_error("could not write the session record");
        if (!prefs.setInt(expiryKey, expiry))
            throw std::runtime_error("could not write the session expiry");
        if (!prefs.setString(signatureKey, signature))
            throw std::runtime_error("could not write the session signature");
        co_return SaveResult::Remembered;
    } catch (const std::exception& e) {
        log(QStringLiteral("Error saving session: ") + errorText(e));
    }
    co_return SaveResult::NotRemembered;
}

QCoro::Task<std::optional<nlohmann::ordered_json>> SecureSessionStorage::loadValidSession() {
    const quint64 generation = g_generation;
    // A refused record goes at once; the token's removal is not waited for.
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
            clearSession();
            co_return std::nullopt;
        }
        const std::optional<QString> recordText = _deobfuscate(*obscured);
        if (!recordText) {
            clearSession();
            co_return std::nullopt;
        }
        if (_calculateSignature(*recordText, *expiry) != *signature) {
            log(QStringLiteral("Session signature mismatch / tampered. Purging."));
            clearSession();
            co_return std::nullopt;
        }
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(recordText->toStdString());
        if (!record.is_object())
            co_return std::nullopt;

        const std::optional<std::optional<QString>> answer = co_await askCredentialStore(prefs.secureGet(tokenKey));
        if (generation != g_generation) {
            // A sign-in or sign-out came meanwhile: this record is no longer the session.
            co_return std::nullopt;
        }
        if (!answer) {
            // A locked store may well answer at the next start: the record stays.
            log(QStringLiteral("The credential store did not answer in time; the session is not restored."));
            co_return std::nullopt;
        }
        const std::optional<QString>& token = *answer;
        if (!token) {
            log(QStringLiteral("Session token is missing from the credential store. Purging."));
            clearSession();
            co_return std::nullopt;
        }
        record["token"] = token->toStdString();
        co_return record;
    } catch (const std::exception& e) {
        log(QStringLiteral("Error loading session: ") + errorText(e));
        clearSession();
    }
    co_return std::nullopt;
}

QCoro::Task<> SecureSessionStorage::clearSession() {
    ++g_generation;
    try {
        PreferenceStore& prefs = store();
        for (const QString& key : {sessionKey, expiryKey, signatureKey, legacySessionKey, legacyBusinessNameKey})
            prefs.remove(key);
        co_await askCredentialStore(prefs.secureRemove(tokenKey));
    } catch (const std::exception& e) {
        log(QStringLiteral("Error clearing session: ") + errorText(e));
    }
}

} // namespace veskora
