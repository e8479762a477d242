/*
 * Lists the members of the sales line records for Boost.Describe, attaches JSON rules to those
 * records, and builds the two request bodies that save a line. The descriptions come first, in the
 * types' own namespace, and the policies and codecs that follow name the same types from global
 * scope. The two fromDetail methods need none of this to fill a body: they take a SaleDetail, let
 * a shared template fill what document lines have in common, then add the sales fields. They work
 * on values alone and leave the source line unchanged.
 */
#include "models/json/codec.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_detail_bodies.h"
#include "models/sale/sale_detail_sub_records.h"
#include "models/sale/sale_remainder.h"
#include "models/trade_document/document_body_fill.h"
#include "models/trade_document/document_line_blocks_codec.h"
#include "models/trade_document/document_line_product_codec.h"

namespace zavo {
// Boost.Describe finds a description by its type's namespace, so these lines have to stay inside
// zavo. The second argument names the base classes and the third only the members the struct
// declares itself; SaleDetail, for example, gets lotId through SaleDetailHead and must not list it
// again. A misspelled member stops the build, but one left out compiles quietly and is simply
// unknown to code that walks the description. A field added to one of these structs therefore has
// to be added here as well.
BOOST_DESCRIBE_STRUCT(SaleLineWorkshop, (), (workshopId, workshopCode, workshopName))
BOOST_DESCRIBE_STRUCT(SaleDetailExtension,
                      (DocumentLineClassification, SaleLineWorkshop, DocumentLineProductRules),
                      (supplierId,
                       supplierCode,
                       supplierName,
                       supplierVatApplianceId,
                       customerPrice,
                       productDefinitionCode,
                       defaultSupplierVatAppliance))
BOOST_DESCRIBE_STRUCT(
    SaleDetailPart,
    (),
    (id, detailId, unit, weight, partNumber, legalScaleSerialNumber, legalScaleWeighingId))
BOOST_DESCRIBE_STRUCT(SaleDetailParcel, (), (id, detailId, trackingNumber))
BOOST_DESCRIBE_STRUCT(SaleRemainderDetail,
                      (),
                      (id,
                       createDate,
                       createUser,
                       detailId,
                       remainderTypeId,
                       motif,
                       tare,
                       box,
                       unit,
                       weight,
                       volume,
                       generated,
                       remainderType))
BOOST_DESCRIBE_STRUCT(
    SaleRemainder,
    (),
    (action, detailId, remainderTypeId, motif, tare, box, unit, weight, volume, isTotal))
BOOST_DESCRIBE_STRUCT(RemainderGenerationLine,
                      (),
                      (detailId, productCode, label1, unit, effectiveDeliveryDate, remainder))
BOOST_DESCRIBE_STRUCT(RemainderGenerationOrder, (), (headerId, header, deliveryDate, lines))
BOOST_DESCRIBE_STRUCT(RemainderGenerationCustomer,
                      (),
                      (customerId, customerCode, customerName, customerCity, orders))
BOOST_DESCRIBE_STRUCT(RemainderGenerationResult,
                      (),
                      (detailId, header, productCode, label1, success, errorMessage))
BOOST_DESCRIBE_STRUCT(RemainderGenerationFilter,
                      (SearchPaging),
                      (deliveryDateFrom, deliveryDateTo, showCancelled))
BOOST_DESCRIBE_STRUCT(SaleQuoteHead,
                      (),
                      (id,
                       createDate,
                       createUser,
                       detailId,
                       productId,
                       productCode,
                       label1,
                       label2,
                       preparationInstructions1,
                       preparationInstructions2))
BOOST_DESCRIBE_STRUCT(SaleQuoteDetail,
                      (SaleQuoteHead, DocumentLineMeasures),
                      (waste,
                       volume,
                       purchasePrice,
                       priceBase,
                       priceDecimal,
                       costPrice,
                       costExtendedPrice,
                       priceEntry,
                       isNetWeightPrice,
                       isFree,
                       discount,
                       priceExcludingTax,
                       amountExcludingTax,
                       vatRateId,
                       vatRate,
                       totalLineCost,
                       totalHeaderCost,
                       totalCost,
                       entryMode,
                       productVatApplianceId,
                       productTaxProfileId,
                       detailExtension))
BOOST_DESCRIBE_STRUCT(SaleOrderHead,
                      (),
                      (id,
                       createDate,
                       createUser,
                       detailId,
                       productId,
                       productCode,
                       lotId,
                       lotCode,
                       label1,
                       label2,
                       warehouseId,
                       preparationInstructions1,
                       preparationInstructions2))
BOOST_DESCRIBE_STRUCT(SaleOrderDetail,
                      (SaleOrderHead, DocumentLineMeasures),
                      (waste,
                       volume,
                       purchasePrice,
                       priceBase,
                       priceDecimal,
                       costPrice,
                       costExtendedPrice,
                       priceEntry,
                       isNetWeightPrice,
                       isFree,
                       discount,
                       priceExcludingTax,
                       amountExcludingTax,
                       vatRateId,
                       vatRate,
                       totalLineCost,
                       totalHeaderCost,
                       totalCost,
                       entryMode,
                       productVatApplianceId,
                       productTaxProfileId,
                       lot,
                       product,
                       detailExtension,
                       warehouse))
BOOST_DESCRIBE_STRUCT(SaleDetailHead,
                      (DocumentLineRow),
                      (statusOrigin,
                       status,
                       productId,
                       productCode,
                       lotId,
                       lotCode,
                       label1,
                       label2,
                       warehouseId,
                       preparationInstructions1,
                       preparationInstructions2))
BOOST_DESCRIBE_STRUCT(SaleDetail,
                      (SaleDetailHead, DocumentLineMeasures),
                      (waste,
                       volume,
                       priceDecimal,
                       purchasePrice,
                       costPrice,
                       salesCharges,
                       costExtendedPrice,
                       priceBase,
                       priceEntry,
                       isNetWeightPrice,
                       isFree,
                       discount,
                       priceExcludingTax,
                       amountExcludingTax,
                       vatRateId,
                       vatRate,
                       totalLineFee,
                       totalHeaderFee,
                       totalFee,
                       entryMode,
                       confirmationDate,
                       productVatApplianceId,
                       productTaxProfileId,
                       haveRemainder,
                       taxes,
                       lot,
                       product,
                       detailExtension,
                       orderDetail,
                       quoteDetail,
                       parcels,
                       parts,
                       deposits,
                       warehouse,
                       remainderDetail))
BOOST_DESCRIBE_STRUCT(NewSaleDetail,
                      (),
                      (headerId,
                       position,
                       productId,
                       commentCode,
                       lotId,
                       status,
                       label1,
                       label2,
                       warehouseId,
                       preparationInstructions1,
                       preparationInstructions2,
                       tare,
                       box,
                       unit,
                       weight,
                       waste,
                       volume,
                       priceEntry,
                       isNetWeightPrice,
                       isFree,
                       purchasePrice,
                       discount,
                       entryMode,
                       supplierId,
                       originId,
                       detailOriginId,
                       detailParentId,
                       remainder))
BOOST_DESCRIBE_STRUCT(UpdateSaleDetail,
                      (),
                      (detailId,
                       position,
                       productId,
                       lotId,
                       status,
                       label1,
                       label2,
                       preparationInstructions1,
                       preparationInstructions2,
                       tare,
                       box,
                       unit,
                       weight,
                       waste,
                       volume,
                       priceEntry,
                       isNetWeightPrice,
                       isFree,
                       purchasePrice,
                       discount,
                       entryMode,
                       supplierId,
                       originId,
                       warehouseId,
                       parts,
                       remainder))
BOOST_DESCRIBE_STRUCT(MoveSaleDetail, (), (detailId, destinationHeaderId))
} // namespace zavo

