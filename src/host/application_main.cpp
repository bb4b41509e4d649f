/*
 * Builds the application object, names it, loads the window and hands control to the event loop
 * until the program quits.
 */
#include "application_main.h"

#include "app_delegate.h"
#include "main_window.h"
#include "ui_main_window.h"

#include <QApplication>

void configureApplication(QApplication& app, const AppDelegate& delegate) {
    app.setApplicationName(QStringLiteral("veskora"));
    app.setOrganizationName(QStringLiteral("veskora"));
    app.setApplicationVersion(QStringLiteral(VESKORA_VERSION));
    app.setQuitOnLastWindowClosed(delegate.applicationShouldTerminateAfterLastWindowClosed());
}

MainWindow* loadMainWindow() {
    auto* window = new MainWindow;
    // Nothing else owns the window, so closing it must free it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The form only points at widgets that the window owns, so it may go out of scope.
    Ui::MainWindow form;
    form.setupUi(window);
    window->awakeFromInterfaceFile();
    return window;
}

int applicationMain(int argc, char** argv) {
    QApplication app(argc, argv);
    AppDelegate delegate;
    configureApplication(app, delegate);
    MainWindow* window = loadMainWindow();
    window->show();
    return QApplication::exec();
}
