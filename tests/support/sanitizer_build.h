#pragma once

// What a test must know of a sanitizer build (scripts/test --sanitize).
//
// AddressSanitizer makes the programs several times slower (every allocation
// records its stack; the local server's demo folder takes 2 to 6 s to fill
// instead of a fraction of one): tests that hold code to a time allow for that
// factor rather than fail on it.
//
// It also brings an allocator of its own in place of glibc's: its blocks keep
// a quarantine and red zones, mallinfo2 and malloc_info see nothing of them,
// and freed memory is held back on purpose. A test that measures what glibc's
// allocator holds cannot hold there, and skips with ZAVO_SKIP_IN_SANITIZER_BUILD.
#include <gtest/gtest.h>

namespace zavo::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif
#else
inline constexpr bool kSanitizerBuild = false;
#endif

inline constexpr int kSlowdown = kSanitizerBuild ? 10 : 1;

} // namespace zavo::test

// Skips the running test in a sanitizer build, saying what it measures.
#define ZAVO_SKIP_IN_SANITIZER_BUILD(measured) \
    if (zavo::test::kSanitizerBuild) \
    GTEST_SKIP() << "measures " << (measured) \
                 << ", which the sanitizer's allocator holds otherwise (its quarantine and red " \
                    "zones)"
