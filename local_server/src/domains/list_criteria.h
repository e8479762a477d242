#pragma once

// Search criteria of the product, customer and supplier lists that the
// documents' own fields do not answer: they name other records (lots,
// tariff lines, order lines, contacts, rounds) and are worked out in memory
// into the set of ids the generic search then stays among.
#include "domain.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zavo::server::criteria {

using IdSet = std::set<long long>;

// Keeps in `ids` only what is also in `found` (the first restriction is
// taken whole).
void restrict(std::optional<IdSet> &ids, IdSet found);

// The texts of a criterion: a text or a list of texts; anything else is a 400.
std::vector<std::string> texts(const json &value, const std::string &key);
// A text criterion; anything else is a 400.
std::string text(const json &value, const std::string &key);
// A whole-number criterion; anything else is a 400.
long long wholeNumber(const json &value, const std::string &key);
// A yes/no criterion; anything else is a 400.
bool yesNo(const json &value, const std::string &key);

// Whether `value` is a text holding `needle` (lower-cased), ignoring ASCII case.
bool holds(const json &value, const std::string &lowerNeedle);
// Whether `value` is a text equal to `text`, ignoring ASCII case.
bool sameText(const json &value, const std::string &text);

// Ids of the value items of `listIdentifier` with one of the codes (ignoring case).
IdSet valueItemsWithCodes(ServerState &state,
                          const std::string &listIdentifier,
                          const std::vector<std::string> &codes);
// Ids of the value items of `listIdentifier` whose code is `text` (ignoring
// case) or whose name holds it.
IdSet valueItemsNamed(ServerState &state,
                      const std::string &listIdentifier,
                      const std::string &text);

// Ids of the documents of `collection` for which `keep` holds.
IdSet idsWhere(ServerState &state,
               const std::string &collection,
               const std::function<bool(const json &document)> &keep);

// Whether one of the contacts of a customer or supplier answers `text`: first
// name, last name, both, e-mail, phone or mobile.
bool hasContact(const json &document, const std::string &text);
// Whether one of the addresses' `roundField` names an item of `rounds`.
bool hasAddressRound(const json &document, const std::string &roundField, const IdSet &rounds);

// The products on the lines of the documents whose `partnerField` is
// `partnerId`, quotes and credit notes left out: what that partner has
// already ordered (arrivals: "supplierId", sales: "customerId").
IdSet orderedProducts(ServerState &state,
                      const std::string &headers,
                      const std::string &lines,
                      const std::string &partnerField,
                      long long partnerId);

// The products a supplier delivers: its default supplier or one of its
// supplier references is one of `suppliers`.
IdSet productsOfSuppliers(ServerState &state, const IdSet &suppliers);
// The suppliers of those products (default supplier and references).
IdSet suppliersOfProducts(ServerState &state, const IdSet &products);

} // namespace zavo::server::criteria
