#include "helpers/customer_attribute_helper.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "l10n/tx.h"
#include "models/dynamic_value_list_attribute_parameter.h"
#include "services/value_list/e_type_list_service.h"
#include "validators/zavo_validators.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

CustomerAttributeValue *attributeValueAt(const CustomerAttributeHelper::ModelAccess &model,
                                         qsizetype index)
{
    CustomerAttributeModel *current = model ? model() : nullptr;
    if (!current || !current->customerAttributes || index >= current->customerAttributes->size())
        return nullptr;
    auto &attribute = (*current->customerAttributes)[index];
    if (!attribute.customerAttributeValue)
        return nullptr;
    return &*attribute.customerAttributeValue;
}

QString numberText(std::optional<double> value)
{
    if (!value)
        return QStringLiteral("0");
    QString text = QString::number(*value, 'f', 6);
    while (text.endsWith(u'0') && !text.endsWith(QLatin1String(".0")))
        text.chop(1);
    return text;
}

} // namespace

void CustomerAttributeHelper::ensureValues(CustomerAttributeModel &model)
{
    if (!model.customerAttributes)
        return;
    for (CustomerAttribute &attribute : *model.customerAttributes)
        if (!attribute.customerAttributeValue) {
            CustomerAttributeValue value;
            value.customerAttributeId = attribute.id;
            value.openText = true;
            attribute.customerAttributeValue = value;
        }
}

QString CustomerAttributeHelper::modelTitle(const QString &code)
{
    if (code == QLatin1String("MARGE_ACHAT"))
        return tx("Purchase margin", "Marge d'achat");
    if (code == QLatin1String("EXCISE"))
        return tx("Excise", "Accise");
    if (code == QLatin1String("QUADRA"))
        return tx("Quadra Accounting", "Compta Quadra");
    return QStringLiteral("N/A");
}

QString CustomerAttributeHelper::attributeLabel(const CustomerAttribute &attribute, bool internal)
{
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
    if (!model.customerAttributes)
        return std::nullopt;
    const auto &attributes = *model.customerAttributes;
    const auto own = DynamicValueListAttributeParameter::fromText(attributes[index].parameters);
    if (!own || !own->parentLink)
        return std::nullopt;
    std::optional<qsizetype> found;
    int count = 0;
    for (qsizetype i = 0; i < attributes.size(); ++i) {
        if (i == index || attributes[i].parameters.trimmed().isEmpty())
            continue;
        const auto other = DynamicValueListAttributeParameter::fromText(attributes[i].parameters);
        if (other && other->parentLink == own->parentLink && other->parentDependant == dependant) {
            found = i;
            ++count;
        }
    }
    return count == 1 ? found : std::nullopt;
}

