/*
 * Defines the JSON form of production orders, their lines, recipes, the bodies sent to save them
 * and the list filter. Each struct is first described to Boost.Describe, and the codec lines after
 * the namespace build on those descriptions, with Truncate applied to all members. An order's
 * encoding nests those of its lines and its recipe, so a change to a line struct also changes what
 * is read and written for a whole order. ManufacturingProduction::clone() relies on the same
 * codecs, which makes the member lists matter for copying inside the client as well as for traffic
 * with the server.
 */
#include "models/json/codec.h"
#include "models/manufacturing/manufacturing_bodies.h"
#include "models/manufacturing/manufacturing_production.h"
#include "models/manufacturing/manufacturing_production_filter.h"

namespace zavo {

// The lists are kept by hand, and a field missing from one compiles without complaint yet is
// unknown to the codec. They are wider than the props() used for comparison: createDate,
// createUser and the nested records of a line are encoded but do not count when lines are
// compared. Note the name unit: in an order line it is the nested unit record, with the piece
// counts in unitPlanned and unitActual, while in recipe lines and in the bodies it is the piece
// count itself. The filter's own list is empty because its fields come from its base,
// SearchPagingWithSortMap.
BOOST_DESCRIBE_STRUCT(ManufacturingProductionInput,
                      (),
                      (id,
                       createDate,
                       createUser,
                       manufacturingProductionId,
                       lineType,
                       productId,
                       lotId,
                       warehouseId,
                       resourceId,
                       boxPlanned,
                       boxActual,
                       unitPlanned,
                       unitActual,
                       weightPlanned,
                       weightActual,
                       unitId,
                       unitCost,
                       totalAmount,
                       unit,
                       product,
                       resource,
                       lot,
                       warehouse))
BOOST_DESCRIBE_STRUCT(ManufacturingProductionOutput,
                      (),
                      (id,
                       createDate,
                       createUser,
                       manufacturingProductionId,
                       productId,
                       lotId,
                       boxPlanned,
                       boxActual,
                       unitPlanned,
                       unitActual,
                       weightPlanned,
                       weightActual,
                       costAllocationPercent,
                       unitId,
                       unitCost,
                       totalAmount,
                       warehouseId,
                       unit,
                       product,
                       lot,
                       warehouse))
BOOST_DESCRIBE_STRUCT(ManufacturingBomInput,
                      (),
                      (id,
                       createDate,
                       createUser,
                       bomId,
                       lineType,
                       productId,
                       resourceId,
                       box,
                       unit,
                       weight,
                       unitId,
                       totalAmount))
BOOST_DESCRIBE_STRUCT(ManufacturingBomOutput,
                      (),
                      (id,
                       createDate,
                       createUser,
                       bomId,
                       productId,
                       box,
                       unit,
                       weight,
                       costAllocationPercent,
                       unitId,
                       warehouseId))
BOOST_DESCRIBE_STRUCT(ManufacturingBom,
                      (),
                      (id, createDate, createUser, code, name, complements, inputs, outputs))
BOOST_DESCRIBE_STRUCT(ManufacturingProduction,
                      (),
                      (id,
                       createDate,
                       createUser,
                       production,
                       productionChrono,
                       manufacturingBomId,
                       status,
                       plannedDate,
                       startDate,
                       completionDate,
                       totalAmount,
                       notes,
                       inputs,
                       outputs,
                       bom))
BOOST_DESCRIBE_STRUCT(ManufacturingProductionInputCreate,
                      (),
                      (lineType,
                       productId,
                       lotId,
                       warehouseId,
                       resourceId,
                       box,
                       unit,
                       weight,
                       unitId,
                       unitCost,
                       totalAmount))
BOOST_DESCRIBE_STRUCT(ManufacturingProductionOutputCreate,
                      (),
                      (productId, box, unit, weight, unitId, costAllocationPercent, warehouseId))
BOOST_DESCRIBE_STRUCT(ManufacturingProductionCreate,
                      (),
                      (manufacturingBomId, plannedDate, notes, inputs, outputs))
BOOST_DESCRIBE_STRUCT(ManufacturingProductionInputUpdate,
                      (),
                      (productionInputId,
                       lineType,
                       productId,
                       lotId,
                       warehouseId,
                       resourceId,
                       box,
                       unit,
                       weight,
                       unitId,
                       unitCost,
                       totalAmount))
BOOST_DESCRIBE_STRUCT(
    ManufacturingProductionOutputUpdate,
    (),
    (productionOutputId, productId, box, unit, weight, unitId, costAllocationPercent, warehouseId))
BOOST_DESCRIBE_STRUCT(ManufacturingProductionUpdate,
                      (),
                      (productionId, manufacturingBomId, status, plannedDate, notes, inputs, outputs))
BOOST_DESCRIBE_STRUCT(ManufacturingBomInputCreate,
                      (),
                      (lineType,
                       productId,
                       resourceId,
                       box,
                       unit,
                       weight,
                       unitId,
                       unitCost,
                       totalAmount))
BOOST_DESCRIBE_STRUCT(ManufacturingBomOutputCreate,
                      (),
                      (productId, box, unit, weight, unitId, costAllocationPercent, warehouseId))
BOOST_DESCRIBE_STRUCT(ManufacturingBomCreate, (), (code, name, inputs, outputs))
BOOST_DESCRIBE_STRUCT(ManufacturingProductionFilter, (SearchPagingWithSortMap), ())

} // namespace zavo

// Integers are read from any JSON number, cut toward zero; a key without an
// optional type is required.
ZAVO_JSON_CODEC(zavo::ManufacturingProductionInput, all(Truncate))
ZAVO_JSON_CODEC(zavo::ManufacturingProductionOutput, all(Truncate))
ZAVO_JSON_CODEC(zavo::ManufacturingBomInput, all(Truncate))
ZAVO_JSON_CODEC(zavo::ManufacturingBomOutput, all(Truncate))
ZAVO_JSON_CODEC(zavo::ManufacturingBom, all(Truncate))
ZAVO_JSON_CODEC(zavo::ManufacturingProduction, all(Truncate))
ZAVO_JSON_CODEC(zavo::ManufacturingProductionInputCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::ManufacturingProductionOutputCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::ManufacturingProductionCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::ManufacturingProductionInputUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::ManufacturingProductionOutputUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::ManufacturingProductionUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::ManufacturingBomInputCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::ManufacturingBomOutputCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::ManufacturingBomCreate, all(Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::ManufacturingProductionFilter, all(Truncate))

namespace zavo {

// Copies the order by encoding it and decoding the result into a new object. A plain copy would
// share the string and list data with the original until one side is written to, as Qt containers
// do; here the lists and strings are built anew. The copy is only as complete as the member lists
// above: a field added to the struct but not described would come back with its default value.
// Comparing the copy with the original does not show that the recipe came through, since
// operator== leaves bom out. It costs a full encode and decode, so it grows with the number of
// lines.
ManufacturingProduction ManufacturingProduction::clone() const
{
    // The inner call runs first and encodes the order with its lines and recipe; the outer one
    // decodes into the type named in the brackets. Decoding follows the same rules as a server
    // answer, so a field without an optional type must be present in what was written, and
    // integers pass through Truncate, which leaves whole numbers as they are.
    return json::detail::readModel<ManufacturingProduction>(json::detail::writeModel(*this));
}

} // namespace zavo
