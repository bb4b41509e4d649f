#pragma once

#include "app_export.h"

#include <QString>
#include <optional>

namespace veskora {

// An amount typed into a form: the trimmed text read as a plain decimal number ("250", "0.5",
// "-10"); none for anything else, an empty text, grouping commas, a rupee sign and values that are
// not finite ("inf", "nan") included.
VESKORA_APP_EXPORT std::optional<double> readAmountText(const QString& text);

} // namespace veskora
