/*
 * Holds JSON texts for tests of purchase documents and their lines, and parses the two full ones
 * on request. The records fit together: the line's headerId is the header's 301, and its lotId 31
 * and productId 7 are those of the lot text. Each text is one string joined from adjacent raw
 * literals, so every piece must carry its own commas. To compare a re-encoded record as text, use
 * the constants: a parsed nlohmann::json sorts its keys by name, so dumping it does not give the
 * text back.
 */
#pragma once

// Purchase documents and lines as the server sends them, every key present, in
// the form the records write them back (so re-encoding gives the same text).
#include <nlohmann/json.hpp>

namespace zavo::test::arrivals {

// A goods receipt with every child list filled; its parent document is null
// here (tests put one in where they need it).
inline const char *const kHeaderText
    = R"({"id":301,"createDate":"2026-03-02T08:15:00.000Z","createUser":3,)"
      R"("createUserName":"Marie Dupont","source":"MANUAL","originId":null,"parentId":null,"header":"RE-2026-0301",)"
      R"("headerChrono":301,"invoiceId":null,"deliveryDate":"2026-03-04T00:00:00.000","type":"ORDER",)"
      R"("creditNoteType":null,"creditNoteReasonCode":null,"creditNoteReasonName":null,"statusOrigin":"O",)"
      R"("status":"C","docLanguageIdentifier":2,"receptionInfo":"Quai 2","remark":"Livrer avant 6h",)"
      R"("discount":2.5,"supplierId":3,"supplierCode":"F0003","supplierCompanyName":"Pêcheries du Nord",)"
      R"("supplierCommercialName":"PDN","supplierTitleId":null,"supplierTitleCode":null,"supplierTitleName":null,)"
      R"("supplierAddress1":"12 quai des Pêcheurs","supplierAddress2":null,"supplierAddress3":null,)"
      R"("supplierZipCode":"62200","supplierCity":"Boulogne-sur-Mer","supplierCountryId":1,)"
      R"("supplierCountryCode":"FR","supplierCountryName":"France","supplierVatApplianceId":1,)"
      R"("supplierTaxProfileId":2,"desiredDeliveryDate":"2026-03-03T00:00:00.000","contactTitleId":5,)"
      R"("contactTitleCode":"M","contactTitleName":"Monsieur","contactLastname":"Leroy","contactFirstname":"Paul",)"
      R"("contactPhone":"0321000000","contactMobilePhone":"0600000000","contactEmail":"p.leroy@pdn.example",)"
      R"("deliveryRoundId":null,"deliveryRoundCode":null,"deliveryRoundName":null,"deliveryName":"Entrepôt Rungis",)"
      R"("deliveryAddress1":"1 rue de la Marée","deliveryAddress2":"","deliveryAddress3":"","deliveryZipCode":"94150",)"
      R"("deliveryCity":"Rungis","deliveryCountryId":1,"deliveryCountryCode":"FR","deliveryCountryName":"France",)"
      R"("deliveryInstructions":null,"orderReference":"BL-7781","totalAmountLines":450.0,"totalAmountTaxes":1.5,)"
      R"("totalAmountFees":12.0,"totalAmountCharges":0.0,"totalAmountDeposit":3.0,"totalAmountVat":25.7,)"
      R"("totalAmount":492.2,"printQuoteDate":null,"printOrderDate":"2026-03-02T09:00:00.000Z",)"
      R"("printDeliveryNoteDate":null,"printInvoiceDate":null,"aiScore":0.82,"aiShortComment":"Usual",)"
      R"("aiLongComment":null,"aiStatus":"IN_RANGE","aiAnalysisDate":"2026-03-02T10:00:00.000Z",)"
      R"("aiEmbeddingOutdated":true,"aiCommentOutdated":false,)"
      R"("taxes":[{"id":8,"createDate":null,"createUser":null,"headerId":301,"taxEntryId":4,"code":"INT",)"
      R"("name":"Interprofession","unit":"W","taxEntryValue":0.05,"taxEntryBase":30.0,"taxEntryAmount":1.5,)"
      R"("taxEntryApplianceId":null,"taxEntryVatProductApplianceCode":"N","taxEntryProductApplianceCode":"FISH",)"
      R"("taxType":"ADDED"}],"includedTaxes":[],)"
      R"("deposits":[{"id":2,"createDate":null,"createUser":null,"headerId":301,"depositProductId":90,)"
      R"("depositProductCode":"PAL","depositProductName":"Palette","quantity":1.0,"unitPrice":3.0,"unitId":4,)"
      R"("unitCode":"U","unitName":null,"amountExcludingTax":3.0,"vatApplianceId":1,"vatApplianceCode":"N",)"
      R"("vatApplianceName":"Normal"}],)"
      R"("totalCosts":[{"id":6,"createDate":null,"createUser":null,"costId":2,"code":"TRANS","name":"Transport",)"
      R"("unit":"","costType":"FEE","costAmount":12.0,"vatApplianceId":1,"accountingNumberId":null,)"
      R"("waiverThreshold":500.0}],)"
      R"("unitCosts":[{"id":7,"createDate":null,"createUser":null,"costId":3,"code":"MANUT","name":null,)"
      R"("unit":"B","costType":"CHARGE","costValue":0.5,"costAmount":1.5,"vatApplianceId":null,)"
      R"("accountingNumberId":12,"waiverThreshold":null}],)"
      R"("invoice":{"id":40,"createDate":null,"createUser":null,"invoice":1040,"invoiceReference":"FF-1040",)"
      R"("invoiceDate":"2026-03-31T00:00:00.000","dueDate":"2026-04-30T00:00:00.000","amount":492.2},)"
      R"("parentDocument":null,)"
      R"("feeWaiverWarnings":[{"name":"Transport","billedAmount":12.0,"waiverThreshold":500.0}]})";

// The smallest header the server may send: required keys only.
inline const char *const kMinimalHeaderText
    = R"({"id":280,"header":"CO-2026-0280","type":"ORDER",)"
      R"("statusOrigin":"O","status":"O","supplierId":3,"supplierVatApplianceId":1})";

// A received product line whose order and quote snapshots differ from its own
// values, with every list and nested record filled but the lot and product
// (tests put canonical ones in).
inline const char *const kLineText
    = R"({"id":9001,"createDate":"2026-03-02T08:20:00.000Z","createUser":3,)"
      R"("headerId":301,"position":1,"originId":68,"parentId":null,"lineType":"P","productId":7,)"
      R"("productCode":"SAUM01","lotId":31,"lotCode":"L2026-0031","fiscalStatus":"STANDARD","supplierLot":"PDN-778",)"
      R"("supplierProductReference":"SAU-5/6","label1":"Saumon","label2":"Label rouge","statusOrigin":"N",)"
      R"("status":"C","remainderType":null,"confirmationDate":"2026-03-04T06:10:00.000Z","productVatApplianceId":1,)"
      R"("productTaxProfileId":null,"tareDecimal":3,"boxDecimal":0,"unitDecimal":0,"weightDecimal":3,)"
      R"("volumeDecimal":2,"tare":0.6,"box":3.0,"unit":3.0,"weight":16.2,"volume":0.0,"priceEntry":9.0,)"
      R"("isFree":false,"priceBase":9.5,"priceDecimal":2,"discount":0.0,"priceExcludingVat":9.0,)"
      R"("priceExcludingVatAndTax":8.95,"priceExcludingVatIncludingTax":9.0,"amountExcludingVat":145.8,)"
      R"("vatRateId":2,"vatRate":5.5,"totalLineCost":0.0,"totalHeaderCost":1.2,"totalCost":1.2,"costPrice":9.07,)"
      R"("entryMode":"UNIT","warehouseId":1,)"
      R"("taxes":[{"detailId":9001,"code":"INT","name":null,"unit":"W","taxEntryValue":0.05,)"
      R"("taxEntryVatApplianceId":1,"taxEntryVatProductApplianceCode":"N","taxEntryProductApplianceCode":"FISH",)"
      R"("taxType":"ADDED"}],"includedTaxes":null,"lot":null,"product":null,)"
      R"("detailExtension":{"id":51,"createDate":null,"createUser":null,"detailId":9001,"orderDetailId":null,)"
      R"("originId":68,"originCode":"NO","originName":"Norvège","brandId":63,"brandCode":"OCEANE","brandName":"Océane",)"
      R"("categoryId":65,"categoryCode":"MAREE","categoryName":"Marée","familyId":56,"familyCode":"POIS",)"
      R"("familyName":"Poissons","subFamilyId":60,"subFamilyCode":"SAUM","subFamilyName":"Saumons",)"
      R"("tariffSegmentId":null,"tariffSegmentCode":null,"tariffSegmentName":null,"itemState":"1",)"
      R"("durationType":"DLC","durationManagement":"REQUIRED","durationApplication":"ARRIVAL",)"
      R"("durationComputation":6,"durationDate":"2026-03-10T00:00:00.000","splitable":false,"batchManagement":true,)"
      R"("tarePerBox":0.2,"unitPerBox":1.0,"weightPerUnit":5.4,"weightPerBox":5.4,"defaultSellUnitId":1,)"
      R"("defaultSellUnitCode":"KG","defaultSellUnitName":"Kilogramme","defaultSellUnitBase":"W",)"
      R"("defaultBuyUnitId":1,"defaultBuyUnitCode":"KG","defaultBuyUnitName":"Kilogramme","defaultBuyUnitBase":"W",)"
      R"("defaultOrderUnitId":2,"defaultOrderUnitCode":"COL","defaultOrderUnitName":"Colis",)"
      R"("defaultOrderUnitBase":"B","defaultSupplierId":3,"defaultSupplierCode":"F0003",)"
      R"("defaultSupplierName":"Pêcheries du Nord","productDefinitionCode":"FISH","workshopId":null},)"
      R"("orderDetail":{"id":12,"createDate":null,"createUser":null,"detailId":9001,"lotId":null,"lotCode":null,)"
      R"("fiscalStatus":"E1","productId":7,"productCode":"SAUM01","supplierLot":null,"supplierProductReference":"SAU-5/6",)"
      R"("label1":"Saumon","label2":"Label rouge","warehouseId":1,"productVatApplianceId":1,"productTaxProfileId":null,)"
      R"("boxDecimal":0,"unitDecimal":0,"weightDecimal":3,"volumeDecimal":2,"tare":0.6,"box":4.0,"unit":4.0,)"
      R"("weight":21.6,"volume":0.0,"priceEntry":9.2,"isFree":true,"priceBase":9.5,"priceDecimal":3,"discount":1.0,)"
      R"("priceExcludingVat":9.108,"priceExcludingVatAndTax":9.058,"priceExcludingVatIncludingTax":9.108,)"
      R"("amountExcludingVat":196.73,"vatRateId":2,"vatRate":5.5,"totalLineFees":0.0,"totalLineCharges":0.0,)"
      R"("totalHeaderFee":1.0,"totalHeaderCharges":0.2,"totalCosts":1.2,"costPrice":9.16,"entryMode":"UNIT",)"
      R"("lot":null,"product":null,"detailExtension":null,"warehouse":null},)"
      R"("quoteDetail":{"id":13,"createDate":null,"createUser":null,"detailId":9001,"fiscalStatus":"STANDARD",)"
      R"("productId":7,"productCode":"SAUM01","supplierLot":null,"supplierProductReference":null,"label1":null,)"
      R"("label2":null,"warehouseId":null,"productVatApplianceId":1,"productTaxProfileId":null,"boxDecimal":0,)"
      R"("unitDecimal":0,"weightDecimal":3,"volumeDecimal":2,"tare":0.0,"box":5.0,"unit":5.0,"weight":27.0,)"
      R"("volume":0.0,"priceEntry":9.5,"isFree":false,"priceBase":9.5,"priceDecimal":2,"discount":0.0,)"
      R"("priceExcludingVat":9.5,"priceExcludingVatAndTax":9.45,"priceExcludingVatIncludingTax":9.5,)"
      R"("amountExcludingVat":256.5,"vatRateId":2,"vatRate":5.5,"totalLineFees":null,"totalLineCharges":null,)"
      R"("totalHeaderFee":null,"totalHeaderCharges":null,"totalCosts":null,"costPrice":null,"entryMode":"UNIT",)"
      R"("warehouse":null,"detailExtension":null},)"
      R"("deposits":[{"id":71,"createDate":null,"createUser":null,"detailId":9001,"depositProductId":90,)"
      R"("depositProductCode":"BOX","depositProductName":null,"quantity":3.0,"unitQuantity":1.0,"unitPrice":1.5,)"
      R"("unitId":4,"unitCode":"U","unitName":"Unité","amountExcludingTax":4.5,"vatApplianceId":1,)"
      R"("vatApplianceCode":"N","vatApplianceName":"Normal"}],)"
      R"("warehouse":{"id":1,"createDate":null,"createUser":null,"code":"MAIN","name":"Principal",)"
      R"("warehouseType":"STANDARD","aisles":[]},"minimumOrderQuantity_":2.0})";

// A line with the required keys only.
inline const char *const kMinimalLineText
    = R"({"id":9002,"headerId":301,"lineType":"P","productCode":"SAUM01",)"
      R"("fiscalStatus":"STANDARD","statusOrigin":"N","status":"N","entryMode":"UNIT"})";

// A lot and a product with their required keys, for nesting.
inline const char *const kLotText
    = R"({"id":31,"lotOrigin":"ARRIVAL","lotChrono":31,"lotCode":"L2026-0031",)"
      R"("productId":7,"productCode":"SAUM01","label1":"Saumon","state":"1","priceExcludingVat":9.0,)"
      R"("priceExcludingVatAndTax":8.95,"priceExcludingVatIncludingTax":9.0,"vatApplianceId":1})";

inline nlohmann::json headerJson()
{
    return nlohmann::json::parse(kHeaderText);
}
inline nlohmann::json lineJson()
{
    return nlohmann::json::parse(kLineText);
}

} // namespace zavo::test::arrivals
