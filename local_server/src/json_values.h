#pragma once

#include "envelope.h"

#include <optional>
#include <string>
#include <string_view>

namespace zavo::server {

// A whole number from any JSON number with an integral value (12 and 12.0).
std::optional<long long> integerValue(const json &value);

// A whole number from query text ("12"); nothing for anything else.
std::optional<long long> integerText(const std::string &text);

// Deepest nesting of arrays and objects in JSON text, counted without parsing,
// so that hostile input never reaches a recursive parser or writer.
int jsonNestingDepth(const std::string &text);

// The member `key` of `object`, or null when it has none or is no object.
// Stored and received records are read by key through it: a const json's
// operator[] is undefined for a key the object lacks (a document stored by an
// older version or edited by hand, a request without an optional key).
const json &memberOf(const json &object, std::string_view key);

// The 500 of a record whose member `key` is missing or of another kind than
// the one read.
ApiError unreadableMember(std::string_view key, const json &value);

// The member `key` as a T: the 500 naming the key when it is missing or of
// another kind.
template<typename T>
T memberAs(const json &object, std::string_view key)
{
    const json &value = memberOf(object, key);
    try {
        return value.get<T>();
    } catch (const json::type_error &) {
        throw unreadableMember(key, value);
    }
}

// Without leading and trailing white space.
std::string trimmedText(const std::string &text);

// Parses a request body; throws a 400 ApiError on malformed or too deep JSON.
json parseRequestBody(const std::string &text);

} // namespace zavo::server
