/*
 * Describes the purchase header, its tax rows and its request bodies to the JSON layer, and builds
 * the save body from a loaded document. The Boost.Describe lists name the bases and members, and
 * the macros after the namespace set how each type is encoded and, for the header, compared and
 * cloned. The same description thus drives the wire format, the editor's baseline copy and its
 * modified check, so one change here can affect all three.
 */
#include "models/arrival/arrival_header.h"
#include "models/arrival/arrival_header_bodies.h"
#include "models/json/codec.h"
#include "models/json/indirect_codec.h"
#include "models/trade_document/document_body_fill.h"
#include "models/trade_document/document_header_blocks_codec.h"

namespace zavo {
// Boost.Describe only sees what these lists name, and each list has to sit in the namespace of its
// struct. A member added to a struct but not to its list still compiles, yet stays invisible to
// code that walks the description. For ArrivalHeader that means a clone, which is read back from
// the encoding, would come out without the new value.
BOOST_DESCRIBE_STRUCT(ArrivalTax,
                      (),
                      (id,
                       createDate,
                       createUser,
                       headerId,
                       taxEntryId,
                       code,
                       name,
                       unit,
                       taxEntryValue,
                       taxEntryBase,
                       taxEntryAmount,
                       taxEntryApplianceId,
                       taxEntryVatProductApplianceCode,
                       taxEntryProductApplianceCode,
                       taxType))
BOOST_DESCRIBE_STRUCT(ArrivalHeaderSupplier,
                      (),
                      (receptionInfo,
                       remark,
                       discount,
                       supplierId,
                       supplierCode,
                       supplierCompanyName,
                       supplierCommercialName,
                       supplierTitleId,
                       supplierTitleCode,
                       supplierTitleName,
                       supplierAddress1,
                       supplierAddress2,
                       supplierAddress3,
                       supplierZipCode,
                       supplierCity,
                       supplierCountryId,
                       supplierCountryCode,
                       supplierCountryName,
                       supplierVatApplianceId,
                       supplierTaxProfileId,
                       desiredDeliveryDate))
BOOST_DESCRIBE_STRUCT(ArrivalHeaderReference, (), (orderReference))
BOOST_DESCRIBE_STRUCT(ArrivalHeaderPrintDates,
                      (),
                      (printQuoteDate, printOrderDate, printDeliveryNoteDate, printInvoiceDate))
BOOST_DESCRIBE_STRUCT(ArrivalHeader,
                      (DocumentHeaderIdentity,
                       ArrivalHeaderSupplier,
                       DocumentHeaderContact,
                       DocumentHeaderDelivery,
                       ArrivalHeaderReference,
                       DocumentHeaderTotals,
                       ArrivalHeaderPrintDates,
                       DocumentHeaderAiAnalysis),
                      (taxes,
                       includedTaxes,
                       deposits,
                       totalCosts,
                       unitCosts,
                       invoice,
                       parentDocument,
                       feeWaiverWarnings))
BOOST_DESCRIBE_STRUCT(ArrivalHeaderCreate,
                      (),
                      (supplierId, desiredDeliveryDate, state, documentLanguageIdentifier))
BOOST_DESCRIBE_STRUCT(ArrivalHeaderUpdate,
                      (),
                      (headerId,
                       documentLanguageIdentifier,
                       deliveryDate,
                       discount,
                       contactTitleId,
                       contactLastname,
                       contactFirstname,
                       contactPhone,
                       contactMobilePhone,
                       contactEmail,
                       deliveryRoundId,
                       deliveryName,
                       deliveryAddress1,
                       deliveryAddress2,
                       deliveryAddress3,
                       deliveryZipCode,
                       deliveryCity,
                       deliveryCountryId,
                       supplierVatApplianceId,
                       supplierTaxProfileId,
                       orderReference,
                       receptionInfo,
                       remark,
                       header,
                       deposits))
} // namespace zavo

// The supplier, reference and print-date blocks get a policy only, because they are encoded as
// bases of ArrivalHeader and not on their own. Marking every print date Uncompared keeps an
// otherwise unchanged document equal to its baseline after a print date changes. On the header
// itself, type and the server's records are left out in the same way. A new field that a user can
// edit must stay compared, or the editor would not notice the edit.
ZAVO_JSON_CODEC(zavo::ArrivalTax, all(Truncate))
ZAVO_JSON_POLICY(zavo::ArrivalHeaderSupplier)
ZAVO_JSON_POLICY(zavo::ArrivalHeaderReference)
ZAVO_JSON_POLICY(zavo::ArrivalHeaderPrintDates, all(Uncompared))
ZAVO_JSON_CODEC(zavo::ArrivalHeader,
                all(Truncate),
                on(Uncompared, &ArrivalHeader::type),
                uncomparedServerRecords<ArrivalHeader>())
ZAVO_JSON_EQUALITY(zavo::ArrivalHeader)
ZAVO_JSON_CLONE(zavo::ArrivalHeader)
ZAVO_JSON_CODEC(zavo::ArrivalHeaderCreate, all(Truncate))
ZAVO_DOCUMENT_CREATE_BODY(zavo::ArrivalHeaderCreate)
ZAVO_JSON_CODEC(zavo::ArrivalHeaderUpdate, all(Truncate))

namespace zavo {

// Works in two steps: the shared helper builds the body from the header, then the purchase-only
// fields are copied by hand.
ArrivalHeaderUpdate ArrivalHeaderUpdate::fromDocument(const ArrivalHeader &h)
{
    // Everything not assigned below, such as headerId, the contact, the delivery address and the
    // deposits, has to come from this call.
    auto body = headerUpdateBody<ArrivalHeaderUpdate>(h);
    // Copied unchanged: a header with VAT appliance 3 and no tax profile gives a body with 3 and
    // null, not 3 and 0.
    body.supplierVatApplianceId = h.supplierVatApplianceId;
    body.supplierTaxProfileId = h.supplierTaxProfileId;
    body.receptionInfo = h.receptionInfo;
    return body;
}

} // namespace zavo
