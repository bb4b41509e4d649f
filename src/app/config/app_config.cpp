/*
 * Reads each setting from its environment variable at the moment of the call and falls back to the
 * built-in default, so a changed variable shows at the next call.
 */
#include "app_config.h"

#include <QtGlobal>

namespace veskora {

const QString AppConfig::defaultApiBaseUrl = QStringLiteral("https://api.veskora.app");
const QString AppConfig::defaultApiKey =
    QStringLiteral("fcd9e5676b55f2acd61601680a46bcf89044c212e8858e298c803fe72ca5f5b5");
const QString AppConfig::defaultSessionSalt = QStringLiteral("vsk-pos-2024!");

namespace {
// An unset variable gives the default; an empty one counts as unset.
QString fromEnvironment(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}
} // namespace

QString AppConfig::apiBaseUrl() { return fromEnvironment("VESKORA_API_BASE_URL", defaultApiBaseUrl); }

QString AppConfig::apiKey() { return fromEnvironment("VESKORA_API_KEY", defaultApiKey).trimmed(); }

quint8 AppConfig::sessionKeyByte() {
    const QString text = qEnvironmentVariable("VESKORA_SESSION_KEY_BYTE").trimmed();
    bool ok = false;
    // Base 0 also takes a leading zero as octal, so "010" gives 8. The range is checked before the
    // cast, which would otherwise wrap: 256 would become 0 instead of giving the default.
    const uint value = text.toUInt(&ok, 0); // decimal, 0x.. hexadecimal
    if (!ok || value > 255)
        return defaultSessionKeyByte;
    return quint8(value);
}

QString AppConfig::sessionSalt() { return fromEnvironment("VESKORA_SESSION_SALT", defaultSessionSalt); }

} // namespace veskora
