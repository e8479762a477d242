#pragma once

#include "envelope.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zavo::server {

// A list of sub-records inside a document, changed by update bodies whose
// items carry an "action" ("CREATE", "UPDATE" or "DELETE").
struct SubList
{
    std::string field;            // key of the array in the document and in the body
    std::string bodyKey = "id";   // key naming the item in a body item
    std::string storedKey = "id"; // key naming the item in the stored item
};

// How one search-body key filters, when it is not plain equality on a field.
struct FilterRule
{
    enum class Kind {
        Equals,     // field = value (an array: any of the values)
        Contains,   // any of the fields contains the text, case-insensitively
        From,       // field >= value
        To,         // field <= value
        MomentFrom, // the field's moment is on or after the value's
        MomentTo,   // the field's moment is up to the value's (a day: all of it)
        Ignored,    // accepted and not used
    };
    std::string key;
    Kind kind = Kind::Equals;
    std::vector<std::string> fields;   // fields it applies to; the key itself when empty
    std::optional<json> anyValue = {}; // a value meaning "no filter" (e.g. -1 for any profile)
};

// What a field holds as every reader decodes it.
enum class ValueKind { text, flag, number, wholeNumber, list, record };

// A record, and each item of a list, is an object whose fields are kept to
// `items`, to the "…Id" rule, and "id" and "createUser" to whole numbers.
struct TypedField
{
    std::string field;
    ValueKind kind;
    std::vector<TypedField> items = {};
    // The least and most a whole number may be, when its readers count with it.
    std::optional<std::pair<long long, long long>> bounds = std::nullopt;
};

// `fields` appended to `typed` as `kind`.
void addTyped(std::vector<TypedField> &typed,
              ValueKind kind,
              std::initializer_list<const char *> fields);
// The kind of `field` among `typed`, else the one its name gives: a field
// naming another record ("familyId") holds its whole number.
const TypedField *typedFieldIn(const std::vector<TypedField> &typed, const std::string &field);

// The shape of one collection: the only field names a request may sort or
// filter on, and the text fields the free-text "search" looks through.
struct CollectionSchema
{
    std::string name;
    std::vector<std::string> fields; // in record order; "id", "createDate", "createUser" included
    std::vector<std::string> textFields; // searched by "search"
    std::vector<SubList> subLists;
    std::vector<FilterRule> filters;       // search keys with their own meaning
    std::vector<std::string> hiddenFields; // stored but never sent nor searched
    std::vector<std::string>
        credentialFields;    // password digests, stored derived (see credential.h), hidden
    std::string auditRegion; // area of its audit history; the collection name when empty
    std::string auditTable;  // table name its history events carry; the collection name when empty
    // Fields copied into the collection's side table of columns, so that
    // filters, sorts and numbering on them read no document (see
    // document_store.h); `indexes` lists SQLite indexes over them.
    std::vector<std::string> indexedFields;
    std::vector<std::vector<std::string>> indexes;
    // Sub-lists whose highest entry id each document keeps in the side
    // table, indexed, so that numbering a new entry reads no document.
    std::vector<std::string> entryLists;
    // Fields kept in a trigram text index, so that a search for a text
    // contained in them reads only the documents that hold it (see
    // document_store.h).
    std::vector<std::string> textIndexed;
    // Fields of other texts, flags and numbers, kept to their type as the
    // searched texts and the fields naming a record ("…Id") are.
    std::vector<TypedField> typedFields;

    bool hasField(const std::string &field) const;
    bool isHidden(const std::string &field) const;
    bool isText(const std::string &field) const;
    // What the field holds as every reader decodes it; none when any value reads.
    const TypedField *typedField(const std::string &field) const;
    bool isCredential(const std::string &field) const;
    bool isIndexed(const std::string &field) const;
    bool isTextIndexed(const std::string &field) const;
    bool hasSideTable() const { return !indexedFields.empty() || !entryLists.empty(); }
    const SubList *subList(const std::string &field) const;
    const FilterRule *filter(const std::string &key) const;
};

} // namespace zavo::server
