#pragma once

// The application headers a signed-in client sends with each request, for
// the benchmarks that talk to the local server over HTTP.
#include <zavo_shared/access_key.h>

#include <cstdint>
#include <map>
#include <string>

namespace zavo::bench {

inline std::map<std::string, std::string> applicationHeaders()
{
    const std::uint64_t ticks = zavo::shared::requestTicksNow();
    return {{"ZAVO-Application-Code", "ZAVO_ERP"},
            {"ZAVO-Application-Version", "1.0.0"},
            {"ZAVO-Customer-Access-Id", "DEMO"},
            {"ZAVO-Zavo-Access-Key",
             zavo::shared::accessKey(zavo::shared::characterSum("ZAVO_ERP"), zavo::shared::characterSum("DEMO"), ticks)},
            {"ZAVO-Device-Identifier", "BENCH"},
            {"ZAVO-Request-Time-Ticks", std::to_string(ticks)},
            {"Accept-Language", "en-GB"}};
}

} // namespace zavo::bench
