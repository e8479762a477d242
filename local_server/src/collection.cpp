/*
 * Answers questions about a collection's fields by scanning the schema's lists in order, so the
 * first match wins. Type lookups go from the searched texts to the declared types and last to the
 * name's ending, while the test for a hidden field also takes in the credential list. The pointers
 * handed out refer to entries of the vectors searched, or to constants here, so they must not be
 * kept across a change to those vectors.
 */
#include "collection.h"

#include <algorithm>

namespace zavo::server {

bool CollectionSchema::hasField(const std::string &field) const
{
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

bool CollectionSchema::isHidden(const std::string &field) const
{
    return std::find(hiddenFields.begin(), hiddenFields.end(), field) != hiddenFields.end()
           || isCredential(field);
}

bool CollectionSchema::isText(const std::string &field) const
{
    return std::find(textFields.begin(), textFields.end(), field) != textFields.end();
}

namespace {

const TypedField kText{"", ValueKind::text};
const TypedField kWholeNumber{"", ValueKind::wholeNumber};

// The length test keeps size() - 2 from wrapping on shorter names and leaves out a bare "Id". Case
// counts: "familyId" passes, "paid" does not.
bool namesARecord(const std::string &field)
{
    return field.size() > 2 && field.compare(field.size() - 2, 2, "Id") == 0;
}

} // namespace

void addTyped(std::vector<TypedField> &typed,
              ValueKind kind,
              std::initializer_list<const char *> fields)
{
    for (const char *field : fields)
        typed.push_back({field, kind});
}

const TypedField *typedFieldIn(const std::vector<TypedField> &typed, const std::string &field)
{
    for (const TypedField &entry : typed)
        if (entry.field == field)
            return &entry;
    // Reached only when no entry matched, so a declared kind overrides the name's.
    return namesARecord(field) ? &kWholeNumber : nullptr;
}

const TypedField *CollectionSchema::typedField(const std::string &field) const
{
    return isText(field) ? &kText : typedFieldIn(typedFields, field);
}

bool CollectionSchema::isCredential(const std::string &field) const
{
    return std::find(credentialFields.begin(), credentialFields.end(), field)
           != credentialFields.end();
}

bool CollectionSchema::isIndexed(const std::string &field) const
{
    return std::find(indexedFields.begin(), indexedFields.end(), field) != indexedFields.end();
}

bool CollectionSchema::isTextIndexed(const std::string &field) const
{
    return std::find(textIndexed.begin(), textIndexed.end(), field) != textIndexed.end();
}

const SubList *CollectionSchema::subList(const std::string &field) const
{
    for (const auto &list : subLists)
        if (list.field == field)
            return &list;
    return nullptr;
}

const FilterRule *CollectionSchema::filter(const std::string &key) const
{
    for (const auto &rule : filters)
        if (rule.key == key)
            return &rule;
    return nullptr;
}

} // namespace zavo::server
