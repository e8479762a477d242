/*
 * Builds the columns of the waste declaration list and the label and colour of a declaration's
 * status. The columns go through wasteColumn, which wraps a function from a declaration to a cell
 * into the row-based builder of a table column. The totals are formatted as received, with nothing
 * summed here. The status cell uses statusChip, which joins statusLabel and statusColor.
 */
#include "components/data_list/columns/waste_declaration_columns.h"

#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"

namespace zavo {

namespace {

using WasteColumn = WasteDeclarationColumns::Column;

// An empty width means no fixed width, and an empty sort key leaves the column unsortable. Only
// code and date pass a sort key.
WasteColumn wasteColumn(const char *key,
                        const char *label,
                        ZavoColumnSize size,
                        std::optional<double> width,
                        std::optional<const char *> sortKey,
                        std::function<ZavoDataCell(const WasteDeclaration &)> cell)
{
    WasteColumn column;
    column.key = QString::fromLatin1(key);
    // Labels hold characters outside ASCII, so they are read as UTF-8. Read as Latin-1, the two
    // bytes of the degree sign in "N° Déclaration" would become two characters. The keys are plain
    // ASCII, where both readings agree.
    column.label = QString::fromUtf8(label);
    column.size = size;
    column.fixedWidth = width;
    // The optional must be tested before it is dereferenced; the column's own sort key otherwise
    // keeps its default.
    if (sortKey)
        column.sortKey = QString::fromLatin1(*sortKey);
    column.cellBuilder = [cell = std::move(cell)](QWidget *,
                                                  const SelectionItem<WasteDeclaration> &row) {
        return cell(row.item);
    };
    return column;
}

// Rounds to a set number of decimals and pads with zeros, with a point and no digit grouping
// whatever the locale: 1234.5 with 2 decimals gives "1234.50", and 12.3456 with 3 gives "12.346".
ZavoDataCell fixed(double value, int decimals)
{
    return list_cells::semiBold(QString::number(value, 'f', decimals));
}

} // namespace

WasteColumn WasteDeclarationColumns::code()
{
    return wasteColumn("waste-code", "N° Déclaration", ZavoColumnSize::medium, std::nullopt,
                       "declaration_code", [](const WasteDeclaration &declaration) {
                           return list_cells::semiBold(declaration.declarationCode);
                       });
}

WasteColumn WasteDeclarationColumns::date(QWidget *context)
{
    return wasteColumn("waste-date", "Date", ZavoColumnSize::small, Scale::of(context).sw(110),
                       "declaration_date", [](const WasteDeclaration &declaration) {
                           return list_cells::semiBold(
                               list_cells::slashDate(declaration.declarationDate));
                       });
}

WasteColumn WasteDeclarationColumns::status(QWidget *context)
{
    return wasteColumn("waste-status", "Statut", ZavoColumnSize::small, Scale::of(context).sw(110),
                       std::nullopt, [](const WasteDeclaration &declaration) {
                           // Only the chip is set, so the status has no cell text beside it.
                           ZavoDataCell cell;
                           cell.chip = statusChip(declaration.status);
                           return cell;
                       });
}

WasteColumn WasteDeclarationColumns::validatedDate(QWidget *context)
{
    return wasteColumn("waste-validated-date", "Date validation", ZavoColumnSize::small,
                       Scale::of(context).sw(130), std::nullopt,
                       [](const WasteDeclaration &declaration) {
                           // A missing date shows a dash instead of an empty cell. Unlike the
                           // declaration date, this cell is not semi-bold.
                           return ZavoDataCell(declaration.validatedDate
                                                   ? list_cells::slashDate(declaration.validatedDate)
                                                   : QStringLiteral("—"));
                       });
}

WasteColumn WasteDeclarationColumns::warehouse()
{
    return wasteColumn("waste-warehouse", "Entrepôt", ZavoColumnSize::medium, std::nullopt,
                       std::nullopt, [](const WasteDeclaration &declaration) {
                           // The code stands in only when the name is unset; a name that is set
                           // but empty is shown as it is, leaving the cell blank.
                           return list_cells::semiBold(
                               declaration.warehouseName.value_or(declaration.warehouseCode));
                       });
}

WasteColumn WasteDeclarationColumns::totalBox(QWidget *context)
{
    return wasteColumn("waste-total-box", "Colis total", ZavoColumnSize::small,
                       Scale::of(context).sw(110), std::nullopt,
                       [](const WasteDeclaration &d) { return fixed(d.totalWasteBox, 2); });
}

WasteColumn WasteDeclarationColumns::totalUnit(QWidget *context)
{
    return wasteColumn("waste-total-unit", "Unités total", ZavoColumnSize::small,
                       Scale::of(context).sw(110), std::nullopt,
                       [](const WasteDeclaration &d) { return fixed(d.totalWasteUnit, 2); });
}

WasteColumn WasteDeclarationColumns::totalWeight(QWidget *context)
{
    // Three decimals show kilograms to the gram, where the other totals have two.
    return wasteColumn("waste-total-weight", "Poids total (kg)", ZavoColumnSize::small,
                       Scale::of(context).sw(130), std::nullopt,
                       [](const WasteDeclaration &d) { return fixed(d.totalWasteWeight, 3); });
}

WasteColumn WasteDeclarationColumns::totalValue(QWidget *context)
{
    return wasteColumn("waste-total-value", "Valeur totale (€)", ZavoColumnSize::small,
                       Scale::of(context).sw(140), std::nullopt,
                       [](const WasteDeclaration &d) { return fixed(d.totalWasteValue, 2); });
}

QList<WasteColumn> WasteDeclarationColumns::getDefaultColumns(QWidget *context)
{
    return {code(),
            date(context),
            status(context),
            validatedDate(context),
            warehouse(),
            totalBox(context),
            totalUnit(context),
            totalWeight(context),
            totalValue(context)};
}

// Matches exact, case-sensitive codes and returns anything else unchanged, so a status not handled
// here still shows its code.
QString WasteDeclarationColumns::statusLabel(const QString &status)
{
    if (status == QLatin1String(kWasteDraft))
        return QStringLiteral("Brouillon");
    if (status == QLatin1String(kWasteValidated))
        return QStringLiteral("Validé");
    return status;
}

// The values include the alpha byte, FF for opaque, because statusChip reads them with
// QColor::fromRgba; without it the colour would be transparent. The codes tested must stay in step
// with statusLabel: a status added only there would get its label on grey.
QRgb WasteDeclarationColumns::statusColor(const QString &status)
{
    if (status == QLatin1String(kWasteDraft))
        return 0xFFFF9800;
    if (status == QLatin1String(kWasteValidated))
        return 0xFF4CAF50;
    return 0xFF9E9E9E;
}

// Label and colour are looked up separately from the same code: the draft code gives "Brouillon"
// on 0xFFFF9800, and an empty status gives an empty text on grey.
ZavoCellChip WasteDeclarationColumns::statusChip(const QString &status)
{
    ZavoCellChip chip;
    chip.text = statusLabel(status);
    chip.color = QColor::fromRgba(statusColor(status));
    chip.style = ZavoChipStyle::tinted;
    return chip;
}

} // namespace zavo
