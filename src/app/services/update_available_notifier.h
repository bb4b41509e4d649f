#pragma once

#include "app_export.h"
#include "models/app_update_info.h"

#include <QObject>
#include <optional>

namespace veskora {

// Holds the result of the last update check (none: no newer version known) and tells its
// listeners when it changes; the header's update badge follows it.
class VESKORA_APP_EXPORT UpdateAvailableNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<AppUpdateInfo>& value() const { return _value; }
    // Notifies only when the value differs from the one held.
    void setValue(std::optional<AppUpdateInfo> value);

Q_SIGNALS:
    void changed();

private:
    std::optional<AppUpdateInfo> _value;
};

} // namespace veskora
