#pragma once

#include "collection.h"

#include <string>

namespace zavo::server {

// The attribute models a customer, supplier or product keeps, each with its
// attributes and their values, as the record's pages read them: `owner` is
// "customer", "supplier" or "product" ("customerAttributeModels").
TypedField attributeModelsOf(const std::string &owner);

} // namespace zavo::server
