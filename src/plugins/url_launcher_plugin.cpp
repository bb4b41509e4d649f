#include "url_launcher_plugin.h"

#include <QDebug>
#include <QDesktopServices>

namespace veskora::plugins {

QCoro::Task<bool> DesktopUrlLauncher::launchUrl(QUrl url, engine::LaunchMode) {
    if (!isAllowed(url)) {
        qWarning().noquote() << "[UrlLauncher] refused a non-web address";
        co_return false;
    }
    // On the desktop the external application and the platform default are the same handler.
    co_return QDesktopServices::openUrl(url);
}

void UrlLauncherPlugin::registerWithRegistrar(engine::PluginRegistrar* registrar) {
    registrar->publish(std::shared_ptr<engine::UrlLauncher>(std::make_shared<DesktopUrlLauncher>()));
}

} // namespace veskora::plugins
