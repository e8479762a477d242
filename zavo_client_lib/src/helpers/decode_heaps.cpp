#include "helpers/decode_heaps.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zavo {

void keepDecodeHeapsSmall()
{
#if defined(__GLIBC__)
    // A large page's records are decoded on several threads, each of which
    // allocates in a heap of its own, and freed later on the window's thread.
    // glibc hands a thread heap's free top back only when a large merged
    // block is freed into it, and malloc_trim never reaches that top; left as
    // they were, the records' small blocks went to the fast bins unmerged, and
    // the thresholds climbed with every large block freed (up to 64 MB kept at
    // a heap's top). Each thread heap then kept the room of the largest page
    // it had decoded, and a session that sent a large page through another
    // heap added megabytes. Without fast bins a freed block merges with its
    // neighbours at once (the per-thread caches still serve small blocks
    // first), and with fixed thresholds a top above 256 kB is handed back as
    // the page is freed, while blocks up to 32 MB still come from the heaps
    // instead of maps of their own.
    mallopt(M_MXFAST, 0);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 10);
#endif
}

} // namespace zavo
