#pragma once

#include "envelope.h"

#include <optional>
#include <string>

namespace zavo::server {

// A whole number from any JSON number with an integral value (12 and 12.0).
std::optional<long long> integerValue(const json &value);

// A whole number from query text ("12"); nothing for anything else.
std::optional<long long> integerText(const std::string &text);

// Deepest nesting of arrays and objects in JSON text, counted without parsing,
// so that hostile input never reaches a recursive parser or writer.
int jsonNestingDepth(const std::string &text);

// Parses a request body; throws a 400 ApiError on malformed or too deep JSON.
json parseRequestBody(const std::string &text);

} // namespace zavo::server
