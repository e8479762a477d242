#include "memory_tuning.h"

#include <malloc.h>

#include <algorithm>

namespace zavo::server {

void keepFreedMemoryForReuse(int turns)
{
    // And two for the threads that hold connections and write, which run beside them.
    mallopt(M_ARENA_MAX, std::max(turns, 1) + 2);
    // Freed memory stays in the process up to 512 MiB, and blocks up to
    // 64 MiB come from the heap rather than from maps of their own.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
}

void handBackFreedMemory()
{
    malloc_trim(0);
}

} // namespace zavo::server
