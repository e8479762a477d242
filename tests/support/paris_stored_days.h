#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace zavo::test {

// A date or moment as the server may store it, around midnight and both 2027
// clock changes, with the calendar day it falls on in Paris.
struct StoredLocalDay
{
    const char *stored;
    const char *localDay;
};

inline constexpr StoredLocalDay kParisStoredDays[] = {
    {"2027-03-27T22:30:00.000Z", "2027-03-27"}, // 23:30, winter time
    {"2027-03-27T23:30:00Z", "2027-03-28"},     // 00:30 on the night of the spring change
    {"2027-03-28T21:30:00.000Z", "2027-03-28"}, // 23:30, summer time: the 23-hour day
    {"2027-03-28T22:30:00.000000Z", "2027-03-29"},
    {"2027-10-30T22:30:00.000Z", "2027-10-31"}, // 00:30 on the night of the autumn change
    {"2027-10-31T22:30:00.000Z", "2027-10-31"}, // 23:30, winter time: the 25-hour day
    {"2027-10-31T23:30:00.000Z", "2027-11-01"},
    {"2027-03-28T00:30:00.000+01:00", "2027-03-28"},
    {"2027-03-28T00:30:00.000", "2027-03-28"}, // a local reading keeps its day
    {"2027-03-28", "2027-03-28"},
};

// The day `days` before (negative) or after "yyyy-MM-dd" on the calendar.
inline std::string neighbourOf(const std::string &day, int days)
{
    using namespace std::chrono;
    int y = 0;
    unsigned m = 0, d = 0;
    std::sscanf(day.c_str(), "%d-%u-%u", &y, &m, &d);
    const year_month_day moved{sys_days{year{y} / month{m} / d} + std::chrono::days{days}};
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(moved.year()),
                  unsigned(moved.month()), unsigned(moved.day()));
    return text;
}

} // namespace zavo::test
