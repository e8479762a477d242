#pragma once

#include "collection.h"
#include "document_store.h"

namespace zavo::server {

// Turns a search body ("_Page", "_Take", "_SortBy", "search" and filter keys)
// into a query over one collection. Any key or value it cannot use safely is
// refused with a 400 ApiError naming it.
SearchQuery buildSearchQuery(const CollectionSchema &schema, const json &body);

// The JSON path of a field for json_extract, always passed as a parameter.
std::string fieldPath(const std::string &field);

} // namespace zavo::server
