#pragma once

// Inputs for the customer's attribute values: one per attribute of a model,
// chosen by the attribute's type ("text", "number", "date", "checkbox",
// "value_list"). Each input writes its value into the customer record, found
// afresh through `model` on every change (the record may be rebuilt between
// two edits), and calls `onChanged` when the value really changed.
#include "models/customer/customer_attribute_model.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zavo {

class ZavoTextForm;

class CustomerAttributeHelper
{
public:
    CustomerAttributeHelper() = delete;

    using ModelAccess = std::function<CustomerAttributeModel *()>;

    // The inputs of every attribute of the model, in order. Fields that can be
    // invalid (required ones, selectors) are appended to `checked`.
    static QWidget *buildCustomerAttributeValues(QWidget *parent,
                                                 const ModelAccess &model,
                                                 const std::function<void(bool relinked)> &onChanged,
                                                 QList<ZavoTextForm *> *checked);

    // Gives every attribute without a value an empty one to edit.
    static void ensureValues(CustomerAttributeModel &model);
    // The title of a model's section, by its code.
    static QString modelTitle(const QString &code);
    // An input's label: built-in models name their attributes by code.
    static QString attributeLabel(const CustomerAttribute &attribute, bool internal);
    // The parent (dependant false) or dependant of `index` sharing its link;
    // none unless exactly one exists.
    static std::optional<qsizetype> linkedAttribute(const CustomerAttributeModel &model,
                                                    qsizetype index,
                                                    bool dependant);
    // A number attribute's entry: "," or "." decimals; none for an empty or
    // unreadable text.
    static std::optional<double> numberValue(const QString &text);
};

} // namespace zavo
