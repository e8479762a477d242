/*
 * Reads the members of a request body for handlers that check them by hand. Each kind has an
 * optional reader, which gives an empty optional for a missing or null member and throws for a
 * wrong type, and a required reader built on it, which also throws when the member is absent. The
 * remaining functions check the content of texts and discounts.
 */
#include "body_fields.h"

#include "json_values.h"

#include <algorithm>
#include <cctype>

namespace zavo::server::body {

namespace {
// Null counts as missing, so a client may send either.
bool absent(const json &body, const std::string &key)
{
    return !body.contains(key) || memberOf(body, key).is_null();
}
} // namespace

const json &object(const json &body)
{
    if (!body.is_object())
        throw invalidRequest("the body must be a JSON object");
    return body;
}

std::optional<long long> optionalInteger(const json &body, const std::string &key)
{
    if (absent(body, key))
        return std::nullopt;
    const auto value = integerValue(memberOf(body, key));
    if (!value)
        throw invalidRequest(key + " needs a whole number");
    return value;
}

// A wrong type has already thrown inside optionalInteger, so only absence is left to report here.
long long integer(const json &body, const std::string &key)
{
    const auto value = optionalInteger(body, key);
    if (!value)
        throw invalidRequest("the body needs the whole number " + key);
    return *value;
}

std::optional<std::string> optionalText(const json &body, const std::string &key)
{
    if (absent(body, key))
        return std::nullopt;
    if (!memberOf(body, key).is_string())
        throw invalidRequest(key + " needs a text");
    return memberOf(body, key).get<std::string>();
}

std::string text(const json &body, const std::string &key)
{
    const auto value = optionalText(body, key);
    if (!value)
        throw invalidRequest("the body needs the text " + key);
    return *value;
}

std::optional<bool> optionalBoolean(const json &body, const std::string &key)
{
    if (absent(body, key))
        return std::nullopt;
    if (!memberOf(body, key).is_boolean())
        throw invalidRequest(key + " needs true or false");
    return memberOf(body, key).get<bool>();
}

bool boolean(const json &body, const std::string &key)
{
    const auto value = optionalBoolean(body, key);
    if (!value)
        throw invalidRequest("the body needs true or false for " + key);
    return *value;
}

// The text is returned as it was sent, with any blanks around it: callers that need it trimmed
// must do so.
std::string filledText(const json &body, const std::string &key)
{
    std::string value = text(body, key);
    if (value.find_first_not_of(" \t\r\n") == std::string::npos)
        throw invalidRequest(key + " must not be empty");
    return value;
}

std::size_t characterCount(const std::string &text)
{
    return std::size_t(std::count_if(text.begin(), text.end(), [](unsigned char c) {
        // Counts the bytes that start a character: in UTF-8 those that continue one have 10 as
        // their top bits. "é" is C3 A9, and A9 & C0 is 80, so it counts once.
        return (c & 0xC0) != 0x80;
    }));
}

bool isPlainCode(const std::string &code)
{
    // Checked character by character: std::regex recurses once per character
    // matched, and a code of some 50,000 characters overflowed the stack.
    return !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) {
        // The unsigned char matters: isalnum is undefined for the negative values a plain char may
        // hold.
        return std::isalnum(c) || c == '-' || c == '_' || c == '/';
    });
}

void refuseDiscountOutOfRange(const json &body, const std::string &key)
{
    if (absent(body, key))
        return;
    if (!memberOf(body, key).is_number())
        throw invalidRequest(key + " needs a number");
    const double percent = memberOf(body, key).get<double>();
    // Both ends are allowed: 0 and 100 pass, 100.5 is refused.
    if (percent < 0 || percent > 100)
        throw ApiError(400,
                       "DISCOUNT_OUT_OF_RANGE",
                       "A discount is between 0 and 100 %.",
                       "Une remise est comprise entre 0 et 100 %.",
                       key);
}

} // namespace zavo::server::body
