#include "auto_code.h"

#include "server_state.h"

#include <algorithm>

namespace zavo::server {

namespace {

bool isBlank(const std::string &text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The number after the prefix, when the rest of the code is only digits.
std::optional<long long> numberAfter(const std::string &code, const std::string &prefix)
{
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

} // namespace

bool asksForCode(const json &value)
{
    return value.is_null() || (value.is_string() && isBlank(value.get<std::string>()));
}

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
    const json value = body.contains(numbering.field) ? body[numbering.field] : json();
    if (asksForCode(value)) {
        body[numbering.field] = nextCode(state, collection, numbering);
        return;
    }
    if (!value.is_string())
        throw invalidRequest(numbering.field + " needs a text");
    if (state.store.exists(collection, numbering.field, value.get<std::string>()))
        throw ApiError(409,
                       "ALREADY_EXISTS",
                       "This code is already used.",
                       "Ce code est déjà utilisé.",
                       value.get<std::string>());
}

} // namespace zavo::server
