#pragma once

// Puts the process in a time zone for the life of the guard (the C library
// reads TZ again on tzset), then gives back the zone it had.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace zavo::test {

class TimeZoneGuard
{
public:
    explicit TimeZoneGuard(const char *zone)
    {
        if (const char *previous = std::getenv("TZ"))
            m_previous = previous;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZoneGuard()
    {
        if (m_previous)
            ::setenv("TZ", m_previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    TimeZoneGuard(const TimeZoneGuard &) = delete;
    TimeZoneGuard &operator=(const TimeZoneGuard &) = delete;

private:
    std::optional<std::string> m_previous;
};

// Named first among a fixture's bases, puts the process in Paris time before
// the others are built (a server seeds its demo in its constructor).
struct InParis
{
    TimeZoneGuard zone{"Europe/Paris"};
};

} // namespace zavo::test
