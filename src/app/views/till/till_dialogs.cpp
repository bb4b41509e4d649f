/*
 * Builds the till's dialogs from the state the app context holds. The two dialog makers hand back
 * a new dialog for the caller to open, or null without a context; the suggestions are attached to
 * a cart panel that already exists.
 */
#include "till_dialogs.h"

#include "app_context.h"
#include "providers/settings_provider.h"
#include "services/data_repository.h"
#include "views/navigation/navigator.h"
#include "views/till/cart_panel.h"
#include "views/till/customer_select_modal.h"
#include "views/till/customer_suggestions_overlay.h"
#include "views/till/hold_bills_modal.h"

#include <QPointer>

namespace veskora {

QDialog* TillDialogs::customerSelectDialog(AppContext* context, QWidget* parent) {
    if (!context)
        return nullptr;
    auto* dialog = new CustomerSelectModal(context->pos(), context->repository(), parent);
    // The dialog deletes itself once closed, so a caller that needs it afterwards must hold it
    // through a QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

QDialog* TillDialogs::heldBillsDialog(AppContext* context, QWidget* parent) {
    if (!context)
        return nullptr;
    // The settings are read each time the dialog asks, not copied here; should the provider be
    // gone by then, the dialog gets default settings.
    QPointer<SettingsProvider> settings(context->settings());
    auto* dialog = new HoldBillsModal(
        context->pos(), [settings] { return settings ? settings->storeSettings() : StoreSettings{}; }, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

void TillDialogs::attachCustomerSuggestions(AppContext* context, CartPanel* panel) {
    if (!context || !panel || !panel->customerRow())
        return;
    auto* overlay = new CustomerSuggestionsOverlay(context->pos(), panel->customerNameField(),
                                                   panel->customerPhoneField(), panel->customerRow(), panel);
    // The panel stores the typed details itself.
    overlay->setWritesDetails(false);
}

} // namespace veskora
