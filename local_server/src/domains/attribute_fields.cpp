/*
 * Describes the attribute models of one owner as a tree of typed fields, built from the inside
 * out: the value record goes into the attribute list, and that list into the model list it
 * returns.
 */
#include "domains/attribute_fields.h"

namespace zavo::server {

TypedField attributeModelsOf(const std::string &owner)
{
    TypedField value{owner + "AttributeValue", ValueKind::record};
    addTyped(value.items, ValueKind::text, {"createDate", "valueText", "valueDate"});
    addTyped(value.items, ValueKind::flag, {"openText", "valueBool"});
    addTyped(value.items, ValueKind::number, {"valueDecimal"});
    addTyped(value.items, ValueKind::wholeNumber, {"valueInt"});

    // Owner "customer" gives "customerAttributeValue" inside "customerAttributes". The value is
    // moved from here, so its own fields must be complete above.
    TypedField attributes{owner + "Attributes", ValueKind::list, {std::move(value)}};
    addTyped(attributes.items,
             ValueKind::text,
             {"createDate", "code", "title", "type", "parameters"});
    addTyped(attributes.items, ValueKind::flag, {"required", "copyOnProduction"});

    TypedField models{owner + "AttributeModels", ValueKind::list, {std::move(attributes)}};
    addTyped(models.items, ValueKind::text, {"createDate", "code", "name"});
    addTyped(models.items, ValueKind::flag, {"internal", "isProductDefinition"});
    return models;
}

} // namespace zavo::server
