/*
 * Describes the purchase line types for reflection, sets how they are encoded and compared, and
 * turns a line into display values or request bodies. The struct descriptions come first, then the
 * codec and equality macros, then the functions. For display, a status letter selects the line
 * itself or one of its snapshots, and that layer is copied into ArrivalDetailValues. For saving, a
 * shared helper creates the body and the purchase fields are written over it. Confirming as
 * ordered goes one step further and replaces quantities and prices with those of the order
 * snapshot.
 */
#include "models/arrival/arrival_detail.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "models/arrival/arrival_filter.h"
#include "models/json/codec.h"
#include "models/trade_document/document_body_fill.h"
#include "models/trade_document/document_line_blocks_codec.h"
#include "models/trade_document/document_line_product_codec.h"

namespace zavo {
// Boost.Describe records the bases and members of a struct at compile time and has to stand in the
// struct's own namespace. It knows just the members named in these lists, so a field added in the
// header must be added here as well, or code that walks the description passes over it. Base
// classes go in the second argument and their members are not repeated.
BOOST_DESCRIBE_STRUCT(
    ArrivalDetailExtension,
    (DocumentLineClassification, DocumentLineProductRules),
    (defaultSupplierId, defaultSupplierCode, defaultSupplierName, productDefinitionCode, workshopId))
BOOST_DESCRIBE_STRUCT(ArrivalQuoteDetail,
                      (),
                      (id,
                       createDate,
                       createUser,
                       detailId,
                       fiscalStatus,
                       productId,
                       productCode,
                       supplierLot,
                       supplierProductReference,
                       label1,
                       label2,
                       warehouseId,
                       productVatApplianceId,
                       productTaxProfileId,
                       boxDecimal,
                       unitDecimal,
                       weightDecimal,
                       volumeDecimal,
                       tare,
                       box,
                       unit,
                       weight,
                       volume,
                       priceEntry,
                       isFree,
                       priceBase,
                       priceDecimal,
                       discount,
                       priceExcludingVat,
                       priceExcludingVatAndTax,
                       priceExcludingVatIncludingTax,
                       amountExcludingVat,
                       vatRateId,
                       vatRate,
                       totalLineFees,
                       totalLineCharges,
                       totalHeaderFee,
                       totalHeaderCharges,
                       totalCosts,
                       costPrice,
                       entryMode,
                       warehouse,
                       detailExtension))
BOOST_DESCRIBE_STRUCT(ArrivalOrderDetail,
                      (),
                      (id,
                       createDate,
                       createUser,
                       detailId,
                       lotId,
                       lotCode,
                       fiscalStatus,
                       productId,
                       productCode,
                       supplierLot,
                       supplierProductReference,
                       label1,
                       label2,
                       warehouseId,
                       productVatApplianceId,
                       productTaxProfileId,
                       boxDecimal,
                       unitDecimal,
                       weightDecimal,
                       volumeDecimal,
                       tare,
                       box,
                       unit,
                       weight,
                       volume,
                       priceEntry,
                       isFree,
                       priceBase,
                       priceDecimal,
                       discount,
                       priceExcludingVat,
                       priceExcludingVatAndTax,
                       priceExcludingVatIncludingTax,
                       amountExcludingVat,
                       vatRateId,
                       vatRate,
                       totalLineFees,
                       totalLineCharges,
                       totalHeaderFee,
                       totalHeaderCharges,
                       totalCosts,
                       costPrice,
                       entryMode,
                       lot,
                       product,
                       detailExtension,
                       warehouse))
BOOST_DESCRIBE_STRUCT(ArrivalDetailHead,
                      (DocumentLineRow),
                      (productId,
                       productCode,
                       lotId,
                       lotCode,
                       fiscalStatus,
                       supplierLot,
                       supplierProductReference,
                       label1,
                       label2,
                       statusOrigin,
                       status,
                       remainderType,
                       confirmationDate,
                       productVatApplianceId,
                       productTaxProfileId))
BOOST_DESCRIBE_STRUCT(ArrivalDetail,
                      (ArrivalDetailHead, DocumentLineMeasures),
                      (volume,
                       priceEntry,
                       isFree,
                       priceBase,
                       priceDecimal,
                       discount,
                       priceExcludingVat,
                       priceExcludingVatAndTax,
                       priceExcludingVatIncludingTax,
                       amountExcludingVat,
                       vatRateId,
                       vatRate,
                       totalLineCost,
                       totalHeaderCost,
                       totalCost,
                       costPrice,
                       entryMode,
                       warehouseId,
                       taxes,
                       includedTaxes,
                       lot,
                       product,
                       detailExtension,
                       orderDetail,
                       quoteDetail,
                       deposits,
                       warehouse,
                       minimumOrderQuantity))
BOOST_DESCRIBE_STRUCT(NewArrivalDetail,
                      (),
                      (headerId,
                       position,
                       productId,
                       commentCode,
                       status,
                       label1,
                       label2,
                       supplierLot,
                       supplierProductReference,
                       tare,
                       box,
                       unit,
                       weight,
                       volume,
                       priceEntry,
                       isFree,
                       discount,
                       entryMode,
                       durationDate,
                       originId,
                       warehouseId,
                       attributes,
                       fiscalStatus))
BOOST_DESCRIBE_STRUCT(UpdateArrivalDetail,
                      (),
                      (detailId,
                       position,
                       productId,
                       status,
                       label1,
                       label2,
                       supplierLot,
                       supplierProductReference,
                       tare,
                       box,
                       unit,
                       weight,
                       volume,
                       priceEntry,
                       isFree,
                       discount,
                       entryMode,
                       durationDate,
                       originId,
                       warehouseId,
                       attributes,
                       fiscalStatus))
BOOST_DESCRIBE_STRUCT(ArrivalDetailFilter, (SearchPaging), (search, createDateFrom, createDateTo))
} // namespace zavo

