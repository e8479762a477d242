#pragma once

// AddressSanitizer makes the programs several times slower (every allocation
// records its stack; the local server's demo folder takes 2 to 6 s to fill
// instead of a fraction of one): tests that hold code to a time allow for that
// factor in a sanitizer build rather than fail on it.
namespace zavo::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSlowdown = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kSlowdown = 10;
#else
inline constexpr int kSlowdown = 1;
#endif
#else
inline constexpr int kSlowdown = 1;
#endif

} // namespace zavo::test
