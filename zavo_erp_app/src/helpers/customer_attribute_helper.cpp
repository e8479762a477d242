/*
 * Adapts the shared attribute inputs to customers: CustomerInputs binds the generic code to the
 * customer's model, attribute and value types, and the methods that build, link or fill values
 * forward to it. What is decided here is the wording, by fixed codes for section titles and for
 * the labels of built-in models.
 */
#include "helpers/customer_attribute_helper.h"

#include "helpers/attribute_inputs.h"
#include "l10n/tx.h"

namespace zavo {

namespace {

using CustomerInputs = attributeInputs::Inputs<
    attributeInputs::PartnerKinds<CustomerAttributeModel,
                                  CustomerAttribute,
                                  CustomerAttributeValue,
                                  &CustomerAttributeModel::customerAttributes,
                                  &CustomerAttribute::customerAttributeValue,
                                  &CustomerAttributeValue::customerAttributeId>>;

} // namespace

void CustomerAttributeHelper::ensureValues(CustomerAttributeModel &model)
{
    CustomerInputs::ensureValues(model);
}

QString CustomerAttributeHelper::modelTitle(const QString &code)
{
    if (code == QLatin1String("MARGE_ACHAT"))
        return tx("Purchase margin", "Marge d'achat");
    if (code == QLatin1String("EXCISE"))
        return tx("Excise", "Accise");
    if (code == QLatin1String("QUADRA"))
        return tx("Quadra Accounting", "Compta Quadra");
    // A code outside the three above shows as "N/A", so a new built-in model needs its own branch
    // here.
    return QStringLiteral("N/A");
}

QString CustomerAttributeHelper::attributeLabel(const CustomerAttribute &attribute, bool internal)
{
    // Other models carry their own titles, shown untranslated; only internal ones go through the
    // codes below, where an unknown code gives "N/A" even if the attribute has a title.
    if (!internal)
        return attribute.title;
    if (attribute.code == QLatin1String("BUY_MARGIN"))
        return tx("Purchase margin", "Marge d'achat");
    if (attribute.code == QLatin1String("EXCISE_NUMBER"))
        return tx("Excise number", "Numéro d'accise");
    if (attribute.code == QLatin1String("NATURE_CODE"))
        return tx("Nature code", "Code nature");
    return QStringLiteral("N/A");
}

std::optional<qsizetype> CustomerAttributeHelper::linkedAttribute(
    const CustomerAttributeModel &model, qsizetype index, bool dependant)
{
    return CustomerInputs::linkedAttribute(model, index, dependant);
}

std::optional<double> CustomerAttributeHelper::numberValue(const QString &text)
{
    return attributeInputs::numberValue(text);
}

QWidget *CustomerAttributeHelper::buildCustomerAttributeValues(
    QWidget *parent,
    const ModelAccess &model,
    const std::function<void(bool relinked)> &onChanged,
    QList<ZavoTextForm *> *checked)
{
    // attributeLabel is handed over as a function, so the generic builder takes its label texts
    // from here.
    return CustomerInputs::build(parent, model, onChanged, checked, &attributeLabel);
}

} // namespace zavo
