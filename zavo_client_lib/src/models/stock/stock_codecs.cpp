/*
 * Turns the stock models to and from JSON and holds the warehouse type table and the lot helpers
 * that read those models. The Boost.Describe lists come first because the codec declarations after
 * them work on the described members. The functions then build on both: the clones and toJsonText
 * go through the codecs, while the warehouse type functions share one constant table that links
 * enum value, code, label and name. The lot quantity and the lot update body are computed straight
 * from a Lot and its optional extension, without passing through JSON.
 */
#include "models/json/codec.h"
#include "models/stock/lot.h"
#include "models/stock/lot_filter.h"
#include "models/stock/lot_settle_request.h"
#include "models/stock/lot_traceability_parameters.h"
#include "models/stock/material_balance_parameters.h"
#include "models/stock/movement.h"
#include "models/stock/stock.h"
#include "models/stock/warehouse.h"

namespace zavo {
// Boost.Describe finds these descriptions through the namespace of the struct, so they have to
// stand inside zavo and not beside the codecs below. The first list names the base classes: the
// filters name their paging base there, which keeps the inherited paging members reachable by
// reflection. The second names the struct's own members. Nothing makes the compiler notice a
// member left out, so a field added to a struct has to be added here as well, or reflection passes
// over it.
BOOST_DESCRIBE_STRUCT(WarehouseLocation, (), (id, code, name, complements, actif, position))
BOOST_DESCRIBE_STRUCT(WarehouseAisle, (), (id, code, name, complements, actif, position, locations))
BOOST_DESCRIBE_STRUCT(Warehouse, (), (id, createDate, createUser, code, name, warehouseType, aisles))
BOOST_DESCRIBE_STRUCT(WarehouseFilter, (SearchPaging), (search, warehouseTypes, lots))
BOOST_DESCRIBE_STRUCT(WarehouseCreate, (), (code, name, warehouseType))
BOOST_DESCRIBE_STRUCT(WarehouseUpdate, (), (warehouseId, name, aisles))
BOOST_DESCRIBE_STRUCT(Stock,
                      (),
                      (id,
                       createDate,
                       createUser,
                       productId,
                       productCode,
                       lotId,
                       lotCode,
                       warehouseId,
                       state,
                       lastInventoryDate,
                       arrivalBox,
                       arrivalUnit,
                       arrivalWeight,
                       arrivalVolume,
                       salesBox,
                       salesUnit,
                       salesWeight,
                       salesVolume,
                       invCorrectionBox,
                       invCorrectionUnit,
                       invCorrectionWeight,
                       invCorrectionVolume,
                       totalBox,
                       totalUnit,
                       totalWeight,
                       totalVolume,
                       warehouse))
BOOST_DESCRIBE_STRUCT(LotExtension,
                      (),
                      (id,
                       createDate,
                       createUser,
                       lotId,
                       originId,
                       originCode,
                       originName,
                       brandId,
                       brandCode,
                       brandName,
                       categoryId,
                       categoryCode,
                       categoryName,
                       familyId,
                       familyCode,
                       familyName,
                       subFamilyId,
                       subFamilyCode,
                       subFamilyName,
                       workshopId,
                       workshopCode,
                       workshopName,
                       tariffSegmentId,
                       tariffSegmentCode,
                       tariffSegmentName,
                       durationType,
                       durationManagement,
                       durationApplication,
                       durationComputation,
                       splitable,
                       tarePerBox,
                       unitPerBox,
                       weightPerUnit,
                       weightPerBox,
                       defaultBuyUnitId,
                       defaultBuyUnitCode,
                       defaultBuyUnitName,
                       defaultBuyUnitBase,
                       defaultOrderUnitId,
                       defaultOrderUnitCode,
                       defaultOrderUnitName,
                       defaultOrderUnitBase,
                       defaultSellUnitId,
                       defaultSellUnitCode,
                       defaultSellUnitName,
                       defaultSellUnitBase))
BOOST_DESCRIBE_STRUCT(LotHistoryEntry,
                      (),
                      (thirdPartyCode,
                       thirdPartyName,
                       status,
                       headerId,
                       header,
                       date,
                       box,
                       unit,
                       weight,
                       volume,
                       quantity,
                       quantityUnit,
                       documentType,
                       creditNoteType,
                       creditNoteReasonName,
                       impactsStock))
BOOST_DESCRIBE_STRUCT(LotHistory, (), (arrivalsEntries, salesEntries))
BOOST_DESCRIBE_STRUCT(LotAttribute,
                      (),
                      (id,
                       createDate,
                       createUser,
                       lotId,
                       modelCode,
                       modelName,
                       internal,
                       isProductDefinition,
                       code,
                       title,
                       type,
                       required,
                       copyOnProduction,
                       parameters,
                       openText,
                       valueText,
                       valueDecimal,
                       valueDate,
                       valueBool,
                       valueInt))
BOOST_DESCRIBE_STRUCT(Lot,
                      (),
                      (id,
                       createDate,
                       createUser,
                       lotOrigin,
                       lotChrono,
                       lotCode,
                       productId,
                       productCode,
                       supplierId,
                       supplierCode,
                       supplierCompanyName,
                       supplierLot,
                       label1,
                       label2,
                       state,
                       durationDate,
                       deliveryDate,
                       priceExcludingVat,
                       priceExcludingVatAndTax,
                       priceExcludingVatIncludingTax,
                       vatApplianceId,
                       taxProfileId,
                       productDefinitionCode,
                       lotHistory,
                       lotAttributes,
                       stocks,
                       lotExtension))
BOOST_DESCRIBE_STRUCT(LotUpdate,
                      (),
                      (lotId, label1, label2, originId, brandId, categoryId, familyId, subFamilyId))
BOOST_DESCRIBE_STRUCT(MovementDetail,
                      (),
                      (id,
                       createDate,
                       createUser,
                       headerId,
                       lotId,
                       lotCode,
                       productId,
                       productCode,
                       box,
                       unit,
                       weight,
                       volume,
                       lot))
BOOST_DESCRIBE_STRUCT(MovementHeader,
                      (),
                      (id,
                       createDate,
                       createUser,
                       chrono,
                       code,
                       type,
                       status,
                       warehouseSrcId,
                       warehouseSrcCode,
                       warehouseDstId,
                       warehouseDstCode,
                       movementDate,
                       confirmedAt,
                       cancelledAt,
                       reason,
                       referenceDoc,
                       lines,
                       sourceWarehouse,
                       destinationWarehouse))
BOOST_DESCRIBE_STRUCT(MovementDetailCreate, (), (lotId, box, unit, weight, volume))
BOOST_DESCRIBE_STRUCT(MovementFilter,
                      (SearchPagingWithSortMap),
                      (search, type, status, warehouseSrcId, warehouseDstId, dateFrom, dateTo))
BOOST_DESCRIBE_STRUCT(MovementHeaderCreate,
                      (),
                      (warehouseSrcId, warehouseDstId, date, status, reason, referenceDoc, lines))
BOOST_DESCRIBE_STRUCT(MovementDetailUpdate, (), (id, lotId, box, unit, weight, volume))
BOOST_DESCRIBE_STRUCT(MovementHeaderUpdate,
                      (),
                      (movementId, date, reason, referenceDoc, status, lines))
BOOST_DESCRIBE_STRUCT(LotFilter,
                      (SearchPaging),
                      (search,
                       categoryId,
                       supplierId,
                       productId,
                       familyId,
                       subfamilyId,
                       warehouseId,
                       createDateFrom,
                       createDateTo,
                       state,
                       distinctWarehouse))
BOOST_DESCRIBE_STRUCT(LotSettleTarget, (), (lotId, warehouseId))
BOOST_DESCRIBE_STRUCT(LotSettleRequest, (), (targets, state))
BOOST_DESCRIBE_STRUCT(LotTraceabilityParameters, (), (dateFrom, dateTo, supplierId))
BOOST_DESCRIBE_STRUCT(MaterialBalanceParameters,
                      (),
                      (dateFrom, dateTo, familyId, subFamilyId, productId, warehouseId, detailed))
} // namespace zavo

