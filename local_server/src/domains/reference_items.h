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

// Units, payment conditions and remainder types are settings: only an
// administrator writes them (401 "ACCESS_DENIED" otherwise), whichever route
// the write takes. Other collections pass.
void requireSettingsWriter(const RequestContext &context, const std::string &collection);

// Refuses (409 "IN_USE", naming the first holder) the deletion of a unit a
// product counts in, a payment condition a customer or supplier pays by, or a
// remainder type a back-order has. Other collections pass.
void refuseDeletingHeld(ServerState &state, const std::string &collection, long long id);

} // namespace zavo::server::reference
