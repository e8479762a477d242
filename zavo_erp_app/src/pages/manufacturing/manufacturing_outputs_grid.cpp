/*
 * Paints the outputs of the working order as blocks of two rows and writes the numbers typed in
 * them back into that order. The order and its totals stay with the host: rowOf() and entryRow()
 * read them to paint, commit() changes a line and answers whether it differs, and appendProduct()
 * adds a line and has the host cost again. Whether shares are typed or computed is the host's
 * answer too, asked anew at each use.
 */
#include "pages/manufacturing/manufacturing_outputs_grid.h"

#include "helpers/manufacturing_costing.h"
#include "l10n/tx.h"
#include "models/manufacturing/manufacturing_production.h"
#include "styles/zavo_palette.h"

#include <QPointer>

namespace zavo {

ManufacturingOutputsGrid::ManufacturingOutputsGrid(ManufacturingGridHost &host, QWidget *parent)
    : ManufacturingGridOf(host, true, &ManufacturingProduction::outputs, parent)
{
    setObjectName(QStringLiteral("productionOutputsGrid"));
    // Widths of columns 0 to 6; rowOf() puts the delete cell after them, in column 7, the number
    // deleteColumn() gives.
    buildTable({ZavoColumnSize::medium,
                ZavoColumnSize::small,
                ZavoColumnSize::small,
                ZavoColumnSize::small,
                ZavoColumnSize::medium,
                ZavoColumnSize::medium,
                ZavoColumnSize::medium},
               QStringLiteral("productionOutputs"));
}

ManufacturingOutputsGrid::~ManufacturingOutputsGrid() = default;

bool ManufacturingOutputsGrid::allocationTakesInput() const
{
    // With automatic distribution on, the shares are the costing's result, so the cell stays
    // read-only even in a draft.
    return linesEditable() && host().allocationTyped();
}

ManufacturingRowContext ManufacturingOutputsGrid::rowContext() const
{
    // The values follow the member order of ManufacturingRowContext; the last two are both bools,
    // so a swap would still compile.
    return {host().workingOrder().status,
            host().allocationTyped(),
            !ManufacturingCosting::allocationComplete(host().workingOrder())};
}

QList<double> ManufacturingOutputsGrid::entryTotals() const
{
    const ManufacturingTotals &totals = host().lineTotals();
    // The same totals, in the same order, as entryRow() paints: a total added there belongs here
    // too.
    return {totals.outputBox, totals.outputUnit, totals.outputWeight, totals.outputAllocation, totals.outputAmount};
}

// Both rows hold eight cells so that their columns line up: a cell spanning n columns is followed
// by n-1 empty ones. Above: code 0, label 1 to 3, lot 4 and 5, warehouse 6. Below: unit 0,
// quantities 1 to 3, share 4, cost 5, amount 6, bin 7.
ZavoDataRow ManufacturingOutputsGrid::rowOf(const ManufacturingProductionOutput &line, int index) const
{
    const bool draft = linesEditable();
    // Asked of the whole order, not of this line: with shares of 60 and 30, both lines turn red.
    const bool unbalanced = !ManufacturingCosting::allocationComplete(host().workingOrder());
    ZavoDataRow row;
    QList<ZavoDataCell> &top = row.row.cells;
    top << fieldCell(QStringLiteral("Code"), line.product ? line.product->code : QString(), {}, std::nullopt);
    ZavoDataCell label(line.product ? line.product->label1 : QString());
    label.columnSpan = 3;
    label.bold = true;
    label.foreground = QColor(Palette::kNeutral400);
    top << label << ZavoDataCell() << ZavoDataCell();
    if (line.product && line.product->batchManagement) {
        ZavoDataCell lot = fieldCell(QStringLiteral("Lot"),
                                     line.lot ? line.lot->lotCode : QString(),
                                     {},
                                     std::nullopt);
        lot.columnSpan = 2;
        top << lot << ZavoDataCell();
    } else {
        // Without batch management there is no lot to show; two empty cells keep the warehouse in
        // column 6.
        top << ZavoDataCell() << ZavoDataCell();
    }
    top << fieldCell(tx("Warehouse", "Entrepôt"),
                     line.warehouse ? line.warehouse->name : QString(),
                     {.editable = draft},
                     ManufacturingFieldAddress{index, ManufacturingField::warehouse})
        << ZavoDataCell();

    const auto base = ManufacturingCosting::baseOf(line.unit);
    const auto quantity = [&](ManufacturingField field,
                              const std::optional<double> &value,
                              const QString &text,
                              UnitEnum unit) {
        return fieldCell(text,
                         shownNumber(value),
                         {.editable = draft, .base = base == unit},
                         ManufacturingFieldAddress{index, field});
    };
    ZavoDataTableRow below;
    below.cells << ZavoDataCell(line.unit ? line.unit->name : QString())
                << quantity(ManufacturingField::box, line.boxPlanned, tx("Box", "Colis"), UnitEnum::box)
                << quantity(ManufacturingField::unit, line.unitPlanned, tx("Units", "Pièces"), UnitEnum::unit)
                << quantity(ManufacturingField::weight, line.weightPlanned, tx("Weight", "Poids"), UnitEnum::weight)
                << fieldCell(tx("Allowance", "Allocation"),
                             shownNumber(line.costAllocationPercent),
                             {.editable = allocationTakesInput(), .missing = unbalanced},
                             ManufacturingFieldAddress{index, ManufacturingField::last})
                << fieldCell(tx("Price", "Coût"), shownNumber(line.unitCost), {}, std::nullopt)
                << fieldCell(tx("Amount", "Montant"), shownNumber(line.totalAmount), {}, std::nullopt)
                << deleteCell(draft);
    frameBlock(row, std::move(below), unbalanced);
    return row;
}

ZavoDataRow ManufacturingOutputsGrid::entryRow() const
{
    const ManufacturingTotals &totals = host().lineTotals();
    return totalsRow(totals.outputBox,
                     totals.outputUnit,
                     totals.outputWeight,
                     totals.outputAllocation,
                     totals.outputAmount);
}

// Answers by the kind of field, whichever the line: an output's lot is shown but not entered here,
// and the share depends on the distribution.
bool ManufacturingOutputsGrid::lineTakesInput(int, ManufacturingField field) const
{
    if (field == ManufacturingField::lot)
        return false;
    if (field == ManufacturingField::last)
        return allocationTakesInput();
    return true;
}

// The outputs' first field hands Escape to the page.
ManufacturingLineGrid::Move ManufacturingOutputsGrid::escapeFromBox(int) const
{
    return {MoveKind::page};
}

bool ManufacturingOutputsGrid::commit(ManufacturingFieldAddress address, double value)
{
    if (!takesInput(address))
        return false;
    ManufacturingProductionOutput &line = host().workingOrder().outputs[address.line];
    if (address.field == ManufacturingField::last) {
        if (line.costAllocationPercent == value)
            return false;
        line.costAllocationPercent = value;
        return true;
    }
    // Whatever is neither box nor unit lands in the weight, so only number fields may reach this
    // point.
    std::optional<double> &target = address.field == ManufacturingField::box    ? line.boxPlanned
                                    : address.field == ManufacturingField::unit ? line.unitPlanned
                                                                                : line.weightPlanned;
    if (target.value_or(0) == value) // a field left as shown, an empty one included
        return false;
    // An empty quantity compares as 0: a typed 0 leaves it empty and returns false, a typed 12 is
    // stored and returns true.
    target = value;
    return true;
}

void ManufacturingOutputsGrid::appendProduct(const Product &product)
{
    auto line = lineOf(product);
    // A share of 0 leaves the sum of the others as it was. The share is set before the append,
    // which stores a copy. Costing follows because a new output can change the unit the outputs
    // have in common.
    line.costAllocationPercent = 0;
    host().workingOrder().outputs.append(line);
    host().linesChanged();
}

QWidget *ManufacturingOutputsGrid::ownEditor(QWidget *parent, ManufacturingFieldAddress address)
{
    if (!takesInput(address) || address.field != ManufacturingField::warehouse)
        return nullptr;
    return lineWarehouseEditor(parent, address.line, std::nullopt);
}

} // namespace zavo

#include "moc_manufacturing_outputs_grid.cpp"
