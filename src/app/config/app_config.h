#pragma once

#include "app_export.h"

#include <QString>

namespace veskora {

// Build settings with built-in defaults; each can be overridden by an environment variable
// (read at every use, so a test can set its own values):
//   VESKORA_API_BASE_URL      the service's base address
//   VESKORA_API_KEY           the key that identifies this client to the service
//   VESKORA_SESSION_KEY_BYTE  the byte that obscures the saved session (0-255, decimal or 0x..)
//   VESKORA_SESSION_SALT      the salt of the saved session's signature
class VESKORA_APP_EXPORT AppConfig {
public:
    static QString apiBaseUrl();
    static QString apiKey();
    static quint8 sessionKeyByte();
    static QString sessionSalt();

    static const QString defaultApiBaseUrl;
    static const QString defaultApiKey;
    static constexpr quint8 defaultSessionKeyByte = 0x5A;
    static const QString defaultSessionSalt;
};

} // namespace veskora
