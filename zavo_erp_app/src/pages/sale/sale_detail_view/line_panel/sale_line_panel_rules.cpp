/*
 * Decides what the line panel shows and enables, in two steps that keep no state between calls.
 * The panel's inputs are first reduced to plain facts, and the table of controls is then computed
 * from those facts alone. The same facts also tell which quantity field the line is entered in and
 * which one carries its sell unit. A new condition therefore belongs in the facts first, and then
 * in the table.
 */
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel_rules.h"

#include "helpers/arrival_function_helper.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"

namespace zavo {

SaleLinePanelFacts saleLinePanelFacts(const SaleLinePanelInputs &inputs)
{
    SaleLinePanelFacts facts;
    const SaleLineEditor *editor = inputs.editor;
    const SaleDetailChangeNotifier *provider = inputs.provider;
    facts.isEditing = inputs.isEditing;
    facts.readOnly = inputs.readOnly;
    facts.tareEnabled = inputs.tareEnabled;
    facts.confirmationMode = inputs.confirmationMode;
    facts.warehouseCount = int(inputs.warehouses.size());
    facts.canSetIsFreeInLine = provider && provider->canSetIsFreeInLine;
    facts.isQuote = provider && provider->object()
                    && ArrivalFunctionHelper::isQuote(provider->object()->status);
    // Without an editor the line's facts keep their defaults, notably isNew and splittable true
    // and both unit bases empty.
    if (!editor)
        return facts;
    const SaleDetail &line = editor->detail();
    facts.hasLine = true;
    facts.isNew = line.id == 0;
    facts.isComment = editor->isComment();
    facts.isRemainder = editor->isRemainderLine();
    facts.isFree = facts.canSetIsFreeInLine && line.isFree;
    facts.hasLot = line.lot.has_value();
    facts.netWeightBilling = editor->hasNetWeightBilling();
    if (line.detailExtension) {
        const SaleDetailExtension &extension = *line.detailExtension;
        facts.splittable = extension.splitable;
        facts.batchManagement = extension.batchManagement;
        facts.sellUnitBase = extension.defaultSellUnitBase;
        // In confirmation mode the quantity is entered in the sell unit. With order base "B" and
        // sell base "W", a splittable line is entered by box normally and by weight in
        // confirmation.
        facts.orderUnitBase = inputs.confirmationMode ? extension.defaultSellUnitBase
                                                      : extension.defaultOrderUnitBase;
    }
    // This reads facts set above, so it has to stay after them.
    facts.canOpenRemainder = !facts.isComment && !facts.readOnly && facts.confirmationMode
                             && !facts.isNew && line.status != u"Q" && line.statusOrigin != u"C";
    return facts;
}

SaleLinePanelControls saleLinePanelControls(const SaleLinePanelFacts &f)
{
    const bool E = f.isEditing;
    const bool C = f.isComment;
    const bool R = f.isRemainder;
    const bool F = f.isFree;
    const bool RO = f.readOnly;
    const bool Q = f.isQuote;
    const bool S = f.splittable;
    const bool B = f.batchManagement;
    const bool line = f.hasLine;

    SaleLinePanelControls c;
    c.codeEntryShown = !line;
    c.warehouseShown = !Q;
    c.billingRowShown = line && f.netWeightBilling;
    c.tareRowShown = !c.billingRowShown && f.tareEnabled;
    c.freeShown = f.canSetIsFreeInLine;

    c.label1 = E;
    c.label2 = E && !C;
    c.additionalInfo = line && !C;
    c.lot = E && !C && !Q && B && !R;
    c.warehouse = E && !C && !Q && !RO && !R && f.warehouseCount > 1;
    c.lotInfo = line && f.hasLot;
    c.stockDetail = line && !C;
    c.preparation = E && !C;
    c.canPickPreparationInstruction = E && !C && !RO;
    c.instructions = c.canPickPreparationInstruction;
    c.box = E && !C && !R;
    // Unit, weight and tare all build on box, so a comment or remainder line disables the four
    // together, and an unsplittable product leaves box alone.
    c.unit = c.box && S;
    c.weight = c.unit;
    c.tare = c.unit;
    c.netWeightBilling = E && !C && !R && !RO;
    c.grossPrice = E && !C && !R && !F;
    c.grossWeight = E && !C && !R;
    c.free = E && !C && !R && !RO && line;
    c.priceDetail = line && !C;
    c.priceEntry = E && !C && !R && !F;
    c.discount = c.priceEntry;
    // No test for a line is needed: without an editor isNew is true, which keeps deletion off.
    c.deleteButton = !RO && !f.isNew && E;
    c.remainderButton = line && f.canOpenRemainder;
    c.cancelButton = !RO && line && E;
    c.saveButton = c.cancelButton;
    c.fieldsReadOnly = RO;
    // Same as the lot rule above, except that a remainder line still counts.
    c.lotEditable = E && !C && !Q && B;
    c.canSave = line && E;
    return c;
}

namespace {

SaleLinePanelQuantity panelQuantityOfBase(const QString &base)
{
    // Bases "W" and "V" share the weight field; an empty or unknown base has no field.
    if (base == u"W" || base == u"V")
        return SaleLinePanelQuantity::weight;
    if (base == u"B")
        return SaleLinePanelQuantity::box;
    if (base == u"U")
        return SaleLinePanelQuantity::unit;
    return SaleLinePanelQuantity::none;
}

} // namespace

SaleLinePanelQuantity saleLinePanelQuantityField(const SaleLinePanelFacts &facts)
{
    // An unsplittable product is entered by box whatever its order base, though its sell unit
    // field may still be weight.
    if (!facts.splittable)
        return SaleLinePanelQuantity::box;
    return panelQuantityOfBase(facts.orderUnitBase);
}

SaleLinePanelQuantity saleLinePanelSellUnitField(const SaleLinePanelFacts &facts)
{
    return panelQuantityOfBase(facts.sellUnitBase);
}

} // namespace zavo