// A codec line gives the rule for the whole type first, then the rules for single fields. Fields
// marked Uncompared have to stay in step with the notes beside operator== in the header: two order
// snapshots that differ only in their lot are equal, and a line's orderDetail counts while its
// quoteDetail does not. The two request bodies need no equality line here because their operator==
// is defaulted in the header.
ZAVO_JSON_CODEC(zavo::ArrivalDetailExtension,
                all(Truncate),
                on(Uncompared, &ArrivalDetailExtension::productDefinitionCode))
ZAVO_JSON_EQUALITY(zavo::ArrivalDetailExtension)
ZAVO_JSON_CODEC(zavo::ArrivalQuoteDetail,
                all(Truncate),
                on(DecimalCount,
                   &ArrivalQuoteDetail::boxDecimal,
                   &ArrivalQuoteDetail::unitDecimal,
                   &ArrivalQuoteDetail::weightDecimal,
                   &ArrivalQuoteDetail::volumeDecimal,
                   &ArrivalQuoteDetail::priceDecimal),
                on(Default, &ArrivalQuoteDetail::isFree),
                uncomparedRowFields<ArrivalQuoteDetail>(),
                on(Uncompared, &ArrivalQuoteDetail::warehouse))
ZAVO_JSON_EQUALITY(zavo::ArrivalQuoteDetail)
ZAVO_JSON_CODEC(zavo::ArrivalOrderDetail,
                all(Truncate),
                on(DecimalCount,
                   &ArrivalOrderDetail::boxDecimal,
                   &ArrivalOrderDetail::unitDecimal,
                   &ArrivalOrderDetail::weightDecimal,
                   &ArrivalOrderDetail::volumeDecimal,
                   &ArrivalOrderDetail::priceDecimal),
                on(Default, &ArrivalOrderDetail::isFree),
                uncomparedRowFields<ArrivalOrderDetail>(),
                on(Uncompared,
                   &ArrivalOrderDetail::lot,
                   &ArrivalOrderDetail::product,
                   &ArrivalOrderDetail::warehouse))
ZAVO_JSON_EQUALITY(zavo::ArrivalOrderDetail)
ZAVO_JSON_POLICY(zavo::ArrivalDetailHead)
ZAVO_JSON_CODEC(zavo::ArrivalDetail,
                all(Truncate),
                on(DecimalCount, &ArrivalDetail::priceDecimal),
                on(Default, &ArrivalDetail::isFree),
                on(key("minimumOrderQuantity_"), &ArrivalDetail::minimumOrderQuantity),
                uncomparedRowFields<ArrivalDetail>(),
                on(Uncompared,
                   &ArrivalDetail::taxes,
                   &ArrivalDetail::includedTaxes,
                   &ArrivalDetail::lot,
                   &ArrivalDetail::product,
                   &ArrivalDetail::quoteDetail,
                   &ArrivalDetail::deposits,
                   &ArrivalDetail::warehouse,
                   &ArrivalDetail::minimumOrderQuantity))
