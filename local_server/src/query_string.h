#pragma once

#include "http_types.h"

#include <string>
#include <string_view>

namespace zavo::server {

// The query of a request target ("/path?a=1&b=2"): each pair split on its
// first "=" (a pair without one has an empty value), names and values
// percent-decoded once, "+" read as a space. A "%" not followed by two hex
// digits stays as written. Empty pairs are skipped.
QueryMap parseQueryString(std::string_view target);

// One percent-decoding of `text`.
std::string percentDecoded(std::string_view text);

} // namespace zavo::server
