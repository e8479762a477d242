#pragma once

// Codes the server assigns: a creation body that sends its code as null or
// empty asks the server to number the record.
#include "collection.h"

#include <string>

namespace zavo::server {

struct ServerState;

struct CodeNumbering
{
    std::string field = "code";
    std::string prefix; // e.g. "P" gives "P00041"
    int digits = 5;
    // The settings prefix ("customer") whose "<prefix>.code_input_type" and
    // "<prefix>.auto_code" number the codes sent as "<AUTO>"; empty: none.
    std::string settingEntity = {};
};

// A code pattern "{CL}{100:6}{}": prefix, first number, digits, suffix.
struct CodePattern
{
    std::string prefix;
    long long base = 0;
    int length = 0;
    std::string suffix;
};
std::optional<CodePattern> parseCodePattern(const std::string &text);

// Whether a body's code value asks the server to assign one.
bool asksForCode(const json &value);

// The next free code: the prefix and one more than the highest number found
// after that prefix among the collection's codes, zero-padded to `digits`.
std::string nextCode(ServerState &state,
                     const std::string &collection,
                     const CodeNumbering &numbering);

// Sets body[field] to the next code when the body asks for one; otherwise
// checks that the typed code is text and not used yet (409 "ALREADY_EXISTS").
// Call inside the creation's transaction.
void assignCode(ServerState &state,
                const std::string &collection,
                json &body,
                const CodeNumbering &numbering);

} // namespace zavo::server
