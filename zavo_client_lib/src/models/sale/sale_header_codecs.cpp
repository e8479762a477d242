#include "models/json/codec.h"
#include "models/json/indirect_codec.h"
#include "models/sale/sale_header.h"
#include "models/sale/sale_header_bodies.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(SaleTax, (),
                      (taxEntryId, code, name, unit, base, value, amount, productApplianceId,
                       taxEntryVatProductApplianceCode, taxEntryProductApplianceCode, taxType))
BOOST_DESCRIBE_STRUCT(SaleUnitCost, (),
                      (id, createDate, createUser, costId, code, name, unit, costType, costValue, costAmount,
                       vatApplianceId, accountingNumberId, waiverThreshold))
BOOST_DESCRIBE_STRUCT(SaleTotalCost, (),
                      (id, createDate, createUser, costId, code, name, unit, costType, costAmount, vatApplianceId,
                       accountingNumberId, waiverThreshold))
BOOST_DESCRIBE_STRUCT(SaleHeaderPackaging, (),
                      (id, createDate, createUser, headerId, packagingId, packagingCode, packagingName, quantity))
BOOST_DESCRIBE_STRUCT(SaleDeposit, (),
                      (id, createDate, createUser, headerId, depositProductId, depositProductCode, depositProductName,
                       quantity, unitPrice, unitId, unitCode, unitName, amountExcludingTax, vatApplianceId,
                       vatApplianceCode, vatApplianceName))
BOOST_DESCRIBE_STRUCT(SaleHeaderExtra, (),
                      (id, createDate, createUser, headerId, moduleId, type, valueListCode, valueItemId, valueItemCode,
                       valueItemName, valueText, valueDecimal, valueDate, valueBool))
ZAVO_DESCRIBE_STRUCT(SaleHeader, (),
                     (id, createDate, createUser, createUserName, source, originId, parentId, header, headerChrono,
                      invoiceId, deliveryDate, type, creditNoteType, creditNoteReasonCode, creditNoteReasonName,
                      statusOrigin, status, docLanguageIdentifier, preparationInfo, remark, isFigured, customerId,
                      customerCode, customerCompanyName, customerCommercialName, customerTitleId, customerTitleCode,
                      customerTitleName, customerAddress1, customerAddress2, customerAddress3, customerZipCode,
                      customerCity, customerCountryId, customerCountryCode, customerCountryName, customerGroupId,
                      customerGroupCode, customerGroupName, customerFamilyId),
                     (customerFamilyCode, customerFamilyName, customerSubFamilyId, customerSubFamilyCode,
                      customerSubFamilyName, customerVatApplianceId, customerTaxProfileId, customerTariffId,
                      representativeId, representativeCode, representativeName, desiredDeliveryDate, contactTitleId,
                      contactTitleCode, contactTitleName, contactLastname, contactFirstname, contactPhone,
                      contactMobilePhone, contactEmail, deliveryRoundId, deliveryRoundCode, deliveryRoundName,
                      deliveryRoundInstanceId, deliveryRoundInstancePosition, deliveryId, deliveryName,
                      deliveryAddress1, deliveryAddress2, deliveryAddress3, deliveryZipCode, deliveryCity,
                      deliveryCountryId, deliveryCountryCode, deliveryCountryName, deliveryInstructions, segmentId,
                      segmentCode, segmentName, billingSegmentId),
                     (billingSegmentCode, billingSegmentName, orderReference, discount, marginGrossAmount,
                      marginGrossPercent, totalAmountLines, totalAmountTaxes, totalAmountFees, totalAmountCharges,
                      totalAmountDeposit, totalAmountVat, totalAmount, printQuoteDate, printOrderDate,
                      printPickingNoteDate, printDeliveryNoteDate, printProformaDate, printDSADate, printInvoiceDate,
                      aiScore, aiShortComment, aiLongComment, aiStatus, aiAnalysisDate, aiEmbeddingOutdated,
                      aiCommentOutdated, extras, deposits, packagings, totalCosts, unitCosts, taxes, includedTaxes,
                      invoice, parentDocument, feeWaiverWarnings))
BOOST_DESCRIBE_STRUCT(SaleHeaderCreate, (), (customerId, desiredDeliveryDate, state, documentLanguageIdentifier))
BOOST_DESCRIBE_STRUCT(SaleHeaderUpdate, (),
                      (headerId, documentLanguageIdentifier, deliveryDate, discount, contactTitleId, representativeId,
                       contactLastname, contactFirstname, contactPhone, contactMobilePhone, contactEmail,
                       deliveryRoundId, deliveryId, deliveryName, deliveryAddress1, deliveryAddress2, deliveryAddress3,
                       deliveryZipCode, deliveryCity, deliveryCountryId, deliveryInstructions, orderReference,
                       preparationInfo, remark, isFigured, customerCompanyName, customerCommercialName,
                       customerAddress1, customerAddress2, customerAddress3, customerZipcode, customerCity,
                       customerCountryId, segmentId, billingSegmentId, customerVatApplianceId, customerTaxProfileId,
                       header, extras, deposits))
