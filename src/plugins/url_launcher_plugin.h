/*
 * Declares the launcher that hands permitted addresses to the desktop's own handler, and the
 * registration that publishes it.
 */
#pragma once

#include "plugin_registry.h"
#include "url_launcher.h"

namespace veskora::plugins {

class DesktopUrlLauncher : public engine::UrlLauncher {
public:
    QCoro::Task<bool> launchUrl(QUrl url, engine::LaunchMode mode) override;
};

struct UrlLauncherPlugin {
    static void registerWithRegistrar(engine::PluginRegistrar* registrar);
};

} // namespace veskora::plugins
