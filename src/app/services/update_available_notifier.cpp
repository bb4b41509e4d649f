/*
 * Stores the new value before signalling, so a directly connected slot reads it.
 */
#include "update_available_notifier.h"

namespace veskora {

void UpdateAvailableNotifier::setValue(std::optional<AppUpdateInfo> value) {
    if (value == _value)
        return;
    _value = std::move(value);
    Q_EMIT changed();
}

} // namespace veskora
