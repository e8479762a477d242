// The key lists of the sales records, in the order the client writes them.
#include "domains/sales_records.h"

namespace zavo::server::sales {

const std::vector<std::string> &headerKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "createUserName", "source", "originId", "parentId", "header",
        "headerChrono", "invoiceId", "deliveryDate", "type", "creditNoteType", "creditNoteReasonCode",
        "creditNoteReasonName", "statusOrigin", "status", "docLanguageIdentifier", "preparationInfo", "remark",
        "isFigured", "customerId", "customerCode", "customerCompanyName", "customerCommercialName",
        "customerTitleId", "customerTitleCode", "customerTitleName", "customerAddress1", "customerAddress2",
        "customerAddress3", "customerZipCode", "customerCity", "customerCountryId", "customerCountryCode",
        "customerCountryName", "customerGroupId", "customerGroupCode", "customerGroupName", "customerFamilyId",
        "customerFamilyCode", "customerFamilyName", "customerSubFamilyId", "customerSubFamilyCode",
        "customerSubFamilyName", "customerVatApplianceId", "customerTaxProfileId", "customerTariffId",
        "representativeId", "representativeCode", "representativeName", "desiredDeliveryDate", "contactTitleId",
        "contactTitleCode", "contactTitleName", "contactLastname", "contactFirstname", "contactPhone",
        "contactMobilePhone", "contactEmail", "deliveryRoundId", "deliveryRoundCode", "deliveryRoundName",
        "deliveryRoundInstanceId", "deliveryRoundInstancePosition", "deliveryId", "deliveryName",
        "deliveryAddress1", "deliveryAddress2", "deliveryAddress3", "deliveryZipCode", "deliveryCity",
        "deliveryCountryId", "deliveryCountryCode", "deliveryCountryName", "deliveryInstructions", "segmentId",
        "segmentCode", "segmentName", "billingSegmentId", "billingSegmentCode", "billingSegmentName",
        "orderReference", "discount", "marginGrossAmount", "marginGrossPercent", "totalAmountLines",
        "totalAmountTaxes", "totalAmountFees", "totalAmountCharges", "totalAmountDeposit", "totalAmountVat",
        "totalAmount", "printQuoteDate", "printOrderDate", "printPickingNoteDate", "printDeliveryNoteDate",
        "printProformaDate", "printDSADate", "printInvoiceDate", "aiScore", "aiShortComment", "aiLongComment",
        "aiStatus", "aiAnalysisDate", "aiEmbeddingOutdated", "aiCommentOutdated", "extras", "deposits",
        "packagings", "totalCosts", "unitCosts", "taxes", "includedTaxes", "invoice", "parentDocument",
        "feeWaiverWarnings",
    };
    return keys;
}

const std::vector<std::string> &lineKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "headerId", "position", "originId", "parentId", "lineType",
        "statusOrigin", "status", "productId", "productCode", "lotId", "lotCode", "label1", "label2", "warehouseId",
        "preparationInstructions1", "preparationInstructions2", "tareDecimal", "boxDecimal", "unitDecimal",
        "weightDecimal", "volumeDecimal", "tare", "box", "unit", "weight", "waste", "volume", "priceDecimal",
        "purchasePrice", "costPrice", "salesCharges", "costExtendedPrice", "priceBase", "priceEntry",
        "isNetWeightPrice", "isFree", "discount", "priceExcludingTax", "amountExcludingTax", "vatRateId", "vatRate",
        "totalLineFee", "totalHeaderFee", "totalFee", "entryMode", "confirmationDate", "productVatApplianceId",
        "productTaxProfileId", "haveRemainder", "taxes", "lot", "product", "detailExtension", "orderDetail",
        "quoteDetail", "parcels", "parts", "deposits", "warehouse", "remainderDetail",
    };
    return keys;
}

const std::vector<std::string> &orderSnapshotKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "detailId", "productId", "productCode", "lotId", "lotCode", "label1",
        "label2", "warehouseId", "preparationInstructions1", "preparationInstructions2", "tareDecimal",
        "boxDecimal", "unitDecimal", "weightDecimal", "volumeDecimal", "tare", "box", "unit", "weight", "waste",
        "volume", "purchasePrice", "priceBase", "priceDecimal", "costPrice", "costExtendedPrice", "priceEntry",
        "isNetWeightPrice", "isFree", "discount", "priceExcludingTax", "amountExcludingTax", "vatRateId", "vatRate",
        "totalLineCost", "totalHeaderCost", "totalCost", "entryMode", "productVatApplianceId",
        "productTaxProfileId", "lot", "product", "detailExtension", "warehouse",
    };
    return keys;
}

