#pragma once

#include "app_export.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace veskora {

// The connection configuration. One instance is shared (std::shared_ptr) by a DataRepository
// and its ApiService, so a business id set through either is seen by both.
class VESKORA_APP_EXPORT DbConfig {
public:
    QString apiBaseUrl;
    // None until a signed-in user with a business is known; none for a super-admin until a
    // shop is chosen.
    std::optional<qint64> businessId;

    // A new configuration from the build settings, with no business id. Never fails.
    static QCoro::Task<std::shared_ptr<DbConfig>> load();
    // The same, at once, for code that cannot wait.
    static std::shared_ptr<DbConfig> fromSettings();
};

} // namespace veskora
