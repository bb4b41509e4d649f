/*
 * Supplies built-in texts: download links that share one web host, and branding. The host is read
 * from the environment on each call, so a changed variable shows in the next result.
 */
#include "platform_defaults.h"

#include "models/service_url.h"

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// The site of the product's downloads; a build setting with this default.
QString productWebHost() {
    const QString value = qEnvironmentVariable("VESKORA_WEB_HOST");
    // An unset variable and an empty one both give the default.
    return value.isEmpty() ? u"https://veskora.app"_s : value;
}

} // namespace

SettingEntries PlatformDefaults::downloadLinks() {
    const QString host = productWebHost();
    return {{u"windows_download_url"_s, joinServiceUrl(host, u"downloads/kelvara.exe"_s)},
            {u"mac_download_url"_s, joinServiceUrl(host, u"downloads/kelvara.dmg"_s)},
            {u"ubuntu_download_url"_s, joinServiceUrl(host, u"downloads/kelvara.deb"_s)},
            {u"android_download_url"_s, joinServiceUrl(host, u"downloads/kelvara.apk"_s)},
            {u"iphone_download_url"_s, joinServiceUrl(host, u"downloads/kelvara.ipa"_s)},
            {u"web_app_url"_s, host}};
}

QMap<QString, QString> PlatformDefaults::downloadLinkMap() {
    // The map sorts by key, so the sending order of the list is lost here; callers that need it
    // use downloadLinks().
    QMap<QString, QString> out;
    for (const auto& [key, value] : downloadLinks())
        out.insert(key, value);
    return out;
}

QMap<QString, QString> PlatformDefaults::branding() {
    return {{u"platform_name"_s, u"Talvik POS"_s},
            {u"platform_title"_s, u"Sign In to Your Portal"_s},
            {u"platform_tagline"_s, u"Access your store terminal or administrative console"_s},
            {u"platform_logo"_s, u"assets/brand/png/logo-horizontal.png"_s}};
}

} // namespace veskora
