#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The parameters of a dynamic attribute whose values come from a value list,
// stored as JSON text in the attribute definition. A parent attribute and its
// dependant share one parentLink; the dependant's list is filtered by the
// parent's chosen item, and it becomes mandatory for the parent codes listed.
struct DynamicValueListAttributeParameter
{
    QString valueList;                  // "value_list", e.g. "PRODUCT_FISHING_ZONE"
    std::optional<qint64> parentLink;   // "parent_link", fraction dropped
    bool parentDependant = false;       // "parent_dependant"
    QList<QString> requiredParentCodes; // "required_parent_codes", empty when absent

    bool operator==(const DynamicValueListAttributeParameter &) const = default;

    // Decodes the JSON text; std::nullopt (with one log line) when it does not decode.
    static std::optional<DynamicValueListAttributeParameter> fromText(const QString &jsonText);
    QString toText() const;
};

// "DynamicValueListAttributeParameter(valueList: ..., parentLink: ..., parentDependant: ..., requiredParentCodes: [...])"
QString toString(const DynamicValueListAttributeParameter &value);

} // namespace zavo
