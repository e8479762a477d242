#include "helpers/product_attribute_helper.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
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

ProductAttributeValue *productValueAt(const ProductAttributeHelper::ModelAccess &model,
                                        qsizetype index)
{
    ProductAttributeModel *current = model ? model() : nullptr;
    if (!current || !current->productAttributes || index >= current->productAttributes->size())
        return nullptr;
    auto &attribute = (*current->productAttributes)[index];
    if (!attribute.productAttributeValue)
        return nullptr;
    return &*attribute.productAttributeValue;
}

ProductAttributeValue emptyProductAttributeValue(qint64 attributeId, bool openText, qint64 productId)
{
    ProductAttributeValue value = ProductAttributeValue::create();
    value.productAttributeId = attributeId;
    value.productId = productId;
    value.openText = openText;
    return value;
}

} // namespace

void ProductAttributeHelper::ensureValues(ProductAttributeModel &model,
                                          bool openText,
                                          qint64 productId)
{
    if (!model.productAttributes)
        model.productAttributes = QList<ProductAttribute>();
    for (ProductAttribute &attribute : *model.productAttributes)
        if (!attribute.productAttributeValue)
            attribute.productAttributeValue = emptyProductAttributeValue(attribute.id, openText, productId);
}

void ProductAttributeHelper::resetValues(ProductAttributeModel &model, qint64 productId)
{
    if (!model.productAttributes)
        model.productAttributes = QList<ProductAttribute>();
    for (ProductAttribute &attribute : *model.productAttributes)
        attribute.productAttributeValue = emptyProductAttributeValue(attribute.id, false, productId);
}

QString ProductAttributeHelper::specificAttributeTitle(const QString &code)
{
    struct Title
    {
        const char *code;
        const char *english;
        const char *french;
    };
    static const Title titles[] = {
        {"FISHING_ZONE", "Fishing zone", "Zone de pêche"},
        {"SUBFISHING_ZONE", "Sub fishing zone", "Sous zone de pêche"},
        {"FISHING_MODE", "Fishing mode", "Mode de pêche"},
        {"STORAGE_TEMP", "Storage temperature", "Température de conservation"},
        {"IS_ALIVE", "Alive", "Vivant"},
        {"DEGREE", "Degree", "Degrés"},
        {"VOLUME_PER_UNIT", "Volume per unit (cl)", "Volume par pièce (cl)"},
        {"COLOR", "Color", "Couleur"},
        {"REGION", "Region", "Région"},
        {"IGP_AOP", "IGP AOP", "IGP AOP"},
        {"BIO", "Bio", "Bio"},
        {"VINTAGE", "Vintage", "Millesime"},
        {"ORIGIN", "Origin", "Origine"},
        {"BORN", "Born", "Né"},
        {"RAISED", "Raised", "Élevé"},
        {"SLAUGHTERED", "Slaughtered", "Abattu"},
        {"SLAUGHTERHOUSE", "Slaughterhouse", "Abattoir"},
        {"CUT_WORKSHOP", "Cut workshop", "Atelier de découpe"},
    };
    for (const Title &title : titles)
        if (code == QLatin1String(title.code))
            return tx(title.english, title.french);
    return QStringLiteral("N/A");
}

QString ProductAttributeHelper::moduleLabel(const QString &code)
{
    if (code == QLatin1String("FISH"))
        return tx("Fish", "Marée");
    if (code == QLatin1String("ALCOHOL"))
        return tx("Alcohol", "Alcool");
    if (code == QLatin1String("CUSTOMS"))
        return tx("Customs", "Douane");
    if (code == QLatin1String("SUPPLY_INPUT"))
        return tx("Supply Input", "Saisie Approvisionnment");
    if (code == QLatin1String("MEAT"))
        return tx("Meat", "Produits Carnés");
    if (code == QLatin1String("B2B"))
        return tx("B2B order site", "Site de commande B2B");
    if (code == QLatin1String("QUADRA"))
        return tx("Quadra Accounting", "Compta Quadra");
    return QStringLiteral("N/A");
}

QString ProductAttributeHelper::modelDisplayName(const ProductAttributeModel &model)
{
    if (model.internal)
        return QStringLiteral("(") + moduleLabel(model.code) + QStringLiteral(")");
    return model.name;
}

QString ProductAttributeHelper::attributeLabel(const ProductAttribute &attribute, bool internal)
{
    return internal ? specificAttributeTitle(attribute.code) : attribute.title;
}

