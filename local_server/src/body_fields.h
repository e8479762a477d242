#pragma once

#include "envelope.h"

#include <optional>
#include <string>

namespace zavo::server {

// Members of a request body of a custom handler; a member of the wrong type is
// a 400 naming it, never a silent default.
namespace body {

const json &object(const json &body);
long long integer(const json &body, const std::string &key);
std::optional<long long> optionalInteger(const json &body, const std::string &key);
std::string text(const json &body, const std::string &key);
std::optional<std::string> optionalText(const json &body, const std::string &key);
bool boolean(const json &body, const std::string &key);
std::optional<bool> optionalBoolean(const json &body, const std::string &key);
// A text that holds more than white space.
std::string filledText(const json &body, const std::string &key);
// The characters of a text of the body (UTF-8, as every JSON text is here):
// the limits of names and references count what the clerk typed, not bytes.
std::size_t characterCount(const std::string &text);
// Whether `code` is one or more letters, digits, "-", "_" or "/".
bool isPlainCode(const std::string &code);
// A discount in percent, when the body names one: a number from 0 to 100, else
// a 400 that says so (more than 100 % would make the line pay the customer).
void refuseDiscountOutOfRange(const json &body, const std::string &key = "discount");

} // namespace body

} // namespace zavo::server