// Field rules for the records described above. A rule given with all() covers the record, and on()
// adds one for the members it names. Uncompared takes a member out of equality: two
// SaleDetailExtension values that differ only in productDefinitionCode are still equal, so a test
// for changes based on == does not notice that difference. Records such as SaleDetailPart have a
// defaulted operator== in their header and so need no equality line here. In
// RemainderGenerationFilter, key() replaces the member name, so deliveryDateFrom travels as
// delivery_date_from.
ZAVO_JSON_POLICY(zavo::SaleLineWorkshop)
ZAVO_JSON_CODEC(zavo::SaleDetailExtension,
                all(Truncate),
                on(Uncompared,
                   &SaleDetailExtension::productDefinitionCode,
                   &SaleDetailExtension::defaultSupplierVatAppliance))
ZAVO_JSON_EQUALITY(zavo::SaleDetailExtension)
ZAVO_JSON_CODEC(zavo::SaleDetailPart, all(Truncate))
ZAVO_JSON_CODEC(zavo::SaleDetailParcel, all(Truncate))
ZAVO_JSON_CODEC(zavo::SaleRemainderDetail,
                all(Truncate),
                on(Default, &SaleRemainderDetail::generated))
ZAVO_JSON_CODEC(zavo::SaleRemainder, all(Truncate))
ZAVO_JSON_CODEC(zavo::RemainderGenerationLine, all(Truncate))
ZAVO_JSON_CODEC(zavo::RemainderGenerationOrder,
                all(Truncate),
                on(Default, &RemainderGenerationOrder::lines))
