#include "clock.h"

#include <cstdio>
#include <ctime>

namespace zavo::server {

std::string Clock::iso(std::chrono::system_clock::time_point instant)
{
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(instant.time_since_epoch()).count();
    long long seconds = micros / 1000000;
    long long fraction = micros % 1000000;
    if (fraction < 0) {
        fraction += 1000000;
        --seconds;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[64];
    std::snprintf(text,
                  sizeof text,
                  "%04d-%02d-%02dT%02d:%02d:%02d.%06lldZ",
                  parts.tm_year + 1900,
                  parts.tm_mon + 1,
                  parts.tm_mday,
                  parts.tm_hour,
                  parts.tm_min,
                  parts.tm_sec,
                  fraction);
    return text;
}

} // namespace zavo::server
