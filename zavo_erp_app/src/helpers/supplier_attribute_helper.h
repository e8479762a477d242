#pragma once

// Inputs for the supplier's attribute values: one per attribute of a model,
// chosen by the attribute's type ("text", "number", "date", "checkbox",
// "value_list"). Each input writes its value into the supplier record, found
// afresh through `model` on every change, and calls `onChanged` when the
// value really changed.
#include "models/supplier/supplier_attribute_model.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zavo {

class ZavoTextForm;

class SupplierAttributeHelper
{
public:
    SupplierAttributeHelper() = delete;

    using ModelAccess = std::function<SupplierAttributeModel *()>;

    // The inputs of every attribute of the model, in order. Fields that can be
    // invalid (required ones, selectors) are appended to `checked`.
    static QWidget *buildSupplierAttributeValues(QWidget *parent,
                                                 const ModelAccess &model,
                                                 const std::function<void(bool relinked)> &onChanged,
                                                 QList<ZavoTextForm *> *checked);

    // Gives every attribute without a value an empty one to edit (supplier 0).
    static void ensureValues(SupplierAttributeModel &model);
    // Gives every attribute a fresh empty value naming the attribute and
    // `supplierId` (a model being added to a supplier, or shown on its own).
    static void resetValues(SupplierAttributeModel &model, qint64 supplierId);
    // The title of a built-in model's card, by its code.
    static QString modelTitle(const QString &code);
    // An input's label: built-in models name their attributes by code.
    static QString attributeLabel(const SupplierAttribute &attribute, bool internal);
};

} // namespace zavo
