/*
 * Builds a reader that reloads the catalogue, answering false when the provider is gone, before or
 * after the wait, or loading failed.
 */
#include "catalogue_state.h"

#include "providers/pos_provider.h"

#include <QPointer>

namespace veskora {

StateReader catalogueStateReader(PosProvider& pos) {
    QPointer<PosProvider> guard(&pos);
    return [guard]() -> QCoro::Task<bool> {
        if (!guard)
            co_return false;
        co_await guard->loadCatalog();
        co_return guard && !guard->catalogueLoadFailed();
    };
}

} // namespace veskora
