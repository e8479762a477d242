/*
 * Answers the read, search and update requests that partner records share. Reads find a row by id
 * or code and pass it through the caller's `readable`; searches first rewrite the body, then run
 * the generic search and pass each row of the page through `readable` too. Updates merge the body
 * into the stored row, let the caller's `complete` adjust it, then store and audit it in one
 * transaction. The numbering functions give ids to nested items and need the document's own id to
 * be set beforehand; addresses must be numbered before their delivery days.
 */
#include "domains/partner_records.h"

#include "audit_trail.h"
#include "domains/document_keys.h"
#include "domains/paged_list.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"
#include "setting_rows.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>

namespace zavo::server::partners {

namespace {

// A member that is missing, null or of another type than text gives the fallback instead of a
// conversion error.
std::string textOr(const json &record, const char *key, const std::string &fallback = {})
{
    return record.contains(key) && memberOf(record, key).is_string()
               ? memberOf(record, key).get<std::string>()
               : fallback;
}

// Missing, null and 0 all mean not yet numbered. An id that integerValue cannot read yields an
// empty optional, which does not equal 0, so such an item counts as numbered and keeps its id.
bool isNewId(const json &item)
{
    return !item.contains("id") || memberOf(item, "id").is_null()
           || integerValue(memberOf(item, "id")) == 0;
}

// Starts from 0, so an empty list, a value that is no array or unreadable ids give 0, and
// numbering then begins at 1.
long long highestId(const json &items)
{
    long long highest = 0;
    if (items.is_array())
        for (const auto &item : items)
            if (item.is_object() && item.contains("id"))
                highest = std::max(highest, integerValue(memberOf(item, "id")).value_or(0));
    return highest;
}

// Walks the objects found under `path` (list fields, outermost first) in `document`.
template<class F>
void eachNested(json &document, const std::vector<std::string> &path, std::size_t depth, F &&visit)
{
    // Each step of `path` goes one level down, through the objects of a list or through a single
    // object; a missing or other value ends that branch without a visit. With {"addresses",
    // "deliveryDays"}, depth 2 is reached once per day object of each address, and `visit` may
    // change it in place.
    if (depth == path.size()) {
        visit(document);
        return;
    }
    if (!document.is_object() || !document.contains(path[depth]))
        return;
    json &child = document[path[depth]];
    if (child.is_array()) {
        for (auto &item : child)
            if (item.is_object())
                eachNested(item, path, depth + 1, visit);
    } else if (child.is_object()) {
        eachNested(child, path, depth + 1, visit);
    }
}

// One more than every id found under `path` in the collection and in `document`.
long long nextNestedId(ServerState &state,
                       const std::string &collection,
                       json &document,
                       const std::vector<std::string> &path)
{
    long long highest = 0;
    auto look = [&](json &item) {
        if (item.contains("id"))
            highest = std::max(highest, integerValue(item["id"]).value_or(0));
    };
    // Each row is taken by value because eachNested needs a json it could change; these copies are
    // not written back.
    for (auto stored : state.store.all(collection))
        eachNested(stored, path, 0, look);
    // The document's own ids count too, since it may hold numbers the store does not have yet.
    // With 12 the highest stored and 15 in the document, the result is 16.
    eachNested(document, path, 0, look);
    return highest + 1;
}

} // namespace

json displayItem(ServerState &state, const std::string &collection, const json &id)
{
    const auto key = integerValue(id);
    if (!key)
        return nullptr;
    const auto found = state.store.find(collection, *key);
    if (!found)
        return nullptr;
    const json &row = *found;
    json item;
    item["id"] = memberOf(row, "id");
    item["createDate"] = row.contains("createDate") ? memberOf(row, "createDate") : json();
    item["createUser"] = row.contains("createUser") ? memberOf(row, "createUser") : json();
    if (collection == "User") {
        item["code"] = textOr(row, "username");
        item["name"] = textOr(row, "firstname") + " " + textOr(row, "lastname");
    } else {
        item["code"] = textOr(row, "code");
        item["name"] = textOr(row, "name");
    }
    item["complements"] = textOr(row, "complements");
    // A row without a boolean "actif" is shown as active.
    item["actif"] = row.contains("actif") && memberOf(row, "actif").is_boolean()
                        ? memberOf(row, "actif")
                        : json(true);
    return item;
}

void fillDisplays(ServerState &state, json &document, const std::vector<DisplayLink> &links)
{
    if (!document.is_object())
        return;
    // Testing with contains first keeps operator[] from adding a null identifier field to the
    // document. The nested field is overwritten either way, so a display sent by the client or
    // left from an earlier read does not survive; without an identifier it becomes null.
    for (const DisplayLink &link : links)
        document[link.nestedField] = document.contains(link.idField)
                                         ? displayItem(state,
                                                       link.collection,
                                                       document[link.idField])
                                         : json();
}

void fillDisplaysInList(ServerState &state,
                        json &document,
                        const std::string &listField,
                        const std::vector<DisplayLink> &links)
{
    if (!document.is_object() || !document.contains(listField) || !document[listField].is_array())
        return;
    for (auto &item : document[listField])
        fillDisplays(state, item, links);
}

json searchBody(ServerState &state,
                const CollectionSchema &schema,
                const json &body,
                const std::vector<CodeCriterion> &codes)
{
    if (!body.is_object())
        return body;
    json criteria = body;
    for (const CodeCriterion &criterion : codes) {
        if (!criteria.contains(criterion.key))
            continue;
        // The code key leaves the body even when it filters nothing. Null and an empty list mean
        // no filter, unlike codes that match no item, which must find nothing.
        const json value = criteria[criterion.key];
        criteria.erase(criterion.key);
        if (value.is_null())
            continue;
        std::set<std::string> wanted;
        // A single text is wrapped in a list so that both forms take the same path: "A" and ["A"]
        // give the same filter.
        for (const auto &code : value.is_array() ? value : json::array({value})) {
            if (!code.is_string())
                throw invalidRequest(criterion.key + " needs codes as texts");
            wanted.insert(code.get<std::string>());
        }
        if (wanted.empty())
            continue;
        json ids = json::array();
        for (const auto &item :
             state.store.findBy("ValueItem", "listIdentifier", criterion.listIdentifier))
            if (item.value("listIdentifier", json()) == criterion.listIdentifier
                && memberOf(item, "code").is_string()
                && wanted.count(memberAs<std::string>(item, "code")))
                ids.push_back(memberOf(item, "id"));
        if (ids.empty())
            ids.push_back(-1); // no such code: nothing matches
        // Replaces a filter the body may already carry on this field. For the codes ["A", "B"]
        // whose items have the ids 3 and 7, the field receives [3, 7].
        criteria[criterion.idField] = ids;
    }
    if (criteria.contains("_SortBy") && criteria["_SortBy"].is_object()) {
        json sort = json::object();
        // A name the schema knows is kept as it is and only the others are converted. When two
        // names end up as the same field, the later direction wins.
        for (const auto &[column, direction] : criteria["_SortBy"].items())
            sort[schema.hasField(column) ? column : snakeToCamel(column)] = direction;
        criteria["_SortBy"] = sort;
    }
    return criteria;
}

TypedField partnerContacts(std::initializer_list<const char *> ownFlags)
{
    TypedField contacts{"contacts", ValueKind::list};
    addTyped(contacts.items,
             ValueKind::text,
             {"createDate",
              "firstname",
              "lastname",
              "job",
              "mobilePhone",
              "phone",
              "email",
              "internalNotes"});
    addTyped(contacts.items,
             ValueKind::flag,
             {"mainContact",
              "emailQuote",
              "emailPurchaseOrder",
              "emailInvoice",
              "emailDeliveryNote",
              "emailInvoiceStatement",
              "emailAccountingStatement"});
    addTyped(contacts.items, ValueKind::flag, ownFlags);
    return contacts;
}

TypedField partnerAddresses(std::initializer_list<const char *> ownTexts,
                            std::vector<TypedField> ownLists)
{
    // The caller's lists open the items of an address; its own texts are added after the shared
    // ones.
    TypedField addresses{"addresses", ValueKind::list, std::move(ownLists)};
    addTyped(addresses.items,
             ValueKind::text,
             {"createDate", "name", "address1", "address2", "address3", "zipcode", "city"});
    addTyped(addresses.items, ValueKind::text, ownTexts);
    addTyped(addresses.items, ValueKind::flag, {"mainAddress"});
    return addresses;
}

// The document must already have its id: it is copied into each item under `ownerKey`, and
// operator[] would insert a null one if it were absent. Items that already have an id keep it,
// even when two of them share the same one.
void numberItems(ServerState &state,
                 const std::string &collection,
                 json &document,
                 const std::string &listField,
                 const std::string &ownerKey)
{
    if (!document.contains(listField) || !document[listField].is_array())
        return;
    // 0 means the first free number has not been looked up yet. The lookup reads the whole
    // collection, so it is done once, at the first new item, and not at all when no item is new;
    // later new items count on from it.
    long long next = 0;
    for (auto &item : document[listField]) {
        if (!item.is_object())
            throw invalidRequest(listField + ": every item must be an object");
        item.erase("action");
        item[ownerKey] = document["id"];
        if (isNewId(item)) {
            if (next == 0)
                next = std::max(nextNestedId(state, collection, document, {listField}),
                                highestId(document[listField]) + 1);
            item["id"] = next++;
        }
    }
}

// Run numberItems on "addresses" first: it rejects items that are no objects, on which the writes
// below would fail, and it gives each address the id that is copied into its days.
void numberDays(ServerState &state, const std::string &collection, json &document)
{
    if (!document.contains("addresses") || !document["addresses"].is_array())
        return;
    long long next = 0;
    for (auto &address : document["addresses"]) {
        // A missing or non-list value becomes an empty list, so every address leaves this function
        // with a deliveryDays array.
        if (!address.contains("deliveryDays") || !address["deliveryDays"].is_array()) {
            address["deliveryDays"] = json::array();
            continue;
        }
        for (auto &day : address["deliveryDays"]) {
            if (!day.is_object())
                throw invalidRequest("deliveryDays: every day must be an object");
            day["addressId"] = address["id"];
            if (isNewId(day)) {
                // Day ids are unique across all addresses of the collection, not per address, so
                // the counter lives outside both loops. The lookup also sees the ids further on in
                // this document, so a new day cannot take the number of a later one.
                if (next == 0)
                    next = nextNestedId(state, collection, document, {"addresses", "deliveryDays"});
                day["id"] = next++;
            }
        }
    }
}

void numberAttributeValues(ServerState &state,
                           const std::string &collection,
                           json &document,
                           const std::string &modelsField,
                           const std::string &attributesField,
                           const std::string &valueField,
                           const std::string &recordKey)
{
    const std::vector<std::string> path{modelsField, attributesField, valueField};
    long long next = 0;
    // An attribute without a value object is not visited and gets nothing. The lookup inside the
    // visit walks this same document again while the outer walk is under way; it only reads ids
    // and adds no members, so the references the outer walk holds stay valid.
    eachNested(document, path, 0, [&](json &value) {
        value[recordKey] = document["id"];
        if (isNewId(value)) {
            if (next == 0)
                next = nextNestedId(state, collection, document, path);
            value["id"] = next++;
        }
    });
}

json updateWith(RequestContext &context,
                const CollectionSchema &schema,
                const std::string &idKey,
                const std::function<void(const json &stored, json &merged)> &complete)
{
    const json &body = context.body;
    if (!body.is_object())
        throw invalidRequest("the body must be a JSON object");
    const auto id = body.contains(idKey) ? integerValue(memberOf(body, idKey)) : std::nullopt;
    if (!id)
        throw invalidRequest("the body needs the whole number " + idKey);
    ServerState &state = context.state;
    // Declared outside the lambda because the answer is built from it after the transaction.
    json merged;
    state.database.transaction([&] {
        // Read inside the transaction that writes it, so the merge starts from the row it
        // replaces.
        const auto stored = state.store.find(schema.name, *id);
        if (!stored)
            throw recordNotFound(schema.name + " " + std::to_string(*id));
        merged = records::merge(schema, *stored, body, &state);
        // Runs after the merge and before the write, so what `complete` sets is both stored and
        // audited, and an exception it throws prevents both. It also gets the stored record, to
        // compare old and new values.
        complete(*stored, merged);
        state.store.put(schema.name, merged);
        audit::recordChange(state, schema, *stored, merged, context.userId());
    });
    return records::publicView(schema, merged);
}

std::optional<json> findByCode(ServerState &state,
                               const std::string &collection,
                               const std::string &code)
{
    // Goes through the collection row by row and stops at the first match, so of duplicate codes
    // the one listed first is returned. The comparison is case-sensitive, and a code that is not a
    // text never matches.
    for (const auto &document : state.store.all(collection))
        if (document.contains("code") && memberOf(document, "code") == code)
            return document;
    return std::nullopt;
}

json getById(RequestContext &context, const std::string &collection, const Readable &readable)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    const auto stored = state.store.find(collection, id);
    if (!stored)
        throw recordNotFound(collection + " " + std::to_string(id));
    return readable(state, *stored);
}

