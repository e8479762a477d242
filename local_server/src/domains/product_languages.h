#pragma once

// The product list in its reader's language.
#include "envelope.h"

#include <optional>

namespace zavo::server {

struct RequestContext;

// The translation language a request's "Accept-Language" names, by the
// language's own name in the folder; none when it names none of them.
std::optional<long long> requestedLanguage(RequestContext &context);
// Replaces the product's labels with those of its translation into `language`.
void translateLabels(json &product, long long language);

} // namespace zavo::server
