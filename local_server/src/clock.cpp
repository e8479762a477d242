/*
 * Turns a time point into ISO 8601 text with six fraction digits, in UTC or in the machine's zone;
 * both public methods share one formatter and differ only in the conversion used and the closing
 * Z.
 */
#include "clock.h"

#include <cstdio>
#include <ctime>

namespace zavo::server {

namespace {

std::string isoReading(std::chrono::system_clock::time_point instant, bool local)
{
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(instant.time_since_epoch()).count();
    long long seconds = micros / 1000000;
    long long fraction = micros % 1000000;
    // Division truncates toward zero, so a moment before 1970 leaves a negative remainder: -1
    // microsecond gives 0 and -1, turned here into second -1 and fraction 999999.
    if (fraction < 0) {
        fraction += 1000000;
        --seconds;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (local)
        localtime_r(&time, &parts);
    else
        gmtime_r(&time, &parts);
    char text[64];
    std::snprintf(text,
                  sizeof text,
                  "%04d-%02d-%02dT%02d:%02d:%02d.%06lld%s",
                  parts.tm_year + 1900,
                  parts.tm_mon + 1,
                  parts.tm_mday,
                  parts.tm_hour,
                  parts.tm_min,
                  parts.tm_sec,
                  fraction,
                  local ? "" : "Z");
    return text;
}

} // namespace

std::string Clock::iso(std::chrono::system_clock::time_point instant)
{
    return isoReading(instant, false);
}

std::string Clock::localIso(std::chrono::system_clock::time_point instant)
{
    return isoReading(instant, true);
}

} // namespace zavo::server