json getByCode(RequestContext &context, const std::string &collection, const Readable &readable)
{
    ServerState &state = context.state;
    const std::string code = context.queryText("code");
    const auto stored = findByCode(state, collection, code);
    if (!stored)
        throw recordNotFound(collection + " " + code);
    return readable(state, *stored);
}

json searchReadable(RequestContext &context,
                    const CollectionSchema &schema,
                    const std::vector<CodeCriterion> &codes,
                    const Readable &readable)
{
    // std::nullopt leaves the search unrestricted by id.
    return searchReadable(context.state, schema, context.body, codes, readable, std::nullopt);
}

json searchReadable(ServerState &state,
                    const CollectionSchema &schema,
                    const json &body,
                    const std::vector<CodeCriterion> &codes,
                    const Readable &readable,
                    const std::optional<std::set<long long>> &onlyIds)
{
    // The body is rewritten before the search runs, so the search receives identifier filters and
    // the record's own field names.
    json page = records::search(state, schema, searchBody(state, schema, body, codes), onlyIds);
    // Filling after the search limits the lookups `readable` makes to the rows of this page. It
    // receives them as the search returned them, not freshly read from the store.
    for (auto &row : page["dataList"])
        row = readable(state, row);
    return page;
}


std::string defaultPartnerAccount(ServerState &state,
                                  const char *prefixKey,
                                  const char *fallback,
                                  const std::string &code)
{
    // Prefix and code are joined without separator or padding: with the customer default "411" and
    // the code "C001", the account is "411C001".
    return settingTextOr(state, prefixKey, fallback) + code;
}

std::vector<TypedField> typedFields(std::vector<TypedField> own)
{
    std::vector<TypedField> typed;
    addTyped(typed,
             ValueKind::text,
             {"siret",
              "address1",
              "address2",
              "address3",
              "internalNotes",
              "accountingAccount",
              "depositAccountingAccount",
              "vatIntracom"});
    // The bank fields come from bankKeys(), so a key added there becomes a typed text here as
    // well.
    for (const std::string &field : bankKeys())
        typed.push_back({field, ValueKind::text});
    addTyped(typed,
             ValueKind::wholeNumber,
             {"orderLanguageIdentifier",
              "printCopiesOrder",
              "printCopiesQuote",
              "printCopiesInvoice"});
    // `own` was taken by value, so its fields can be moved out. They come last, and a name that
    // repeats an earlier one is not merged with it.
    typed.insert(typed.end(),
                 std::make_move_iterator(own.begin()),
                 std::make_move_iterator(own.end()));
    return typed;
}

} // namespace zavo::server::partners
