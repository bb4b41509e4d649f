#pragma once

#include "engine_export.h"
#include "plugin_registry.h"

#include <QLibrary>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

class QVBoxLayout;

namespace veskora::engine {

// The engine's view: the window's content, the plug-in registry, and the loader of the
// application library. When first shown it loads `App` from the bundle's library folder and runs
// its entry point, which puts the application's root widget into this view.
class VESKORA_ENGINE_EXPORT EngineViewController : public QWidget, public PluginRegistry {
    Q_OBJECT
public:
    // Defaults: the application library beside the engine and its default entry point.
    explicit EngineViewController(QWidget* parent = nullptr);
    EngineViewController(QString libraryPath, QString entryPoint, QWidget* parent = nullptr);
    ~EngineViewController() override;

    PluginRegistrar* registrarForPlugin(const QString& pluginKey) override;
    QStringList registeredPluginKeys() const { return m_order; }

    // Loads the library and runs the entry point once; false (with lastError) when it could not.
    bool runApplication();
    bool hasRun() const { return m_ran; }
    QString lastError() const { return m_lastError; }
    QString libraryPath() const { return m_libraryPath; }

    // The widget the application shows; replaces the previous one.
    void setRootWidget(QWidget* widget);
    QWidget* rootWidget() const { return m_root; }

    // The view that is running the application, for its entry point to find.
    static EngineViewController* current();

    static QString defaultLibraryPath();
    static QString defaultEntryPoint();

Q_SIGNALS:
    void applicationStarted();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_libraryPath;
    QString m_entryPoint;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_root;
    std::map<QString, std::unique_ptr<PluginRegistrar>> m_registrars;
    QStringList m_order;
    std::unique_ptr<QLibrary> m_library;
    bool m_ran = false;
    bool m_runQueued = false;
    QString m_lastError;
};

} // namespace veskora::engine
