#include "application_main.h"

#include "app_delegate.h"
#include "main_window.h"
#include "ui_main_window.h"

#include <QApplication>

int applicationMain(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veskora"));
    QApplication::setOrganizationName(QStringLiteral("veskora"));
    QApplication::setApplicationVersion(QStringLiteral(VESKORA_VERSION));

    AppDelegate delegate;
    QApplication::setQuitOnLastWindowClosed(delegate.applicationShouldTerminateAfterLastWindowClosed());

    auto* window = new MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    Ui::MainWindow form;
    form.setupUi(window);
    window->awakeFromInterfaceFile();
    window->show();
    return QApplication::exec();
}
