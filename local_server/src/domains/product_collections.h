#pragma once

// The tables that the products domain keeps beside the products themselves:
// the warehouses, the base tariffs, the stock rows of the lots and the EU
// nomenclature tree.
#include "domain.h"

#include <vector>

namespace zavo::server {

std::vector<CollectionSchema> productSideCollections();

// The EU nomenclature's roots, each with its tree of headings below.
json nomenclatureTree(RequestContext &context);

} // namespace zavo::server
