/*
 * Ties the sales header structs and their write bodies to the JSON layer, and builds the update
 * body from a header. Boost.Describe first lists the bases and members of each struct; the codec,
 * policy and equality macros then name only the fields that depart from the general rule.
 * fromDocument is the one piece of ordinary code: it copies a SaleHeader into the SaleHeaderUpdate
 * that is encoded for saving. A new field therefore has to be followed through the struct, its
 * list here, its comparison rule and, when users can edit it, the copy at the end.
 */
#include "models/json/codec.h"
#include "models/json/indirect_codec.h"
#include "models/sale/sale_header.h"
#include "models/sale/sale_header_bodies.h"
#include "models/trade_document/document_body_fill.h"
#include "models/trade_document/document_header_blocks_codec.h"

namespace zavo {
// Boost.Describe sees just what is listed, and a member left out still compiles, so compare these
// lists with the structs after each change. The macros must stand in the namespace of the types
// they describe. The first parenthesis holds the bases, empty for a plain struct; SaleHeader
// reaches its inherited fields through that list, so a block missing there would take all its
// fields with it. Descriptors carry the member's own spelling as text, which is why
// customerZipcode in the update body and customerZipCode in the header must not be made alike
// casually.
BOOST_DESCRIBE_STRUCT(SaleTax,
                      (),
                      (taxEntryId,
                       code,
                       name,
                       unit,
                       base,
                       value,
                       amount,
                       productApplianceId,
                       taxEntryVatProductApplianceCode,
                       taxEntryProductApplianceCode,
                       taxType))
BOOST_DESCRIBE_STRUCT(
    SaleHeaderPackaging,
    (),
    (id, createDate, createUser, headerId, packagingId, packagingCode, packagingName, quantity))
BOOST_DESCRIBE_STRUCT(SaleHeaderExtra,
                      (),
                      (id,
                       createDate,
                       createUser,
                       headerId,
                       moduleId,
                       type,
                       valueListCode,
                       valueItemId,
                       valueItemCode,
                       valueItemName,
                       valueText,
                       valueDecimal,
                       valueDate,
                       valueBool))
BOOST_DESCRIBE_STRUCT(SaleHeaderCustomer,
                      (),
                      (preparationInfo,
                       remark,
                       isFigured,
                       customerId,
                       customerCode,
                       customerCompanyName,
                       customerCommercialName,
                       customerTitleId,
                       customerTitleCode,
                       customerTitleName,
                       customerAddress1,
                       customerAddress2,
                       customerAddress3,
                       customerZipCode,
                       customerCity,
                       customerCountryId,
                       customerCountryCode,
                       customerCountryName,
                       customerGroupId,
                       customerGroupCode,
                       customerGroupName,
                       customerFamilyId,
                       customerFamilyCode,
                       customerFamilyName,
                       customerSubFamilyId,
                       customerSubFamilyCode,
                       customerSubFamilyName,
                       customerVatApplianceId,
                       customerTaxProfileId,
                       customerTariffId,
                       representativeId,
                       representativeCode,
                       representativeName,
                       desiredDeliveryDate))
BOOST_DESCRIBE_STRUCT(SaleHeaderRound,
                      (),
                      (deliveryRoundInstanceId, deliveryRoundInstancePosition, deliveryId))
BOOST_DESCRIBE_STRUCT(SaleHeaderBilling,
                      (),
                      (segmentId,
                       segmentCode,
                       segmentName,
                       billingSegmentId,
                       billingSegmentCode,
                       billingSegmentName,
                       orderReference,
                       discount,
                       marginGrossAmount,
                       marginGrossPercent))
BOOST_DESCRIBE_STRUCT(SaleHeaderPrintDates,
                      (),
                      (printQuoteDate,
                       printOrderDate,
                       printPickingNoteDate,
                       printDeliveryNoteDate,
                       printProformaDate,
                       printDSADate,
                       printInvoiceDate))
BOOST_DESCRIBE_STRUCT(SaleHeader,
                      (DocumentHeaderIdentity,
                       SaleHeaderCustomer,
                       DocumentHeaderContact,
                       SaleHeaderRound,
                       DocumentHeaderDelivery,
                       SaleHeaderBilling,
                       DocumentHeaderTotals,
                       SaleHeaderPrintDates,
                       DocumentHeaderAiAnalysis),
                      (extras,
                       deposits,
                       packagings,
                       totalCosts,
                       unitCosts,
                       taxes,
                       includedTaxes,
                       invoice,
                       parentDocument,
                       feeWaiverWarnings))
BOOST_DESCRIBE_STRUCT(SaleHeaderCreate,
                      (),
                      (customerId, desiredDeliveryDate, state, documentLanguageIdentifier))
BOOST_DESCRIBE_STRUCT(SaleHeaderUpdate,
                      (),
                      (headerId,
                       documentLanguageIdentifier,
                       deliveryDate,
                       discount,
                       contactTitleId,
                       representativeId,
                       contactLastname,
                       contactFirstname,
                       contactPhone,
                       contactMobilePhone,
                       contactEmail,
                       deliveryRoundId,
                       deliveryId,
                       deliveryName,
                       deliveryAddress1,
                       deliveryAddress2,
                       deliveryAddress3,
                       deliveryZipCode,
                       deliveryCity,
                       deliveryCountryId,
                       deliveryInstructions,
                       orderReference,
                       preparationInfo,
                       remark,
                       isFigured,
                       customerCompanyName,
                       customerCommercialName,
                       customerAddress1,
                       customerAddress2,
                       customerAddress3,
                       customerZipcode,
                       customerCity,
                       customerCountryId,
                       segmentId,
                       billingSegmentId,
                       customerVatApplianceId,
                       customerTaxProfileId,
                       header,
                       extras,
                       deposits))
BOOST_DESCRIBE_STRUCT(UpdateSaleHeaderPackagings, (), (headerId, packagings))
} // namespace zavo

