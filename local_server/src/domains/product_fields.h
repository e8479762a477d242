#pragma once

#include "collection.h"

#include <vector>

namespace zavo::server {

// The product's fields beside its searched texts and the records it names,
// as the product pages read them.
std::vector<TypedField> productTypedFields();

} // namespace zavo::server
