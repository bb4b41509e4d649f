#include "app_export.h"

#include "engine_view_controller.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

// The application's entry point, run by the engine once its view is on screen.
extern "C" VESKORA_APP_EXPORT void veskoraAppMain() {
    auto* view = veskora::engine::EngineViewController::current();
    if (!view)
        return;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("startPage"));
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, QColor(0xF8FAFC));
    pal.setColor(QPalette::WindowText, QColor(0x0F172A));
    page->setPalette(pal);
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(QStringLiteral("Veskora POS"), page);
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPointSize(20);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);
    view->setRootWidget(page);
    qDebug().noquote() << "[App] entry point started";
}
