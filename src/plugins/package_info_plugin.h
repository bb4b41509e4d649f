/*
 * Declares a version source fixed at build time and the plug-in that publishes it.
 */
#pragma once

#include "package_info.h"
#include "plugin_registry.h"

namespace veskora::plugins {

class BuildPackageInfo : public engine::PackageInfo {
public:
    QString version() const override;
};

struct PackageInfoPlugin {
    static void registerWithRegistrar(engine::PluginRegistrar* registrar);
};

} // namespace veskora::plugins