std::optional<qsizetype> ProductAttributeHelper::linkedAttribute(const ProductAttributeModel &model,
                                                                 qsizetype index,
                                                                 bool dependant)
{
    if (!model.productAttributes)
        return std::nullopt;
    const auto &attributes = *model.productAttributes;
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

std::optional<double> ProductAttributeHelper::numberValue(const QString &text)
{
    QString normal = text.trimmed();
    normal.replace(u',', u'.');
    if (normal.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = normal.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString ProductAttributeHelper::numberText(std::optional<double> value)
{
    if (!value)
        return QStringLiteral("0");
    QString text = QString::number(*value, 'f', 6);
    while (text.endsWith(u'0') && !text.endsWith(QLatin1String(".0")))
        text.chop(1);
    return text;
}

QWidget *ProductAttributeHelper::buildProductAttributeValues(QWidget *parent,
                                                             const ModelAccess &model,
                                                             const OnChanged &onChanged,
                                                             QList<ZavoTextForm *> *checked)
{
    auto *part = new QWidget(parent);
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setAlignment(Qt::AlignTop);
    ProductAttributeModel *current = model ? model() : nullptr;
    if (!current)
        return part;
    ensureValues(*current, true, 0);
    const bool internal = current->internal;
    auto check = [checked](ZavoTextForm *field) {
        if (checked)
            checked->append(field);
    };
    for (qsizetype index = 0; index < current->productAttributes->size(); ++index) {
        const ProductAttribute &attribute = (*current->productAttributes)[index];
        const QString label = attributeLabel(attribute, internal);
        const ProductAttributeValue &value = *attribute.productAttributeValue;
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
                check(field);
            }
            QPointer<ZavoTextForm> guard(field);
            QObject::connect(field,
                             &ZavoTextForm::submitted,
                             part,
                             [model, index, onChanged, guard](const QString &text) {
                                 ProductAttributeValue *stored = productValueAt(model, index);
                                 if (!stored || stored->valueText == text)
                                     return;
                                 stored->valueText = text;
                                 if (guard)
                                     guard->setText(text);
                                 onChanged(false);
                             });
            column->addWidget(field);
        } else if (attribute.type == QLatin1String("number")) {
            auto *field = new ZavoNumberForm(label, part);
            field->setObjectName(name);
            field->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(
                2, ZavoNumberFormatterOptions().integerDigits(7).negatives(true)));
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
                check(field);
            }
            QPointer<ZavoNumberForm> guard(field);
            QObject::connect(field,
                             &ZavoTextForm::submitted,
                             part,
                             [model, index, onChanged, guard](const QString &text) {
                                 ProductAttributeValue *stored = productValueAt(model, index);
                                 if (!stored)
                                     return;
                                 const std::optional<double> next = numberValue(text);
                                 // With a number stored, the same number changes nothing.
                                 if (stored->valueDecimal && next == stored->valueDecimal)
                                     return;
                                 if (!stored->valueDecimal && !next) {
                                     if (guard)
                                         guard->setText(numberText(std::nullopt));
                                     return;
                                 }
                                 stored->valueDecimal = next;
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
                                 ProductAttributeValue *stored = productValueAt(model, index);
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
                ProductAttributeValue *stored = productValueAt(model, index);
                if (!stored || (stored->valueBool && *stored->valueBool == on))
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
                // A list this client does not know: shown by name, not editable.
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
            options.codeFlex = 1;
            options.valueFlex = 1;
            if (attribute.required)
                options.validator = &ZavoValidators::isNullOrEmptyValidatorNoMessage;
            if (parameters->parentDependant) {
                const auto parentIndex = linkedAttribute(*current, index, false);
                const ProductAttributeValue *parentValue
                    = parentIndex ? productValueAt(model, *parentIndex) : nullptr;
                options.requiresParent = true;
                options.parentId = parentValue ? parentValue->valueInt : std::nullopt;
            }
            options.onItemSubmitted = [model, index, onChanged](
                                          const std::optional<ValueItem> &item) {
                ProductAttributeValue *stored = productValueAt(model, index);
                const std::optional<qint64> id = item ? std::optional(item->id) : std::nullopt;
                if (!stored || stored->valueInt == id)
                    return;
                stored->valueInt = id;
                // A parent's new choice empties its dependant.
                bool relinked = false;
                ProductAttributeModel *owner = model();
                if (const auto child = owner ? linkedAttribute(*owner, index, true) : std::nullopt)
                    if (ProductAttributeValue *childValue = productValueAt(model, *child)) {
                        childValue->valueInt.reset();
                        relinked = true;
                    }
                onChanged(relinked);
            };
            auto *selector = new ZavoTextFormSelector(options, part);
            selector->setObjectName(name);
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

} // namespace zavo
