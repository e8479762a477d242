#include "models/arrival/arrival_header.h"
#include "models/arrival/arrival_header_bodies.h"
#include "models/json/codec.h"
#include "models/json/indirect_codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(ArrivalTax, (),
                      (id, createDate, createUser, headerId, taxEntryId, code, name, unit, taxEntryValue, taxEntryBase,
                       taxEntryAmount, taxEntryApplianceId, taxEntryVatProductApplianceCode,
                       taxEntryProductApplianceCode, taxType))
BOOST_DESCRIBE_STRUCT(ArrivalDeposit, (),
                      (id, createDate, createUser, headerId, depositProductId, depositProductCode, depositProductName,
                       quantity, unitPrice, unitId, unitCode, unitName, amountExcludingTax, vatApplianceId,
                       vatApplianceCode, vatApplianceName))
BOOST_DESCRIBE_STRUCT(ArrivalUnitCost, (),
                      (id, createDate, createUser, costId, code, name, unit, costType, costValue, costAmount,
                       vatApplianceId, accountingNumberId, waiverThreshold))
BOOST_DESCRIBE_STRUCT(ArrivalTotalCost, (),
                      (id, createDate, createUser, costId, code, name, unit, costType, costAmount, vatApplianceId,
                       accountingNumberId, waiverThreshold))
ZAVO_DESCRIBE_STRUCT(ArrivalHeader, (),
                     (id, createDate, createUser, createUserName, source, originId, parentId, header, headerChrono,
                      invoiceId, deliveryDate, type, creditNoteType, creditNoteReasonCode, creditNoteReasonName,
                      statusOrigin, status, docLanguageIdentifier, receptionInfo, remark, discount, supplierId,
                      supplierCode, supplierCompanyName, supplierCommercialName, supplierTitleId, supplierTitleCode,
                      supplierTitleName, supplierAddress1, supplierAddress2),
                     (supplierAddress3, supplierZipCode, supplierCity, supplierCountryId, supplierCountryCode,
                      supplierCountryName, supplierVatApplianceId, supplierTaxProfileId, desiredDeliveryDate,
                      contactTitleId, contactTitleCode, contactTitleName, contactLastname, contactFirstname,
                      contactPhone, contactMobilePhone, contactEmail, deliveryRoundId, deliveryRoundCode,
                      deliveryRoundName, deliveryName, deliveryAddress1, deliveryAddress2, deliveryAddress3,
                      deliveryZipCode, deliveryCity, deliveryCountryId, deliveryCountryCode, deliveryCountryName,
                      deliveryInstructions),
                     (orderReference, totalAmountLines, totalAmountTaxes, totalAmountFees, totalAmountCharges,
                      totalAmountDeposit, totalAmountVat, totalAmount, printQuoteDate, printOrderDate,
                      printDeliveryNoteDate, printInvoiceDate, aiScore, aiShortComment, aiLongComment, aiStatus,
                      aiAnalysisDate, aiEmbeddingOutdated, aiCommentOutdated, taxes, includedTaxes, deposits,
                      totalCosts, unitCosts, invoice, parentDocument, feeWaiverWarnings))
BOOST_DESCRIBE_STRUCT(ArrivalHeaderCreate, (), (supplierId, desiredDeliveryDate, state, documentLanguageIdentifier))
BOOST_DESCRIBE_STRUCT(ArrivalHeaderUpdate, (),
                      (headerId, documentLanguageIdentifier, deliveryDate, discount, contactTitleId, contactLastname,
                       contactFirstname, contactPhone, contactMobilePhone, contactEmail, deliveryRoundId, deliveryName,
                       deliveryAddress1, deliveryAddress2, deliveryAddress3, deliveryZipCode, deliveryCity,
                       deliveryCountryId, supplierVatApplianceId, supplierTaxProfileId, orderReference, receptionInfo,
                       remark, header, deposits))
