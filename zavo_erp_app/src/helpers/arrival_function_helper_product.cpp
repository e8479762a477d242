/*
 * Builds a new purchase line from a product chosen for the document being edited.
 * arrivalDetailFromProduct looks up the supplier's reference, settles the buy unit and price, then
 * fills the line, its order snapshot, its product snapshot and a blank lot. It returns nothing
 * when there is no document or a unit is missing. The line is only returned, not added to the
 * document.
 */
#include "helpers/arrival_function_helper.h"
#include "helpers/document_line_fields.h"
#include "models/product/product.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"

namespace zavo {

namespace {

// The document supplier's first reference for the product, in list order.
const ProductSupplierReference *arrivalSupplierReference(const Product &product, qint64 supplierId)
{
    // The returned pointer refers into the product's own list, so it must not be used after the
    // product is gone or that list has changed.
    if (!product.productSupplierReferences)
        return nullptr;
    for (const ProductSupplierReference &reference : *product.productSupplierReferences)
        if (reference.supplierId == supplierId)
            return &reference;
    return nullptr;
}

// The order and sell units are dereferenced unchecked, so the caller must make sure that the
// product has both. The buy unit is a separate argument because the supplier's unit may replace
// the product's default.
ArrivalDetailExtension arrivalProductSnapshot(const Product &product, const Unit &buyUnit)
{
    ArrivalDetailExtension snapshot;
    snapshot.originId = product.originId;
    if (product.origin) {
        snapshot.originCode = product.origin->code;
        snapshot.originName = product.origin->name;
    }
    snapshot.itemState = product.state;
    snapshot.durationType = product.durationType;
    snapshot.durationManagement = product.durationManagement;
    snapshot.durationApplication = product.durationApplication;
    // Without a value in the product, the snapshot keeps its default.
    if (product.durationComputation)
        snapshot.durationComputation = *product.durationComputation;
    snapshot.splitable = product.splitable;
    snapshot.batchManagement = product.batchManagement;
    snapshot.tarePerBox = product.tarePerBox;
    snapshot.unitPerBox = product.unitPerBox;
    snapshot.weightPerUnit = product.weightPerUnit;
    snapshot.weightPerBox = product.weightPerBox;
    snapshot.defaultBuyUnitId = buyUnit.id;
    snapshot.defaultBuyUnitCode = buyUnit.code;
    snapshot.defaultBuyUnitName = buyUnit.name;
    // getArrivalDetailBuyQuantity later uses this base to decide which measure of the line is the
    // bought quantity.
    snapshot.defaultBuyUnitBase = buyUnit.baseUnit;
    snapshot.defaultOrderUnitId = product.defaultOrderUnitId;
    snapshot.defaultOrderUnitCode = product.defaultOrderUnit->code;
    snapshot.defaultOrderUnitName = product.defaultOrderUnit->name;
    snapshot.defaultOrderUnitBase = product.defaultOrderUnit->baseUnit;
    snapshot.defaultSellUnitId = product.defaultSellUnitId;
    snapshot.defaultSellUnitCode = product.defaultSellUnit->code;
    snapshot.defaultSellUnitName = product.defaultSellUnit->name;
    snapshot.defaultSellUnitBase = product.defaultSellUnit->baseUnit;
    snapshot.productDefinitionCode = product.productDefinitionCode;
    return snapshot;
}

// A blank lot with the product's attributes, model by model, the product's
// values as the starting values.
Lot arrivalBlankLot(const Product &product)
{
    Lot lot;
    lot.productDefinitionCode = product.productDefinitionCode;
    QList<LotAttribute> attributes;
    // Attributes of all models end up in one flat list, in model order: models with 2 and 3
    // attributes give 5 entries, each carrying its model's code. A missing list counts as empty,
    // and the loop keeps the temporary list from value_or alive while it runs.
    for (const ProductAttributeModel &model :
         product.productAttributeModels.value_or(QList<ProductAttributeModel>())) {
        for (const ProductAttribute &definition :
             model.productAttributes.value_or(QList<ProductAttribute>())) {
            LotAttribute attribute;
            attribute.modelCode = model.code;
            attribute.internal = model.internal;
            attribute.isProductDefinition = model.isProductDefinition;
            attribute.code = definition.code;
            attribute.title = definition.title;
            attribute.type = definition.type;
            attribute.required = definition.required;
            attribute.copyOnProduction = definition.copyOnProduction;
            attribute.parameters = definition.parameters;
            // An attribute without a product value is still added, with its value fields left at
            // their defaults.
            if (const auto &value = definition.productAttributeValue) {
                attribute.openText = value->openText;
                attribute.valueText = value->valueText;
                attribute.valueDecimal = value->valueDecimal;
                attribute.valueDate = value->valueDate;
                attribute.valueBool = value->valueBool;
                attribute.valueInt = value->valueInt;
            }
            attributes.append(attribute);
        }
    }
    lot.lotAttributes = attributes;
    return lot;
}

} // namespace

std::optional<ArrivalDetail> ArrivalFunctionHelper::arrivalDetailFromProduct(
    const ArrivalDetailChangeNotifier &editState, const Product &product)
{
    const auto &header = editState.object();
    if (!header)
        return std::nullopt;
    const ProductSupplierReference *reference = arrivalSupplierReference(product,
                                                                         header->supplierId);
    std::optional<Unit> buyUnit = product.defaultBuyUnit;
    // The supplier's unit wins only if the reference has both the id and the unit itself;
    // otherwise the product's default stays.
    if (reference && reference->buyUnitId && reference->buyUnit)
        buyUnit = reference->buyUnit;
    // Without its units the product cannot be counted on a purchase line.
    if (!buyUnit || !product.defaultOrderUnit || !product.defaultSellUnit)
        return std::nullopt;

    // Any document that is not a quote, a validated one included, gets an "N" line, whose values
    // the getters read from orderDetail.
    const QString status = isQuote(editState) ? QStringLiteral("Q") : QStringLiteral("N");
    std::optional<double> basePrice;
    if (product.tariffBase)
        basePrice = product.tariffBase->tariff;

    ArrivalDetail line;
    // Runs before the assignments below, so their values replace whatever it set in the same
    // fields.
    document_line::startProductLine(line, product, status);
    line.fiscalStatus = QStringLiteral("STANDARD");
    // A supplier reference takes precedence over the base tariff: with a buyTariff of 8.2 and a
    // base tariff of 10, priceEntry is 8.2 and priceBase 10. With neither, priceEntry is 0 while
    // priceBase stays empty.
    line.priceEntry = reference ? reference->buyTariff : basePrice.value_or(0);
    line.priceBase = basePrice;
    line.amountExcludingVat = 0;
    line.supplierProductReference = reference ? reference->supplierReference : QString();
    if (reference)
        line.minimumOrderQuantity = reference->minimumOrderQuantity;
    line.isFree = false;

    // The order snapshot is filled for quote lines too, not just for "N" lines.
    ArrivalOrderDetail ordered;
    document_line::startOrdered(ordered, product);
    ordered.fiscalStatus = QStringLiteral("STANDARD");
    line.orderDetail = ordered;
    line.detailExtension = arrivalProductSnapshot(product, *buyUnit);
    line.lot = arrivalBlankLot(product);
    return line;
}

} // namespace zavo
