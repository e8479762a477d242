#include "domains/product_fields.h"

#include "domains/attribute_fields.h"

namespace zavo::server {

namespace {

TypedField listOf(const char *field,
                  std::initializer_list<const char *> texts,
                  std::initializer_list<const char *> numbers,
                  std::initializer_list<const char *> wholeNumbers = {})
{
    TypedField list{field, ValueKind::list};
    addTyped(list.items, ValueKind::text, {"createDate"});
    addTyped(list.items, ValueKind::text, texts);
    addTyped(list.items, ValueKind::number, numbers);
    addTyped(list.items, ValueKind::wholeNumber, wholeNumbers);
    return list;
}

// The product's lists of records, as the product pages read their items.
std::vector<TypedField> productSubRecordFields()
{
    return {listOf("productSupplierReferences",
                   {"supplierReference", "label1", "label2"},
                   {"buyTariff", "minimumOrderQuantity"},
                   {"deliveryTime"}),
            listOf("productBarcodes", {"identifier", "label1", "barcodeType"}, {}),
            listOf("productTrads", {"label1", "label2", "description"}, {}, {"langIdentifier"}),
            listOf("productTags", {"code", "name", "complements"}, {}),
            listOf("depositProductLinks", {}, {"quantity", "unitPriceOverride"}),
            listOf("customerPrices", {"startDate"}, {"price"}),
            attributeModelsOf("product")};
}

} // namespace

std::vector<TypedField> productTypedFields()
{
    std::vector<TypedField> typed;
    for (const char *text : {"preparationInstructions1",
                             "preparationInstructions2",
                             "description",
                             "internalNotes",
                             "state",
                             "durationType",
                             "durationManagement",
                             "durationApplication",
                             "printTraceabilityLabel",
                             "productDefinitionCode",
                             "euNomenclatureCode",
                             "euNomenclatureLabel"})
        typed.push_back({text, ValueKind::text});
    for (const char *flag : {"appAvailability",
                             "crmAvailability",
                             "b2bAvailability",
                             "sellable",
                             "buyable",
                             "batchManagement",
                             "splitable",
                             "cuttable",
                             "printBuyLabel",
                             "printSellLabel",
                             "weightedAveragePricesCorrect"})
        typed.push_back({flag, ValueKind::flag});
    for (const char *amount : {"unitPerBox",
                               "tarePerBox",
                               "weightPerBox",
                               "weightPerUnit",
                               "weightedAveragePurchasePrice",
                               "weightedAverageStockPrice",
                               "weightedAverageCostPrice",
                               "stockReal",
                               "stockAvailable",
                               "stockInOrder",
                               "stockForward"})
        typed.push_back({amount, ValueKind::number});
    // Every page writes the product's figures with these many decimals, and
    // the prices count with a 64-bit power of ten.
    for (const char *decimals : {"priceDecimal",
                                 "tareDecimal",
                                 "boxDecimal",
                                 "unitDecimal",
                                 "weightDecimal",
                                 "volumeDecimal"})
        typed.push_back({decimals, ValueKind::wholeNumber, {}, std::pair{0LL, 18LL}});
    addTyped(typed, ValueKind::wholeNumber, {"durationComputation", "lotOpened"});
    for (TypedField &list : productSubRecordFields())
        typed.push_back(std::move(list));
    return typed;
}

} // namespace zavo::server
