/*
 * Passes each published service on to Platform and then notes a fixed name for its kind. Platform
 * keeps the service; the registrar keeps only the list of names, so a second publish of one kind
 * replaces the service there but adds its name here again.
 */
#include "plugin_registry.h"

namespace veskora::engine {

PluginRegistrar::PluginRegistrar(QString pluginKey) : m_pluginKey(std::move(pluginKey)) {}

void PluginRegistrar::publish(std::shared_ptr<PreferenceStore> service) {
    Platform::install(std::move(service));
    m_published << QStringLiteral("preferences");
}

void PluginRegistrar::publish(std::shared_ptr<FileChooser> service) {
    Platform::install(std::move(service));
    m_published << QStringLiteral("file_chooser");
}

void PluginRegistrar::publish(std::shared_ptr<PackageInfo> service) {
    Platform::install(std::move(service));
    m_published << QStringLiteral("package_info");
}

void PluginRegistrar::publish(std::shared_ptr<PdfPrinting> service) {
    Platform::install(std::move(service));
    m_published << QStringLiteral("pdf_printing");
}

void PluginRegistrar::publish(std::shared_ptr<UrlLauncher> service) {
    Platform::install(std::move(service));
    m_published << QStringLiteral("url_launcher");
}

} // namespace veskora::engine
