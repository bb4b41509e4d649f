#pragma once

#include "app_export.h"
#include "services/sidebar_destination.h"

#include <functional>

class QDialog;
class QWidget;

namespace veskora {

class AppContext;
class CartPanel;
class PosScreen;

// Where the till's neighbouring components plug in without the main screen or the cart panel
// knowing their classes: each is a factory the component's owner sets once at start-up. An
// unset factory leaves its control without an effect (the dialog is not there yet).
struct VESKORA_APP_EXPORT TillExtensions {
    // What the main screen hands to its sidebar when it builds one.
    struct SidebarArgs {
        SidebarDestination currentDestination = SidebarDestination::pos;
        bool isCollapsed = false;
        bool isDrawer = false;
        std::function<void(SidebarDestination)> onDestinationSelected;
        std::function<void()> onToggle;
        std::function<void()> onLogout;
    };

    // The navigation column (inline or in the drawer).
    static std::function<QWidget*(AppContext*, const SidebarArgs&)>& sidebar();
    // The customer choice dialog; choosing a customer sets it on the till and closes the dialog.
    static std::function<QDialog*(AppContext*, QWidget* parent)>& customerSelectDialog();
    // The held-bills list; it is accepted exactly when a bill was resumed.
    static std::function<QDialog*(AppContext*, QWidget* parent)>& heldBillsDialog();
    // Runs for every new cart panel (the customer suggestions overlay attaches itself here).
    static std::function<void(CartPanel*)>& cartPanelCreated();
    // The update check after the main screen's first frame; it shows its own dialog and badge.
    static std::function<void(PosScreen*)>& updateCheck();
};

} // namespace veskora
