#include "memory_use.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace veskora {

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    // Setting the limit also stops the allocator from moving it.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
}

} // namespace veskora
