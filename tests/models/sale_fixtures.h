/*
 * Holds JSON texts for a sales header and a sales line, each in a full and a minimal form, and two
 * helpers that parse the full ones. The texts double as input and as expected output: a test
 * decodes one, encodes the record and compares the result character by character. Key order, the
 * absence of spaces and number forms such as 5.0 against 4 are therefore part of the data. Tests
 * that need key order must parse the text with ordered_json, because the helpers return plain
 * json, which sorts its keys.
 */
#pragma once

// Sales documents and lines as the server sends them, every key present, in
// the form the records write them back (so re-encoding gives the same text).
#include <nlohmann/json.hpp>

namespace zavo::test::sales {

// A credit note's header with every child list filled; its parent document is
// null here (tests put one in where they need it).
inline const char *const kHeaderText
    = R"({"id":501,"createDate":"2026-03-02T08:15:00.000Z","createUser":3,)"
      R"("createUserName":"Alice","source":"MANUAL","originId":480,"parentId":480,"header":"AV-2026-0007",)"
      R"("headerChrono":7,"invoiceId":null,"deliveryDate":"2026-03-03T00:00:00.000","type":"CREDIT_NOTE",)"
      R"("creditNoteType":"RETURN","creditNoteReasonCode":"BROKEN","creditNoteReasonName":"Broken goods",)"
      R"("statusOrigin":"O","status":"C","docLanguageIdentifier":1,"preparationInfo":"Cold chain",)"
      R"("remark":"Call before","isFigured":true,"customerId":12,"customerCode":"C012",)"
      R"("customerCompanyName":"Bistro du Port","customerCommercialName":"Le Port","customerTitleId":2,)"
      R"("customerTitleCode":"SARL","customerTitleName":"SARL","customerAddress1":"3 quai Sud",)"
      R"("customerAddress2":"","customerAddress3":null,"customerZipCode":"13002","customerCity":"Marseille",)"
      R"("customerCountryId":1,"customerCountryCode":"FR","customerCountryName":"France","customerGroupId":4,)"
      R"("customerGroupCode":"HORECA","customerGroupName":"Restaurants","customerFamilyId":5,)"
      R"("customerFamilyCode":"REST","customerFamilyName":"Restaurant","customerSubFamilyId":6,)"
      R"("customerSubFamilyCode":"BIS","customerSubFamilyName":"Bistro","customerVatApplianceId":1,)"
      R"("customerTaxProfileId":2,"customerTariffId":9,"representativeId":14,"representativeCode":"R14",)"
      R"("representativeName":"Marc Petit","desiredDeliveryDate":"2026-03-03T06:30:00.000","contactTitleId":1,)"
      R"("contactTitleCode":"MR","contactTitleName":"Monsieur","contactLastname":"Durand",)"
      R"("contactFirstname":"Paul","contactPhone":"0491000000","contactMobilePhone":"0600000000",)"
      R"("contactEmail":"paul@port.fr","deliveryRoundId":7,"deliveryRoundCode":"R07","deliveryRoundName":"South",)"
      R"("deliveryRoundInstanceId":70,"deliveryRoundInstancePosition":3,"deliveryId":30,)"
      R"("deliveryName":"Bistro du Port","deliveryAddress1":"3 quai Sud","deliveryAddress2":"Back door",)"
      R"("deliveryAddress3":"","deliveryZipCode":"13002","deliveryCity":"Marseille","deliveryCountryId":1,)"
      R"("deliveryCountryCode":"FR","deliveryCountryName":"France","deliveryInstructions":"Dock 2","segmentId":3,)"
      R"("segmentCode":"FS","segmentName":"Food service","billingSegmentId":8,"billingSegmentCode":"B1",)"
      R"("billingSegmentName":"Monthly","orderReference":"PO-778","discount":2.5,"marginGrossAmount":41.25,)"
      R"("marginGrossPercent":18.4,"totalAmountLines":224.1,"totalAmountTaxes":1.2,"totalAmountFees":5.0,)"
      R"("totalAmountCharges":0.0,"totalAmountDeposit":3.0,"totalAmountVat":12.74,"totalAmount":246.04,)"
      R"("printQuoteDate":null,"printOrderDate":"2026-03-02T09:00:00.000Z","printPickingNoteDate":null,)"
      R"("printDeliveryNoteDate":"2026-03-03T05:00:00.123456Z","printProformaDate":null,"printDSADate":null,)"
      R"("printInvoiceDate":null,"aiScore":0.82,"aiShortComment":"Usual","aiLongComment":"In the usual range",)"
      R"("aiStatus":"IN_RANGE","aiAnalysisDate":"2026-03-02T08:16:00.000Z","aiEmbeddingOutdated":false,)"
      R"("aiCommentOutdated":true,)"
      R"("extras":[{"id":1,"createDate":null,"createUser":null,"headerId":501,"moduleId":3,"type":"VALUE_LIST",)"
      R"("valueListCode":"PORT","valueItemId":44,"valueItemCode":"P2","valueItemName":"Port 2","valueText":null,)"
      R"("valueDecimal":null,"valueDate":null,"valueBool":null}],)"
      R"("deposits":[{"id":2,"createDate":null,"createUser":null,"headerId":501,"depositProductId":90,)"
      R"("depositProductCode":"PAL","depositProductName":"Pallet","quantity":1.0,"unitPrice":3.0,"unitId":4,)"
      R"("unitCode":"U","unitName":"Unit","amountExcludingTax":3.0,"vatApplianceId":1,"vatApplianceCode":"N",)"
      R"("vatApplianceName":"Normal"}],)"
      R"("packagings":[{"id":3,"createDate":null,"createUser":null,"headerId":501,"packagingId":61,)"
      R"("packagingCode":"BOX","packagingName":"Polystyrene box","quantity":4}],)"
      R"("totalCosts":[{"id":4,"createDate":null,"createUser":null,"costId":20,"code":"DELIV","name":"Delivery",)"
      R"("unit":"","costType":"FEE","costAmount":5.0,"vatApplianceId":1,"accountingNumberId":null,)"
      R"("waiverThreshold":150.0}],)"
      R"("unitCosts":[{"id":5,"createDate":null,"createUser":null,"costId":21,"code":"ICE","name":null,"unit":"W",)"
      R"("costType":"CHARGE","costValue":0.05,"costAmount":0.0,"vatApplianceId":null,"accountingNumberId":7,)"
      R"("waiverThreshold":null}],)"
      R"("taxes":[{"taxEntryId":8,"code":"INTERP","name":"Interprofession","unit":"%","base":224.1,"value":0.5,)"
      R"("amount":1.12,"productApplianceId":null,"taxEntryVatProductApplianceCode":"N",)"
      R"("taxEntryProductApplianceCode":"FISH","taxType":"ADDED"}],)"
      R"("includedTaxes":[],)"
      R"("invoice":{"id":900,"createDate":null,"createUser":null,"invoice":1207,"invoiceReference":"FA-1207",)"
      R"("invoiceDate":"2026-02-28T00:00:00.000","dueDate":"2026-03-30T00:00:00.000","amount":1520.4},)"
      R"("parentDocument":null,)"
      R"("feeWaiverWarnings":[{"name":"Delivery","billedAmount":5.0,"waiverThreshold":150.0}]})";

// The smallest header the server may send: required keys only.
inline const char *const kMinimalHeaderText
    = R"({"id":480,"header":"CO-2026-0480","type":"ORDER",)"
      R"("statusOrigin":"O","status":"F","isFigured":false,"customerId":12,"customerVatApplianceId":1,)"
      R"("deliveryId":30})";

// A delivered product line whose order and quote snapshots differ from its
// own values, with every nested record and list filled.
inline const char *const kLineText
    = R"({"id":7001,"createDate":"2026-03-02T08:20:00.000Z","createUser":3,)"
      R"("headerId":501,"position":1,"originId":2,"parentId":null,"lineType":"P","statusOrigin":"Q","status":"C",)"
      R"("productId":7,"productCode":"SAUM01","lotId":31,"lotCode":"L-0007","label1":"Saumon",)"
      R"("label2":"Label rouge","warehouseId":1,"preparationInstructions1":"Scaled","preparationInstructions2":null,)"
      R"("tareDecimal":3,"boxDecimal":0,"unitDecimal":0,"weightDecimal":3,"volumeDecimal":2,"tare":0.4,"box":2.0,)"
      R"("unit":0.0,"weight":10.35,"waste":0.0,"volume":0.0,"priceDecimal":2,"purchasePrice":9.1,"costPrice":9.4,)"
      R"("salesCharges":0.3,"costExtendedPrice":97.29,"priceBase":14.0,"priceEntry":13.5,"isNetWeightPrice":true,)"
      R"("isFree":false,"discount":5.0,"priceExcludingTax":12.825,"amountExcludingTax":132.74,"vatRateId":2,)"
      R"("vatRate":5.5,"totalLineFee":0.0,"totalHeaderFee":1.2,"totalFee":1.2,"entryMode":"UNIT",)"
      R"("confirmationDate":"2026-03-03T05:10:00.000Z","productVatApplianceId":1,"productTaxProfileId":null,)"
      R"("haveRemainder":true,)"
      R"("taxes":[{"detailId":7001,"code":"INTERP","name":null,"unit":"%","taxEntryValue":0.5,)"
      R"("taxEntryVatApplianceId":1,"taxEntryVatProductApplianceCode":"N","taxEntryProductApplianceCode":"FISH",)"
      R"("taxType":"ADDED"}],)"
      R"("lot":null,"product":null,)"
      R"("detailExtension":{"id":11,"createDate":null,"createUser":null,"detailId":7001,"orderDetailId":12,)"
      R"("originId":2,"originCode":"NO","originName":"Norway","brandId":null,"brandCode":null,"brandName":null,)"
      R"("categoryId":3,"categoryCode":"FISH","categoryName":"Fish","familyId":9,"familyCode":"SAL",)"
      R"("familyName":"Salmon","subFamilyId":null,"subFamilyCode":null,"subFamilyName":null,"workshopId":1,)"
      R"("workshopCode":"CUT","workshopName":"Cutting","tariffSegmentId":null,"tariffSegmentCode":null,)"
      R"("tariffSegmentName":null,"itemState":"1","durationType":"DLC","durationManagement":"REQUIRED",)"
      R"("durationApplication":"ARRIVAL","durationComputation":null,"durationDate":"2026-03-09T00:00:00.000",)"
      R"("splitable":true,"batchManagement":true,"tarePerBox":0.2,"unitPerBox":null,"weightPerUnit":null,)"
      R"("weightPerBox":5.0,"defaultSellUnitId":3,"defaultSellUnitCode":"KG","defaultSellUnitName":"Kilogram",)"
      R"("defaultSellUnitBase":"W","defaultBuyUnitId":3,"defaultBuyUnitCode":"KG","defaultBuyUnitName":"Kilogram",)"
      R"("defaultBuyUnitBase":"W","defaultOrderUnitId":5,"defaultOrderUnitCode":"COL","defaultOrderUnitName":"Box",)"
      R"("defaultOrderUnitBase":"B","supplierId":4,"supplierCode":"F004","supplierName":"Nordic Fish",)"
      R"("supplierVatApplianceId":1,"customerPrice":13.5,"productDefinitionCode":"FISH",)"
      R"("defaultSupplierVatAppliance":{"id":1,"createDate":null,"createUser":null,"code":"N","name":"National",)"
      R"("vatSelfLiquidation":false}},)"
      R"("orderDetail":{"id":12,"createDate":null,"createUser":null,"detailId":7001,"productId":7,)"
      R"("productCode":"SAUM01","lotId":null,"lotCode":null,"label1":"Saumon","label2":"Label rouge",)"
      R"("warehouseId":1,"preparationInstructions1":null,"preparationInstructions2":null,"tareDecimal":3,)"
      R"("boxDecimal":0,"unitDecimal":0,"weightDecimal":3,"volumeDecimal":2,"tare":0.4,"box":3.0,"unit":0.0,)"
      R"("weight":15.0,"waste":null,"volume":0.0,"purchasePrice":9.1,"priceBase":14.0,"priceDecimal":2,)"
      R"("costPrice":9.4,"costExtendedPrice":141.0,"priceEntry":13.5,"isNetWeightPrice":true,"isFree":false,)"
      R"("discount":5.0,"priceExcludingTax":12.825,"amountExcludingTax":192.38,"vatRateId":2,"vatRate":5.5,)"
      R"("totalLineCost":0.0,"totalHeaderCost":1.2,"totalCost":1.2,"entryMode":"UNIT",)"
      R"("productVatApplianceId":1,"productTaxProfileId":null,"lot":null,"product":null,)"
      R"("detailExtension":null,"warehouse":null},)"
      R"("quoteDetail":{"id":13,"createDate":null,"createUser":null,"detailId":7001,"productId":7,)"
      R"("productCode":"SAUM01","label1":"Saumon","label2":null,"preparationInstructions1":null,)"
      R"("preparationInstructions2":null,"tareDecimal":3,"boxDecimal":0,"unitDecimal":0,"weightDecimal":3,)"
      R"("volumeDecimal":2,"tare":0.0,"box":4.0,"unit":0.0,"weight":20.0,"waste":null,"volume":0.0,)"
      R"("purchasePrice":9.0,"priceBase":14.0,"priceDecimal":2,"costPrice":9.3,"costExtendedPrice":186.0,)"
      R"("priceEntry":14.0,"isNetWeightPrice":false,"isFree":false,"discount":0.0,"priceExcludingTax":14.0,)"
      R"("amountExcludingTax":280.0,"vatRateId":2,"vatRate":5.5,"totalLineCost":null,"totalHeaderCost":null,)"
      R"("totalCost":null,"entryMode":"UNIT","productVatApplianceId":1,"productTaxProfileId":null,)"
      R"("detailExtension":null},)"
      R"("parcels":[{"id":81,"detailId":7001,"trackingNumber":"6A123456789"}],)"
      R"("parts":[{"id":91,"detailId":7001,"unit":1.0,"weight":5.2,"partNumber":1,)"
      R"("legalScaleSerialNumber":"SC-77","legalScaleWeighingId":4411},)"
      R"({"id":92,"detailId":7001,"unit":1.0,"weight":5.15,"partNumber":2,"legalScaleSerialNumber":null,)"
      R"("legalScaleWeighingId":null}],)"
      R"("deposits":[{"id":71,"createDate":null,"createUser":null,"detailId":7001,"depositProductId":90,)"
      R"("depositProductCode":"BOX","depositProductName":null,"quantity":2.0,"unitQuantity":1.0,"unitPrice":1.5,)"
      R"("unitId":4,"unitCode":"U","unitName":"Unit","amountExcludingTax":3.0,"vatApplianceId":1,)"
      R"("vatApplianceCode":"N","vatApplianceName":"Normal"}],)"
      R"("warehouse":{"id":1,"createDate":null,"createUser":null,"code":"MAIN","name":"Main","warehouseType":"STANDARD",)"
      R"("aisles":[]},)"
      R"("remainderDetail":{"id":41,"createDate":"2026-03-03T05:10:00.000Z","createUser":3,"detailId":7001,)"
      R"("remainderTypeId":2,"motif":"Out of stock","tare":0.0,"box":1.0,"unit":0.0,"weight":4.65,"volume":0.0,)"
      R"("generated":"PLANNED","remainderType":{"id":2,"createDate":null,"createUser":null,"code":"NEXT",)"
      R"("name":"Next delivery","complements":"","actif":true,"daysToAdd":1,"isFinal":false}}})";

// A line with the required keys only.
inline const char *const kMinimalLineText
    = R"({"id":7002,"headerId":501,"lineType":"","statusOrigin":"N",)"
      R"("status":"N","productCode":"COMMENT","entryMode":"UNIT"})";

inline nlohmann::json headerJson()
{
    // A text broken by an edit makes parse throw, so the mistake shows as an exception from here
    // and not as a decoding error.
    return nlohmann::json::parse(kHeaderText);
}
inline nlohmann::json lineJson()
{
    // Returns plain json with sorted keys, which suits decoding by name but cannot serve as a
    // reference for the order of written keys.
    return nlohmann::json::parse(kLineText);
}

} // namespace zavo::test::sales
