#pragma once

#include "http_types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zavo::server {

// Sum used by the request access key: the first UTF-16 unit of each code point
// of UTF-8 text. Nothing when the text is not UTF-8.
std::optional<std::uint64_t> codePointSum(const std::string &utf8);
std::uint64_t byteSum(const std::string &text);

// Checks "ZAVO-Zavo-Access-Key" against the application code, the folder
// identifier and the request ticks. Returns why it fails, or nothing.
std::optional<std::string> accessKeyProblem(const HttpRequest &request, std::uint64_t modulus);

} // namespace zavo::server
