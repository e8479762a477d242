/*
 * Holds the comparisons of orders and recipes and the conversions from an edited order to the
 * bodies that save it. Equality looks at chosen fields, so reloading a nested record does not make
 * a line look changed. The conversions go one way: an order is walked line by line, each line
 * yields a body line from its planned quantities, and the order itself is left untouched.
 */
#include "models/manufacturing/manufacturing_bodies.h"
#include "models/manufacturing/manufacturing_production.h"

namespace zavo {

ManufacturingProductionInput ManufacturingProductionInput::create()
{
    ManufacturingProductionInput line;
    // These optional fields would otherwise start null, and null neither equals 0.0 in a
    // comparison nor is sent as 0 in an update body. The actual quantities already start at 0.
    line.boxPlanned = 0.0;
    line.unitPlanned = 0.0;
    line.weightPlanned = 0.0;
    line.unitCost = 0.0;
    line.totalAmount = 0.0;
    return line;
}

ManufacturingProductionOutput ManufacturingProductionOutput::create()
{
    // Planned quantities and costs stay null here, unlike on a new input line; a recipe built from
    // such a line gets 0 for its quantities.
    return ManufacturingProductionOutput{};
}

bool ManufacturingProductionInput::operator==(const ManufacturingProductionInput &other) const
{
    // Two lines with productId 7 are equal even if just one has its product record loaded.
    return props() == other.props();
}

bool ManufacturingProductionOutput::operator==(const ManufacturingProductionOutput &other) const
{
    return props() == other.props();
}

bool ManufacturingBomInput::operator==(const ManufacturingBomInput &other) const
{
    // std::tie compares through references, so nothing is copied. createDate and createUser are
    // left out; a new field must be added on both sides, in the same place.
    return std::tie(id, bomId, lineType, productId, resourceId, box, unit, weight, unitId, totalAmount)
           == std::tie(other.id,
                       other.bomId,
                       other.lineType,
                       other.productId,
                       other.resourceId,
                       other.box,
                       other.unit,
                       other.weight,
                       other.unitId,
                       other.totalAmount);
}

bool ManufacturingBomOutput::operator==(const ManufacturingBomOutput &other) const
{
    return std::tie(id, bomId, productId, box, unit, weight, costAllocationPercent, unitId, warehouseId)
           == std::tie(other.id,
                       other.bomId,
                       other.productId,
                       other.box,
                       other.unit,
                       other.weight,
                       other.costAllocationPercent,
                       other.unitId,
                       other.warehouseId);
}

bool ManufacturingBom::operator==(const ManufacturingBom &other) const
{
    // Comparing the lists uses the line operators above, pair by pair, so the same lines in
    // another order make the recipes unequal.
    return std::tie(id, code, name, complements, inputs, outputs)
           == std::tie(other.id, other.code, other.name, other.complements, other.inputs, other.outputs);
}

bool ManufacturingProduction::operator==(const ManufacturingProduction &other) const
{
    // Here createDate and createUser do count, unlike on the lines. The nested recipe does not,
    // though a change of manufacturingBomId does.
    return props() == other.props();
}

ManufacturingProductionInputUpdate ManufacturingProductionInputUpdate::fromProductionInput(
    const ManufacturingProductionInput &line)
{
    // Values are matched to the fields by position, so this order must follow the struct's
    // declaration.
    return {line.id,
            line.lineType,
            line.productId,
            line.lotId,
            line.warehouseId,
            line.resourceId,
            line.boxPlanned,
            line.unitPlanned,
            line.weightPlanned,
            line.unitId,
            line.unitCost,
            line.totalAmount};
}

ManufacturingProductionOutputUpdate ManufacturingProductionOutputUpdate::fromProductionOutput(
    const ManufacturingProductionOutput &line)
{
    return {line.id,
            line.productId,
            line.boxPlanned,
            line.unitPlanned,
            line.weightPlanned,
            line.unitId,
            line.costAllocationPercent,
            line.warehouseId};
}

ManufacturingProductionUpdate ManufacturingProductionUpdate::fromProduction(
    const ManufacturingProduction &order)
{
    ManufacturingProductionUpdate body;
    body.productionId = order.id;
    body.manufacturingBomId = order.manufacturingBomId;
    body.status = order.status;
    body.plannedDate = order.plannedDate;
    body.notes = order.notes;
    // A removed line is simply not appended: of three lines with the second deleted, the body
    // holds the first and third, in that order.
    for (const auto &line : order.inputs)
        body.inputs.append(ManufacturingProductionInputUpdate::fromProductionInput(line));
    for (const auto &line : order.outputs)
        body.outputs.append(ManufacturingProductionOutputUpdate::fromProductionOutput(line));
    return body;
}

ManufacturingBomInputCreate ManufacturingBomInputCreate::fromProductionInput(
    const ManufacturingProductionInput &line)
{
    // A line with boxPlanned null and unitPlanned 12 gives box 0 and unit 12. Lot and warehouse
    // are skipped on purpose of the recipe's shape, which has no fields for them.
    return {line.lineType,
            line.productId,
            line.resourceId,
            line.boxPlanned.value_or(0.0),
            line.unitPlanned.value_or(0.0),
            line.weightPlanned.value_or(0.0),
            line.unitId,
            line.unitCost,
            line.totalAmount};
}

ManufacturingBomOutputCreate ManufacturingBomOutputCreate::fromProductionOutput(
    const ManufacturingProductionOutput &line)
{
    // The quantities default to 0 in the same way, while the cost share and warehouse are copied
    // unchanged.
    return {line.productId,
            line.boxPlanned.value_or(0.0),
            line.unitPlanned.value_or(0.0),
            line.weightPlanned.value_or(0.0),
            line.unitId,
            line.costAllocationPercent,
            line.warehouseId};
}

ManufacturingBomCreate ManufacturingBomCreate::fromProduction(const ManufacturingProduction &order,
                                                              const QString &code,
                                                              const QString &name)
{
    // An order without lines gives a body with two empty lists; code and name are taken as passed,
    // without a check.
    ManufacturingBomCreate body;
    body.code = code;
    body.name = name;
    for (const auto &line : order.inputs)
        body.inputs.append(ManufacturingBomInputCreate::fromProductionInput(line));
    for (const auto &line : order.outputs)
        body.outputs.append(ManufacturingBomOutputCreate::fromProductionOutput(line));
    return body;
}

} // namespace zavo
