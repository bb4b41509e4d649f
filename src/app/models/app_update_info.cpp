#include "app_update_info.h"

#include <QtGlobal>

namespace veskora {

QString AppUpdateInfo::downloadUrlFor(OsFamily os) const {
    // Another system's installer is of no use here, so there is no fallback to its link.
    switch (os) {
    case OsFamily::Windows:
        return windowsUrl;
    case OsFamily::MacOs:
        return macosUrl;
    case OsFamily::Linux:
        return linuxUrl;
    case OsFamily::Android:
        return androidUrl;
    case OsFamily::Other:
        break;
    }
    return {};
}

AppUpdateInfo::OsFamily AppUpdateInfo::currentOs() {
#if defined(Q_OS_ANDROID)
    return OsFamily::Android;
#elif defined(Q_OS_WIN)
    return OsFamily::Windows;
#elif defined(Q_OS_MACOS)
    return OsFamily::MacOs;
#elif defined(Q_OS_LINUX)
    return OsFamily::Linux;
#else
    return OsFamily::Other;
#endif
}

} // namespace veskora