BOOST_DESCRIBE_STRUCT(UpdateArrivalHeaderCosts, (), (headerId, totalCosts, unitCosts))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::ArrivalTax, all(Truncate))
ZAVO_JSON_CODEC(zavo::ArrivalDeposit, all(Truncate))
ZAVO_JSON_CODEC(zavo::ArrivalUnitCost, all(Truncate),
    on(Default, &ArrivalUnitCost::id, &ArrivalUnitCost::code, &ArrivalUnitCost::unit, &ArrivalUnitCost::costAmount))
ZAVO_JSON_CODEC(zavo::ArrivalTotalCost, all(Truncate),
    on(Default, &ArrivalTotalCost::id, &ArrivalTotalCost::code, &ArrivalTotalCost::unit))
ZAVO_JSON_CODEC(zavo::ArrivalHeader, all(Truncate),
    on(Default, &ArrivalHeader::contactLastname, &ArrivalHeader::contactFirstname, &ArrivalHeader::contactPhone,
       &ArrivalHeader::contactMobilePhone, &ArrivalHeader::contactEmail, &ArrivalHeader::deliveryName,
       &ArrivalHeader::deliveryAddress1, &ArrivalHeader::deliveryAddress2, &ArrivalHeader::deliveryAddress3,
       &ArrivalHeader::deliveryZipCode, &ArrivalHeader::deliveryCity, &ArrivalHeader::aiEmbeddingOutdated,
       &ArrivalHeader::aiCommentOutdated))
ZAVO_JSON_CODEC(zavo::ArrivalHeaderCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::ArrivalHeaderUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::UpdateArrivalHeaderCosts, all(Truncate))

namespace zavo {

ArrivalHeader ArrivalHeader::clone() const
{
    return json::detail::readModel<ArrivalHeader>(json::encode(*this));
}

ArrivalDeposit ArrivalDeposit::clone() const
{
    return json::detail::readModel<ArrivalDeposit>(json::encode(*this));
}

ArrivalHeaderCreate ArrivalHeaderCreate::create(const QString &stateCode)
{
    const ZavoDateTime now = ZavoDateTime::currentLocal();
    ArrivalHeaderCreate body;
    body.desiredDeliveryDate = ZavoDateTime::local(now.year(), now.month(), now.day());
    body.state = stateCode;
    return body;
}

ArrivalHeaderCreate ArrivalHeaderCreate::create(OrderStatusEnum state)
{
    return create(orderStatusCode(state));
}

ArrivalHeaderUpdate ArrivalHeaderUpdate::fromDocument(const ArrivalHeader &h)
{
    ArrivalHeaderUpdate body;
    body.headerId = h.id;
    body.documentLanguageIdentifier = h.docLanguageIdentifier;
    body.deliveryDate = h.deliveryDate ? *h.deliveryDate : ZavoDateTime::currentLocal();
    body.discount = h.discount;
    body.contactTitleId = h.contactTitleId;
    body.contactLastname = h.contactLastname;
    body.contactFirstname = h.contactFirstname;
    body.contactPhone = h.contactPhone;
    body.contactMobilePhone = h.contactMobilePhone;
    body.contactEmail = h.contactEmail;
    body.deliveryRoundId = h.deliveryRoundId;
    body.deliveryName = h.deliveryName;
    body.deliveryAddress1 = h.deliveryAddress1;
    body.deliveryAddress2 = h.deliveryAddress2;
    body.deliveryAddress3 = h.deliveryAddress3;
    body.deliveryZipCode = h.deliveryZipCode;
    body.deliveryCity = h.deliveryCity;
    body.deliveryCountryId = h.deliveryCountryId;
    body.supplierVatApplianceId = h.supplierVatApplianceId;
    body.supplierTaxProfileId = h.supplierTaxProfileId;
    body.orderReference = h.orderReference;
    body.receptionInfo = h.receptionInfo;
    body.remark = h.remark;
    body.header = h.header;
    body.deposits = h.deposits;
    return body;
}

} // namespace zavo
