/*
 * Fills a new configuration from AppConfig at each call; load() awaits nothing, so it finishes
 * without suspending.
 */
#include "db_config.h"

#include "app_config.h"

namespace veskora {

std::shared_ptr<DbConfig> DbConfig::fromSettings() {
    auto config = std::make_shared<DbConfig>();
    config->apiBaseUrl = AppConfig::apiBaseUrl();
    return config;
}

QCoro::Task<std::shared_ptr<DbConfig>> DbConfig::load() { co_return fromSettings(); }

} // namespace veskora