ZAVO_JSON_EQUALITY(zavo::ArrivalDetail)
ZAVO_JSON_CLONE(zavo::ArrivalDetail)
ZAVO_JSON_CODEC(zavo::NewArrivalDetail, all(Truncate))
ZAVO_JSON_CODEC(zavo::UpdateArrivalDetail, all(Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::ArrivalDetailFilter,
                       all(Truncate),
                       on(key("_create_date_from"), &ArrivalDetailFilter::createDateFrom),
                       on(key("_create_date_to"), &ArrivalDetailFilter::createDateTo))

namespace zavo {

namespace {

// Copies the fields that the line, the order snapshot and the quote snapshot share by name. They
// have no common base, so this is a template, and a layer lacking one of these members does not
// compile. lotCode is left to the caller because a quote snapshot has no such member, and
// buyQuantity because it depends on the line's extension.
template<class Layer>
void takeLayer(ArrivalDetailValues &v, const Layer &layer)
{
    // Measures and prices are copied as optionals, so a null in the layer stays null and does not
    // turn into 0.
    v.tare = layer.tare;
    v.box = layer.box;
    v.unit = layer.unit;
    v.weight = layer.weight;
    v.volume = layer.volume;
    // The code is a plain QString in all three layers, so this optional is set even when the code
    // is empty. The product code fallback in shown therefore acts only when no layer was copied.
    v.productCode = layer.productCode;
    v.label1 = layer.label1;
    v.label2 = layer.label2;
    v.supplierLot = layer.supplierLot;
    v.fiscalStatus = layer.fiscalStatus;
    v.priceEntry = layer.priceEntry;
    v.discount = layer.discount;
    v.priceExcludingVat = layer.priceExcludingVat;
    v.priceExcludingVatAndTax = layer.priceExcludingVatAndTax;
    v.priceExcludingVatIncludingTax = layer.priceExcludingVatIncludingTax;
    v.amountExcludingVat = layer.amountExcludingVat;
    v.vatRate = layer.vatRate;
    // The test is on presence, not on value: a stored 0 is taken as 0 decimals, 3 gives 3, and
    // null keeps the default of 2 from ArrivalDetailValues.
    if (layer.priceDecimal)
        v.priceDecimal = int(*layer.priceDecimal);
    v.isFree = layer.isFree;
}

// Maps a unit's base letter to the matching measure of the values already chosen for display. With
// box 4 and weight 20.5, "W" gives 20.5 and "B" gives 4. The result is null when that measure is
// null.
std::optional<double> measureOf(const ArrivalDetailValues &v, const QString &base)
{
    if (base == QLatin1String("B"))
        return v.box;
    if (base == QLatin1String("U"))
        return v.unit;
    if (base == QLatin1String("W"))
        return v.weight;
    if (base == QLatin1String("V"))
        return v.volume;
    // An unknown or empty base gives null, which keeps "no quantity known" apart from a quantity
    // of 0.
    return std::nullopt;
}

// What both line bodies take from a purchase line beside its entered values:
// the supplier's lot and reference, the use-by date, origin and fiscal status.
template<class Body>
void takeReceptionFields(Body &body, const ArrivalDetail &line)
{
    // The body's optional is set in either case: a line without a supplier lot yields an empty
    // QString here, not an absent value. The supplier reference below works the same way.
    body.supplierLot = line.supplierLot.value_or(QString());
    body.supplierProductReference = line.supplierProductReference.value_or(QString());
    // The date lives in the extension, which a line may lack. The body then keeps whatever date it
    // already holds.
    if (line.detailExtension)
        body.durationDate = line.detailExtension->durationDate;
    body.originId = line.originId;
    body.fiscalStatus = line.fiscalStatus;
}

} // namespace

// Fills the values from exactly one layer, then adds the fallbacks that come from the line. Layers
// are not mixed for quantities or prices: an "N" line without an order snapshot shows null
// measures, not its own. With 8 boxes on the line and 10 in the order snapshot, "N" gives 10 and
// "C" gives 8. The letter may differ from the line's status, so a received line can still be asked
// for its ordered values.
ArrivalDetailValues ArrivalDetail::shown(const QString &statusLetter) const
{
    ArrivalDetailValues v;
    if (statusLetter == QLatin1String("Q")) {
        if (quoteDetail)
            takeLayer(v, *quoteDetail);
        // Set with or without a quote snapshot, so a quote has an empty lot code, whereas an
        // ordered line without a snapshot keeps a null one.
        v.lotCode = QString(); // a quote has no lot
    } else if (statusLetter == QLatin1String("N")) {
        // The guard covers both statements, since reading through an empty optional is undefined.
        // Without a snapshot, v keeps its initial values, including isFree false and 2 price
        // decimals.
        if (orderDetail) {
            takeLayer(v, *orderDetail);
            v.lotCode = orderDetail->lotCode;
        }
    } else {
        // Any letter other than "Q" and "N" ends here, "C" and an empty status included. The line
        // itself serves as the layer, its inherited members being read like its own.
        takeLayer(v, *this);
        v.lotCode = lotCode;
    }
    // The product code and first designation always have a value to show.
    if (!v.productCode)
        v.productCode = productCode;
    // Unlike the product code, label1 is optional in the snapshots, so this can act even after a
    // layer was copied: an order snapshot with a null label1 shows the line's label. label2 has no
    // such fallback and stays null.
    if (!v.label1)
        v.label1 = label1;
    // Has to follow the layer copy, because measureOf reads v. The buy unit comes from the line's
    // own extension whichever layer is shown: with base "B" and 12 quoted boxes, "Q" gives 12.
    if (detailExtension)
        v.buyQuantity = measureOf(v, detailExtension->defaultBuyUnitBase);
    return v;
}

// The shared helper creates the body from the line and status; the purchase fields are added
// afterwards, so they win over anything the helper set.
NewArrivalDetail NewArrivalDetail::fromDetail(const ArrivalDetail &line, const QString &status)
{
    auto body = newLineBody<NewArrivalDetail>(line, status);
    // The code is sent whole, with its star. For other codes, an empty one included, this leaves
    // commentCode as it was.
    if (line.productCode.startsWith(QLatin1Char('*')))
        body.commentCode = line.productCode;
    takeReceptionFields(body, line);
    // A new line's body holds a plain integer, so a missing warehouse becomes 0. The update body
    // has an optional and passes the null on.
    body.warehouseId = line.warehouseId.value_or(0);
    return body;
}

// Serves both edits and confirmations, the caller's status making the difference. Quantities are
// the line's own; confirmAsOrdered relies on this body as its starting point.
UpdateArrivalDetail UpdateArrivalDetail::fromDetail(const ArrivalDetail &line,
                                                    const QString &status,
                                                    const QString &entryMode)
{
    auto body = lineUpdateBody<UpdateArrivalDetail>(line, status, entryMode);
    takeReceptionFields(body, line);
    body.warehouseId = line.warehouseId;
    return body;
}

// Builds the ordinary update body with status "C", then overwrites part of it from the order
// snapshot. What is not overwritten, such as tare, labels, supplier lot and warehouse, stays as on
// the line. With 8 boxes on the line and 10 ordered at 4.5, the body carries 10 and 4.5.
UpdateArrivalDetail UpdateArrivalDetail::confirmAsOrdered(const ArrivalDetail &line)
{
    // The line's entry mode is passed explicitly; leaving it out would send the default "UNIT".
    UpdateArrivalDetail body = fromDetail(line, QStringLiteral("C"), line.entryMode);
    // Without an order snapshot the body goes out as fromDetail made it, with the line's own
    // quantities and price.
    if (const auto &order = line.orderDetail) {
        // A null in the snapshot becomes 0 and does not fall back to the line: if no volume was
        // ordered, 0 is sent even when the line has one.
        body.box = order->box.value_or(0);
        body.unit = order->unit.value_or(0);
        body.weight = order->weight.value_or(0); // stored net: the tare travels beside it
        body.volume = order->volume.value_or(0);
        body.priceEntry = order->priceEntry.value_or(0);
        body.discount = order->discount.value_or(0);
        body.fiscalStatus = order->fiscalStatus;
        // Either flag is enough. A line marked free after ordering stays free, although its price
        // still comes from the order.
        body.isFree = order->isFree || line.isFree;
    }
    return body;
}

} // namespace zavo
