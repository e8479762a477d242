#include "heap_blocks_asked.h"

#include <cstddef>

namespace {

thread_local std::uint64_t t_blocksAsked = 0;

} // namespace

#if defined(__SANITIZE_ADDRESS__)
#define ZAVO_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZAVO_SANITIZER_ALLOCATOR 1
#endif
#endif

#ifndef ZAVO_SANITIZER_ALLOCATOR
// The program's malloc, ahead of the C library's in every library the tests
// load (Qt's containers among them); the blocks are still the C library's,
// which frees and resizes them.
extern "C" void *__libc_malloc(std::size_t size);
extern "C" void *malloc(std::size_t size) noexcept
{
    ++t_blocksAsked;
    return __libc_malloc(size);
}
#endif
#undef ZAVO_SANITIZER_ALLOCATOR

namespace zavo::test {

std::uint64_t heapBlocksAskedOnThisThread()
{
    return t_blocksAsked;
}

} // namespace zavo::test
