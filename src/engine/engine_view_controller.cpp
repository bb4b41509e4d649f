/*
 * Shows an application that lives in a separately loaded library. The first show event queues one
 * call of runApplication(), which loads the library, makes this view the current one and calls the
 * entry point; that code can then find the view through current() and hand its widget to
 * setRootWidget(). Plug-ins must have registered through registrarForPlugin() before the queued
 * call runs if the application is to find their services.
 */
#include "engine_view_controller.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QTimer>
#include <QVBoxLayout>

namespace veskora::engine {

namespace {
QPointer<EngineViewController> g_current;
using EntryPoint = void (*)();
} // namespace

EngineViewController::EngineViewController(QWidget* parent)
    : EngineViewController(defaultLibraryPath(), defaultEntryPoint(), parent) {}

EngineViewController::EngineViewController(QString libraryPath, QString entryPoint, QWidget* parent)
    : QWidget(parent), m_libraryPath(std::move(libraryPath)), m_entryPoint(std::move(entryPoint)) {
    setObjectName(QStringLiteral("engineView"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

EngineViewController::~EngineViewController() {
    // The application's widgets come from the library: destroy them before it can be unloaded.
    delete m_root;
    // Another view may have run since and become the current one; its entry must stay.
    if (g_current == this)
        g_current = nullptr;
}

QString EngineViewController::defaultLibraryPath() {
    const QString exeDir = QCoreApplication::applicationDirPath();
#if defined(Q_OS_MACOS)
    return QDir(exeDir).absoluteFilePath(QStringLiteral("../Frameworks/libApp.dylib"));
#elif defined(Q_OS_WIN)
    return QDir(exeDir).absoluteFilePath(QStringLiteral("App.dll"));
#else
    return QDir(exeDir).absoluteFilePath(QStringLiteral("../lib/libApp.so"));
#endif
}

QString EngineViewController::defaultEntryPoint() { return QStringLiteral("veskoraAppMain"); }

EngineViewController* EngineViewController::current() { return g_current; }

PluginRegistrar* EngineViewController::registrarForPlugin(const QString& pluginKey) {
    auto it = m_registrars.find(pluginKey);
    if (it == m_registrars.end()) {
        it = m_registrars.emplace(pluginKey, std::make_unique<PluginRegistrar>(pluginKey)).first;
        // The map sorts by key, so the order of first requests is kept apart.
        m_order << pluginKey;
    }
    return it->second.get();
}

void EngineViewController::setRootWidget(QWidget* widget) {
    if (m_root == widget)
        return;
    if (m_root) {
        // The old widget lives on until the event loop deletes it, so it must leave the layout now
        // or share the space with the new one.
        m_layout->removeWidget(m_root);
        m_root->deleteLater();
    }
    m_root = widget;
    if (widget) {
        widget->setParent(this);
        m_layout->addWidget(widget);
        widget->show();
    }
}

void EngineViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Run after the window has finished showing, so the host's set-up (plug-ins included) is done.
    if (!m_ran && !m_runQueued) {
        m_runQueued = true;
        // Qt drops the call if the view is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (!runApplication())
                qWarning().noquote() << "[Engine]" << m_lastError;
        });
    }
}

bool EngineViewController::runApplication() {
    if (m_ran)
        return true;
    m_library = std::make_unique<QLibrary>(m_libraryPath);
    if (!m_library->load()) {
        m_lastError = QStringLiteral("cannot load the application library: ") + m_library->errorString();
        return false;
    }
    // The cast is unchecked: the entry point must take nothing, return nothing and be exported
    // under its plain, unmangled name.
    auto entry = reinterpret_cast<EntryPoint>(m_library->resolve(m_entryPoint.toLatin1().constData()));
    if (!entry) {
        m_lastError = QStringLiteral("the application library has no entry point ") + m_entryPoint;
        return false;
    }
    // Both are set before entry(), which may ask for current() or call runApplication() again.
    m_ran = true;
    g_current = this;
    entry();
    Q_EMIT applicationStarted();
    return true;
}

} // namespace veskora::engine
