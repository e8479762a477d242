#pragma once

// The request access key, shared by the client and the local server so that
// both sides always agree on the formula and on the modulus.
//
//   key = (sum of the application code's characters)
//       * (sum of the folder identifier's characters)
//       * (request ticks mod modulus)
//
// written as plain decimal text. The modulus is a setting: the environment
// variable ZAVO_ACCESS_KEY_MODULUS (a positive whole number) overrides the
// default, and must then be the same for the client and for the server.

#include <boost/multiprecision/cpp_int.hpp>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zavo::shared {

inline constexpr std::uint64_t kDefaultAccessKeyModulus = 999983;
inline constexpr const char *kAccessKeyModulusVariable = "ZAVO_ACCESS_KEY_MODULUS";

inline std::uint64_t accessKeyModulus()
{
    if (const char *text = std::getenv(kAccessKeyModulusVariable)) {
        char *end = nullptr;
        const unsigned long long value = std::strtoull(text, &end, 10);
        if (end != text && *end == '\0' && value > 0)
            return value;
    }
    return kDefaultAccessKeyModulus;
}

inline std::string accessKey(std::uint64_t applicationCodeSum,
                             std::uint64_t folderIdSum,
                             std::uint64_t ticks,
                             std::uint64_t modulus = accessKeyModulus())
{
    using boost::multiprecision::cpp_int;
    const cpp_int key = cpp_int(applicationCodeSum) * cpp_int(folderIdSum)
                        * cpp_int(ticks % modulus);
    return key.str();
}

// The sum of a text's bytes, as the key's formula takes the application code
// and the folder identifier.
inline std::uint64_t characterSum(std::string_view text)
{
    std::uint64_t sum = 0;
    for (unsigned char c : text)
        sum += c;
    return sum;
}

// Now in the ticks a request carries: tenths of a microsecond since
// 1 January 0001.
inline std::uint64_t requestTicksNow()
{
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<std::uint64_t>(micros) * 10 + 621355968000000000ULL;
}

} // namespace zavo::shared
