#include "helpers/product_attribute_helper.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "helpers/attribute_inputs.h"
#include "l10n/tx.h"

namespace zavo {

namespace {

ProductAttributeValue emptyProductAttributeValue(qint64 attributeId, bool openText, qint64 productId)
{
    ProductAttributeValue value = ProductAttributeValue::create();
    value.productAttributeId = attributeId;
    value.productId = productId;
    value.openText = openText;
    return value;
}

struct ProductAttributeKinds
{
    using Model = ProductAttributeModel;
    using Attribute = ProductAttribute;
    using Value = ProductAttributeValue;
    static constexpr auto attributes = &ProductAttributeModel::productAttributes;
    static constexpr auto value = &ProductAttribute::productAttributeValue;
    static ProductAttributeValue emptyValue(qint64 attributeId)
    {
        return emptyProductAttributeValue(attributeId, true, 0);
    }
    static void numberInput(ZavoNumberForm *field)
    {
        field->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(
            2, ZavoNumberFormatterOptions().integerDigits(7).negatives(true)));
    }
    static void listOptions(ZavoTextFormSelectorOptions &options)
    {
        options.codeFlex = 1;
        options.valueFlex = 1;
    }
};
using ProductInputs = attributeInputs::Inputs<ProductAttributeKinds>;

} // namespace

void ProductAttributeHelper::ensureValues(ProductAttributeModel &model,
                                          bool openText,
                                          qint64 productId)
{
    if (!model.productAttributes)
        model.productAttributes = QList<ProductAttribute>();
    for (ProductAttribute &attribute : *model.productAttributes)
        if (!attribute.productAttributeValue)
            attribute.productAttributeValue = emptyProductAttributeValue(attribute.id,
                                                                         openText,
                                                                         productId);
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
    return ProductInputs::linkedAttribute(model, index, dependant);
}

std::optional<double> ProductAttributeHelper::numberValue(const QString &text)
{
    return attributeInputs::numberValue(text);
}

QString ProductAttributeHelper::numberText(std::optional<double> value)
{
    return attributeInputs::numberText(value);
}

QWidget *ProductAttributeHelper::buildProductAttributeValues(QWidget *parent,
                                                             const ModelAccess &model,
                                                             const OnChanged &onChanged,
                                                             QList<ZavoTextForm *> *checked)
{
    QWidget *inputs = ProductInputs::build(parent, model, onChanged, checked, &attributeLabel);
    inputs->layout()->setAlignment(Qt::AlignTop);
    return inputs;
}

} // namespace zavo
