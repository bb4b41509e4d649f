/*
 * Each accessor returns a reference to a function-local static, so a slot exists, empty, from its
 * first use on, and assigning through the reference sets it for all callers. Test a slot before
 * running it: calling an empty std::function throws.
 */
#include "till_extensions.h"

namespace veskora {

std::function<QWidget*(AppContext*, const TillExtensions::SidebarArgs&)>& TillExtensions::sidebar() {
    static std::function<QWidget*(AppContext*, const SidebarArgs&)> factory;
    return factory;
}

std::function<QDialog*(AppContext*, QWidget*)>& TillExtensions::customerSelectDialog() {
    static std::function<QDialog*(AppContext*, QWidget*)> factory;
    return factory;
}

std::function<QDialog*(AppContext*, QWidget*)>& TillExtensions::heldBillsDialog() {
    static std::function<QDialog*(AppContext*, QWidget*)> factory;
    return factory;
}

std::function<void(CartPanel*)>& TillExtensions::cartPanelCreated() {
    static std::function<void(CartPanel*)> hook;
    return hook;
}

std::function<void(PosScreen*)>& TillExtensions::updateCheck() {
    static std::function<void(PosScreen*)> hook;
    return hook;
}

} // namespace veskora
