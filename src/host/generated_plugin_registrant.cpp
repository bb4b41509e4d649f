/*
 * Asks the registry for a registrar under each plug-in's key and lets that plug-in publish its
 * service through it. The registry must not be null, and this has to run before the application's
 * entry point, which would otherwise find no services in Platform.
 */
#include "generated_plugin_registrant.h"

#include "file_chooser_plugin.h"
#include "package_info_plugin.h"
#include "pdf_printing_plugin.h"
#include "plugin_keys.h"
#include "preference_store_plugin.h"
#include "url_launcher_plugin.h"

using namespace veskora::plugins;

void RegisterGeneratedPlugins(veskora::engine::PluginRegistry* registry) {
    FileChooserPlugin::registerWithRegistrar(registry->registrarForPlugin(QString(kFileChooserKey)));
    PackageInfoPlugin::registerWithRegistrar(registry->registrarForPlugin(QString(kPackageInfoKey)));
    PdfPrintingPlugin::registerWithRegistrar(registry->registrarForPlugin(QString(kPdfPrintingKey)));
    PreferenceStorePlugin::registerWithRegistrar(
        registry->registrarForPlugin(QString(kPreferenceStoreKey)));
    UrlLauncherPlugin::registerWithRegistrar(registry->registrarForPlugin(QString(kUrlLauncherKey)));
}
