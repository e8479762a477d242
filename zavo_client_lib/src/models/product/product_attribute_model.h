#pragma once

// Dynamic attributes of products: models (named groups of attribute
// definitions), the attributes, and each product's value of an attribute.
// Customers and suppliers carry the same design under their own keys.
#include "models/common/search_paging.h"
#include "models/json/enum_codes.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// The attribute types a user may choose when defining an attribute; "value_list"
// attributes come from the server only.
enum class ProductAttributeTypeEnum { text, number, date, checkbox };

// The type code of `member` ("text", "number", "date", "checkbox").
QString productAttributeTypeCode(ProductAttributeTypeEnum member);
// The offered types, in the order of the type list.
QList<ProductAttributeTypeEnum> productAttributeTypes();

// One product's value of one attribute. The type of the attribute decides
// which value field holds the value; the others stay as they are.
struct ProductAttributeValue
{
    qint64 id = 0; // 0 for a value made on the client
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 productAttributeId = 0;
    qint64 productId = 0; // 0 while the product is not saved
    bool openText = false;
    QString valueText;                     // "text"
    std::optional<double> valueDecimal;    // "number"
    std::optional<ZavoDateTime> valueDate; // "date"
    std::optional<bool> valueBool;         // "checkbox"
    std::optional<qint64> valueInt;        // "value_list": the chosen item's id
    QString action;                        // carried to the server as read

    static ProductAttributeValue create() { return {}; }

    auto props() const
    {
        return std::tie(productAttributeId,
                        productId,
                        openText,
                        valueText,
                        valueDecimal,
                        valueDate,
                        valueBool,
                        valueInt,
                        action);
    }
    bool operator==(const ProductAttributeValue &other) const;
};

// One attribute definition, carrying the value of the record that holds it.
struct ProductAttribute
{
    qint64 id = 0; // 0 for an attribute added on the client
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code; // given by the server
    QString title;
    QString type; // "text", "number", "date", "checkbox", "value_list" (others shown as not implemented)
    bool required = false;
    bool copyOnProduction = false;
    QString parameters; // JSON text; only "value_list" attributes have some
    qint64 productAttributeModelId = 0;
    std::optional<ProductAttributeValue> productAttributeValue;

    static ProductAttribute create() { return {}; }

    auto props() const
    {
        return std::tie(code,
                        title,
                        type,
                        required,
                        copyOnProduction,
                        parameters,
                        productAttributeModelId,
                        productAttributeValue);
    }
    bool operator==(const ProductAttribute &other) const;
};

// A named group of attribute definitions; attached to a product it holds the
// product's values.
struct ProductAttributeModel
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name;
    bool internal = false;            // built in, supplied by the server
    bool isProductDefinition = false; // the product's module (seafood, alcohol, meat)
    std::optional<QList<ProductAttribute>> productAttributes;

    // A deep copy read back from this model's own encoding.
    ProductAttributeModel clone() const;

    auto props() const
    {
        return std::tie(code, name, internal, isProductDefinition, productAttributes);
    }
    bool operator==(const ProductAttributeModel &other) const;
};

// One attribute of a model update; neither code nor value: the server keeps those.
struct ProductAttributeUpdate
{
    qint64 productAttributeId = 0; // 0 for a new attribute
    QString title;
    QString type;
    bool required = false;
    QString parameters;

    static ProductAttributeUpdate fromAttribute(const ProductAttribute &attribute);

    bool operator==(const ProductAttributeUpdate &) const = default;
};

// Body of a model creation: a model is created empty.
struct ProductAttributeModelCreate
{
    QString code;
    QString name;
    std::optional<QList<ProductAttributeUpdate>> attributes; // always null: attributes come by updates

    static ProductAttributeModelCreate create() { return {}; }

    bool operator==(const ProductAttributeModelCreate &) const = default;
};

// Body of a model update. Null attributes leave them as they are; a list is
// the complete new list (missing attributes are removed, id 0 ones created).
struct ProductAttributeModelUpdate
{
    qint64 productAttributeModelId = 0;
    QString name;
    std::optional<QList<ProductAttributeUpdate>> attributes;

    static ProductAttributeModelUpdate create() { return {}; }
    static ProductAttributeModelUpdate fromModel(const ProductAttributeModel &model);

    bool operator==(const ProductAttributeModelUpdate &) const = default;
};

// Search body of the attribute models.
struct ProductAttributeFilter : SearchPaging
{
    bool operator==(const ProductAttributeFilter &) const = default;
};

QString toString(const ProductAttributeValue &value);
QString toString(const ProductAttribute &value);
QString toString(const ProductAttributeModel &value);
QString toString(const ProductAttributeModelCreate &value);
QString toString(const ProductAttributeUpdate &value);
QString toString(const ProductAttributeModelUpdate &value);
QString toString(const ProductAttributeFilter &value);
QString toString(ProductAttributeTypeEnum member);

} // namespace zavo

template<>
struct zavo::json::EnumCodes<zavo::ProductAttributeTypeEnum>
{
    using E = zavo::ProductAttributeTypeEnum;
    static constexpr EnumCode<E> table[]
        = {{E::text, "text"}, {E::number, "number"}, {E::date, "date"}, {E::checkbox, "checkbox"}};
};