ZAVO_JSON_CODEC(zavo::RemainderGenerationCustomer,
                all(Truncate),
                on(Default, &RemainderGenerationCustomer::orders))
ZAVO_JSON_CODEC(zavo::RemainderGenerationResult,
                all(Truncate),
                on(ShownText, &RemainderGenerationResult::errorMessage))
ZAVO_JSON_CODEC(zavo::RemainderGenerationFilter,
                all(Truncate),
                on(key("delivery_date_from"), &RemainderGenerationFilter::deliveryDateFrom),
                on(key("delivery_date_to"), &RemainderGenerationFilter::deliveryDateTo),
                on(Default | key("show_cancelled"), &RemainderGenerationFilter::showCancelled))
ZAVO_JSON_POLICY(zavo::SaleQuoteHead)
ZAVO_JSON_CODEC(zavo::SaleQuoteDetail,
                all(Truncate),
                on(DecimalCount, &SaleQuoteDetail::priceDecimal),
                on(Default, &SaleQuoteDetail::isNetWeightPrice, &SaleQuoteDetail::isFree),
                uncomparedRowFields<SaleQuoteDetail>())
ZAVO_JSON_EQUALITY(zavo::SaleQuoteDetail)
ZAVO_JSON_POLICY(zavo::SaleOrderHead)
ZAVO_JSON_CODEC(zavo::SaleOrderDetail,
                all(Truncate),
                on(DecimalCount, &SaleOrderDetail::priceDecimal),
                on(Default, &SaleOrderDetail::isNetWeightPrice, &SaleOrderDetail::isFree),
                uncomparedRowFields<SaleOrderDetail>(),
                on(Uncompared,
                   &SaleOrderDetail::warehouseId,
                   &SaleOrderDetail::lot,
                   &SaleOrderDetail::product,
                   &SaleOrderDetail::warehouse))
ZAVO_JSON_EQUALITY(zavo::SaleOrderDetail)
ZAVO_JSON_POLICY(zavo::SaleDetailHead)
ZAVO_JSON_CODEC(zavo::SaleDetail,
                all(Truncate),
                on(DecimalCount, &SaleDetail::priceDecimal),
                on(Default, &SaleDetail::isNetWeightPrice, &SaleDetail::isFree),
                uncomparedRowFields<SaleDetail>(),
                on(Uncompared,
                   &SaleDetail::taxes,
                   &SaleDetail::lot,
                   &SaleDetail::product,
                   &SaleDetail::quoteDetail,
                   &SaleDetail::deposits,
                   &SaleDetail::warehouse,
                   &SaleDetail::remainderDetail))
ZAVO_JSON_EQUALITY(zavo::SaleDetail)
ZAVO_JSON_CLONE(zavo::SaleDetail)
ZAVO_JSON_CODEC(zavo::NewSaleDetail,
                all(Truncate),
                on(Uncompared, &NewSaleDetail::detailOriginId, &NewSaleDetail::detailParentId))
