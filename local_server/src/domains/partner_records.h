#pragma once

// What the customer and supplier resources share: display records filled on
// every read, search bodies of the client's lists, the numbering of the items
// nested in their sub-lists, and the read-fill-write flow of their changes.
#include "domain.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zavo::server::partners {

// The display record of the row `id` of `collection` in the shape of a
// value-list item (id, stamps, code, name, complements, actif); null when
// there is none. Users show their login as code and their full name.
json displayItem(ServerState &state, const std::string &collection, const json &id);

struct DisplayLink
{
    std::string idField;     // "countryId"
    std::string nestedField; // "country"
    std::string collection;  // "ValueItem"
};
// Sets each link's nested field of `document` from its identifier.
void fillDisplays(ServerState &state, json &document, const std::vector<DisplayLink> &links);
void fillDisplaysInList(ServerState &state,
                        json &document,
                        const std::string &listField,
                        const std::vector<DisplayLink> &links);

// A search-body key naming value-list codes and the identifier field it
// filters: {"families", "CUSTOMER_FAMILY", "familyId"}.
struct CodeCriterion
{
    std::string key;
    std::string listIdentifier;
    std::string idField;
};

// The client's search body made fit for the generic search: code criteria
// turned into identifier lists (no match: nothing found), sort columns named
// in snake case ("company_name") turned into the record's fields.
json searchBody(ServerState &state,
                const CollectionSchema &schema,
                const json &body,
                const std::vector<CodeCriterion> &codes);

// A partner's contacts and addresses as its pages read them: the fields both
// partners share, and those one of them adds.
TypedField partnerContacts(std::initializer_list<const char *> ownFlags);
TypedField partnerAddresses(std::initializer_list<const char *> ownTexts,
                            std::vector<TypedField> ownLists = {});

// Gives an id to every item of document[listField] that has none (or 0),
// above every id of that list in the collection; marks are not stored.
void numberItems(ServerState &state,
                 const std::string &collection,
                 json &document,
                 const std::string &listField,
                 const std::string &ownerKey);
// The same for the delivery days of each address (their "addressId" set).
void numberDays(ServerState &state, const std::string &collection, json &document);
// Attribute values nested in attribute models get an id and the record's id.
void numberAttributeValues(ServerState &state,
                           const std::string &collection,
                           json &document,
                           const std::string &modelsField,
                           const std::string &attributesField,
                           const std::string &valueField,
                           const std::string &recordKey);

// Applies an update body to the stored record named by body[idKey]: the
// generic merge (sub-lists by action), then `complete` on the merged record
// before it is stored and audited. Returns the stored record.
json updateWith(RequestContext &context,
                const CollectionSchema &schema,
                const std::string &idKey,
                const std::function<void(const json &stored, json &merged)> &complete);

// The record of `collection` whose field `code` equals `code` exactly.
// The accounts a partner's creation gives it when none is typed: the
// folder's prefix of that account and the partner's code.
struct PartnerAccountPrefixes
{
    const char *account;        // its setting, e.g. "customer.accounting_account_prefix"
    const char *accountDefault; // the prefix when the setting is unset
    const char *deposit;
    const char *depositDefault;
};
inline constexpr PartnerAccountPrefixes kCustomerAccounts{"customer.accounting_account_prefix",
                                                         "411",
                                                         "customer.deposit_accounting_account_prefix",
                                                         "419"};
inline constexpr PartnerAccountPrefixes kSupplierAccounts{"supplier.accounting_account_prefix",
                                                         "401",
                                                         "supplier.deposit_accounting_account_prefix",
                                                         "409"};
std::string defaultPartnerAccount(ServerState &state,
                                  const char *prefixKey,
                                  const char *fallback,
                                  const std::string &code);

std::optional<json> findByCode(ServerState &state,
                               const std::string &collection,
                               const std::string &code);

// The stored record as the client reads it (display records filled).
using Readable = std::function<json(ServerState &state, const json &stored)>;

// "GetById?id=" and "GetByCode?code=" of `collection`, answered readable.
json getById(RequestContext &context, const std::string &collection, const Readable &readable);
json getByCode(RequestContext &context, const std::string &collection, const Readable &readable);
// One search page of the client's list, each row readable.
json searchReadable(RequestContext &context,
                    const CollectionSchema &schema,
                    const std::vector<CodeCriterion> &codes,
                    const Readable &readable);
// The same page for `body`, among the records whose id is in `onlyIds` when given.
json searchReadable(ServerState &state,
                    const CollectionSchema &schema,
                    const json &body,
                    const std::vector<CodeCriterion> &codes,
                    const Readable &readable,
                    const std::optional<std::set<long long>> &onlyIds);

// The fields a customer and a supplier both hold beside their searched
// texts and the records they name, each of its kind as their pages read it
// (their identity, address, notes, accounts and bank as texts; the order
// language and the copies of orders, quotes and invoices as whole numbers),
// followed by `own`.
std::vector<TypedField> typedFields(std::vector<TypedField> own);

} // namespace zavo::server::partners
