#pragma once

#include "app_export.h"

class QDialog;
class QWidget;

namespace veskora {

class AppContext;
class CartPanel;

// The till's dialogs as the cart panel opens them, each made over the run's shared state.
class VESKORA_APP_EXPORT TillDialogs {
public:
    TillDialogs() = delete;
    // The customer choice dialog; choosing a customer sets it on the till and closes the dialog.
    static QDialog* customerSelectDialog(AppContext* context, QWidget* parent);
    // The held-bills list; it is accepted exactly when a bill was resumed.
    static QDialog* heldBillsDialog(AppContext* context, QWidget* parent);
    // The customer suggestions under the panel's customer row.
    static void attachCustomerSuggestions(AppContext* context, CartPanel* panel);
};

} // namespace veskora
