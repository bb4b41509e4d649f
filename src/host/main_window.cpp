#include "main_window.h"

#include "engine_view_controller.h"
#include "generated_plugin_registrant.h"

MainWindow::MainWindow(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) {}

void MainWindow::awakeFromInterfaceFile() {
    auto* viewController = new veskora::engine::EngineViewController();
    const QRect windowFrame = geometry();
    setCentralWidget(viewController); // the window owns the view from here on
    setGeometry(windowFrame);
    RegisterGeneratedPlugins(viewController);
    ensurePolished();
}

veskora::engine::EngineViewController* MainWindow::engineView() const {
    return qobject_cast<veskora::engine::EngineViewController*>(centralWidget());
}
