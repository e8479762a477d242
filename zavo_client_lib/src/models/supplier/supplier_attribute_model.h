#pragma once

#include "models/common/search_paging.h"
#include "models/json/enum_codes.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// One supplier's value of one attribute. The type of its attribute says
// which value field holds the value ("text": valueText, "number":
// valueDecimal, "date": valueDate, "checkbox": valueBool, "value_list":
// valueInt).
struct SupplierAttributeValue
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 supplierAttributeId = 0;
    qint64 supplierId = 0;
    bool openText = false;
    QString valueText; // "" when absent or null
    std::optional<double> valueDecimal;
    std::optional<ZavoDateTime> valueDate;
    std::optional<bool> valueBool;
    std::optional<qint64> valueInt;
    QString action; // carried to the server as read

    // An empty value: identifier, attribute and supplier 0, nothing set.
    static SupplierAttributeValue create() { return {}; }

    // The row fields (id and creation stamps) do not count.
    auto props() const
    {
        return std::tie(supplierAttributeId,
                        supplierId,
                        openText,
                        valueText,
                        valueDecimal,
                        valueDate,
                        valueBool,
                        valueInt,
                        action);
    }
    bool operator==(const SupplierAttributeValue &other) const;
};

// One attribute definition of a supplier attribute model, with the value of
// the supplier that carries the model.
struct SupplierAttribute
{
    qint64 id = 0; // 0 for an attribute added on the client
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code; // given by the server
    QString title;
    QString type;
    bool required = false;
    QString parameters; // JSON text of the type's parameters; "" when absent or null
    qint64 supplierAttributeModelId = 0;
    std::optional<SupplierAttributeValue> supplierAttributeValue;

    // A blank attribute: no code, title or type, not required, no value.
    static SupplierAttribute create() { return {}; }

    auto props() const
    {
        return std::tie(code,
                        title,
                        type,
                        required,
                        parameters,
                        supplierAttributeModelId,
                        supplierAttributeValue);
    }
    bool operator==(const SupplierAttribute &other) const;
};

// A named group of supplier attributes.
struct SupplierAttributeModel
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name;          // "" when absent or null
    bool internal = false; // built in, supplied by the server (a module's code)
    std::optional<QList<SupplierAttribute>> supplierAttributes; // in display order

    auto props() const { return std::tie(code, name, internal, supplierAttributes); }
    bool operator==(const SupplierAttributeModel &other) const;
};

// One attribute of a model update: a new one (id 0), or a stored one kept.
struct SupplierAttributeUpdate
{
    qint64 supplierAttributeId = 0;
    QString title;
    QString type;
    bool required = false;
    QString parameters;

    static SupplierAttributeUpdate fromAttribute(const SupplierAttribute &attribute);

    bool operator==(const SupplierAttributeUpdate &) const = default;
};

// Body of a new model; it is created empty and given attributes by updates.
struct SupplierAttributeModelCreate
{
    QString code;
    QString name;
    std::optional<QList<SupplierAttributeUpdate>> attributes; // always null

    static SupplierAttributeModelCreate create() { return {}; }

    bool operator==(const SupplierAttributeModelCreate &) const = default;
};

// Body of a model change. A list of attributes is the model's complete new
// list (left-out attributes are removed); null leaves them as they are.
struct SupplierAttributeModelUpdate
{
    qint64 supplierAttributeModelId = 0;
    QString name;
    std::optional<QList<SupplierAttributeUpdate>> attributes;

    static SupplierAttributeModelUpdate create() { return {}; }
    // The model's identifier, name and every attribute in order.
    static SupplierAttributeModelUpdate fromModel(const SupplierAttributeModel &model);

    bool operator==(const SupplierAttributeModelUpdate &) const = default;
};

// Search body of the model list.
struct SupplierAttributeFilter : SearchPaging
{
    bool operator==(const SupplierAttributeFilter &) const = default;
};

// The attribute types a user may choose when defining an attribute;
// "value_list" attributes come from the server only.
enum class SupplierAttributeTypeEnum { text, number, date, checkbox };

// The type code of `member` ("text", "number", "date", "checkbox").
QString supplierAttributeTypeCode(SupplierAttributeTypeEnum member);
// The offered types, in the order of the type list.
QList<SupplierAttributeTypeEnum> supplierAttributeTypes();

QString toString(const SupplierAttributeValue &value);
QString toString(const SupplierAttribute &value);
QString toString(const SupplierAttributeModel &value);
QString toString(const SupplierAttributeUpdate &value);
QString toString(const SupplierAttributeModelCreate &value);
QString toString(const SupplierAttributeModelUpdate &value);
QString toString(const SupplierAttributeFilter &value);
QString toString(SupplierAttributeTypeEnum member);

} // namespace zavo

template<>
struct zavo::json::EnumCodes<zavo::SupplierAttributeTypeEnum>
{
    using E = zavo::SupplierAttributeTypeEnum;
    static constexpr EnumCode<E> table[]
        = {{E::text, "text"}, {E::number, "number"}, {E::date, "date"}, {E::checkbox, "checkbox"}};
};
