/*
 * Reads JSON values and request text without letting odd input through: numbers are converted
 * where no value is lost, and a missing member reads as null instead of being undefined. A request
 * body goes through the depth count first and reaches the recursive parser only when it passes, so
 * the order in parseRequestBody matters.
 */
#include "json_values.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zavo::server {

namespace {
constexpr int kMaxNesting = 64;
}

std::optional<long long> integerValue(const json &value)
{
    if (value.is_number_integer()) {
        // An unsigned value above the long long maximum, such as 9223372036854775808, would turn
        // negative in the conversion below.
        if (value.is_number_unsigned()
            && value.get<unsigned long long>()
                   > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            return std::nullopt;
        return value.get<long long>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Below 9.0e15, under 2^53, a double holds whole numbers exactly. 12.0 gives 12, while
        // 12.5, NaN and infinity give nothing.
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.0e15)
            return static_cast<long long>(number);
    }
    return std::nullopt;
}

const json &memberOf(const json &object, std::string_view key)
{
    // Static because a reference to it is returned. The other result points into `object`, which
    // must therefore outlive its use.
    static const json none;
    if (!object.is_object())
        return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

ApiError unreadableMember(std::string_view key, const json &value)
{
    const std::string name(key);
    return ApiError(500,
                    "SERVER_ERROR",
                    "An internal error occurred on the server.",
                    "Une erreur interne s'est produite sur le serveur.",
                    value.is_null() ? "the record has no \"" + name + "\""
                                    : "the record's \"" + name + "\" is a " + value.type_name()
                                          + ", not the value read");
}

std::optional<long long> integerText(const std::string &text)
{
    long long value = 0;
    const char *end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A sign-less overflow or "abc" sets ec, and "12a" stops before the end, so both give nothing;
    // "-5" is accepted.
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

int jsonNestingDepth(const std::string &text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    // Brackets within strings don't count, and an escaped quote doesn't end a string: {"a":"[\"["}
    // has depth 1.
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

json parseRequestBody(const std::string &text)
{
    if (jsonNestingDepth(text) > kMaxNesting)
        throw ApiError(400,
                       "INVALID_JSON",
                       "The request body is nested too deeply.",
                       "Le corps de la requête est trop imbriqué.");
    try {
        return json::parse(text);
    } catch (const json::exception &e) {
        throw ApiError(400,
                       "INVALID_JSON",
                       "The request body is not valid JSON.",
                       "Le corps de la requête n'est pas un JSON valide.",
                       e.what());
    }
}

std::string trimmedText(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    // A non-blank character exists here, so the last one is found too: " ab " has first 1 and last
    // 2, a length of 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace zavo::server
