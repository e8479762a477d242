/*
 * Fills display records into a reply by looking up the identifiers it carries, either on one
 * object or on the items of a list.
 */
#include "nested_records.h"

#include "json_values.h"
#include "records.h"
#include "server_state.h"

namespace zavo::server {

void fillNested(ServerState &state, json &document, const std::vector<NestedRecord> &links)
{
    if (!document.is_object())
        return;
    for (const NestedRecord &link : links) {
        json nested;
        // The contains test comes first because operator[] on a non-const object would insert the
        // missing key as null.
        const auto id = document.contains(link.idField) ? integerValue(document[link.idField])
                                                        : std::nullopt;
        const auto schema = state.schemas.find(link.collection);
        if (id && schema != state.schemas.end())
            if (const auto found = state.store.findShared(link.collection, *id))
                nested = records::publicView(schema->second, *found);
        // Assigned even when nothing was found, so a nested value already in the document is
        // replaced by null.
        document[link.nestedField] = std::move(nested);
    }
}

void fillNestedInList(ServerState &state,
                      json &document,
                      const std::string &listField,
                      const std::vector<NestedRecord> &links)
{
    if (!document.is_object() || !document.contains(listField) || !document[listField].is_array())
        return;
    for (auto &item : document[listField])
        fillNested(state, item, links);
}

} // namespace zavo::server
