#include "iso_time.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace zavo::server {

namespace {

// Reads exactly `count` digits at `pos`.
bool digits(const std::string &text, std::size_t &pos, int count, int &out)
{
    out = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos])))
            return false;
        out = out * 10 + (text[pos] - '0');
    }
    return true;
}

bool expect(const std::string &text, std::size_t &pos, char c)
{
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

bool validDay(int year, int month, int day)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

} // namespace

std::optional<std::chrono::system_clock::time_point> parseIsoTime(const std::string &text)
{
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    long long micros = 0;
    if (!digits(text, pos, 4, year) || !expect(text, pos, '-') || !digits(text, pos, 2, month)
        || !expect(text, pos, '-') || !digits(text, pos, 2, day) || !validDay(year, month, day))
        return std::nullopt;
    // The clock counts nanoseconds in 64 bits, which ends in 2262.
    if (year < 1900 || year > 2200)
        return std::nullopt;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        ++pos;
        if (!digits(text, pos, 2, hour) || !expect(text, pos, ':') || !digits(text, pos, 2, minute))
            return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!digits(text, pos, 2, second))
                return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                int scale = 100000;
                const std::size_t start = pos;
                while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
                    micros += (text[pos] - '0') * scale;
                    scale /= 10;
                    ++pos;
                }
                if (pos == start)
                    return std::nullopt;
            }
        }
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
    }

    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    std::time_t seconds = 0;
    if (pos == text.size()) {
        parts.tm_isdst = -1;
        seconds = std::mktime(&parts);
    } else {
        long offsetSeconds = 0;
        if (text[pos] == 'Z') {
            ++pos;
        } else if (text[pos] == '+' || text[pos] == '-') {
            const int sign = text[pos] == '-' ? -1 : 1;
            ++pos;
            int offsetHours = 0, offsetMinutes = 0;
            if (!digits(text, pos, 2, offsetHours))
                return std::nullopt;
            if (pos < text.size() && text[pos] == ':')
                ++pos;
            if (pos < text.size() && !digits(text, pos, 2, offsetMinutes))
                return std::nullopt;
            if (offsetHours > 23 || offsetMinutes > 59)
                return std::nullopt;
            offsetSeconds = sign * (offsetHours * 3600L + offsetMinutes * 60L);
        } else {
            return std::nullopt;
        }
        if (pos != text.size())
            return std::nullopt;
        seconds = timegm(&parts) - offsetSeconds;
    }
    return std::chrono::system_clock::from_time_t(seconds) + std::chrono::microseconds(micros);
}

std::string localDay(std::chrono::system_clock::time_point instant)
{
    const std::time_t time = std::chrono::system_clock::to_time_t(instant);
    std::tm parts{};
    localtime_r(&time, &parts);
    char text[48];
    std::snprintf(text,
                  sizeof text,
                  "%04d-%02d-%02d",
                  parts.tm_year + 1900,
                  parts.tm_mon + 1,
                  parts.tm_mday);
    return text;
}

std::string localDayOf(const std::string &text)
{
    const auto instant = parseIsoTime(text);
    return instant ? localDay(*instant) : std::string();
}

std::string localMonthOf(const std::string &text)
{
    return localDayOf(text).substr(0, 7);
}

UpperBound upperBoundAt(std::chrono::system_clock::time_point instant)
{
    using namespace std::chrono;
    if (instant.time_since_epoch() % seconds(1) != system_clock::duration::zero())
        return UpperBound{instant, true};
    return UpperBound{instant + seconds(1), false};
}

std::optional<UpperBound> upperBoundOf(const std::string &text)
{
    const auto instant = parseIsoTime(text);
    if (!instant)
        return std::nullopt;
    const auto midnight = parseIsoTime(localDay(*instant));
    if (midnight != instant)
        return upperBoundAt(*instant);
    // A day lasts 23 to 25 hours: 36 hours on is always within the next one.
    const auto next = parseIsoTime(localDay(*midnight + std::chrono::hours(36)));
    return UpperBound{*next, false};
}

} // namespace zavo::server
