/*
 * Shows the input lines of a production order and writes what is typed or chosen in them straight
 * into the host's working order. Rows are built from those lines on demand, and the base grid asks
 * here which fields are open, which also steers Enter and Escape. A quantity or cost is stored at
 * once by commit, while a lot is first looked up through the stock service and reaches the line in
 * a later callback. Since the lines can change in between, that callback checks the line again
 * before writing, then tells the host and moves on to the box field.
 */
#include "pages/manufacturing/manufacturing_inputs_grid.h"

#include "components/selectors/zavo_lot_selector.h"
#include "components/toast.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/manufacturing_costing.h"
#include "helpers/manufacturing_function_helper.h"
#include "l10n/tx.h"
#include "models/manufacturing/manufacturing_production.h"
#include "services/stock/stock_service.h"
#include "styles/zavo_palette.h"

#include <QPointer>
#include <QTimer>

namespace zavo {

namespace {

// Returns a reference so that commit can write through the same mapping that rowOf reads with.
// Whatever is not box, unit or weight falls to the unit cost, which is how the last field of an
// input reaches its value.
std::optional<double> &plannedOf(ManufacturingProductionInput &line, ManufacturingField field)
{
    switch (field) {
    case ManufacturingField::box:
        return line.boxPlanned;
    case ManufacturingField::unit:
        return line.unitPlanned;
    case ManufacturingField::weight:
        return line.weightPlanned;
    default:
        return line.unitCost;
    }
}

// The stock row of the lot in the warehouse it is taken from; the first row
// when that warehouse has none.
const Stock *rowIn(const Lot &lot, qint64 warehouseId)
{
    // The result points into the lot's own list and is valid only as long as that lot. With rows
    // for warehouses 3 and 5, asking for 5 gives the second and asking for 9 gives the first, so a
    // caller that needs the exact warehouse must compare its identifier.
    if (!lot.stocks || lot.stocks->isEmpty())
        return nullptr;
    for (const Stock &row : *lot.stocks)
        if (row.warehouseId == warehouseId)
            return &row;
    return &lot.stocks->first();
}

} // namespace

ManufacturingInputsGrid::ManufacturingInputsGrid(ManufacturingGridHost &host, QWidget *parent)
    : ManufacturingGridOf(host, false, &ManufacturingProduction::inputs, parent)
{
    setObjectName(QStringLiteral("productionInputsGrid"));
    // Six sizes, to which the grid's configuration adds the delete button's column. Both rows of a
    // line and the entry row therefore have to supply seven cells each.
    buildTable({ZavoColumnSize::medium,
                ZavoColumnSize::small,
                ZavoColumnSize::small,
                ZavoColumnSize::small,
                ZavoColumnSize::large,
                ZavoColumnSize::large},
               QStringLiteral("productionInputs"));
}

ManufacturingInputsGrid::~ManufacturingInputsGrid() = default;

bool ManufacturingInputsGrid::isProductLine(int index) const
{
    // The bounds are tested before the line is read, so the entry row's index, equal to
    // lineCount(), simply gives false.
    return index >= 0 && index < lineCount()
           && lines()[index].lineType != ManufacturingLineType::resource;
}

ManufacturingRowContext ManufacturingInputsGrid::rowContext() const
{
    return {host().workingOrder().status};
}

QList<double> ManufacturingInputsGrid::entryTotals() const
{
    const ManufacturingTotals &totals = host().lineTotals();
    // Same order as the totals handed to totalsRow in entryRow.
    return {totals.inputBox, totals.inputUnit, totals.inputWeight, totals.inputAmount};
}

ZavoDataRow ManufacturingInputsGrid::rowOf(const ManufacturingProductionInput &line, int index) const
{
    const bool draft = linesEditable();
    const bool resource = line.lineType == ManufacturingLineType::resource;
    // Marks both the lot field and the frame around the whole block.
    const bool missing = ManufacturingCosting::missesLot(line, host().workingOrder().status);
    const bool batch = !resource && line.product && line.product->batchManagement;
    ZavoDataRow row;
    QList<ZavoDataCell> &top = row.row.cells;
    top << fieldCell(QStringLiteral("Code"),
                     line.product ? line.product->code : (line.resource ? line.resource->code : QString()),
                     {},
                     std::nullopt);
    ZavoDataCell label((line.product ? line.product->label1
                                     : (line.resource ? line.resource->name : QString()))
                       + QStringLiteral(" (")
                       + ManufacturingFunctionHelper::getProductionLineTypeLabel(line.lineType)
                       + QLatin1Char(')'));
    // The label spreads over the two empty cells appended after it, which are still needed to keep
    // the lot and the warehouse in the fifth and sixth columns.
    label.columnSpan = 3;
    label.bold = true;
    top << label << ZavoDataCell() << ZavoDataCell();
    top << (batch ? fieldCell(QStringLiteral("Lot"),
                              line.lot ? line.lot->lotCode : QString(),
                              {.editable = draft, .missing = missing},
                              ManufacturingFieldAddress{index, ManufacturingField::lot})
                  : ZavoDataCell());
    top << (resource ? ZavoDataCell()
                     : fieldCell(tx("Warehouse", "Entrepôt"),
                                 line.warehouse ? line.warehouse->name : QString(),
                                 {.editable = draft},
                                 ManufacturingFieldAddress{index, ManufacturingField::warehouse}));
    top << ZavoDataCell();

    ZavoDataTableRow below;
    if (resource) {
        below.cells << ZavoDataCell() << ZavoDataCell() << ZavoDataCell() << ZavoDataCell()
                    << ZavoDataCell()
                    << fieldCell(tx("Amount", "Montant"), shownNumber(line.totalAmount), {}, std::nullopt);
    } else {
        // The quantity that matches the base of the line's unit is painted as the base field.
        const auto base = ManufacturingCosting::baseOf(line.unit);
        const auto quantity = [&](ManufacturingField field, const QString &text, UnitEnum unit) {
            // The cast only satisfies plannedOf's signature; the value is read here and never
            // written.
            return fieldCell(text,
                             shownNumber(plannedOf(const_cast<ManufacturingProductionInput &>(line), field)),
                             {.editable = draft, .base = base == unit},
                             ManufacturingFieldAddress{index, field});
        };
        below.cells << ZavoDataCell(line.unit ? line.unit->name : QString())
                    << quantity(ManufacturingField::box, tx("Box", "Colis"), UnitEnum::box)
                    << quantity(ManufacturingField::unit, tx("Units", "Pièces"), UnitEnum::unit)
                    << quantity(ManufacturingField::weight, tx("Weight", "Poids"), UnitEnum::weight)
                    << fieldCell(tx("Price", "Coût"),
                                 shownNumber(line.unitCost),
                                 {.editable = draft && !line.lotId},
                                 ManufacturingFieldAddress{index, ManufacturingField::last})
                    << fieldCell(tx("Amount", "Montant"), shownNumber(line.totalAmount), {}, std::nullopt);
    }
    below.cells << deleteCell(draft);
    frameBlock(row, std::move(below), missing);
    return row;
}

ZavoDataRow ManufacturingInputsGrid::entryRow() const
{
    const ManufacturingTotals &totals = host().lineTotals();
    return totalsRow(totals.inputBox,
                     totals.inputUnit,
                     totals.inputWeight,
                     std::nullopt,
                     totals.inputAmount);
}

bool ManufacturingInputsGrid::lineTakesInput(int index, ManufacturingField field) const
{
    // Resource lines have no open field, so Enter and Escape pass over them. Whether the order is
    // a draft is not asked here; takesInput does that before calling.
    if (!isProductLine(index))
        return false;
    const ManufacturingProductionInput &line = lines()[index];
    switch (field) {
    case ManufacturingField::lot:
        return line.product && line.product->batchManagement;
    case ManufacturingField::last:
        return !line.lotId;
    default:
        return true;
    }
}

// An input's box goes back to the line before.
ManufacturingLineGrid::Move ManufacturingInputsGrid::escapeFromBox(int line) const
{
    return backInto(line - 1);
}

bool ManufacturingInputsGrid::commit(ManufacturingFieldAddress address, double value)
{
    if (!takesInput(address))
        return false;
    std::optional<double> &target
        = plannedOf(host().workingOrder().inputs[address.line], address.field);
    // An empty quantity left at 0 stays empty instead of becoming a stored 0, and 5 typed over 5
    // counts as no change.
    if (target.value_or(0) == value) // a field left as shown, an empty one included
        return false;
    // Only the value is stored; the host is not told here, and the result lets the caller know
    // that something changed.
    target = value;
    return true;
}

void ManufacturingInputsGrid::appendProduct(const Product &product)
{
    auto line = lineOf(product);
    line.lineType = product.sellable ? ManufacturingLineType::component
                                     : ManufacturingLineType::consumable;
    // A starting cost, 0 without a base tariff; choosing a lot later replaces it with the lot's
    // price.
    line.unitCost = product.tariffBase ? product.tariffBase->tariff : 0.0;
    host().workingOrder().inputs.append(line);
    host().linesEdited();
}

QWidget *ManufacturingInputsGrid::ownEditor(QWidget *parent, ManufacturingFieldAddress address)
{
    if (!takesInput(address))
        return nullptr;
    // This reference serves only while the editor is being built. The callbacks below keep the
    // index instead, because the list may change before they run.
    const ManufacturingProductionInput &line = lines()[address.line];
    const int index = address.line;
    if (address.field == ManufacturingField::warehouse)
        return lineWarehouseEditor(parent,
                                   index,
                                   line.lot ? std::optional(line.lot->lotCode) : std::nullopt);
    // Past the warehouse case, every field let through gets the lot selector, so callers should
    // ask only for the warehouse or the lot.
    LotSelectorOptions options;
    options.productId = line.productId;
    options.withWarehouse = true;
    options.distinctWarehouse = true;
    options.currentLotCode = line.lot ? std::optional(line.lot->lotCode) : std::nullopt;
    auto *field = new ZavoLotSelector(options, parent);
    field->setObjectName(QStringLiteral("inputLot_%1").arg(index));
    field->setText(line.lot ? line.lot->lotCode : QString());
    QPointer<ManufacturingInputsGrid> self(this);
    field->setOnLotAndWarehouseSelected([self, index](const Lot &lot, qint64 warehouseId, bool) {
        if (self)
            self->chooseLot(index, lot.lotCode, warehouseId);
    });
    // A look-up that could not be read keeps the typed code in the field, for Enter to ask again.
    connect(field, &EntitySelector::readFailed, this, [self, index] {
        if (self)
            self->focusField({index, ManufacturingField::lot});
    });
    QPointer<ZavoLotSelector> guard(field);
    // Enter goes on to the box; a code typed anew is first looked up, as
    // leaving the field does.
    connect(field->field(), &ZavoTextForm::enterPressed, this, [self, guard, index] {
        if (!self || !guard)
            return;
        const auto &current = self->lines()[index].lot;
        const QString typed = guard->text().trimmed();
        // An empty field or the line's own code needs no look-up. With L10 on the line, typing L12
        // takes the other branch: focus goes to the list, the field is left, and chooseLot moves
        // on to the box once the lot is found.
        if (typed.isEmpty() || (current && current->lotCode == typed))
            self->moveAfterChange(toField(index, ManufacturingField::box));
        else
            self->list()->setFocus(Qt::OtherFocusReason);
    });
    return field;
}

void ManufacturingInputsGrid::chooseLot(int index, const QString &lotCode, qint64 warehouseId)
{
    if (!isProductLine(index) || !lines()[index].productId)
        return;
    // Kept by value as the line's mark: when the answer arrives, the line at this index must still
    // hold this product.
    const qint64 productId = *lines()[index].productId;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ManufacturingInputsGrid> self(this);
    StockService::getLotByCode(lotCode, false, warehouseId)
        .then(this, [self, ticket, index, productId, warehouseId](const ZavoResponseDTO<Lot> &answer) {
            if (!self) {
                DialogHelper::hideLoadingDialog(ticket);
                return;
            }
            // The next step receives only an optional lot, which cannot tell a failed read from
            // other reasons for having none, so the outcome is noted here and carried along.
            const bool unread = ApiHelpers::readOutcome(answer) == ApiHelpers::ReadOutcome::failed;
            ApiHelpers::readResponse(answer, self.data(), false, true)
                .then(self.data(), [self, ticket, index, productId, warehouseId, unread](std::optional<Lot> lot) {
                    DialogHelper::hideLoadingDialog(ticket);
                    if (!self)
                        return;
                    // The line may be gone, or another, by the time the lot is known.
                    const bool same = self->isProductLine(index)
                                      && self->lines()[index].productId == productId;
                    // When the lot field is no longer open, keepUnreadLot gives false and the
                    // failed read is handled below like a missing lot.
                    if (unread && same && self->keepUnreadLot(index)) {
                        emit self->lotChoiceFinished(false);
                        return;
                    }
                    const Stock *row = lot ? rowIn(*lot, warehouseId) : nullptr;
                    // Refused without a lot, on a changed line, or when the stock row's state is
                    // "0"; only the last shows the notice. A lot without stock rows passes, as
                    // there is no state to test. The line keeps its former lot in each refusal.
                    if (!lot || !same || (row && row->state == QStringLiteral("0"))) {
                        if (lot && same)
                            DialogHelper::showNotification(self,
                                                           QStringLiteral("Ce lot est soldé."),
                                                           ToastKind::error);
                        self->host().linesEdited();
                        emit self->lotChoiceFinished(false);
                        return;
                    }
                    auto &line = self->host().workingOrder().inputs[index];
                    line.lotId = lot->id;
                    line.lot = *lot;
                    // The asked warehouse is stored even when rowIn fell back to another one's
                    // row.
                    line.warehouseId = warehouseId;
                    // The warehouse object must match that identifier. Asked for 5 with a row only
                    // for 3, a line that stood on 3 gets identifier 5 and no object, so its field
                    // shows blank rather than the wrong name.
                    if (row && row->warehouse && row->warehouse->id == warehouseId)
                        line.warehouse = row->warehouse;
                    else if (!line.warehouse || line.warehouse->id != warehouseId)
                        line.warehouse.reset();
                    line.unitCost = lot->priceExcludingVat;
                    self->host().linesChanged();
                    // Deferred to the event loop so that the focus is asked for after linesChanged
                    // has returned; lotChoiceFinished is emitted before it.
                    QTimer::singleShot(0, self.data(), [self, index] {
                        if (self)
                            self->focusField({index, ManufacturingField::box});
                    });
                    emit self->lotChoiceFinished(true);
                });
        });
}

// The line's lot field, still open, keeps the code it reported and says it
// could not be read; false when the field is gone.
bool ManufacturingInputsGrid::keepUnreadLot(int index)
{
    // The cast gives null both when no editor is open at that address and when it is of another
    // kind.
    auto *field = qobject_cast<ZavoLotSelector *>(openEditorOf({index, ManufacturingField::lot}));
    if (!field)
        return false;
    field->reportedLotUnread();
    return true;
}

} // namespace zavo

#include "moc_manufacturing_inputs_grid.cpp"
