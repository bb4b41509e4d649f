#pragma once

#include "engine_export.h"
#include "platform.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace veskora::engine {

// What one plug-in is handed while it registers: it installs its services through it.
class VESKORA_ENGINE_EXPORT PluginRegistrar {
public:
    explicit PluginRegistrar(QString pluginKey);
    virtual ~PluginRegistrar() = default;

    QString pluginKey() const { return m_pluginKey; }
    // Names of the services this plug-in installed, in order.
    QStringList publishedServices() const { return m_published; }

    void publish(std::shared_ptr<PreferenceStore> service);
    void publish(std::shared_ptr<FileChooser> service);
    void publish(std::shared_ptr<PackageInfo> service);
    void publish(std::shared_ptr<PdfPrinting> service);
    void publish(std::shared_ptr<UrlLauncher> service);

private:
    QString m_pluginKey;
    QStringList m_published;
};

// Hands out one registrar per plug-in key.
class VESKORA_ENGINE_EXPORT PluginRegistry {
public:
    virtual ~PluginRegistry() = default;
    virtual PluginRegistrar* registrarForPlugin(const QString& pluginKey) = 0;
};

} // namespace veskora::engine
