#pragma once

#include "collection.h"

#include <optional>
#include <string>

namespace zavo::server::audit {

// Where the changes of one collection are filed: the region and the table
// name of the shared vocabulary; for rows that belong to a document (its
// lines), the field naming that document, whose history then lists them; for
// a document that keeps its lines inside itself, the field holding them and
// the table each changed line is filed under.
struct Scope
{
    std::string region;
    std::string table;
    std::string ownerField = {};
    std::string linesField = {};
    std::string linesTable = {};
    // A document with a second kind of line (a production order's outputs).
    std::string otherLinesField = {};
    std::string otherLinesTable = {};
};

// The collection's scope: its schema's own names when it carries them (the
// module parameter tables), else the vocabulary's; none for a collection
// missing from it.
std::optional<Scope> scopeOf(const CollectionSchema &schema);

} // namespace zavo::server::audit
