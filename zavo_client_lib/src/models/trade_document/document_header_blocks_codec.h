/*
 * Describes the shared document header blocks to Boost.Describe and sets, block by block, how
 * their fields are read and which of them count when two headers are compared. A header type built
 * from the blocks gets these rules along with its own, and can add the ones from
 * uncomparedServerRecords() for records that sit outside the blocks. Changing a rule here
 * therefore affects sales and purchase headers alike.
 */
#pragma once

// Descriptions and rules of the shared header blocks, for the codecs files of
// the headers built from them (each header's own rules apply to these fields
// too).
#include "models/json/codec.h"
#include "models/trade_document/document_header_blocks.h"

namespace zavo {
// A header's equality is generated from its description, so a member missing from these lists
// would be neither compared nor reached by the rules below. Keep the order of the struct, since
// the blocks follow the order in which the keys travel.
BOOST_DESCRIBE_STRUCT(DocumentHeaderIdentity,
                      (),
                      (id,
                       createDate,
                       createUser,
                       createUserName,
                       source,
                       originId,
                       parentId,
                       header,
                       headerChrono,
                       invoiceId,
                       deliveryDate,
                       type,
                       creditNoteType,
                       creditNoteReasonCode,
                       creditNoteReasonName,
                       statusOrigin,
                       status,
                       docLanguageIdentifier))
BOOST_DESCRIBE_STRUCT(DocumentHeaderContact,
                      (),
                      (contactTitleId,
                       contactTitleCode,
                       contactTitleName,
                       contactLastname,
                       contactFirstname,
                       contactPhone,
                       contactMobilePhone,
                       contactEmail,
                       deliveryRoundId,
                       deliveryRoundCode,
                       deliveryRoundName))
BOOST_DESCRIBE_STRUCT(DocumentHeaderDelivery,
                      (),
                      (deliveryName,
                       deliveryAddress1,
                       deliveryAddress2,
                       deliveryAddress3,
                       deliveryZipCode,
                       deliveryCity,
                       deliveryCountryId,
                       deliveryCountryCode,
                       deliveryCountryName,
                       deliveryInstructions))
BOOST_DESCRIBE_STRUCT(DocumentHeaderTotals,
                      (),
                      (totalAmountLines,
                       totalAmountTaxes,
                       totalAmountFees,
                       totalAmountCharges,
                       totalAmountDeposit,
                       totalAmountVat,
                       totalAmount))
BOOST_DESCRIBE_STRUCT(DocumentHeaderAiAnalysis,
                      (),
                      (aiScore,
                       aiShortComment,
                       aiLongComment,
                       aiStatus,
                       aiAnalysisDate,
                       aiEmbeddingOutdated,
                       aiCommentOutdated))
} // namespace zavo

// Uncompared takes a field out of the editor's comparison: a source going from "MANUAL" to "AI" is
// no edit, whereas a changed status has no such rule here. Among the totals only
// totalAmountDeposit is left out. Default is given to the plain QString members of the contact and
// delivery blocks, which cannot hold null the way the optional members beside them can. The AI
// block starts from Uncompared for all its fields, then names its two bool flags separately.
ZAVO_JSON_POLICY(zavo::DocumentHeaderIdentity,
                 uncomparedRowFields<DocumentHeaderIdentity>(),
                 on(Uncompared,
                    &DocumentHeaderIdentity::createUserName,
                    &DocumentHeaderIdentity::source,
                    &DocumentHeaderIdentity::statusOrigin))
ZAVO_JSON_POLICY(zavo::DocumentHeaderContact,
                 on(Default,
                    &DocumentHeaderContact::contactLastname,
                    &DocumentHeaderContact::contactFirstname,
                    &DocumentHeaderContact::contactPhone,
                    &DocumentHeaderContact::contactMobilePhone,
                    &DocumentHeaderContact::contactEmail))
ZAVO_JSON_POLICY(zavo::DocumentHeaderDelivery,
                 on(Default,
                    &DocumentHeaderDelivery::deliveryName,
                    &DocumentHeaderDelivery::deliveryAddress1,
                    &DocumentHeaderDelivery::deliveryAddress2,
                    &DocumentHeaderDelivery::deliveryAddress3,
                    &DocumentHeaderDelivery::deliveryZipCode,
                    &DocumentHeaderDelivery::deliveryCity))
ZAVO_JSON_POLICY(zavo::DocumentHeaderTotals,
                 on(Uncompared, &DocumentHeaderTotals::totalAmountDeposit))
ZAVO_JSON_POLICY(zavo::DocumentHeaderAiAnalysis,
                 all(Uncompared),
                 on(Default,
                    &DocumentHeaderAiAnalysis::aiEmbeddingOutdated,
                    &DocumentHeaderAiAnalysis::aiCommentOutdated))

namespace zavo {
// What no header edit changes, on either kind of document: the taxes the
// server works out, the invoice and the parent document.
template<class Header>
constexpr auto uncomparedServerRecords()
{
    // The member names are resolved only when a header type is supplied, so this file needs no
    // knowledge of the sales or purchase header. That type must have all four members under
    // exactly these names, or the instantiation fails to compile. The result is a rule like those
    // above, for use among the header's own.
    return json::on(json::Uncompared,
                    &Header::taxes,
                    &Header::includedTaxes,
                    &Header::invoice,
                    &Header::parentDocument);
}
} // namespace zavo
