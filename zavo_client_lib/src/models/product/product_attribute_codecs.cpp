/*
 * Makes the attribute records, their models and their request bodies known to the JSON layer, then
 * builds on that for copying, enum texts and update bodies. The describe macros name the members,
 * the codec macros attach rules to them, and clone() sends a model through that same codec. To
 * save an edited model, ProductAttributeModelUpdate::fromModel walks its attributes and hands them
 * to ProductAttributeUpdate::fromAttribute.
 */
#include "models/json/codec.h"
#include "models/product/product_attribute_model.h"

namespace zavo {
// The descriptions stand in zavo because Boost.Describe finds them through the namespace of the
// type; a member missing from a list is invisible to code that walks it.
BOOST_DESCRIBE_STRUCT(ProductAttributeValue,
                      (),
                      (id,
                       createDate,
                       createUser,
                       productAttributeId,
                       productId,
                       openText,
                       valueText,
                       valueDecimal,
                       valueDate,
                       valueBool,
                       valueInt,
                       action))
BOOST_DESCRIBE_STRUCT(ProductAttribute,
                      (),
                      (id,
                       createDate,
                       createUser,
                       code,
                       title,
                       type,
                       required,
                       copyOnProduction,
                       parameters,
                       productAttributeModelId,
                       productAttributeValue))
BOOST_DESCRIBE_STRUCT(
    ProductAttributeModel,
    (),
    (id, createDate, createUser, code, name, internal, isProductDefinition, productAttributes))
BOOST_DESCRIBE_STRUCT(ProductAttributeUpdate,
                      (),
                      (productAttributeId, title, type, required, parameters))
BOOST_DESCRIBE_STRUCT(ProductAttributeModelCreate, (), (code, name, attributes))
BOOST_DESCRIBE_STRUCT(ProductAttributeModelUpdate, (), (productAttributeModelId, name, attributes))
BOOST_DESCRIBE_STRUCT(ProductAttributeFilter, (SearchPaging), ())
} // namespace zavo

ZAVO_JSON_CODEC(zavo::ProductAttributeValue,
                all(Truncate),
                on(Default, &ProductAttributeValue::valueText, &ProductAttributeValue::action))
ZAVO_JSON_CODEC(zavo::ProductAttribute,
                all(Truncate),
                on(Default, &ProductAttribute::copyOnProduction, &ProductAttribute::parameters))
ZAVO_JSON_CODEC(zavo::ProductAttributeModel,
                all(Truncate),
                on(Default, &ProductAttributeModel::name))
ZAVO_JSON_CODEC(zavo::ProductAttributeUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::ProductAttributeModelCreate)
ZAVO_JSON_CODEC(zavo::ProductAttributeModelUpdate, all(Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::ProductAttributeFilter)

namespace zavo {

namespace {
// Deep copies decode the record's own encoding, in memory, with no text in between.
template<class T>
T decodeOwnEncoding(const T &record)
{
    return json::detail::readModel<T>(json::encode(record));
}
} // namespace

ProductAttributeModel ProductAttributeModel::clone() const
{
    return decodeOwnEncoding(*this);
}

QString productAttributeTypeCode(ProductAttributeTypeEnum member)
{
    return json::enumText(member);
}

QList<ProductAttributeTypeEnum> productAttributeTypes()
{
    QList<ProductAttributeTypeEnum> types;
    // The table has no "value_list" row, so the result is text, number, date, checkbox; an
    // enumerator added without a row would be missing here.
    for (const auto &entry : json::EnumCodes<ProductAttributeTypeEnum>::table)
        types.append(entry.value);
    return types;
}

QString toString(ProductAttributeTypeEnum member)
{
    return QStringLiteral("ProductAttributeTypeEnum.") + json::enumText(member);
}

ProductAttributeUpdate ProductAttributeUpdate::fromAttribute(const ProductAttribute &attribute)
{
    // Filled by position, so the order must follow the declaration of ProductAttributeUpdate:
    // title and type are both QString, and swapping them would still compile.
    return {attribute.id, attribute.title, attribute.type, attribute.required, attribute.parameters};
}

ProductAttributeModelUpdate ProductAttributeModelUpdate::fromModel(const ProductAttributeModel &model)
{
    ProductAttributeModelUpdate update{model.id, model.name, std::nullopt};
    if (model.productAttributes) {
        // Created before the loop so that an empty list stays a list: the body then says "remove
        // all attributes", whereas null says "leave them as they are". Ids 5 and 0 give two
        // entries, one kept and one to create.
        update.attributes.emplace();
        for (const ProductAttribute &attribute : *model.productAttributes)
            update.attributes->append(ProductAttributeUpdate::fromAttribute(attribute));
    }
    return update;
}

} // namespace zavo