const std::vector<std::string> &quoteSnapshotKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "detailId", "productId", "productCode", "label1", "label2",
        "preparationInstructions1", "preparationInstructions2", "tareDecimal", "boxDecimal", "unitDecimal",
        "weightDecimal", "volumeDecimal", "tare", "box", "unit", "weight", "waste", "volume", "purchasePrice",
        "priceBase", "priceDecimal", "costPrice", "costExtendedPrice", "priceEntry", "isNetWeightPrice", "isFree",
        "discount", "priceExcludingTax", "amountExcludingTax", "vatRateId", "vatRate", "totalLineCost",
        "totalHeaderCost", "totalCost", "entryMode", "productVatApplianceId", "productTaxProfileId",
        "detailExtension",
    };
    return keys;
}

const std::vector<std::string> &extensionKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "detailId", "orderDetailId", "originId", "originCode", "originName",
        "brandId", "brandCode", "brandName", "categoryId", "categoryCode", "categoryName", "familyId", "familyCode",
        "familyName", "subFamilyId", "subFamilyCode", "subFamilyName", "workshopId", "workshopCode", "workshopName",
        "tariffSegmentId", "tariffSegmentCode", "tariffSegmentName", "itemState", "durationType",
        "durationManagement", "durationApplication", "durationComputation", "durationDate", "splitable",
        "batchManagement", "tarePerBox", "unitPerBox", "weightPerUnit", "weightPerBox", "defaultSellUnitId",
        "defaultSellUnitCode", "defaultSellUnitName", "defaultSellUnitBase", "defaultBuyUnitId",
        "defaultBuyUnitCode", "defaultBuyUnitName", "defaultBuyUnitBase", "defaultOrderUnitId",
        "defaultOrderUnitCode", "defaultOrderUnitName", "defaultOrderUnitBase", "supplierId", "supplierCode",
        "supplierName", "supplierVatApplianceId", "customerPrice", "productDefinitionCode",
        "defaultSupplierVatAppliance",
    };
    return keys;
}

const std::vector<std::string> &invoiceKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "lastUpdatedDate", "lastUpdatedById", "invoice", "invoiceReference",
        "invoiceDate", "type", "paymentConditionId", "paymentConditionCode", "paymentConditionName", "dueDate",
        "customerInvoice", "journalCode", "customerId", "customerCode", "customerCompanyName",
        "customerCommercialName", "customerSiret", "customerVatIntracom", "customerTaxProfileId",
        "customerTaxProfileCode", "customerTaxProfileName", "customerVatApplianceId", "customerVatApplianceCode",
        "customerVatApplianceName", "customerAccountingChargeId", "customerAccountingChargeCode",
        "customerAccountingChargeName", "customerAddress1", "customerAddress2", "customerAddress3",
        "customerZipCode", "customerCity", "customerCountryId", "customerCountryCode", "customerCountryName",
        "bank", "bankCounter", "bankAccount", "bankKey", "bankIban", "bankBic", "bankDomiciliation1",
        "bankDomiciliation2", "deliveryName", "deliveryAddress1", "deliveryAddress2", "deliveryAddress3",
        "deliveryZipCode", "deliveryCity", "deliveryCountryId", "deliveryCountryCode", "deliveryCountryName",
        "amountDeposit", "amountExcludingTax", "vatAmount", "amount", "headers", "details",
    };
    return keys;
}

const std::vector<std::string> &invoiceHeaderKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "headerId", "header", "headerChrono", "deliveryDate", "amount",
        "representativeId", "representativeCode", "representativeName", "discount", "createdById",
        "createdByUsername", "orderReference", "customerFamilyId", "customerFamilyCode", "customerFamilyName",
        "deliveryRoundId", "deliveryRoundCode", "deliveryRoundName", "creditNoteType", "creditNoteReasonId",
        "creditNoteReasonCode", "creditNoteReasonName",
    };
    return keys;
}

const std::vector<std::string> &invoiceLineKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "headerId", "productCode", "lotId", "lotCode", "lotFiscalStatus",
        "label1", "label2", "tare", "box", "unit", "weight", "volume", "sellUnit", "sellUnitCode", "sellUnitName",
        "isFree", "price", "discount", "totalLineFees", "totalHeaderFees", "priceExcludingTax",
        "amountExcludingTax", "productVatApplianceId", "productVatApplianceCode", "productVatApplianceName",
        "productAccountingChargeId", "productAccountingChargeCode", "productAccountingChargeName", "categoryId",
        "categoryCode", "categoryName", "familyId", "familyCode", "familyName", "subFamilyId", "subFamilyCode",
        "subFamilyName", "brandId", "brandCode", "brandName", "supplierLot", "productDefinitionCode", "warehouseId",
        "warehouseCode", "warehouseName",
    };
    return keys;
}

} // namespace zavo::server::sales
