/*
 * Builds the three warehouse columns through one local helper, which wraps a function from a
 * warehouse to a cell into the row-based builder a table column expects. Code and name are
 * semi-bold text; the type cell holds only a chip, made by typeChip, which can also be called on
 * its own.
 */
#include "components/data_list/columns/warehouse_columns.h"

#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"

namespace zavo {

namespace {

using WarehouseColumn = WarehouseColumns::Column;

// Leaves the sort key unset, which is what keeps these columns from sorting. An empty width means
// no fixed width, as for the name.
WarehouseColumn warehouseColumn(const char *key,
                                const char *label,
                                ZavoColumnSize size,
                                std::optional<double> width,
                                std::function<ZavoDataCell(const Warehouse &)> cell)
{
    WarehouseColumn column;
    column.key = QString::fromLatin1(key);
    column.label = QString::fromUtf8(label);
    column.size = size;
    column.fixedWidth = width;
    // The cell function is moved into the lambda, so the column owns it and stays usable after the
    // helper returns.
    column.cellBuilder = [cell = std::move(cell)](QWidget *, const SelectionItem<Warehouse> &row) {
        return cell(row.item);
    };
    return column;
}

} // namespace

WarehouseColumn WarehouseColumns::code(QWidget *context)
{
    return warehouseColumn("warehouse-code",
                           "Code",
                           ZavoColumnSize::small,
                           Scale::of(context).sw(120),
                           [](const Warehouse &warehouse) {
                               return list_cells::semiBold(warehouse.code);
                           });
}

WarehouseColumn WarehouseColumns::name()
{
    return warehouseColumn("warehouse-name",
                           "Nom",
                           ZavoColumnSize::large,
                           std::nullopt,
                           [](const Warehouse &warehouse) {
                               return list_cells::semiBold(warehouse.name);
                           });
}

WarehouseColumn WarehouseColumns::type(QWidget *context)
{
    return warehouseColumn("warehouse-type",
                           "Type",
                           ZavoColumnSize::small,
                           Scale::of(context).sw(130),
                           [](const Warehouse &warehouse) {
                               ZavoDataCell cell;
                               cell.chip = typeChip(warehouse.warehouseType);
                               return cell;
                           });
}

QList<WarehouseColumn> WarehouseColumns::getDefaultColumns(QWidget *context)
{
    return {code(context), name(), type(context)};
}

ZavoCellChip WarehouseColumns::typeChip(const QString &typeCode)
{
    ZavoCellChip chip;
    chip.text = warehouseTypeLabel(typeCode);
    chip.style = ZavoChipStyle::tinted;
    // Empty for a code that is not known. The chain below tests that first, because the later
    // branches dereference it.
    const auto type = warehouseTypeFromCode(typeCode);
    // This QColor constructor ignores the alpha byte and gives an opaque colour, so six digits are
    // enough; QColor::fromRgba would read the same values as fully transparent. The last branch
    // takes every known type that is neither fiscal nor customs, so a type added to the enum turns
    // blue until it gets a branch here.
    chip.color = !type                                 ? QColor(0x9E9E9E)
                 : *type == WarehouseTypeEnum::fiscal  ? QColor(0xFF9800)
                 : *type == WarehouseTypeEnum::customs ? QColor(0x9C27B0)
                                                       : QColor(0x2196F3);
    return chip;
}

} // namespace zavo
