#pragma once

// How an update body changes the sub-lists of a stored record.
#include "collection.h"

#include <functional>

namespace zavo::server {
struct ServerState;
}

namespace zavo::server::records {

// Gives the identifier of a new sub-list item.
using IdSource = std::function<long long()>;

// One more than the highest id among the items of `field` in every document of
// `collection`, so sub-list items are numbered across the collection.
IdSource subItemIds(ServerState &state, const std::string &collection, const std::string &field);

// The items a record keeps after `bodyItems`:
// - items with an "action" are merged into the stored ones, named by the
//   list's key: "CREATE" adds (with a new id when the item has none or 0),
//   "UPDATE" changes the named item, "DELETE" removes it, "" leaves it as
//   stored; an UPDATE or DELETE naming no stored item is a 400;
// - a list without any action replaces the stored one whole; its items with
//   no id or id 0 get a new one.
json mergeSubList(const SubList &list,
                  const json &storedItems,
                  const json &bodyItems,
                  const IdSource &nextId);

} // namespace zavo::server::records
