// The key lists of the sales records, in the order the client writes them.
#include "domains/document_keys.h"
#include "domains/sales_records.h"

namespace zavo::server::sales {

namespace {

// The price as entered, its discount, the net amount and the VAT rate.
const KeyList &saleNetPriceKeys()
{
    static const KeyList keys{"priceEntry",
                              "isNetWeightPrice",
                              "isFree",
                              "discount",
                              "priceExcludingTax",
                              "amountExcludingTax",
                              "vatRateId",
                              "vatRate"};
    return keys;
}

// The values an order or quote snapshot keeps, from the quantities to the VAT regimes.
const KeyList &saleSnapshotValues()
{
    static const KeyList keys = joinKeys({{"preparationInstructions1", "preparationInstructions2"},
                                          quantityDecimalKeys(),
                                          {"tare",
                                           "box",
                                           "unit",
                                           "weight",
                                           "waste",
                                           "volume",
                                           "purchasePrice",
                                           "priceBase",
                                           "priceDecimal",
                                           "costPrice",
                                           "costExtendedPrice"},
                                          saleNetPriceKeys(),
                                          {"totalLineCost",
                                           "totalHeaderCost",
                                           "totalCost",
                                           "entryMode",
                                           "productVatApplianceId",
                                           "productTaxProfileId"}});
    return keys;
}

} // namespace

const std::vector<std::string> &headerKeys()
{
    static const KeyList keys = joinKeys(
        {headerLeadKeys(),
         {"preparationInfo", "remark", "isFigured"},
         partnerKeys("customer"),
         itemKeys("customerGroup"),
         itemKeys("customerFamily"),
         itemKeys("customerSubFamily"),
         {"customerVatApplianceId", "customerTaxProfileId", "customerTariffId"},
         itemKeys("representative"),
         {"desiredDeliveryDate"},
         contactKeys(),
         itemKeys("deliveryRound"),
         {"deliveryRoundInstanceId", "deliveryRoundInstancePosition", "deliveryId"},
         deliveryAddressKeys(),
         {"deliveryInstructions"},
         itemKeys("segment"),
         itemKeys("billingSegment"),
         {"orderReference", "discount", "marginGrossAmount", "marginGrossPercent"},
         totalKeys(),
         {"printQuoteDate",
          "printOrderDate",
          "printPickingNoteDate",
          "printDeliveryNoteDate",
          "printProformaDate",
          "printDSADate",
          "printInvoiceDate"},
         aiAnalysisKeys(),
         {"extras", "deposits", "packagings", "totalCosts", "unitCosts", "taxes", "includedTaxes"},
         headerTailKeys()});
    return keys;
}

const std::vector<std::string> &lineKeys()
{
    static const KeyList keys = joinKeys({lineLeadKeys(),
                                          {"statusOrigin",
                                           "status",
                                           "productId",
                                           "productCode",
                                           "lotId",
                                           "lotCode",
                                           "label1",
                                           "label2",
                                           "warehouseId",
                                           "preparationInstructions1",
                                           "preparationInstructions2"},
                                          quantityDecimalKeys(),
                                          {"tare",
                                           "box",
                                           "unit",
                                           "weight",
                                           "waste",
                                           "volume",
                                           "priceDecimal",
                                           "purchasePrice",
                                           "costPrice",
                                           "salesCharges",
                                           "costExtendedPrice",
                                           "priceBase"},
                                          saleNetPriceKeys(),
                                          {"totalLineFee",
                                           "totalHeaderFee",
                                           "totalFee",
                                           "entryMode",
                                           "confirmationDate",
                                           "productVatApplianceId",
                                           "productTaxProfileId",
                                           "haveRemainder",
                                           "taxes",
                                           "lot",
                                           "product",
                                           "detailExtension",
                                           "orderDetail",
                                           "quoteDetail",
                                           "parcels",
                                           "parts",
                                           "deposits",
                                           "warehouse",
                                           "remainderDetail"}});
    return keys;
}

const std::vector<std::string> &orderSnapshotKeys()
{
    static const KeyList keys = joinKeys({recordKeys(),
                                          {"detailId",
                                           "productId",
                                           "productCode",
                                           "lotId",
                                           "lotCode",
                                           "label1",
                                           "label2",
                                           "warehouseId"},
                                          saleSnapshotValues(),
                                          {"lot", "product", "detailExtension", "warehouse"}});
    return keys;
}

const std::vector<std::string> &quoteSnapshotKeys()
{
    static const KeyList keys = joinKeys(
        {recordKeys(),
         {"detailId", "productId", "productCode", "label1", "label2"},
         saleSnapshotValues(),
         {"detailExtension"}});
    return keys;
}

const std::vector<std::string> &extensionKeys()
{
    static const KeyList keys = joinKeys({recordKeys(),
                                          {"detailId", "orderDetailId"},
                                          productClassificationKeys(),
                                          itemKeys("workshop"),
                                          itemKeys("tariffSegment"),
                                          productKeepingKeys(),
                                          defaultUnitKeys(),
                                          {"supplierId",
                                           "supplierCode",
                                           "supplierName",
                                           "supplierVatApplianceId",
                                           "customerPrice",
                                           "productDefinitionCode",
                                           "defaultSupplierVatAppliance"}});
    return keys;
}

const std::vector<std::string> &invoiceKeys()
{
    static const KeyList keys = joinKeys({invoiceLeadKeys(),
                                          {"type"},
                                          itemKeys("paymentCondition"),
                                          {"dueDate", "customerInvoice", "journalCode"},
                                          invoicePartnerKeys("customer"),
                                          bankKeys(),
                                          deliveryAddressKeys(),
                                          invoiceTailKeys()});
    return keys;
}

const std::vector<std::string> &invoiceHeaderKeys()
{
    static const KeyList keys = joinKeys(
        {recordKeys(),
         {"headerId", "header", "headerChrono", "deliveryDate", "amount"},
         itemKeys("representative"),
         {"discount", "createdById", "createdByUsername", "orderReference"},
         itemKeys("customerFamily"),
         itemKeys("deliveryRound"),
         creditNoteKeys()});
    return keys;
}

const std::vector<std::string> &invoiceLineKeys()
{
    static const KeyList keys = joinKeys({invoicedLineKeys(),
                                          {"sellUnit", "sellUnitCode", "sellUnitName"},
                                          {"isFree",
                                           "price",
                                           "discount",
                                           "totalLineFees",
                                           "totalHeaderFees",
                                           "priceExcludingTax",
                                           "amountExcludingTax"},
                                          invoicedProductKeys()});
    return keys;
}

} // namespace zavo::server::sales
