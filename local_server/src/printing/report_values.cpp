/*
 * Reads dates and typed parameters for the reports, and words the period or the code range a
 * report covers. Dates are compared as the ten-character days dayOf gives, whose order as text is
 * the order of the calendar. A report adds what it prints to a PrintedSpan, and periodText and
 * codeRangeText use that span for a side left open.
 */
#include "iso_time.h"
#include "json_values.h"
#include "printing/reports.h"

#include <cstdlib>

namespace zavo::server::printing::report_values {

std::string dayOf(const json &date)
{
    if (!date.is_string())
        return {};
    const std::string text = date.get<std::string>();
    // An instant stored with its zone ("…T23:30:00Z") is of the reader's
    // day; a bare date or local time, and a bound out of the calendar's
    // range ("0001-01-01"), are read as written.
    if (const std::string local = localDayOf(text); !local.empty())
        return local;
    // A text shorter than ten characters comes back whole.
    return text.substr(0, 10);
}

bool withinDays(const json &date, const json &from, const json &to)
{
    const std::string day = dayOf(date);
    // A record without a day belongs to a report without bounds, and to no bounded one.
    if (day.empty())
        return from.is_null() && to.is_null();
    // Both bounds are included, whatever time of day they carry.
    return (from.is_null() || day >= dayOf(from)) && (to.is_null() || day <= dayOf(to));
}

json bodyDate(const json &body, const char *key)
{
    const json &value = memberOf(body, key);
    if (value.is_null())
        return value;
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    // False past the end of the text, so a short text fails the test without being read out of
    // range.
    const auto digit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    // Tests the shape of the first ten characters. What follows them, such as a time, is returned
    // with the value.
    if (!(digit(0) && digit(1) && digit(2) && digit(3) && text.size() >= 10 && text[4] == '-'
          && digit(5) && digit(6) && text[7] == '-' && digit(8) && digit(9)))
        throw invalidRequest(std::string(key) + " needs a date");
    return value;
}

std::optional<long long> bodyInteger(const json &body, const char *key)
{
    const json &value = memberOf(body, key);
    if (value.is_null())
        return std::nullopt;
    // A number written 3.0 is a floating-point value in JSON and is refused.
    if (!value.is_number_integer())
        throw invalidRequest(std::string(key) + " needs a whole number");
    return value.get<long long>();
}

bool bodyFlag(const json &body, const char *key)
{
    const json &value = memberOf(body, key);
    if (value.is_null())
        return false;
    if (!value.is_boolean())
        throw invalidRequest(std::string(key) + " needs a boolean");
    return value.get<bool>();
}

std::string bodyText(const json &body, const char *key)
{
    const json &value = memberOf(body, key);
    if (value.is_null())
        return {};
    if (!value.is_string())
        throw invalidRequest(std::string(key) + " needs a text");
    return value.get<std::string>();
}

void PrintedSpan::add(const std::string &value)
{
    // An empty value would sort before all others and become `first`.
    if (value.empty())
        return;
    // Compared as text: right for ISO days, while among codes "10" comes before "9".
    if (first.empty() || value < first)
        first = value;
    if (last.empty() || value > last)
        last = value;
}

bool openDateBound(const json &bound, const std::string &today)
{
    const std::string day = dayOf(bound);
    if (day.size() < 4)
        return true;
    const int year = std::atoi(day.substr(0, 4).c_str());
    // When `today` has no year, the bound's own year stands in for it and the upper test cannot
    // hold.
    const int thisYear = today.size() >= 4 ? std::atoi(today.substr(0, 4).c_str()) : year;
    // With a `today` in 2026, a bound in 2031 is still a real one and 2032 counts as open.
    return year < 1900 || year > thisYear + 5;
}

namespace {

std::string spanText(const std::string &first,
                     const std::string &last,
                     const std::string &since,
                     const std::string &until,
                     const std::string &none)
{
    if (first.empty() && last.empty())
        return none;
    if (last.empty())
        return since + first;
    if (first.empty())
        return until + last;
    return first + " - " + last;
}

} // namespace

std::string periodText(const json &from,
                       const json &to,
                       const PrintedSpan &printedDays,
                       const std::string &today,
                       const Wording &w)
{
    // An empty day must stay empty, since spanText tells a missing side by it.
    const auto shown = [](const std::string &day) {
        return day.empty() ? day : dateText(json(day));
    };
    // With no `from`, a `to` of 2026-12-31 and a first printed day of 2026-12-03, the text is
    // "03/12/2026 - 31/12/2026".
    const std::string first = openDateBound(from, today) ? printedDays.first : dayOf(from);
    const std::string last = openDateBound(to, today) ? printedDays.last : dayOf(to);
    return spanText(shown(first),
                    shown(last),
                    w("from ", "depuis le "),
                    w("until ", "jusqu'au "),
                    w("all dates", "toutes dates"));
}

std::string codeRangeText(const std::string &from,
                          const std::string &to,
                          const PrintedSpan &knownCodes,
                          const PrintedSpan &printedCodes,
                          const std::string &everyone)
{
    // A bound that shuts out no known code is open: with codes from C010 to C200, "0" is open
    // below and "C050" is not. With no known codes both sides are open.
    const bool openFrom = from.empty() || knownCodes.first.empty() || from <= knownCodes.first;
    const bool openTo = to.empty() || knownCodes.last.empty() || to >= knownCodes.last;
    if (openFrom && openTo)
        return everyone;
    // A bound that was asked is shown as asked, even if no record carries that code; an open one
    // shows the outermost code printed.
    return spanText(openFrom ? printedCodes.first : from,
                    openTo ? printedCodes.last : to,
                    "≥ ",
                    "≤ ",
                    everyone);
}

} // namespace zavo::server::printing::report_values
