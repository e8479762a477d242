// Key lists of the purchase records, in the order the client decodes them.
#include "domains/arrivals_records.h"

namespace zavo::server::arrivals {

// The document header (87 keys).
const std::vector<std::string> &headerKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "createUserName", "source", "originId", "parentId", "header",
        "headerChrono", "invoiceId", "deliveryDate", "type", "creditNoteType", "creditNoteReasonCode",
        "creditNoteReasonName", "statusOrigin", "status", "docLanguageIdentifier", "receptionInfo", "remark",
        "discount", "supplierId", "supplierCode", "supplierCompanyName", "supplierCommercialName", "supplierTitleId",
        "supplierTitleCode", "supplierTitleName", "supplierAddress1", "supplierAddress2", "supplierAddress3",
        "supplierZipCode", "supplierCity", "supplierCountryId", "supplierCountryCode", "supplierCountryName",
        "supplierVatApplianceId", "supplierTaxProfileId", "desiredDeliveryDate", "contactTitleId", "contactTitleCode",
        "contactTitleName", "contactLastname", "contactFirstname", "contactPhone", "contactMobilePhone",
        "contactEmail", "deliveryRoundId", "deliveryRoundCode", "deliveryRoundName", "deliveryName",
        "deliveryAddress1", "deliveryAddress2", "deliveryAddress3", "deliveryZipCode", "deliveryCity",
        "deliveryCountryId", "deliveryCountryCode", "deliveryCountryName", "deliveryInstructions", "orderReference",
        "totalAmountLines", "totalAmountTaxes", "totalAmountFees", "totalAmountCharges", "totalAmountDeposit",
        "totalAmountVat", "totalAmount", "printQuoteDate", "printOrderDate", "printDeliveryNoteDate",
        "printInvoiceDate", "aiScore", "aiShortComment", "aiLongComment", "aiStatus", "aiAnalysisDate",
        "aiEmbeddingOutdated", "aiCommentOutdated", "taxes", "includedTaxes", "deposits", "totalCosts", "unitCosts",
        "invoice", "parentDocument", "feeWaiverWarnings"
    };
    return keys;
}

// The line (60 keys).
const std::vector<std::string> &lineKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "headerId", "position", "originId", "parentId", "lineType", "productId",
        "productCode", "lotId", "lotCode", "fiscalStatus", "supplierLot", "supplierProductReference", "label1",
        "label2", "statusOrigin", "status", "remainderType", "confirmationDate", "productVatApplianceId",
        "productTaxProfileId", "tareDecimal", "boxDecimal", "unitDecimal", "weightDecimal", "volumeDecimal", "tare",
        "box", "unit", "weight", "volume", "priceEntry", "isFree", "priceBase", "priceDecimal", "discount",
        "priceExcludingVat", "priceExcludingVatAndTax", "priceExcludingVatIncludingTax", "amountExcludingVat",
        "vatRateId", "vatRate", "totalLineCost", "totalHeaderCost", "totalCost", "costPrice", "entryMode",
        "warehouseId", "taxes", "includedTaxes", "lot", "product", "detailExtension", "orderDetail", "quoteDetail",
        "deposits", "warehouse", "minimumOrderQuantity_"
    };
    return keys;
}

// The values as ordered (47 keys).
const std::vector<std::string> &orderSnapshotKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "detailId", "lotId", "lotCode", "fiscalStatus", "productId", "productCode",
        "supplierLot", "supplierProductReference", "label1", "label2", "warehouseId", "productVatApplianceId",
        "productTaxProfileId", "boxDecimal", "unitDecimal", "weightDecimal", "volumeDecimal", "tare", "box", "unit",
        "weight", "volume", "priceEntry", "isFree", "priceBase", "priceDecimal", "discount", "priceExcludingVat",
        "priceExcludingVatAndTax", "priceExcludingVatIncludingTax", "amountExcludingVat", "vatRateId", "vatRate",
        "totalLineFees", "totalLineCharges", "totalHeaderFee", "totalHeaderCharges", "totalCosts", "costPrice",
        "entryMode", "lot", "product", "detailExtension", "warehouse"
    };
    return keys;
}

