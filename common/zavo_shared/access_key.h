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

#include <cstdint>
#include <cstdlib>
#include <string>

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

} // namespace zavo::shared
