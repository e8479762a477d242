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

std::optional<ValueKind> CollectionSchema::kindOf(const std::string &field) const
{
    if (isText(field))
        return ValueKind::text;
    for (const TypedField &typed : typedFields)
        if (typed.field == field)
            return typed.kind;
    if (field.size() > 2 && field.compare(field.size() - 2, 2, "Id") == 0)
        return ValueKind::wholeNumber;
    return std::nullopt;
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
