#pragma once

#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// One customer's value of one attribute. The type of its attribute says
// which value field holds the value ("text": valueText, "number":
// valueDecimal, "date": valueDate, "checkbox": valueBool, "value_list":
// valueInt).
struct CustomerAttributeValue
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 customerAttributeId = 0;
    qint64 customerId = 0;
    bool openText = false;
    QString valueText; // "" when absent or null
    std::optional<double> valueDecimal;
    std::optional<ZavoDateTime> valueDate;
    std::optional<bool> valueBool;
    std::optional<qint64> valueInt;
    QString action; // carried to the server as read

    // The row fields (id and creation stamps) do not count.
    auto props() const
    {
        return std::tie(customerAttributeId,
                        customerId,
                        openText,
                        valueText,
                        valueDecimal,
                        valueDate,
                        valueBool,
                        valueInt,
                        action);
    }
    bool operator==(const CustomerAttributeValue &other) const;
};

// One attribute definition of a customer attribute model, with the value of
// the customer that carries the model.
struct CustomerAttribute
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString title;
    QString type;
    bool required = false;
    QString parameters; // JSON text of the type's parameters; "" when absent or null
    qint64 customerAttributeModelId = 0;
    std::optional<CustomerAttributeValue> customerAttributeValue;

    auto props() const
    {
        return std::tie(code,
                        title,
                        type,
                        required,
                        parameters,
                        customerAttributeModelId,
                        customerAttributeValue);
    }
    bool operator==(const CustomerAttribute &other) const;
};

// A named group of customer attributes. Customer models only arrive inside
// the customer record; the client neither creates nor edits them.
struct CustomerAttributeModel
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name;          // "" when absent or null
    bool internal = false; // built in, supplied by the server
    std::optional<QList<CustomerAttribute>> customerAttributes;

    auto props() const { return std::tie(code, name, internal, customerAttributes); }
    bool operator==(const CustomerAttributeModel &other) const;
};

QString toString(const CustomerAttributeValue &value);
QString toString(const CustomerAttribute &value);
QString toString(const CustomerAttributeModel &value);

} // namespace zavo
