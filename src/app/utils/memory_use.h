#pragma once

#include "app_export.h"

namespace veskora {

// Blocks of 4 MB and more (a large shop's catalogue answer, a parser's buffers for a large answer)
// are mapped from the system and given back the moment they are freed. Left to itself the
// allocator raises that limit once the first such block is freed, and then keeps the freed
// answers of earlier reloads in its heap: the till grew with every sale. Called once at start.
VESKORA_APP_EXPORT void returnLargeBlocksWhenFreed();

} // namespace veskora
