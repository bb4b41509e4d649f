#include "navigator_key.h"

#include "views/navigation/navigator.h"

namespace veskora {

AppContext* NavigatorKey::currentContext() const {
    return _navigator ? _navigator->context() : nullptr;
}

NavigatorKey& appNavigatorKey() {
    static NavigatorKey key;
    return key;
}

} // namespace veskora
