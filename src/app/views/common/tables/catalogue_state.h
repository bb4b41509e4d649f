#pragma once

#include "app_export.h"
#include "views/common/tables/change_request.h"

namespace veskora {

class PosProvider;

// Reads the till's catalogue (products, categories) again after a change to it whose answer was
// lost; the pages that show it follow the catalogue on their own.
VESKORA_APP_EXPORT StateReader catalogueStateReader(PosProvider& pos);

} // namespace veskora
