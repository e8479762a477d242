/*
 * Turns filter values given as JSON into checked C++ values and into sets of record ids. The
 * readers refuse a value of the wrong type with an error that names its key. The lookups go
 * through the store and collect the ids that match, where a missing id field simply means no
 * match. restrict then narrows a running set by one result after another, so criteria combined
 * through it act as AND. Nothing is kept between calls: the data comes from the state and the
 * arguments passed in.
 */
#include "domains/list_criteria.h"

#include "document_store.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server::criteria {

namespace {

// Gives no value for a document that is not an object or lacks the field, so callers can pass list
// entries of unknown shape without checking first.
std::optional<long long> idOf(const json &document, const char *field)
{
    return document.is_object() && document.contains(field)
               ? integerValue(memberOf(document, field))
               : std::nullopt;
}

bool listed(const IdSet &ids, const std::optional<long long> &id)
{
    return id && ids.count(*id) > 0;
}

} // namespace

// No set yet means "not restricted", which is not the same as an empty set, meaning "nothing
// matches". Starting from none, {2, 5, 9} is taken as it is; {5, 9, 11} then leaves {5, 9}. Once
// the set is empty it stays empty.
void restrict(std::optional<IdSet> &ids, IdSet found)
{
    if (!ids) {
        ids = std::move(found);
        return;
    }
    IdSet both;
    // std::set_intersection needs both ranges sorted the same way, so IdSet has to remain an
    // ordered set.
    std::set_intersection(ids->begin(),
                          ids->end(),
                          found.begin(),
                          found.end(),
                          std::inserter(both, both.begin()));
    ids = std::move(both);
}

// A single text becomes a list of one. An empty list passes and returns no texts, while one entry
// of another type refuses the whole value.
std::vector<std::string> texts(const json &value, const std::string &key)
{
    std::vector<std::string> out;
    if (value.is_string()) {
        out.push_back(value.get<std::string>());
        return out;
    }
    if (!value.is_array())
        throw invalidRequest(key + " needs a text or a list of texts");
    for (const auto &entry : value) {
        if (!entry.is_string())
            throw invalidRequest(key + " needs a text or a list of texts");
        out.push_back(entry.get<std::string>());
    }
    return out;
}

std::string text(const json &value, const std::string &key)
{
    if (!value.is_string())
        throw invalidRequest(key + " needs a text");
    return value.get<std::string>();
}

long long wholeNumber(const json &value, const std::string &key)
{
    const auto number = integerValue(value);
    if (!number)
        throw invalidRequest(key + " needs a whole number");
    return *number;
}

bool yesNo(const json &value, const std::string &key)
{
    if (!value.is_boolean())
        throw invalidRequest(key + " needs true or false");
    return value.get<bool>();
}

// The needle must already be in lower case: only the value is lowered here, so a needle of "Box"
// would not be found even in "Box". An empty needle is found in every text.
bool holds(const json &value, const std::string &lowerNeedle)
{
    return value.is_string()
           && lowerAscii(value.get<std::string>()).find(lowerNeedle) != std::string::npos;
}

// Compares whole texts and lowers both sides itself, so unlike holds it takes the text in either
// case.
bool sameText(const json &value, const std::string &text)
{
    return value.is_string() && lowerAscii(value.get<std::string>()) == lowerAscii(text);
}

IdSet valueItemsWithCodes(ServerState &state,
                          const std::string &listIdentifier,
                          const std::vector<std::string> &codes)
{
    IdSet ids;
    // An item is taken if one of the codes fits. Codes that fit nothing are passed over without an
    // error, so the result can be empty.
    for (const auto &item : state.store.findBy("ValueItem", "listIdentifier", listIdentifier))
        for (const auto &code : codes)
            if (sameText(memberOf(item, "code"), code))
                if (const auto id = idOf(item, "id"))
                    ids.insert(*id);
    return ids;
}

IdSet valueItemsNamed(ServerState &state, const std::string &listIdentifier, const std::string &text)
{
    const std::string needle = lowerAscii(text);
    IdSet ids;
    // The code must match as a whole, the name just in part: "tr" finds the code "TR" and the name
    // "Extra", but not an item for its code "TRA".
    for (const auto &item : state.store.findBy("ValueItem", "listIdentifier", listIdentifier))
        if (sameText(memberOf(item, "code"), text) || holds(memberOf(item, "name"), needle))
            if (const auto id = idOf(item, "id"))
                ids.insert(*id);
    return ids;
}

