#include "platform/MemoryTrim.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lp {

void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    // Setting the bar also stops the library from moving it (and the trim threshold) later.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace lp
