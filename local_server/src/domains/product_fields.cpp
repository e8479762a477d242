#include "domains/product_fields.h"

namespace zavo::server {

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
    for (const char *whole : {"priceDecimal",
                              "tareDecimal",
                              "boxDecimal",
                              "unitDecimal",
                              "weightDecimal",
                              "volumeDecimal",
                              "durationComputation",
                              "lotOpened"})
        typed.push_back({whole, ValueKind::wholeNumber});
    return typed;
}

} // namespace zavo::server
