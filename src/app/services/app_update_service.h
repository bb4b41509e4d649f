#pragma once

#include "app_export.h"
#include "models/app_update_info.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

namespace veskora {

class UpdateAvailableNotifier;

// Tells the staff that a newer client version has been published. The check asks the platform
// settings first and the public client-version answer second, with its own requests outside the
// service client (no session headers, no session-expiry handling), and never fails: every
// failure is logged and ends in "no update".
class VESKORA_APP_EXPORT AppUpdateService {
public:
    AppUpdateService() = delete;

    // The preference entry that overrides the installed version when it holds more than blanks.
    static const QString installedVersionKey;
    static constexpr std::chrono::milliseconds defaultSettingsLimit{5000};
    static constexpr std::chrono::milliseconds defaultVersionLimit{6000};

    // The latest result of a check, for the whole run.
    static UpdateAvailableNotifier& updateAvailableNotifier();

    // The newer version, or none; also stored in the notifier.
    static QCoro::Task<std::optional<AppUpdateInfo>> checkUpdate();
    static QCoro::Task<QString> getInstalledVersion();
    // Compares the first three numbers of both versions (build suffixes after "+" ignored).
    static bool _isNewer(const QString& published, const QString& installed);

    // The time limits of the two requests; tests shorten them.
    static void setTimeLimits(std::chrono::milliseconds settings, std::chrono::milliseconds version);

    // The product's web site, the home of the default download links: VESKORA_WEB_HOST, else
    // https://veskora.app.
    static QString productWebHost();

private:
    static QCoro::Task<std::optional<AppUpdateInfo>> _fromPlatformSettings(QString installed);
    static QCoro::Task<std::optional<AppUpdateInfo>> _fromClientVersion(QString installed);
};

} // namespace veskora