BOOST_DESCRIBE_STRUCT(UpdateSaleHeaderCosts, (), (headerId, totalCosts, unitCosts))
BOOST_DESCRIBE_STRUCT(UpdateSaleHeaderPackagings, (), (headerId, packagings))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::SaleTax, all(Truncate))
ZAVO_JSON_CODEC(zavo::SaleUnitCost, all(Truncate),
    on(Default, &SaleUnitCost::id, &SaleUnitCost::code, &SaleUnitCost::unit, &SaleUnitCost::costAmount))
ZAVO_JSON_CODEC(zavo::SaleTotalCost, all(Truncate),
    on(Default, &SaleTotalCost::id, &SaleTotalCost::code, &SaleTotalCost::unit))
ZAVO_JSON_CODEC(zavo::SaleHeaderPackaging, all(Truncate),
    on(Default, &SaleHeaderPackaging::id, &SaleHeaderPackaging::headerId, &SaleHeaderPackaging::packagingCode))
ZAVO_JSON_CODEC(zavo::SaleDeposit, all(Truncate))
ZAVO_JSON_CODEC(zavo::SaleHeaderExtra, all(Truncate))
ZAVO_JSON_CODEC(zavo::SaleHeader, all(Truncate),
    on(Default, &SaleHeader::contactLastname, &SaleHeader::contactFirstname, &SaleHeader::contactPhone,
       &SaleHeader::contactMobilePhone, &SaleHeader::contactEmail, &SaleHeader::deliveryName,
       &SaleHeader::deliveryAddress1, &SaleHeader::deliveryAddress2, &SaleHeader::deliveryAddress3,
       &SaleHeader::deliveryZipCode, &SaleHeader::deliveryCity, &SaleHeader::aiEmbeddingOutdated,
       &SaleHeader::aiCommentOutdated))
ZAVO_JSON_CODEC(zavo::SaleHeaderCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::SaleHeaderUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::UpdateSaleHeaderCosts, all(Truncate))
ZAVO_JSON_CODEC(zavo::UpdateSaleHeaderPackagings, all(Truncate))

namespace zavo {

SaleHeader SaleHeader::clone() const
{
    return json::detail::readModel<SaleHeader>(json::encode(*this));
}

SaleDeposit SaleDeposit::clone() const
{
    return json::detail::readModel<SaleDeposit>(json::encode(*this));
}

SaleHeaderCreate SaleHeaderCreate::create(const QString &stateCode)
{
    const ZavoDateTime now = ZavoDateTime::currentLocal();
    SaleHeaderCreate body;
    body.desiredDeliveryDate = ZavoDateTime::local(now.year(), now.month(), now.day());
    body.state = stateCode;
    return body;
}

SaleHeaderCreate SaleHeaderCreate::create(OrderStatusEnum state)
{
    return create(orderStatusCode(state));
}

SaleHeaderUpdate SaleHeaderUpdate::fromDocument(const SaleHeader &h)
{
    SaleHeaderUpdate body;
    body.headerId = h.id;
    body.documentLanguageIdentifier = h.docLanguageIdentifier;
    body.deliveryDate = h.deliveryDate ? *h.deliveryDate : ZavoDateTime::currentLocal();
    body.discount = h.discount;
    body.contactTitleId = h.contactTitleId;
    body.representativeId = h.representativeId;
    body.contactLastname = h.contactLastname;
    body.contactFirstname = h.contactFirstname;
    body.contactPhone = h.contactPhone;
    body.contactMobilePhone = h.contactMobilePhone;
    body.contactEmail = h.contactEmail;
    body.deliveryRoundId = h.deliveryRoundId;
    body.deliveryId = h.deliveryId;
    body.deliveryName = h.deliveryName;
    body.deliveryAddress1 = h.deliveryAddress1;
    body.deliveryAddress2 = h.deliveryAddress2;
    body.deliveryAddress3 = h.deliveryAddress3;
    body.deliveryZipCode = h.deliveryZipCode;
    body.deliveryCity = h.deliveryCity;
    body.deliveryCountryId = h.deliveryCountryId;
    body.deliveryInstructions = h.deliveryInstructions;
    body.orderReference = h.orderReference;
    body.preparationInfo = h.preparationInfo;
    body.remark = h.remark;
    body.isFigured = h.isFigured;
    body.customerCompanyName = h.customerCompanyName;
    body.customerCommercialName = h.customerCommercialName;
    body.customerAddress1 = h.customerAddress1;
    body.customerAddress2 = h.customerAddress2;
    body.customerAddress3 = h.customerAddress3;
    body.customerZipcode = h.customerZipCode;
    body.customerCity = h.customerCity;
    body.customerCountryId = h.customerCountryId;
    body.segmentId = h.segmentId;
    body.billingSegmentId = h.billingSegmentId;
    body.customerVatApplianceId = h.customerVatApplianceId;
    body.customerTaxProfileId = h.customerTaxProfileId;
    body.header = h.header;
    body.extras = h.extras;
    body.deposits = h.deposits;
    return body;
}

} // namespace zavo
