#pragma once

#include <QMainWindow>

namespace veskora::engine {
class EngineViewController;
}

// The main window, built from main_window.ui; it hosts the engine's view as its content.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The step run once the window has been loaded from its interface file.
    void awakeFromInterfaceFile();

    veskora::engine::EngineViewController* engineView() const;
};
