#include "printing/reports.h"

namespace zavo::server::printing::report_values {

std::string dayOf(const json &date)
{
    return date.is_string() ? date.get<std::string>().substr(0, 10) : std::string();
}

bool withinDays(const json &date, const json &from, const json &to)
{
    const std::string day = dayOf(date);
    if (day.empty())
        return from.is_null() && to.is_null();
    return (from.is_null() || day >= dayOf(from)) && (to.is_null() || day <= dayOf(to));
}

json bodyDate(const json &body, const char *key)
{
    const json &value = field(body, key);
    if (value.is_null())
        return value;
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    const auto digit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    if (!(digit(0) && digit(1) && digit(2) && digit(3) && text.size() >= 10 && text[4] == '-'
          && digit(5) && digit(6) && text[7] == '-' && digit(8) && digit(9)))
        throw invalidRequest(std::string(key) + " needs a date");
    return value;
}

std::optional<long long> bodyInteger(const json &body, const char *key)
{
    const json &value = field(body, key);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_number_integer())
        throw invalidRequest(std::string(key) + " needs a whole number");
    return value.get<long long>();
}

bool bodyFlag(const json &body, const char *key)
{
    const json &value = field(body, key);
    if (value.is_null())
        return false;
    if (!value.is_boolean())
        throw invalidRequest(std::string(key) + " needs a boolean");
    return value.get<bool>();
}

std::string bodyText(const json &body, const char *key)
{
    const json &value = field(body, key);
    if (value.is_null())
        return {};
    if (!value.is_string())
        throw invalidRequest(std::string(key) + " needs a text");
    return value.get<std::string>();
}

std::string periodText(const json &from, const json &to)
{
    if (from.is_null() && to.is_null())
        return {};
    return (from.is_null() ? std::string("…") : dateText(from)) + " - "
           + (to.is_null() ? std::string("…") : dateText(to));
}

} // namespace zavo::server::printing::report_values
