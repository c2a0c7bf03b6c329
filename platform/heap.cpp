#include "platform/heap.h"

#include <cstdlib>  // says which C library this is
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace pf::heap {

void returnLargeBlocks() {
#ifdef __GLIBC__
    // A bar set by hand stays put (and so does the trimming bar, at its default).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace pf::heap
