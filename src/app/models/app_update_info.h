#pragma once

#include "app_export.h"

#include <QString>

namespace veskora {

// A published client version newer than the installed one, with its notes and download links.
struct VESKORA_APP_EXPORT AppUpdateInfo {
    enum class OsFamily { Windows, MacOs, Linux, Android, Other };

    QString latestVersion;
    QString currentVersion;
    QString releaseNotes;
    QString windowsUrl;
    QString linuxUrl;
    QString androidUrl;
    QString macosUrl;
    bool forceUpdate = false;

    // The link for the system this program runs on; empty when none is known for it.
    QString downloadUrl() const { return downloadUrlFor(currentOs()); }
    QString downloadUrlFor(OsFamily os) const;
    static OsFamily currentOs();

    bool operator==(const AppUpdateInfo&) const = default;
};

} // namespace veskora