// Fields marked Uncompared are left out of equality. Example: two headers that differ only in
// marginGrossAmount, 10 against 12, stay equal, while a discount changed from 5 to 6 makes them
// differ. The blocks that serve only as bases of SaleHeader get a policy instead of a codec, and
// those policies stand before the SaleHeader codec. An equality line belongs to each struct here
// that declares operator== without defaulting it; SaleTax defaults its own, so it compares every
// field, and UpdateSaleHeaderPackagings declares none.
ZAVO_JSON_CODEC(zavo::SaleTax, all(Truncate))
ZAVO_JSON_CODEC(zavo::SaleHeaderPackaging,
                all(Truncate),
                on(Default,
                   &SaleHeaderPackaging::id,
                   &SaleHeaderPackaging::headerId,
                   &SaleHeaderPackaging::packagingCode),
                on(Uncompared, &SaleHeaderPackaging::createDate, &SaleHeaderPackaging::createUser))
ZAVO_JSON_EQUALITY(zavo::SaleHeaderPackaging)
ZAVO_JSON_CODEC(zavo::SaleHeaderExtra, all(Truncate), uncomparedRowFields<SaleHeaderExtra>())
ZAVO_JSON_EQUALITY(zavo::SaleHeaderExtra)
ZAVO_JSON_POLICY(zavo::SaleHeaderCustomer)
ZAVO_JSON_POLICY(zavo::SaleHeaderRound)
ZAVO_JSON_POLICY(zavo::SaleHeaderBilling,
                 on(Uncompared,
                    &SaleHeaderBilling::marginGrossAmount,
                    &SaleHeaderBilling::marginGrossPercent))
ZAVO_JSON_POLICY(zavo::SaleHeaderPrintDates, all(Uncompared))
ZAVO_JSON_CODEC(zavo::SaleHeader, all(Truncate), uncomparedServerRecords<SaleHeader>())
ZAVO_JSON_EQUALITY(zavo::SaleHeader)
ZAVO_JSON_CLONE(zavo::SaleHeader)
ZAVO_JSON_CODEC(zavo::SaleHeaderCreate,
                all(Truncate),
                on(Uncompared, &SaleHeaderCreate::documentLanguageIdentifier))
ZAVO_JSON_EQUALITY(zavo::SaleHeaderCreate)
ZAVO_DOCUMENT_CREATE_BODY(zavo::SaleHeaderCreate)
ZAVO_JSON_CODEC(zavo::SaleHeaderUpdate, all(Truncate))
ZAVO_JSON_EQUALITY(zavo::SaleHeaderUpdate)
ZAVO_JSON_CODEC(zavo::UpdateSaleHeaderPackagings, all(Truncate))

namespace zavo {

// The result is a separate value, so later edits to the header do not reach it. Packagings and
// cost lists have no field in this body: an edit to them is sent with UpdateSaleHeaderPackagings
// or UpdateSaleHeaderCosts instead.
SaleHeaderUpdate SaleHeaderUpdate::fromDocument(const SaleHeader &h)
{
    // Has to come first, since it creates the body that the assignments below complete. Fields not
    // assigned below, such as headerId, deliveryDate, discount, the contact and deposits, keep
    // what this call gave them, so the fallback for a missing delivery date is already settled
    // here.
    auto body = headerUpdateBody<SaleHeaderUpdate>(h);
    // Just the id travels; the header's representativeCode and representativeName have no
    // counterpart in the body.
    body.representativeId = h.representativeId;
    body.deliveryId = h.deliveryId;
    body.deliveryInstructions = h.deliveryInstructions;
    body.preparationInfo = h.preparationInfo;
    body.isFigured = h.isFigured;
    // The customer's names and address can be edited on the document itself, but customerId is not
    // part of this body. Moving the document to another customer goes through
    // SaleChangeCustomerParameters.
    body.customerCompanyName = h.customerCompanyName;
    body.customerCommercialName = h.customerCommercialName;
    body.customerAddress1 = h.customerAddress1;
    body.customerAddress2 = h.customerAddress2;
    body.customerAddress3 = h.customerAddress3;
    // The two members differ in the case of one letter, so a copy that pairs fields by identical
    // name would miss this one.
    body.customerZipcode = h.customerZipCode;
    body.customerCity = h.customerCity;
    body.customerCountryId = h.customerCountryId;
    body.segmentId = h.segmentId;
    body.billingSegmentId = h.billingSegmentId;
    body.customerVatApplianceId = h.customerVatApplianceId;
    body.customerTaxProfileId = h.customerTaxProfileId;
    // Copies the optional as it is: an absent list stays absent and an empty one stays empty, so
    // the two remain distinct in the body. QList shares its data until one side is changed, which
    // keeps the copy cheap.
    body.extras = h.extras;
    return body;
}

} // namespace zavo