ZAVO_JSON_EQUALITY(zavo::NewSaleDetail)
ZAVO_JSON_CODEC(zavo::UpdateSaleDetail, all(Truncate))
ZAVO_JSON_EQUALITY(zavo::UpdateSaleDetail)
ZAVO_JSON_CODEC(zavo::MoveSaleDetail, all(Truncate))

namespace zavo {

// Works in two steps: newLineBody builds the body, then the sales-only fields are laid over it.
// Fields not assigned below, such as headerId, productId and the quantities, are as that shared
// step leaves them. The status is the caller's argument and not the one stored in the line, so a
// line held as "Q" can be saved with "C" without being edited first. There is no entry mode
// argument, unlike in UpdateSaleDetail::fromDetail, because new lines share one fixed mode.
NewSaleDetail NewSaleDetail::fromDetail(const SaleDetail &line, const QString &status)
{
    // Has to come first, since it creates the body that the assignments below complete. Where both
    // steps write the same field, the later assignment wins.
    auto body = newLineBody<NewSaleDetail>(line, status);
    body.lotId = line.lotId;
    body.warehouseId = line.warehouseId;
    // The instructions are optional in this body, so a line without any keeps them absent here.
    // The update body treats the same case differently.
    body.preparationInstructions1 = line.preparationInstructions1;
    body.preparationInstructions2 = line.preparationInstructions2;
    body.waste = line.waste;
    // Travels together with the entered price, because it tells which weight that price applies
    // to. The member defaults to false, so a price on the net weight needs the line's own value.
    body.isNetWeightPrice = line.isNetWeightPrice;
    body.purchasePrice = line.purchasePrice;
    // The extension may be missing, and reading through an empty one would be undefined behaviour,
    // hence the test. Without it, supplierId and originId stay as newLineBody left them. With it,
    // both are overwritten even when the extension holds no value: an extension without a supplier
    // gives a body without a supplier.
    if (line.detailExtension) {
        body.supplierId = line.detailExtension->supplierId;
        // originId is not declared in SaleDetailExtension itself; it is inherited from one of its
        // base records.
        body.originId = line.detailExtension->originId;
    }
    return body;
}

// Follows the same two steps as NewSaleDetail::fromDetail, with lineUpdateBody as the shared part.
// Both status and entryMode come from the caller, so confirming a line means passing "C" here, and
// keeping the stored entry mode means passing the line's own. The body restates the line's fields
// and is not a list of differences: a field added to UpdateSaleDetail must be filled here or in
// the shared step, or it goes out with its default.
UpdateSaleDetail UpdateSaleDetail::fromDetail(const SaleDetail &line,
                                              const QString &status,
                                              const QString &entryMode)
{
    // Builds the body from the line and the two arguments; the sales fields follow and would
    // replace anything it had set in them.
    auto body = lineUpdateBody<UpdateSaleDetail>(line, status, entryMode);
    body.lotId = line.lotId;
    // These members are plain strings in the update body, so an absent instruction has to become
    // an empty one. Absent and empty text can no longer be told apart after this step, while a
    // real text passes through unchanged.
    body.preparationInstructions1 = line.preparationInstructions1.value_or(QString());
    body.preparationInstructions2 = line.preparationInstructions2.value_or(QString());
    body.waste = line.waste;
    body.isNetWeightPrice = line.isNetWeightPrice;
    body.purchasePrice = line.purchasePrice;
    // Same guard as for a new line: the extension is read only when present, and otherwise both
    // ids keep what the shared step gave them.
    if (line.detailExtension) {
        body.supplierId = line.detailExtension->supplierId;
        body.originId = line.detailExtension->originId;
    }
    // The warehouse belongs to the line and not to its extension, so it is copied outside the test
    // above and is set even when there is no extension.
    body.warehouseId = line.warehouseId;
    // Only the update body has pieces. They are copied whole, with their ids and weights, so
    // pieces to be changed must be changed in the line before this call or in the returned body.
    // The member is an optional list, in which no list and an empty list are two different values.
    body.parts = line.parts;
    // No line in this method assigns remainder. The body is returned by value, so a caller can
    // still set fields on it without touching the line.
    return body;
}

} // namespace zavo
