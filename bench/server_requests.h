#pragma once

// The application headers a signed-in client sends with each request, for
// the benchmarks that talk to the local server over HTTP.
#include <zavo_shared/access_key.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace zavo::bench {

inline std::uint64_t characterSum(const std::string &text)
{
    std::uint64_t sum = 0;
    for (unsigned char c : text)
        sum += c;
    return sum;
}

inline std::uint64_t ticksNow()
{
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<std::uint64_t>(micros) * 10 + 621355968000000000ULL;
}

inline std::map<std::string, std::string> applicationHeaders()
{
    const std::uint64_t ticks = ticksNow();
    return {{"ZAVO-Application-Code", "ZAVO_ERP"},
            {"ZAVO-Application-Version", "1.0.0"},
            {"ZAVO-Customer-Access-Id", "DEMO"},
            {"ZAVO-Zavo-Access-Key",
             zavo::shared::accessKey(characterSum("ZAVO_ERP"), characterSum("DEMO"), ticks)},
            {"ZAVO-Device-Identifier", "BENCH"},
            {"ZAVO-Request-Time-Ticks", std::to_string(ticks)},
            {"Accept-Language", "en-GB"}};
}

} // namespace zavo::bench
