#include "app_export.h"
#include "general_pos_app.h"
#include "utils/memory_use.h"

#include "engine_view_controller.h"

#include <QDebug>

// The application's entry point, run by the engine once its view is on screen (the UI runtime
// and the platform services are ready by then). The desktop has no system bars to colour.
extern "C" VESKORA_APP_EXPORT void veskoraAppMain() {
    auto* view = veskora::engine::EngineViewController::current();
    if (!view)
        return;
    veskora::returnLargeBlocksWhenFreed();
    veskora::GeneralPosApp::installSessionExpiryHandler();
    view->setRootWidget(new veskora::GeneralPosApp);
    qDebug().noquote() << "[App] entry point started";
}
