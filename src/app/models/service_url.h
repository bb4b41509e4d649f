#pragma once

#include "app_export.h"

#include <QString>

namespace veskora {

// Joins a base address and a path the service returned (an image or logo path) with exactly one
// "/" between them, however many slashes either side brings.
VESKORA_APP_EXPORT QString joinServiceUrl(const QString& base, const QString& path);

// True for an address that can be loaded as it stands.
VESKORA_APP_EXPORT bool isAbsoluteHttpUrl(const QString& address);

} // namespace veskora
