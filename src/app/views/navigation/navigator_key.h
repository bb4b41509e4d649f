#pragma once

#include "app_export.h"

#include <QPointer>

namespace veskora {

class AppContext;
class Navigator;

// Reaches the application's navigator and its shared state from code that runs outside any
// screen (the session-expiry handler). Both are absent before the first frame.
class VESKORA_APP_EXPORT NavigatorKey {
public:
    Navigator* currentState() const { return _navigator.data(); }
    AppContext* currentContext() const;
    void attach(Navigator* navigator) { _navigator = navigator; }

private:
    QPointer<Navigator> _navigator;
};

// The process-wide key of the application's navigator.
VESKORA_APP_EXPORT NavigatorKey& appNavigatorKey();

} // namespace veskora
