/*
 * Fills the main screen's extension points with functions that build the real dialogs and the
 * suggestions overlay, and tells the image cache how to reach the service. Nothing is built during
 * the install itself. The dialog factories use the context they are called with, while the cache
 * and panel functions keep a guarded pointer to the one passed in. A second install assigns over
 * the factories of the first.
 */
#include "till_dialogs.h"

#include "app_context.h"
#include "cart_panel.h"
#include "customer_select_modal.h"
#include "customer_suggestions_overlay.h"
#include "hold_bills_modal.h"
#include "providers/settings_provider.h"
#include "services/data_repository.h"
#include "services/image_cache.h"
#include "till_extensions.h"
#include "views/navigator.h"

#include <QPointer>

namespace veskora {

void TillDialogs::install(AppContext* appContext) {
    TillExtensions::customerSelectDialog() = [](AppContext* context, QWidget* parent) -> QDialog* {
        auto* dialog = new CustomerSelectModal(context->pos(), context->repository(), parent);
        // The dialog deletes itself on closing, so a caller must not use a plain pointer to it
        // afterwards.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        return dialog;
    };
    TillExtensions::heldBillsDialog() = [](AppContext* context, QWidget* parent) -> QDialog* {
        // The settings are read when the dialog asks for them, not when it is made; once the
        // provider is gone it gets default ones.
        QPointer<SettingsProvider> settings(context->settings());
        auto* dialog = new HoldBillsModal(
            context->pos(), [settings] { return settings ? settings->storeSettings() : StoreSettings{}; },
            parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        return dialog;
    };
    QPointer<AppContext> shared(appContext);
    // Product images on the service's own host get its usual headers; other hosts get none.
    ImageCache::instance().setServiceAccess(
        [shared] { return shared ? QUrl(shared->repository().apiService().baseUrl()) : QUrl(); },
        [shared] {
            QList<QPair<QByteArray, QByteArray>> headers;
            if (!shared)
                return headers;
            // Held in a local: the list returned by entries() lives inside the headers object.
            const HttpHeaders all = shared->repository().apiService()._headers();
            // An image request has no body to describe, so the content type is left out, whatever
            // its letter case.
            for (const auto& header : all.entries())
                if (header.first.compare("content-type", Qt::CaseInsensitive) != 0)
                    headers.append(header);
            return headers;
        });
    TillExtensions::cartPanelCreated() = [shared](CartPanel* panel) {
        if (!shared || !panel->customerRow())
            return;
        auto* overlay =
            new CustomerSuggestionsOverlay(shared->pos(), panel->customerNameField(),
                                           panel->customerPhoneField(), panel->customerRow(), panel);
        // The panel stores the typed details itself.
        overlay->setWritesDetails(false);
    };
}

} // namespace veskora
