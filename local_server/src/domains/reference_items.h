#pragma once

// What value lists, units, payment conditions and remainder types share: a
// code unique in its table and translations into the folder's languages.
#include "domain.h"

#include <optional>
#include <string>
#include <vector>

namespace zavo::server::reference {

// The collections holding coded items with translations.
inline const std::vector<std::string> kTranslatedCollections{"ValueItem",
                                                             "Unit",
                                                             "PaymentCondition"};

// A required, non-blank text member of the body.
std::string requiredText(const json &body, const std::string &key);
// An optional text member: "" when absent or null.
std::string optionalText(const json &body, const std::string &key);
// An optional whole number >= 0: `fallback` when absent or null.
long long dayCount(const json &body, const std::string &key, long long fallback = 0);
// An optional boolean: `fallback` when absent or null.
bool flag(const json &body, const std::string &key, bool fallback);

// Refuses a code already used among `documents` (409 "ALREADY_EXISTS").
void checkCodeFree(const std::vector<json> &documents, const std::string &code);

// The translations a record keeps after `changes` (items with an "action"
// CREATE, UPDATE or DELETE, named by "langIdentifier"; a list without actions
// replaces the stored one). Every kept translation names an existing language
// and carries id, itemId and langName.
json mergeTranslations(RequestContext &context,
                       const json &stored,
                       const json &changes,
                       long long itemId);

} // namespace zavo::server::reference
