#pragma once

// The inputs of attribute values, one set for the customer, supplier and
// product sheets and the lot pages (their attribute records have the same
// shape, or are brought to it). `T` names
// the record kinds and their members, and what a domain sets on its own:
//   Model, Attribute, Value: the model, attribute and value records;
//   attributes: Model's list of Attribute; value: Attribute's Value;
//   emptyValue(attributeId): the value record an attribute without one gets;
//   numberInput(field), listOptions(options): the domain's input settings.
// Each input writes into the value record of its attribute, found afresh
// through `model` on every change (the record may be rebuilt between two
// edits), and calls `onChanged` only when the value really changed.
// Included only by the helpers that instantiate it.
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

#include <functional>
#include <optional>

namespace zavo::attributeInputs {

// A number as its input shows it: "0" when absent, whole numbers with ".0".
inline QString numberText(std::optional<double> value)
{
    if (!value)
        return QStringLiteral("0");
    QString text = QString::number(*value, 'f', 6);
    while (text.endsWith(u'0') && !text.endsWith(QLatin1String(".0")))
        text.chop(1);
    return text;
}

// A number attribute's entry: "," or "." decimals; none for an empty or
// unreadable text.
inline std::optional<double> numberValue(const QString &text)
{
    QString normal = text.trimmed();
    normal.replace(u',', u'.');
    if (normal.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = normal.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The kinds of a partner (customer or supplier): an empty value is open
// text, numbers take any entry and value lists can be added to and edited.
template<class M, class A, class V, auto Attributes, auto ValueOf, auto AttributeId>
struct PartnerKinds
{
    using Model = M;
    using Attribute = A;
    using Value = V;
    static constexpr auto attributes = Attributes;
    static constexpr auto value = ValueOf;
    static Value emptyValue(qint64 attributeId)
    {
        Value empty;
        empty.*AttributeId = attributeId;
        empty.openText = true;
        return empty;
    }
    static void numberInput(ZavoNumberForm *) {}
    static void listOptions(ZavoTextFormSelectorOptions &options)
    {
        options.canAdd = true;
        options.canEdit = true;
    }
};

// How the inputs show: their object names are `namePrefix` + the attribute's
// code; read-only inputs show the values without letting them change.
struct InputLook
{
    QString namePrefix = QStringLiteral("attribute_");
    bool readOnly = false;
};

template<class T>
struct Inputs
{
    using Model = typename T::Model;
    using Attribute = typename T::Attribute;
    using Value = typename T::Value;
    using ModelAccess = std::function<Model *()>;

    static Value *attributeValueAt(const ModelAccess &model, qsizetype index)
    {
        Model *current = model ? model() : nullptr;
        if (!current || !(current->*T::attributes) || index >= (current->*T::attributes)->size())
            return nullptr;
        auto &attribute = (*(current->*T::attributes))[index];
        if (!(attribute.*T::value))
            return nullptr;
        return &*(attribute.*T::value);
    }

    static void ensureValues(Model &model)
    {
        if (!(model.*T::attributes))
            return;
        for (Attribute &attribute : *(model.*T::attributes))
            if (!(attribute.*T::value))
                (attribute.*T::value) = T::emptyValue(attribute.id);
    }

    static std::optional<qsizetype> linkedAttribute(const Model &model,
                                                    qsizetype index,
                                                    bool dependant)
    {
        if (!(model.*T::attributes))
            return std::nullopt;
        const auto &attributes = *(model.*T::attributes);
        const auto own = DynamicValueListAttributeParameter::fromText(attributes[index].parameters);
        if (!own || !own->parentLink)
            return std::nullopt;
        std::optional<qsizetype> found;
        int count = 0;
        for (qsizetype i = 0; i < attributes.size(); ++i) {
            if (i == index || attributes[i].parameters.trimmed().isEmpty())
                continue;
            const auto other = DynamicValueListAttributeParameter::fromText(
                attributes[i].parameters);
            if (other && other->parentLink == own->parentLink
                && other->parentDependant == dependant) {
                found = i;
                ++count;
            }
        }
        return count == 1 ? found : std::nullopt;
    }

    // A number input's submitted text, stored when it names another number
    // than the one stored; the input then shows the stored number again. An
    // absent number shows "0": leaving it untouched stores nothing.
    static bool storeNumber(Value &stored, const QString &text, ZavoNumberForm *field)
    {
        if (text == numberText(stored.valueDecimal))
            return false;
        const std::optional<double> next = numberValue(text);
        const bool changed = next != stored.valueDecimal;
        stored.valueDecimal = next;
        if (field)
            field->setText(numberText(stored.valueDecimal));
        return changed;
    }

    static QWidget *build(
        QWidget *parent,
        const ModelAccess &model,
        const std::function<void(bool relinked)> &onChanged,
        QList<ZavoTextForm *> *checked,
        const std::function<QString(const Attribute &, bool internal)> &attributeLabel,
        const InputLook &look = {})
    {
        auto *part = new QWidget(parent);
        auto *column = new QVBoxLayout(part);
        column->setContentsMargins(0, 0, 0, 0);
        Model *current = model ? model() : nullptr;
        if (!current || !(current->*T::attributes))
            return part;
        ensureValues(*current);
        const bool internal = current->internal;
        const auto check = [checked](ZavoTextForm *field) {
            if (checked)
                checked->append(field);
        };
        for (qsizetype index = 0; index < (current->*T::attributes)->size(); ++index) {
            const Attribute &attribute = (*(current->*T::attributes))[index];
            const QString label = attributeLabel(attribute, internal);
            const Value &value = *(attribute.*T::value);
            const QString name = look.namePrefix + attribute.code;
            if (attribute.type == QLatin1String("text")) {
                auto *field = new ZavoTextForm(label, part);
                field->setObjectName(name);
                field->setText(value.valueText);
                if (look.readOnly)
                    field->setReadOnly(true);
                field->setSubmitOnFocusChange(true);
                field->setShowErrorText(false);
                field->setApplyValidators(attribute.required);
                if (attribute.required) {
                    field->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
                    check(field);
                }
                QObject::connect(field,
                                 &ZavoTextForm::submitted,
                                 part,
                                 [model, index, onChanged](const QString &text) {
                                     Value *stored = attributeValueAt(model, index);
                                     if (!stored || stored->valueText == text)
                                         return;
                                     stored->valueText = text;
                                     onChanged(false);
                                 });
                column->addWidget(field);
            } else if (attribute.type == QLatin1String("number")) {
                auto *field = new ZavoNumberForm(label, part);
                field->setObjectName(name);
                T::numberInput(field);
                field->setText(numberText(value.valueDecimal));
                if (look.readOnly)
                    field->setReadOnly(true);
                field->setSubmitOnFocusChange(true);
                field->setShowErrorText(false);
                field->setApplyValidators(attribute.required);
                if (attribute.required) {
                    field->setValidator(
                        [](const std::optional<QString> &text) -> std::optional<QString> {
                            return numberValue(text.value_or(QString())) ? std::nullopt
                                                                         : std::optional(QString());
                        });
                    check(field);
                }
                QPointer<ZavoNumberForm> guard(field);
                QObject::connect(field,
                                 &ZavoTextForm::submitted,
                                 part,
                                 [model, index, onChanged, guard](const QString &text) {
                                     Value *stored = attributeValueAt(model, index);
                                     if (!stored || !storeNumber(*stored, text, guard))
                                         return;
                                     onChanged(false);
                                 });
                column->addWidget(field);
            } else if (attribute.type == QLatin1String("date")) {
                auto *field = new ZavoDateFormField(part);
                field->setObjectName(name);
                field->setLabel(label);
                field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
                if (look.readOnly)
                    field->setEnabled(false);
                if (value.valueDate)
                    field->setValue(value.valueDate->toQDateTime());
                QObject::connect(field,
                                 &ZavoDateFormField::dateCommitted,
                                 part,
                                 [model, index, onChanged](const std::optional<QDateTime> &date) {
                                     Value *stored = attributeValueAt(model, index);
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
                if (look.readOnly)
                    box->setEnabled(false);
                QObject::connect(box,
                                 &ZavoCheckbox::toggled,
                                 part,
                                 [model, index, onChanged](bool on) {
                                     Value *stored = attributeValueAt(model, index);
                                     if (!stored || stored->valueBool.value_or(false) == on)
                                         return;
                                     stored->valueBool = on;
                                     onChanged(false);
                                 });
                column->addWidget(box);
            } else if (attribute.type == QLatin1String("value_list")) {
                const auto parameters = DynamicValueListAttributeParameter::fromText(
                    attribute.parameters);
                const auto list = parameters
                                      ? ETypeListService::getEnumFromCode(parameters->valueList)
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
                T::listOptions(options);
                if (attribute.required)
                    options.validator = &ZavoValidators::isNullOrEmptyValidatorNoMessage;
                const bool dependant = parameters->parentDependant;
                if (dependant) {
                    const auto parent = linkedAttribute(*current, index, false);
                    const Value *parentValue = parent ? attributeValueAt(model, *parent) : nullptr;
                    options.requiresParent = true;
                    options.parentId = parentValue ? parentValue->valueInt : std::nullopt;
                }
                options.onItemSubmitted = [model, index, onChanged](
                                              const std::optional<ValueItem> &item) {
                    Value *stored = attributeValueAt(model, index);
                    const std::optional<qint64> id = item ? std::optional(item->id) : std::nullopt;
                    if (!stored || stored->valueInt == id)
                        return;
                    stored->valueInt = id;
                    // A parent's new choice empties its dependant.
                    bool relinked = false;
                    Model *owner = model();
                    if (const auto child = owner ? linkedAttribute(*owner, index, true)
                                                 : std::nullopt)
                        if (Value *childValue = attributeValueAt(model, *child)) {
                            childValue->valueInt.reset();
                            relinked = true;
                        }
                    onChanged(relinked);
                };
                auto *selector = new ZavoTextFormSelector(options, part);
                selector->setObjectName(name);
                if (look.readOnly)
                    selector->setEnabledField(false);
                QObject::connect(idText, &QLineEdit::textChanged, selector, [selector] {
                    selector->idControllerChanged();
                });
                check(selector->codeField());
                column->addWidget(selector);
            } else {
                auto *unknown = new QLabel(QStringLiteral("NOT IMPLEMENTED"), part);
                unknown->setObjectName(name);
                column->addWidget(unknown);
            }
        }
        return part;
    }
};

} // namespace zavo::attributeInputs
