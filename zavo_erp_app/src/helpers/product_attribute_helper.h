#pragma once

// Inputs for a product's attribute values: one per attribute of a model,
// chosen by the attribute's type ("text", "number", "date", "checkbox",
// "value_list"; any other type shows "NOT IMPLEMENTED"). Each input writes
// into the value record of its attribute, found afresh through `model` on
// every change (the product may be rebuilt between two edits), and calls
// `onChanged` only when the value really changed. Nothing is sent here: the
// caller saves the record that holds the values.
//
// The inputs are the customers' and suppliers' ones (helpers/attribute_inputs.h)
// with the product's number format and list layout; this helper serves the
// product pages (sheet tabs, attribute-model preview, creation).
#include "models/product/product_attribute_model.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zavo {

class ZavoTextForm;

class ProductAttributeHelper
{
public:
    ProductAttributeHelper() = delete;

    using ModelAccess = std::function<ProductAttributeModel *()>;
    // relinked: a parent list changed and its dependant was emptied, so the
    // caller should rebuild the inputs.
    using OnChanged = std::function<void(bool relinked)>;

    // The inputs of every attribute of the model, in order. An attribute
    // without a value record gets a new one first (openText true, product 0).
    // Fields that can be invalid (required ones, selectors) are appended to
    // `checked` when given.
    static QWidget *buildProductAttributeValues(QWidget *parent,
                                                const ModelAccess &model,
                                                const OnChanged &onChanged,
                                                QList<ZavoTextForm *> *checked = nullptr);

    // Gives every attribute without a value an empty one.
    static void ensureValues(ProductAttributeModel &model, bool openText, qint64 productId);
    // Replaces every attribute's value by an empty one.
    static void resetValues(ProductAttributeModel &model, qint64 productId);

    // An input's label: built-in models name their attributes by code.
    static QString attributeLabel(const ProductAttribute &attribute, bool internal);
    // The built-in title of an attribute code, "N/A" for an unknown one.
    static QString specificAttributeTitle(const QString &code);
    // The label of a module code ("FISH" "Marée" / "Fish"...), "N/A" otherwise.
    static QString moduleLabel(const QString &code);
    // A model's name on its own pages: "(" + module label + ")" when built in.
    static QString modelDisplayName(const ProductAttributeModel &model);

    // The parent (dependant false) or dependant of `index` sharing its link;
    // none unless exactly one exists.
    static std::optional<qsizetype> linkedAttribute(const ProductAttributeModel &model,
                                                    qsizetype index,
                                                    bool dependant);
    // A number attribute's entry: "," or "." decimals; none for an empty or
    // unreadable text.
    static std::optional<double> numberValue(const QString &text);
    // A stored number as the field shows it: 12 -> "12.0", none -> "0".
    static QString numberText(std::optional<double> value);
};

} // namespace zavo
