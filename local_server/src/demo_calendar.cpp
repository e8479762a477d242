/*
 * Shifts demo date texts by the distance between the reference day and the day a folder was made.
 * The constructor turns that distance into a day count and a month count, and nothing changes them
 * afterwards. Moving a text first settles its shape (month, instant ending in "Z", other date) and
 * then picks the matching arithmetic; the JSON walk applies this to each string it reaches. The
 * helpers read numbers at fixed positions, so a text's shape must be checked before they are
 * called.
 */
#include "demo_calendar.h"

#include "iso_time.h"
#include "server_state.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zavo::server {

namespace {

constexpr long long kSecondsPerDay = 24 * 3600;
// How far from the reference year a date may lie and still be a demo event.
constexpr int kDemoYears = 5;

struct CivilDay
{
    int year = 0;
    int month = 0;
    int day = 0;
};

bool digitsAt(const std::string &text, std::size_t from, std::size_t count)
{
    // Checked first, so that the loop never reads past the end of a short text.
    if (text.size() < from + count)
        return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

int numberAt(const std::string &text, std::size_t from, std::size_t count)
{
    return std::atoi(text.substr(from, count).c_str());
}

bool isMonthText(const std::string &text)
{
    return text.size() == 7 && digitsAt(text, 0, 4) && text[4] == '-' && digitsAt(text, 5, 2)
           && numberAt(text, 5, 2) >= 1 && numberAt(text, 5, 2) <= 12;
}

// The day a date or date-time text begins with, when the whole text is one.
std::optional<CivilDay> leadingDay(const std::string &text)
{
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !parseIsoTime(text))
        return std::nullopt;
    return CivilDay{numberAt(text, 0, 4), numberAt(text, 5, 2), numberAt(text, 8, 2)};
}

std::string isoDayText(int year, int month, int day)
{
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// Taking every day at noon UTC, which has no summer time, makes two days differ by an exact
// multiple of kSecondsPerDay.
std::time_t utcNoonOf(const CivilDay &day)
{
    std::tm parts{};
    parts.tm_year = day.year - 1900;
    parts.tm_mon = day.month - 1;
    parts.tm_mday = day.day;
    parts.tm_hour = 12;
    return timegm(&parts);
}

std::string civilDayMoved(const CivilDay &day, long long days)
{
    const std::time_t moved = utcNoonOf(day) + days * kSecondsPerDay;
    std::tm parts{};
    gmtime_r(&moved, &parts);
    return isoDayText(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

bool isFarFromReference(int year)
{
    // The limit is inclusive: with 2026 as reference year, 2021 to 2031 move, while 2020 and 2032
    // stay.
    return std::abs(year - numberAt(DemoCalendar::kReferenceDay, 0, 4)) > kDemoYears;
}

// "2026-12-18T07:30:00.000Z": the same local time of day, `days` later.
std::string instantMoved(const std::string &text, long long days)
{
    const bool withSeconds = text.size() > 16 && text[16] == ':';
    std::tm utc{};
    utc.tm_year = numberAt(text, 0, 4) - 1900;
    utc.tm_mon = numberAt(text, 5, 2) - 1;
    utc.tm_mday = numberAt(text, 8, 2);
    utc.tm_hour = numberAt(text, 11, 2);
    utc.tm_min = numberAt(text, 14, 2);
    utc.tm_sec = withSeconds ? numberAt(text, 17, 2) : 0;
    const std::time_t instant = timegm(&utc);
    std::tm local{};
    localtime_r(&instant, &local);
    // The day may now lie outside its month, even below 1; mktime carries it into the right month
    // and year.
    local.tm_mday += static_cast<int>(days);
    // Lets mktime decide whether summer time holds on the new date. Keeping the old date's flag
    // could shift the local time by an hour.
    local.tm_isdst = -1;
    const std::time_t moved = std::mktime(&local);
    std::tm parts{};
    gmtime_r(&moved, &parts);
    char head[80];
    std::snprintf(head,
                  sizeof head,
                  withSeconds ? "%04d-%02d-%02d%c%02d:%02d:%02d" : "%04d-%02d-%02d%c%02d:%02d",
                  parts.tm_year + 1900,
                  parts.tm_mon + 1,
                  parts.tm_mday,
                  text[10],
                  parts.tm_hour,
                  parts.tm_min,
                  parts.tm_sec);
    // The fraction and the "Z" as written.
    return head + text.substr(withSeconds ? 19 : 16);
}

} // namespace

DemoCalendar::DemoCalendar(const std::string &folderDay)
{
    const std::optional<CivilDay> reference = leadingDay(kReferenceDay);
    // The length test refuses a date-time, which leadingDay alone would accept.
    const std::optional<CivilDay> folder = folderDay.size() == 10 ? leadingDay(folderDay) : std::nullopt;
    folderDay_ = folder ? folderDay : std::string(kReferenceDay);
    if (!folder)
        return;
    // For the folder day 2027-01-02 this gives 10 days and, below, 12 + 1 - 12 = 1 month.
    days_ = (utcNoonOf(*folder) - utcNoonOf(*reference)) / kSecondsPerDay;
    months_ = (folder->year - reference->year) * 12 + folder->month - reference->month;
}

std::string DemoCalendar::moved(const std::string &text) const
{
    if (isMonthText(text)) {
        const int year = numberAt(text, 0, 4);
        if (months_ == 0 || isFarFromReference(year))
            return text;
        // Counts months from year 0, with January as 0, so that year ends carry: "2026-11" moved
        // by 2 gives 24324, which is 2027-01.
        const int index = year * 12 + numberAt(text, 5, 2) - 1 + months_;
        return isoDayText(index / 12, index % 12 + 1, 1).substr(0, 7);
    }
    const std::optional<CivilDay> day = leadingDay(text);
    if (!day || days_ == 0 || isFarFromReference(day->year))
        return text;
    if (text.back() == 'Z')
        return instantMoved(text, days_);
    // Whatever follows the day is kept as written; for a plain date that is nothing.
    return civilDayMoved(*day, days_) + text.substr(10);
}

void DemoCalendar::moveDates(json &value) const
{
    if (value.is_string())
        value = moved(value.get_ref<const std::string &>());
    else if (value.is_structured())
        for (auto &member : value)
            moveDates(member);
}

DemoCalendar demoCalendarOf(const ServerState &state)
{
    return DemoCalendar(state.options.demoDay.value_or(localDay(state.clock.now())));
}

} // namespace zavo::server
