#include "engine/core/Memory.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepBigBlocksApart() {
#if defined(__GLIBC__)
    // A fixed threshold also stops it moving; 128 KiB is the library's own starting value, about
    // a 180 x 180 picture.
    static const bool once = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    (void)once;
#endif
}

void GiveBackFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace engine