std::optional<double> CustomerAttributeHelper::numberValue(const QString &text)
{
    QString normal = text.trimmed();
    normal.replace(u',', u'.');
    if (normal.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = normal.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QWidget *CustomerAttributeHelper::buildCustomerAttributeValues(
    QWidget *parent,
    const ModelAccess &model,
    const std::function<void(bool relinked)> &onChanged,
    QList<ZavoTextForm *> *checked)
{
    auto *part = new QWidget(parent);
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    CustomerAttributeModel *current = model();
    if (!current || !current->customerAttributes)
        return part;
    ensureValues(*current);
    const bool internal = current->internal;
    for (qsizetype index = 0; index < current->customerAttributes->size(); ++index) {
        const CustomerAttribute &attribute = (*current->customerAttributes)[index];
        const QString label = attributeLabel(attribute, internal);
        const CustomerAttributeValue &value = *attribute.customerAttributeValue;
        const QString name = QStringLiteral("attribute_") + attribute.code;
        if (attribute.type == QLatin1String("text")) {
            auto *field = new ZavoTextForm(label, part);
            field->setObjectName(name);
            field->setText(value.valueText);
            field->setSubmitOnFocusChange(true);
            field->setShowErrorText(false);
            field->setApplyValidators(attribute.required);
            if (attribute.required) {
                field->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
                checked->append(field);
            }
            QObject::connect(field,
                             &ZavoTextForm::submitted,
                             part,
                             [model, index, onChanged](const QString &text) {
                                 CustomerAttributeValue *stored = attributeValueAt(model, index);
                                 if (!stored || stored->valueText == text)
                                     return;
                                 stored->valueText = text;
                                 onChanged(false);
                             });
            column->addWidget(field);
        } else if (attribute.type == QLatin1String("number")) {
            auto *field = new ZavoNumberForm(label, part);
            field->setObjectName(name);
            field->setText(numberText(value.valueDecimal));
            field->setSubmitOnFocusChange(true);
            field->setShowErrorText(false);
            field->setApplyValidators(attribute.required);
            if (attribute.required) {
                field->setValidator(
                    [](const std::optional<QString> &text) -> std::optional<QString> {
                        return numberValue(text.value_or(QString())) ? std::nullopt
                                                                     : std::optional(QString());
                    });
                checked->append(field);
            }
            QPointer<ZavoNumberForm> guard(field);
            QObject::connect(field,
                             &ZavoTextForm::submitted,
                             part,
                             [model, index, onChanged, guard](const QString &text) {
                                 CustomerAttributeValue *stored = attributeValueAt(model, index);
                                 if (!stored)
                                     return;
                                 const bool sameText = stored->valueDecimal
                                                       && numberText(stored->valueDecimal) == text;
                                 if (sameText)
                                     return;
                                 stored->valueDecimal = numberValue(text);
                                 if (guard)
                                     guard->setText(numberText(stored->valueDecimal));
                                 onChanged(false);
                             });
            column->addWidget(field);
        } else if (attribute.type == QLatin1String("date")) {
            auto *field = new ZavoDateFormField(part);
            field->setObjectName(name);
            field->setLabel(label);
            field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            if (value.valueDate)
                field->setValue(value.valueDate->toQDateTime());
            QObject::connect(field,
                             &ZavoDateFormField::dateCommitted,
                             part,
                             [model, index, onChanged](const std::optional<QDateTime> &date) {
                                 CustomerAttributeValue *stored = attributeValueAt(model, index);
                                 if (!stored)
                                     return;
                                 const std::optional<ZavoDateTime> next
                                     = date && date->isValid()
                                           ? std::optional(ZavoDateTime::fromQDateTime(*date))
                                           : std::nullopt;
                                 if (stored->valueDate == next)
                                     return;
                                 stored->valueDate = next;
                                 onChanged(false);
                             });
            column->addWidget(field);
        } else if (attribute.type == QLatin1String("checkbox")) {
            auto *box = new ZavoCheckbox(label, value.valueBool.value_or(false), part);
            box->setObjectName(name);
            QObject::connect(box, &ZavoCheckbox::toggled, part, [model, index, onChanged](bool on) {
                CustomerAttributeValue *stored = attributeValueAt(model, index);
                if (!stored || stored->valueBool.value_or(false) == on)
                    return;
                stored->valueBool = on;
                onChanged(false);
            });
            column->addWidget(box);
        } else if (attribute.type == QLatin1String("value_list")) {
            const auto parameters = DynamicValueListAttributeParameter::fromText(
                attribute.parameters);
            const auto list = parameters ? ETypeListService::getEnumFromCode(parameters->valueList)
                                         : std::nullopt;
            if (!list) {
                auto *unknown = new QLabel(label + QStringLiteral(" : N/A"), part);
                unknown->setObjectName(name);
                column->addWidget(unknown);
                continue;
            }
            auto *idText = new QLineEdit(part);
            idText->hide();
            idText->setText(value.valueInt ? QString::number(*value.valueInt) : QString());
            ZavoTextFormSelectorOptions options;
            options.label = label;
            options.listType = *list;
            options.idController = idText;
            options.canAdd = true;
            options.canEdit = true;
            if (attribute.required)
                options.validator = &ZavoValidators::isNullOrEmptyValidatorNoMessage;
            const bool dependant = parameters->parentDependant;
            if (dependant) {
                const auto parent = linkedAttribute(*current, index, false);
                const CustomerAttributeValue *parentValue = parent
                                                                ? attributeValueAt(model, *parent)
                                                                : nullptr;
                options.requiresParent = true;
                options.parentId = parentValue ? parentValue->valueInt : std::nullopt;
            }
            options.onItemSubmitted = [model, index, onChanged](
                                          const std::optional<ValueItem> &item) {
                CustomerAttributeValue *stored = attributeValueAt(model, index);
                const std::optional<qint64> id = item ? std::optional(item->id) : std::nullopt;
                if (!stored || stored->valueInt == id)
                    return;
                stored->valueInt = id;
                // A parent's new choice empties its dependant.
                CustomerAttributeModel *owner = model();
                if (const auto child = owner ? linkedAttribute(*owner, index, true) : std::nullopt)
                    if (CustomerAttributeValue *childValue = attributeValueAt(model, *child))
                        childValue->valueInt.reset();
                onChanged(true);
            };
            auto *selector = new ZavoTextFormSelector(options, part);
            selector->setObjectName(name);
            QObject::connect(idText, &QLineEdit::textChanged, selector, [selector] {
                selector->idControllerChanged();
            });
            checked->append(selector->codeField());
            column->addWidget(selector);
        } else {
            auto *unknown = new QLabel(QStringLiteral("NOT IMPLEMENTED"), part);
            unknown->setObjectName(name);
            column->addWidget(unknown);
        }
    }
    return part;
}

} // namespace zavo
