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

    // The first frame: the size the interface file gives, made to fit the screen's available
    // area (a 1280 x 800 window does not fit a 900 x 700 screen), centred in that area.
    static QRect firstGeometry(QSize designed, QRect available);
};
