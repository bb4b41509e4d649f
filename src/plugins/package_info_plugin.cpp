/*
 * Publishes a version that is compiled in from VESKORA_VERSION, which must be a string literal for
 * QStringLiteral.
 */
#include "package_info_plugin.h"

namespace veskora::plugins {

QString BuildPackageInfo::version() const { return QStringLiteral(VESKORA_VERSION); }

void PackageInfoPlugin::registerWithRegistrar(engine::PluginRegistrar* registrar) {
    registrar->publish(std::shared_ptr<engine::PackageInfo>(std::make_shared<BuildPackageInfo>()));
}

} // namespace veskora::plugins
