/*
 * Builds the inventory list's columns and holds the status texts and colours that go with them.
 * The column builders pass a cell function to one helper, which unwraps the row and gives it the
 * inventory alone. The status column takes its chip from statusChip(), which combines listLabel()
 * and statusColour(). These lookups know the same codes, S, P and F, so a new status has to be
 * added to each of them and to badgeLabel().
 */
#include "components/data_list/columns/inventory_columns.h"

#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"
#include "l10n/tx.h"

#include <algorithm>

namespace zavo {

namespace {

using InventoryColumn = InventoryColumns::Column;

// An alpha fraction from 0 to 1, applied to the chip's background only.
constexpr double kStatusTint = 0.15;
// Chips and dashes keep their text readable on a small screen, whose scaled
// widths would cut them.
constexpr double kNarrowestStatus = 96;
constexpr double kNarrowestCount = 72;

// Unlike the public builders' other values, the sort key arrives as an optional QString and is
// moved in as it is; nullopt means the column has none.
InventoryColumn inventoryColumn(const char *key,
                                const char *label,
                                ZavoColumnSize size,
                                std::optional<double> width,
                                std::optional<QString> sortKey,
                                std::function<ZavoDataCell(const Inventory &)> cell)
{
    InventoryColumn column;
    column.key = QString::fromLatin1(key);
    // UTF-8 decoding is needed for labels such as "N° Inventaire" and "Entrepôt"; the keys are
    // plain ASCII.
    column.label = QString::fromUtf8(label);
    column.size = size;
    column.fixedWidth = width;
    column.sortKey = std::move(sortKey);
    column.cellBuilder = [cell = std::move(cell)](QWidget *, const SelectionItem<Inventory> &row) {
        return cell(row.item);
    };
    return column;
}

} // namespace

InventoryColumn InventoryColumns::header()
{
    return inventoryColumn("inv-header", "N° Inventaire", ZavoColumnSize::medium, std::nullopt,
                           QStringLiteral("header"),
                           [](const Inventory &inventory) {
                               return list_cells::semiBold(inventory.header);
                           });
}

InventoryColumn InventoryColumns::date()
{
    return inventoryColumn("inv-date", "Date", ZavoColumnSize::medium, std::nullopt,
                           QStringLiteral("date"),
                           [](const Inventory &inventory) {
                               return list_cells::semiBold(list_cells::slashDate(inventory.date));
                           });
}

// The width is the larger of the scaled value and a fixed minimum: if sw(120) comes to 80, the
// column is 96 wide, and if it comes to 120, it stays 120. The column has no sort key.
InventoryColumn InventoryColumns::status(QWidget *context)
{
    return inventoryColumn("inv-status", "Statut", ZavoColumnSize::small,
                           std::max(Scale::of(context).sw(120), kNarrowestStatus), std::nullopt,
                           [](const Inventory &inventory) {
                               // The cell holds only a chip and no text of its own, so the label
                               // is found in the chip.
                               ZavoDataCell cell;
                               cell.chip = statusChip(inventory.status);
                               return cell;
                           });
}

InventoryColumn InventoryColumns::warehouse()
{
    return inventoryColumn("inv-warehouse", "Entrepôt", ZavoColumnSize::medium, std::nullopt,
                           std::nullopt, [](const Inventory &inventory) {
                               // An inventory may come without a warehouse; the check avoids
                               // reading its name and leaves the cell empty.
                               return list_cells::semiBold(
                                   inventory.warehouse ? inventory.warehouse->name : QString());
                           });
}

// The server does not count an inventory's articles in its search answer.
InventoryColumn InventoryColumns::detailCount(QWidget *context)
{
    // Every row shows the same dash, whatever the inventory holds. The minimum width works as in
    // status(): a scaled value of 60 is raised to 72.
    return inventoryColumn("inv-detail_count", "Nb Articles", ZavoColumnSize::small,
                           std::max(Scale::of(context).sw(100), kNarrowestCount), std::nullopt,
                           [](const Inventory &) { return ZavoDataCell(QStringLiteral("—")); });
}

// The order of this list is the order in which the columns are returned. Only the two columns with
// a scaled width need the widget.
QList<InventoryColumn> InventoryColumns::getDefaultColumns(QWidget *context)
{
    return {header(), date(), status(context), warehouse(), detailCount(context)};
}

// The comparison is exact, so a lower-case "s" is not recognised and is returned unchanged, as is
// an empty code.
QString InventoryColumns::listLabel(const QString &status)
{
    if (status == QLatin1String("S"))
        return QStringLiteral("Sélection");
    if (status == QLatin1String("P"))
        return QStringLiteral("En cours");
    if (status == QLatin1String("F"))
        return QStringLiteral("Terminé");
    return status;
}

// Uses the same codes as listLabel() but goes through tx(), so the two can differ for the same
// status when the interface is not in French.
QString InventoryColumns::badgeLabel(const QString &status)
{
    if (status == QLatin1String("S"))
        return tx("Selection", "Sélection");
    if (status == QLatin1String("P"))
        return tx("In progress", "En cours");
    if (status == QLatin1String("F"))
        return tx("Finished", "Terminé");
    return status;
}

QRgb InventoryColumns::statusColour(const QString &status)
{
    if (status == QLatin1String("S"))
        return 0xFFFD7F0B;
    if (status == QLatin1String("P"))
        return 0xFF3B82F6;
    if (status == QLatin1String("F"))
        return 0xFF22C55E;
    // Unknown codes get a colour too, so statusChip() can draw a chip for any text. All four
    // values have full alpha, which keeps the chip's text opaque.
    return 0xFFA3A3A3;
}

ZavoCellChip InventoryColumns::statusChip(const QString &status)
{
    ZavoCellChip chip;
    chip.text = listLabel(status);
    const QColor colour = QColor::fromRgba(statusColour(status));
    // The tint is a copy, so lowering its alpha leaves the text colour untouched. For "P" this
    // gives opaque blue text on the same blue at 15 % opacity.
    QColor tint = colour;
    tint.setAlphaF(kStatusTint);
    chip.color = tint;
    chip.style = ZavoChipStyle::flat;
    chip.textColor = colour;
    return chip;
}

} // namespace zavo
