#pragma once

// The display records a server reply nests beside an identifier (a product's
// "brandId" and "brand", a supplier reference's "supplierId" and "supplier").
// They are filled on every read from the record the identifier names, so
// they are never stale and never stored.
#include "collection.h"

#include <string>
#include <vector>

namespace zavo::server {

struct ServerState;

struct NestedRecord
{
    std::string idField;     // "brandId"
    std::string nestedField; // "brand"
    std::string collection;  // "ValueItem"
};

// Sets each nested field of `document` to the public view of the record its
// identifier names, or null (no identifier, no such record, or a collection
// this server does not hold).
void fillNested(ServerState &state, json &document, const std::vector<NestedRecord> &links);

// The same for every object of document[listField], when it is a list.
void fillNestedInList(ServerState &state,
                      json &document,
                      const std::string &listField,
                      const std::vector<NestedRecord> &links);

} // namespace zavo::server