// The values as quoted: no lot nor product (43 keys).
const std::vector<std::string> &quoteSnapshotKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "detailId", "fiscalStatus", "productId", "productCode", "supplierLot",
        "supplierProductReference", "label1", "label2", "warehouseId", "productVatApplianceId", "productTaxProfileId",
        "boxDecimal", "unitDecimal", "weightDecimal", "volumeDecimal", "tare", "box", "unit", "weight", "volume",
        "priceEntry", "isFree", "priceBase", "priceDecimal", "discount", "priceExcludingVat",
        "priceExcludingVatAndTax", "priceExcludingVatIncludingTax", "amountExcludingVat", "vatRateId", "vatRate",
        "totalLineFees", "totalLineCharges", "totalHeaderFee", "totalHeaderCharges", "totalCosts", "costPrice",
        "entryMode", "warehouse", "detailExtension"
    };
    return keys;
}

// The product data fixed on a line (52 keys).
const std::vector<std::string> &extensionKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "detailId", "orderDetailId", "originId", "originCode", "originName",
        "brandId", "brandCode", "brandName", "categoryId", "categoryCode", "categoryName", "familyId", "familyCode",
        "familyName", "subFamilyId", "subFamilyCode", "subFamilyName", "tariffSegmentId", "tariffSegmentCode",
        "tariffSegmentName", "itemState", "durationType", "durationManagement", "durationApplication",
        "durationComputation", "durationDate", "splitable", "batchManagement", "tarePerBox", "unitPerBox",
        "weightPerUnit", "weightPerBox", "defaultSellUnitId", "defaultSellUnitCode", "defaultSellUnitName",
        "defaultSellUnitBase", "defaultBuyUnitId", "defaultBuyUnitCode", "defaultBuyUnitName", "defaultBuyUnitBase",
        "defaultOrderUnitId", "defaultOrderUnitCode", "defaultOrderUnitName", "defaultOrderUnitBase",
        "defaultSupplierId", "defaultSupplierCode", "defaultSupplierName", "productDefinitionCode", "workshopId"
    };
    return keys;
}

// A posted supplier invoice (51 keys).
const std::vector<std::string> &invoiceKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "lastUpdatedDate", "lastUpdatedById", "invoice", "invoiceReference",
        "invoiceDate", "paymentConditionId", "paymentConditionCode", "paymentConditionName", "dueDate",
        "supplierInvoice", "journalCode", "supplierId", "supplierCode", "supplierCompanyName",
        "supplierCommercialName", "supplierSiret", "supplierVatIntracom", "supplierTaxProfileId",
        "supplierTaxProfileCode", "supplierTaxProfileName", "supplierVatApplianceId", "supplierVatApplianceCode",
        "supplierVatApplianceName", "supplierAccountingChargeId", "supplierAccountingChargeCode",
        "supplierAccountingChargeName", "supplierAddress1", "supplierAddress2", "supplierAddress3", "supplierZipCode",
        "supplierCity", "supplierCountryId", "supplierCountryCode", "supplierCountryName", "bank", "bankCounter",
        "bankAccount", "bankKey", "bankIban", "bankBic", "bankDomiciliation1", "bankDomiciliation2", "amountDeposit",
        "amountExcludingTax", "vatAmount", "amount", "headers", "details"
    };
    return keys;
}

// A document covered by a supplier invoice (20 keys).
const std::vector<std::string> &invoiceHeaderKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "headerId", "header", "headerChrono", "type", "arrivalDate", "deliveryDate",
        "amount", "supplierFamilyId", "supplierFamilyCode", "supplierFamilyName", "deliveryRoundId",
        "deliveryRoundCode", "deliveryRoundName", "creditNoteType", "creditNoteReasonId", "creditNoteReasonCode",
        "creditNoteReasonName"
    };
    return keys;
}

// An invoiced line (47 keys).
const std::vector<std::string> &invoiceLineKeys()
{
    static const std::vector<std::string> keys{
        "id", "createDate", "createUser", "headerId", "productCode", "lotId", "lotCode", "lotFiscalStatus", "label1",
        "label2", "tare", "box", "unit", "weight", "volume", "buyUnit", "buyUnitCode", "buyUnitName", "isFree",
        "price", "discount", "priceExcludingVatAndTax", "priceExcludingVatIncludingTax", "amountExcludingVat",
        "productVatApplianceId", "productVatApplianceCode", "productVatApplianceName", "productAccountingChargeId",
        "productAccountingChargeCode", "productAccountingChargeName", "categoryId", "categoryCode", "categoryName",
        "familyId", "familyCode", "familyName", "subFamilyId", "subFamilyCode", "subFamilyName", "brandId",
        "brandCode", "brandName", "supplierLot", "productDefinitionCode", "warehouseId", "warehouseCode",
        "warehouseName"
    };
    return keys;
}

} // namespace zavo::server::arrivals
