#pragma once

#include "collection.h"
#include "domain.h"

#include <functional>
#include <optional>
#include <set>

namespace zavo::server {

// The generic operations on one collection, also used by custom handlers.
namespace records {

// The document as sent to clients: hidden fields left out.
json publicView(const CollectionSchema &schema, const json &document);
// {"totalListCount": n, "dataList": [...]}
json page(const CollectionSchema &schema, long long total, const std::vector<json> &documents);

// Keeps the schema's fields in record order, missing ones as null; stored
// credentials are derived from the digests the body carries.
json shape(const CollectionSchema &schema, const json &document);

json search(ServerState &state, const CollectionSchema &schema, const json &body);
// The same search among the records whose id is one of `onlyIds`, when given.
json search(ServerState &state,
            const CollectionSchema &schema,
            const json &body,
            const std::optional<std::set<long long>> &onlyIds);
json getById(ServerState &state, const CollectionSchema &schema, long long id);
// The stored record, or a 404 that names it as "<named> <id>".
json stored(ServerState &state,
            const std::string &collection,
            long long id,
            const std::string &named);
json getAll(ServerState &state, const CollectionSchema &schema, bool paged);
// The writes; each records its change in the audit trail for `userId`.
// `complete`, when given, fills in what needs the new id (sub-lists naming
// it) before the record is stored, so its creation is recorded whole.
json create(ServerState &state,
            const CollectionSchema &schema,
            const json &body,
            std::optional<long long> userId,
            const std::function<void(json &document)> &complete = {});
json update(ServerState &state,
            const CollectionSchema &schema,
            const json &body,
            const std::string &idKey,
            std::optional<long long> userId);
bool remove(ServerState &state,
            const CollectionSchema &schema,
            long long id,
            std::optional<long long> userId);

// Applies an update body to a stored document (sub-lists by "action", see
// sub_list_merge.h); with `state`, new sub-list items are numbered across the
// collection, otherwise within their list.
json merge(const CollectionSchema &schema,
           const json &stored,
           const json &body,
           ServerState *state = nullptr);

} // namespace records

} // namespace zavo::server
