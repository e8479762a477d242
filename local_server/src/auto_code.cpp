/*
 * Numbers the records whose creation leaves the code to the server, and checks the codes that were
 * typed. assignCode is the entry: it sends a blank or "<AUTO>" code to patternCode when the
 * settings hold a usable pattern for the entity, and to nextCode otherwise. Both find the highest
 * number among the stored codes with the same prefix and add one; no counter is kept. Two
 * creations reading the same codes would get the same number, so finding the code and storing the
 * record must share one transaction.
 */
#include "auto_code.h"

#include "server_state.h"
#include "setting_rows.h"

#include <algorithm>

namespace zavo::server {

namespace {

// True for an empty text too, as nothing is found in it.
bool isBlank(const std::string &text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The number after the prefix, when the rest of the code is only digits.
std::optional<long long> numberAfter(const std::string &code, const std::string &prefix)
{
    // At least one digit must follow the prefix. The limit of 18 digits keeps the sum below within
    // a long long, which holds every 18-digit number but not every 19-digit one.
    if (code.size() <= prefix.size() || code.compare(0, prefix.size(), prefix) != 0
        || code.size() - prefix.size() > 18)
        return std::nullopt;
    long long number = 0;
    for (std::size_t i = prefix.size(); i < code.size(); ++i) {
        if (code[i] < '0' || code[i] > '9')
            return std::nullopt;
        number = number * 10 + (code[i] - '0');
    }
    return number;
}

const std::string kAutoCode = "<AUTO>";

// The number of a code written with the pattern, when it is one.
std::optional<long long> numberInPattern(const std::string &code, const CodePattern &pattern)
{
    // Only a code of the pattern's exact size counts. For "{CL}{100:6}{}" that is 2 + 6 + 0 = 8
    // characters: "CL000250" gives 250, while "CL250" is passed over. The size check comes first,
    // so that the suffix comparison cannot start before the text does.
    if (code.size() != pattern.prefix.size() + std::size_t(pattern.length) + pattern.suffix.size()
        || code.compare(code.size() - pattern.suffix.size(), pattern.suffix.size(), pattern.suffix)
               != 0)
        return std::nullopt;
    return numberAfter(code.substr(0, code.size() - pattern.suffix.size()), pattern.prefix);
}

std::string patternCode(ServerState &state,
                        const std::string &collection,
                        const std::string &field,
                        const CodePattern &pattern)
{
    // The pattern's base is the lowest number given. With "{CL}{100:6}{}" the first code is
    // "CL000100"; once "CL000250" is stored, the next is "CL000251". Gaps are not filled.
    long long next = pattern.base;
    for (const auto &code : state.store.textsStartingWith(collection, field, pattern.prefix))
        if (const auto number = numberInPattern(code, pattern))
            next = std::max(next, *number + 1);
    std::string digits = std::to_string(next);
    // A longer number is refused, not written wider: numberInPattern would not recognise such a
    // code, and the same one would be handed out again. The check also keeps the padding below
    // from going under zero.
    if (digits.size() > std::size_t(pattern.length))
        throw ApiError(409,
                       "AUTO_CODE_EXHAUSTED",
                       "The code pattern has no number left.",
                       "Le modèle de code n'a plus de numéro disponible.",
                       pattern.prefix);
    digits.insert(0, std::size_t(pattern.length) - digits.size(), '0');
    return pattern.prefix + digits + pattern.suffix;
}

// The pattern that numbers "<AUTO>" codes of the entity, when its code type
// lets the server number them and a valid pattern is stored.
std::optional<CodePattern> autoCodePattern(ServerState &state, const std::string &entity)
{
    if (entity.empty())
        return std::nullopt;
    const auto type = settingText(state, entity + ".code_input_type");
    if (!type || (*type != "auto" && *type != "hybrid"))
        return std::nullopt;
    const auto pattern = settingText(state, entity + ".auto_code");
    // A stored pattern that cannot be parsed counts as none, so assignCode falls back to the plain
    // numbering and the creation does not fail.
    return pattern ? parseCodePattern(*pattern) : std::nullopt;
}

} // namespace

// "{prefix}{base:length}{suffix}", read by hand: std::regex recurses once per
// character matched, and a long prefix in the settings overflowed the stack.
std::optional<CodePattern> parseCodePattern(const std::string &text)
{
    // The text inside the braces that open at `at`, holding no brace; `at`
    // moves past them.
    const auto braced = [&text](std::size_t &at) -> std::optional<std::string> {
        if (at >= text.size() || text[at] != '{')
            return std::nullopt;
        // Looks for a brace of either kind, so an opening one before the closing one refuses the
        // text.
        const auto close = text.find_first_of("{}", at + 1);
        if (close == std::string::npos || text[close] != '}')
            return std::nullopt;
        std::string inside = text.substr(at + 1, close - at - 1);
        at = close + 1;
        return inside;
    };
    const auto isNumber = [](const std::string &digits, std::size_t most) {
        return !digits.empty() && digits.size() <= most
               && std::all_of(digits.begin(), digits.end(), [](char c) {
                      return c >= '0' && c <= '9';
                  });
    };
    std::size_t at = 0;
    const auto prefix = braced(at);
    // Each part is read only if the one before it was, since `at` must already stand past that
    // part.
    const auto numbers = prefix ? braced(at) : std::nullopt;
    const auto suffix = numbers ? braced(at) : std::nullopt;
    if (!suffix || at != text.size())
        return std::nullopt;
    const auto colon = numbers->find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const std::string base = numbers->substr(0, colon);
    const std::string length = numbers->substr(colon + 1);
    // At most 15 and 2 digits, with no sign or blank, so the conversions below can neither fail
    // nor overflow.
    if (!isNumber(base, 15) || !isNumber(length, 2))
        return std::nullopt;
    CodePattern pattern{*prefix, std::stoll(base), std::stoi(length), *suffix};
    // The base must fit its own width: "{CL}{1000:3}{}" is refused. Leading zeros do not count, as
    // the number is written anew: "0100" takes 3 digits.
    if (pattern.length < 1 || pattern.length > 15
        || std::to_string(pattern.base).size() > std::size_t(pattern.length))
        return std::nullopt;
    return pattern;
}

bool asksForCode(const json &value)
{
    return value.is_null() || (value.is_string() && isBlank(value.get<std::string>()));
}

// Codes whose rest is not a plain number count as 0, so they do not disturb the numbering, and an
// empty collection starts at 1. With prefix "P" and 5 digits, "P00041" is followed by "P00042",
// and "P99999" by the wider "P100000", which is still read back correctly.
std::string nextCode(ServerState &state,
                     const std::string &collection,
                     const CodeNumbering &numbering)
{
    long long highest = 0;
    for (const auto &code :
         state.store.textsStartingWith(collection, numbering.field, numbering.prefix))
        highest = std::max(highest, numberAfter(code, numbering.prefix).value_or(0));
    std::string digits = std::to_string(highest + 1);
    if (digits.size() < std::size_t(numbering.digits))
        digits.insert(0, std::size_t(numbering.digits) - digits.size(), '0');
    return numbering.prefix + digits;
}

void assignCode(ServerState &state,
                const std::string &collection,
                json &body,
                const CodeNumbering &numbering)
{
    // A missing code is treated as null, so both ask for a number.
    const json value = body.contains(numbering.field) ? body[numbering.field] : json();
    // The creation forms send no code where they show "<AUTO>": both ask the
    // server for one, numbered with the folder's pattern when its type has one.
    if (asksForCode(value) || (value.is_string() && value.get<std::string>() == kAutoCode)) {
        const auto pattern = autoCodePattern(state, numbering.settingEntity);
        body[numbering.field] = pattern ? patternCode(state, collection, numbering.field, *pattern)
                                        : nextCode(state, collection, numbering);
        return;
    }
    if (!value.is_string())
        throw invalidRequest(numbering.field + " needs a text");
    // Only a typed code needs this check; a number given above is already higher than the stored
    // ones it was compared with.
    if (state.store.exists(collection, numbering.field, value.get<std::string>()))
        throw ApiError(409,
                       "ALREADY_EXISTS",
                       "This code is already used.",
                       "Ce code est déjà utilisé.",
                       value.get<std::string>());
}

} // namespace zavo::server
