#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace zavo::server {

// ISO 8601 date-times as clients send them: "2026-03-01", "2026-03-01T08:30",
// seconds and any fraction optional, then "Z", "+02:00", "+0200" or no zone
// (the server's local time, which is the client's on this machine). Years
// 1900 to 2200.
std::optional<std::chrono::system_clock::time_point> parseIsoTime(const std::string &text);

// The calendar day of an instant in the server's local time, "YYYY-MM-DD";
// such texts compare in date order.
std::string localDay(std::chrono::system_clock::time_point instant);

// The local calendar day of a stored ISO text: an instant with a zone is
// turned into this machine's day, a date or a time without zone is already
// one. Empty when the text is not a date.
std::string localDayOf(const std::string &text);

// "YYYY-MM" of localDayOf, empty when the text is not a date.
std::string localMonthOf(const std::string &text);

// The last moment a search's upper bound keeps. A bound naming a day (a date
// alone, or the local midnight at which a day picked in a calendar is sent)
// keeps that whole day, up to the next local midnight, which it leaves out;
// any other bound keeps up to its own moment, as upperBoundAt says.
struct UpperBound
{
    std::chrono::system_clock::time_point at;
    bool included = true;

    bool keeps(std::chrono::system_clock::time_point moment) const
    {
        return included ? moment <= at : moment < at;
    }
};
// Nothing when the text is not a date.
std::optional<UpperBound> upperBoundOf(const std::string &text);

// What an upper bound given as a moment keeps: a moment to the whole second,
// as a period's end of 23:59:59 is sent, keeps the fractions of that second
// the stored stamps carry; a finer one keeps up to itself.
UpperBound upperBoundAt(std::chrono::system_clock::time_point instant);

} // namespace zavo::server
