#pragma once

// How many blocks the calling thread asked the heap for (malloc), so that a
// test can hold a hot path to copying nothing. The sanitizer build brings an
// allocator of its own, which this count does not see: there it stays 0, and
// the tests that read it skip (ZAVO_SKIP_IN_SANITIZER_BUILD).
#include <cstdint>

namespace zavo::test {

std::uint64_t heapBlocksAskedOnThisThread();

} // namespace zavo::test