IdSet idsWhere(ServerState &state,
               const std::string &collection,
               const std::function<bool(const json &document)> &keep)
{
    IdSet ids;
    // A collection without a schema gives an empty set before the store is asked for it.
    if (!state.schemas.count(collection))
        return ids;
    for (const auto &document : state.store.all(collection))
        if (keep(document))
            if (const auto id = idOf(document, "id"))
                ids.insert(*id);
    return ids;
}

bool hasContact(const json &document, const std::string &text)
{
    const std::string needle = lowerAscii(text);
    if (!document.contains("contacts") || !memberOf(document, "contacts").is_array())
        return false;
    for (const auto &contact : memberOf(document, "contacts")) {
        if (!contact.is_object())
            continue;
        // First and last name are also searched joined by a space, because a text that spans both
        // is found in neither field alone.
        const json full = contact.value("firstname", std::string()) + " "
                          + contact.value("lastname", std::string());
        for (const char *field : {"firstname", "lastname", "email", "phone", "mobilePhone"})
            if (contact.contains(field) && holds(memberOf(contact, field), needle))
                return true;
        if (holds(full, needle))
            return true;
    }
    return false;
}

bool hasAddressRound(const json &document, const std::string &roundField, const IdSet &rounds)
{
    if (!document.contains("addresses") || !memberOf(document, "addresses").is_array())
        return false;
    // One address on one of the rounds is enough; an address without a round is passed over.
    for (const auto &address : memberOf(document, "addresses"))
        if (listed(rounds, idOf(address, roundField.c_str())))
            return true;
    return false;
}

IdSet orderedProducts(ServerState &state,
                      const std::string &headers,
                      const std::string &lines,
                      const std::string &partnerField,
                      long long partnerId)
{
    IdSet products;
    if (!state.schemas.count(headers) || !state.schemas.count(lines))
        return products;
    for (const auto &header : state.store.findBy(headers, partnerField, partnerId)) {
        // Headers with status "Q" and credit notes do not count as orders of their products. A
        // header without these fields is kept, as null equals neither text.
        if (header.value("status", json()) == "Q" || header.value("type", json()) == "CREDIT_NOTE")
            continue;
        const auto headerId = idOf(header, "id");
        if (!headerId)
            continue;
        for (const auto &line : state.store.findBy(lines, "headerId", *headerId))
            if (const auto product = idOf(line, "productId"))
                products.insert(*product);
    }
    return products;
}

IdSet productsOfSuppliers(ServerState &state, const IdSet &suppliers)
{
    // A supplier counts through the product's default or through one of its references, so a
    // product whose default is another supplier is still found.
    return idsWhere(state, "Product", [&](const json &product) {
        if (listed(suppliers, idOf(product, "defaultSupplierId")))
            return true;
        if (product.contains("productSupplierReferences")
            && memberOf(product, "productSupplierReferences").is_array())
            for (const auto &reference : memberOf(product, "productSupplierReferences"))
                if (listed(suppliers, idOf(reference, "supplierId")))
                    return true;
        return false;
    });
}

IdSet suppliersOfProducts(ServerState &state, const IdSet &products)
{
    IdSet suppliers;
    // Spares the pass over the products when there is nothing to look for.
    if (products.empty())
        return suppliers;
    for (const auto &product : state.store.all("Product")) {
        if (!listed(products, idOf(product, "id")))
            continue;
        // The reverse of productsOfSuppliers, reading the same two places. A product with default
        // 3 and references to 3 and 8 adds 3 and 8, the set merging the duplicate.
        if (const auto supplier = idOf(product, "defaultSupplierId"))
            suppliers.insert(*supplier);
        if (product.contains("productSupplierReferences")
            && memberOf(product, "productSupplierReferences").is_array())
            for (const auto &reference : memberOf(product, "productSupplierReferences"))
                if (const auto supplier = idOf(reference, "supplierId"))
                    suppliers.insert(*supplier);
    }
    return suppliers;
}

} // namespace zavo::server::criteria
