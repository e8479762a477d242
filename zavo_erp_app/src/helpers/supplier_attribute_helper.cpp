/*
 * Binds the shared attribute inputs to the supplier's model, attribute and value types, and adds
 * the supplier's own reset and label rules. Building the inputs and filling in absent values are
 * left to the shared template.
 */
#include "helpers/supplier_attribute_helper.h"

#include "helpers/attribute_inputs.h"
#include "l10n/tx.h"

namespace zavo {

namespace {

using SupplierInputs = attributeInputs::Inputs<
    attributeInputs::PartnerKinds<SupplierAttributeModel,
                                  SupplierAttribute,
                                  SupplierAttributeValue,
                                  &SupplierAttributeModel::supplierAttributes,
                                  &SupplierAttribute::supplierAttributeValue,
                                  &SupplierAttributeValue::supplierAttributeId>>;

} // namespace

void SupplierAttributeHelper::ensureValues(SupplierAttributeModel &model)
{
    SupplierInputs::ensureValues(model);
}

void SupplierAttributeHelper::resetValues(SupplierAttributeModel &model, qint64 supplierId)
{
    // An absent list becomes an empty one, so the loop can dereference it.
    if (!model.supplierAttributes)
        model.supplierAttributes = QList<SupplierAttribute>();
    for (SupplierAttribute &attribute : *model.supplierAttributes) {
        // Any value already held is replaced, so what was entered before is lost; ensureValues is
        // the one for filling gaps.
        SupplierAttributeValue value = SupplierAttributeValue::create();
        value.supplierAttributeId = attribute.id;
        value.supplierId = supplierId;
        attribute.supplierAttributeValue = value;
    }
}

QString SupplierAttributeHelper::modelTitle(const QString &code)
{
    if (code == QLatin1String("QUADRA"))
        return tx("Quadra Accounting", "Compta Quadra");
    // A code without a title here gives "N/A" and not an empty card title.
    return QStringLiteral("N/A");
}

QString SupplierAttributeHelper::attributeLabel(const SupplierAttribute &attribute, bool internal)
{
    // The attribute's own title is used unless the model is built in; then the code alone decides.
    if (!internal)
        return attribute.title;
    if (attribute.code == QLatin1String("NATURE_CODE"))
        return tx("Nature code", "Code nature");
    return QStringLiteral("N/A");
}

QWidget *SupplierAttributeHelper::buildSupplierAttributeValues(
    QWidget *parent,
    const ModelAccess &model,
    const std::function<void(bool relinked)> &onChanged,
    QList<ZavoTextForm *> *checked)
{
    // Passing attributeLabel keeps the labels of built inputs under the rule above.
    return SupplierInputs::build(parent, model, onChanged, checked, &attributeLabel);
}

} // namespace zavo
