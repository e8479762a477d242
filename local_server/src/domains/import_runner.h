#pragma once

// Reading an uploaded spreadsheet into one entity's records, and writing the
// entity's records or a blank template as a spreadsheet.
#include "domains/import_entities.h"

#include <string>

namespace zavo::server::imports {

// The answer of a simulation or an import: {isValid, committed, errors,
// wouldCreate, wouldUpdate, valueListItemsCreated}. A simulation checks
// every row with the creation rules and keeps nothing; an import keeps the
// rows that pass, in one transaction, and reports the others. A file that
// cannot be read at all is one error and nothing is kept.
json runImport(RequestContext &context,
               const Entity &entity,
               const std::string &fileName,
               const std::string &bytes,
               bool simulate);

// An .xlsx workbook of every record of the entity, or of its header only.
std::string exportWorkbook(ServerState &state, const Entity &entity, bool templateOnly);

} // namespace zavo::server::imports