// all(...) sets the rule for a whole struct and on(...) adds one for the members it names. Default
// lets a member keep its initial value when the JSON holds null or lacks it: a stock row without a
// state reads as "1", and a warehouse without aisles gets an empty list. key(...) gives a member a
// JSON name other than its own, as warehouse_src_id for warehouseSrcId. These names are part of
// the exchange format, including the leading underscore of the lot creation dates, which the
// movement dates do not have. Options combine with |, as for distinctWarehouse.
ZAVO_JSON_CODEC(zavo::WarehouseLocation,
                all(Truncate),
                on(Default,
                   &WarehouseLocation::name,
                   &WarehouseLocation::complements,
                   &WarehouseLocation::actif))
ZAVO_JSON_CODEC(zavo::WarehouseAisle,
                all(Truncate),
                on(Default,
                   &WarehouseAisle::name,
                   &WarehouseAisle::complements,
                   &WarehouseAisle::actif,
                   &WarehouseAisle::locations))
ZAVO_JSON_CODEC(zavo::Warehouse, all(Truncate), on(Default, &Warehouse::name, &Warehouse::aisles))
ZAVO_JSON_FILTER_CODEC(zavo::WarehouseFilter,
                       all(Truncate),
                       on(key("warehouse_types"), &WarehouseFilter::warehouseTypes))
