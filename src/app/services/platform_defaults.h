#pragma once

#include "app_export.h"

#include <QList>
#include <QMap>
#include <QString>
#include <utility>

namespace veskora {

// Text settings in the order a request sends them.
using SettingEntries = QList<std::pair<QString, QString>>;

// The platform's built-in values: the six public download links (on the product's web site, a
// build setting) and the sign-in portal's branding. The service client answers them when the
// service cannot, and the platform settings page starts from them and puts the links back.
class VESKORA_APP_EXPORT PlatformDefaults {
public:
    PlatformDefaults() = delete;

    // windows, mac, ubuntu, android, iphone download links and the web app, in that order.
    static SettingEntries downloadLinks();
    static QMap<QString, QString> downloadLinkMap();
    static QMap<QString, QString> branding();
};

} // namespace veskora
