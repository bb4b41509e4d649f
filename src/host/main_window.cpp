/*
 * Puts the engine's view into the window, fits the window to its screen and registers the
 * plug-ins. applicationMain() shows the window only afterwards, so the services are in place when
 * the view's first show event queues the application.
 */
#include "main_window.h"

#include "engine_view_controller.h"
#include "generated_plugin_registrant.h"

#include <QScreen>

MainWindow::MainWindow(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) {}

void MainWindow::awakeFromInterfaceFile() {
    auto* viewController = new veskora::engine::EngineViewController();
    QRect windowFrame = geometry();
    if (const QScreen* display = screen())
        windowFrame = firstGeometry(windowFrame.size(), display->availableGeometry());
    setCentralWidget(viewController); // the window owns the view from here on
    setGeometry(windowFrame);
    RegisterGeneratedPlugins(viewController);
    ensurePolished();
}

QRect MainWindow::firstGeometry(QSize designed, QRect available) {
    if (available.isEmpty())
        return QRect(QPoint(0, 0), designed);
    const QSize size = designed.boundedTo(available.size());
    // An 800 x 600 window in a 1920 x 1040 area at (0, 40) lands at (560, 260).
    return QRect(available.x() + (available.width() - size.width()) / 2,
                 available.y() + (available.height() - size.height()) / 2, size.width(), size.height());
}

veskora::engine::EngineViewController* MainWindow::engineView() const {
    // Null until awakeFromInterfaceFile() has set the view.
    return qobject_cast<veskora::engine::EngineViewController*>(centralWidget());
}