ZAVO_JSON_CODEC(zavo::WarehouseCreate)
ZAVO_JSON_CODEC(zavo::WarehouseUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::Stock, all(Truncate), on(Default, &Stock::state))
ZAVO_JSON_CODEC(zavo::LotExtension, all(Truncate))
ZAVO_JSON_CODEC(zavo::LotHistoryEntry, all(Truncate))
ZAVO_JSON_CODEC(zavo::LotHistory, all(Default))
ZAVO_JSON_CODEC(zavo::LotAttribute, all(Truncate), on(Default, &LotAttribute::copyOnProduction))
ZAVO_JSON_CODEC(zavo::Lot, all(Truncate))
ZAVO_JSON_CODEC(zavo::LotUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::MovementDetail, all(Truncate))
ZAVO_JSON_CODEC(zavo::MovementHeader, all(Truncate))
ZAVO_JSON_CODEC(zavo::MovementDetailCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::MovementHeaderCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::MovementDetailUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::MovementHeaderUpdate, all(Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::MovementFilter,
                       all(Truncate),
                       on(key("warehouse_src_id"), &MovementFilter::warehouseSrcId),
                       on(key("warehouse_dst_id"), &MovementFilter::warehouseDstId),
                       on(key("date_from"), &MovementFilter::dateFrom),
                       on(key("date_to"), &MovementFilter::dateTo))
ZAVO_JSON_FILTER_CODEC(zavo::LotFilter,
                       all(Truncate),
                       on(key("category_id"), &LotFilter::categoryId),
                       on(key("supplier_id"), &LotFilter::supplierId),
                       on(key("product_id"), &LotFilter::productId),
                       on(key("family_id"), &LotFilter::familyId),
                       on(key("subfamily_id"), &LotFilter::subfamilyId),
                       on(key("warehouse_id"), &LotFilter::warehouseId),
                       on(key("_create_date_from"), &LotFilter::createDateFrom),
                       on(key("_create_date_to"), &LotFilter::createDateTo),
                       on(Required | key("distinct_warehouse"), &LotFilter::distinctWarehouse))
ZAVO_JSON_CODEC(zavo::LotSettleTarget, all(Truncate))
ZAVO_JSON_CODEC(zavo::LotSettleRequest)
ZAVO_JSON_CODEC(zavo::LotTraceabilityParameters, all(Truncate))
ZAVO_JSON_CODEC(zavo::MaterialBalanceParameters)

namespace zavo {

// Encodes the parameters with both ends of the period turned to local time first, so the text
// differs from what the plain codec would give for the same value. The other fields go through the
// codec as they are.
QByteArray toJsonText(const MaterialBalanceParameters &value)
{
    // The value is const, so the conversion works on a copy and the caller's dates stay as they
    // were.
    MaterialBalanceParameters local = value;
    local.dateFrom = value.dateFrom.toLocal();
    local.dateTo = value.dateTo.toLocal();
    // fromStdString copies the bytes, so the result does not depend on the temporary string that
    // dump returns.
    return QByteArray::fromStdString(json::encode(local).dump());
}

namespace {
// One row of the warehouse type table: the enum value, the code exchanged as text, the label to
// display and the enumerator's name for toString.
struct WarehouseTypeEntry
{
    WarehouseTypeEnum type;
    const char *code;
    const char *label;
    const char *name;
};
// Rows must stand in the order of WarehouseTypeEnum, because three functions use the enum value as
// the index: standard is 0, fiscal 1 and customs 2. A row moved or inserted out of order would
// give the code or label of another type without any compile error. A new enumerator needs its row
// here at the same position.
constexpr WarehouseTypeEntry kWarehouseTypes[] = {
    {WarehouseTypeEnum::standard, "STANDARD", "Standard", "standard"},
    {WarehouseTypeEnum::fiscal, "E1", "Fiscal", "fiscal"},
    {WarehouseTypeEnum::customs, "E2", "Douanier", "customs"},
};
} // namespace

// Indexes the table directly with no range check, so the argument has to be one of the declared
// enumerators.
QString warehouseTypeCode(WarehouseTypeEnum type)
{
    return QLatin1String(kWarehouseTypes[int(type)].code);
}

// Searches the codes row by row instead of indexing, since it starts from text. The comparison is
// case-sensitive: "E1" gives fiscal, "e1" gives nothing.
std::optional<WarehouseTypeEnum> warehouseTypeFromCode(const QString &code)
{
    for (const auto &entry : kWarehouseTypes)
        if (code == QLatin1String(entry.code))
            return entry.type;
    // No fallback to standard: the caller decides what an unknown code means, as
    // warehouseTypeLabel does.
    return std::nullopt;
}

// Goes from code to type and from type to row: "E2" is found as customs, index 2, and gives
// "Douanier". A code such as "X9" has no type and comes back unchanged, so the user still sees
// what was received.
QString warehouseTypeLabel(const QString &code)
{
    const auto type = warehouseTypeFromCode(code);
    // fromUtf8 lets a label hold accented letters; the codes and names are read as Latin-1 and so
    // should stay plain ASCII.
    return type ? QString::fromUtf8(kWarehouseTypes[int(*type)].label) : code;
}

// Builds the qualified enumerator name, for example "WarehouseTypeEnum.customs", which is neither
// the code nor the label.
QString toString(WarehouseTypeEnum value)
{
    return QStringLiteral("WarehouseTypeEnum.") + QLatin1String(kWarehouseTypes[int(value)].name);
}

// Copies by encoding to JSON and reading the result back. The copy therefore holds what the codec
// writes and reads, and a member missing from the description above would not follow.
LotAttribute LotAttribute::clone() const
{
    return json::detail::readModel<LotAttribute>(json::encode(*this));
}

// Same round trip as for an attribute, here taking the nested history, attributes, stocks and
// extension along. It costs a full encode and decode, much more than a plain copy.
Lot Lot::clone() const
{
    return json::detail::readModel<Lot>(json::encode(*this));
}

// Adds up the stock total that matches the base of the lot's default buy unit, over all its stock
// rows, whatever their warehouse or state. With base "W" and rows of 12.5 and 7.5 in totalWeight,
// the result is 20. No value means the quantity can't be told, which is different from 0.
std::optional<double> Lot::buyUnitQuantity() const
{
    // The extension gives the unit and the stocks give the quantities, so neither is of use alone.
    if (!lotExtension || !stocks)
        return std::nullopt;
    const QString &base = lotExtension->defaultBuyUnitBase;
    // A pointer to member picks the column once, so a single loop serves all four measures. It is
    // set in each branch that goes on; any other base returns before it is used.
    double Stock::*measure = nullptr;
    if (base == QLatin1String("B"))
        measure = &Stock::totalBox;
    else if (base == QLatin1String("U"))
        measure = &Stock::totalUnit;
    else if (base == QLatin1String("W"))
        measure = &Stock::totalWeight;
    else if (base == QLatin1String("V"))
        measure = &Stock::totalVolume;
    else
        return std::nullopt;
    // A stock list that is present but empty ends here with 0, not with an empty optional.
    double total = 0;
    for (const Stock &row : *stocks)
        total += row.*measure;
    return total;
}

// Prefills an update body with the lot's present values, so that a caller changes just the fields
// it wants. The labels come from the lot itself and the classification identifiers from its
// extension.
LotUpdate LotUpdate::fromLot(const Lot &lot)
{
    LotUpdate body;
    body.lotId = lot.id;
    body.label1 = lot.label1;
    body.label2 = lot.label2;
    // A lot may come without its extension; the origin, brand, category and family fields of the
    // body then keep their initial values.
    if (const auto &extension = lot.lotExtension) {
        body.originId = extension->originId;
        body.brandId = extension->brandId;
        body.categoryId = extension->categoryId;
        body.familyId = extension->familyId;
        body.subFamilyId = extension->subFamilyId;
    }
    return body;
}

} // namespace zavo
