#pragma once

#include "config/db_config.h"

#include <QString>
#include <memory>
#include <optional>

namespace veskora::test {

// A service configuration for the fake service (or any address) and, when given, a business.
inline std::shared_ptr<DbConfig> configFor(const QString& base, std::optional<qint64> businessId = std::nullopt) {
    auto c = std::make_shared<DbConfig>();
    c->apiBaseUrl = base;
    c->businessId = businessId;
    return c;
}

} // namespace veskora::test
