// Redrawing the line panel from the editor's state: formatters, enabled controls, the
// focus tint and the computed figures; then validation and moving the focus.
#include "components/line_editing/line_field.h"
#include "components/selectors/zavo_lot_selector.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_box_label.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "components/zavo_warehouse_selector.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "l10n/tx.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_fields.h"
#include "pages/sale/sale_detail_view/line_editing/sale_product_selector.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel_displays.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel_tints.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"
#include "validators/zavo_validators.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace tints = sale_line_panel_tints;

// ---- redraw -------------------------------------------------------------------------------

SaleLinePanelFacts SaleLinePanel::facts() const
{
    return saleLinePanelFacts(m_inputs);
}

// The saved m_controls has to be renewed first, since applyControls() and later validate() and
// eventFilter() read it rather than deriving it again. The signal goes out last, so its receivers
// find formatters, controls and figures already updated.
void SaleLinePanel::refresh()
{
    m_controls = saleLinePanelControls(facts());
    applyFormatters();
    applyControls();
    applyDisplays();
    emit refreshed();
}

void SaleLinePanel::applyFormatters()
{
    // With no editor the formatters are those of a null product, so the fields still get a defined
    // format when no line is open.
    const SaleLineFormatters formatters = m_inputs.editor ? m_inputs.editor->formatters()
                                                          : SaleLineFormatters::fromProduct(nullptr);
    // A field keeps its formatter object when decimals, sign rule and maximum are unchanged, so a
    // refresh during typing does not swap it needlessly. These three properties alone decide: a
    // formatter that differs in some other way is not installed.
    const auto set = [](ZavoNumberForm *form, const ZavoNumberTextInputFormatter &formatter) {
        if (form->formatter().decimals() == formatter.decimals()
            && form->formatter().options().allowNegative == formatter.options().allowNegative
            && form->formatter().options().maxValue == formatter.options().maxValue)
            return;
        form->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(formatter));
    };
    set(m_box, formatters.boxFormatter);
    set(m_unit, formatters.unitFormatter);
    set(m_weight, formatters.weightFormatter);
    set(m_tare, formatters.tareFormatter);
    set(m_netWeight, formatters.weightFormatter);
    set(m_grossPrice, formatters.unitPriceFormatter);
    set(m_grossWeight, formatters.weightFormatter);
    set(m_priceEntry, formatters.unitPriceFormatter);
    set(m_discount, formatters.discountFormatter);
    set(m_netUnitPrice, formatters.unitPriceFormatter);
    set(m_purchasePrice, formatters.unitPriceFormatter);
}

void SaleLinePanel::applyControls()
{
    // Without a lot selector no control is touched at all. inputOf() and eventFilter() also allow
    // for selectors that are absent.
    if (!m_lot)
        return;
    const SaleLinePanelControls &c = m_controls;
    // The enabled and shown flags come from the saved m_controls, while the sell unit, the free
    // flag and the new-line flag are read from fresh facts. Both describe the same moment because
    // refresh() recomputes the controls just before calling this.
    const SaleLinePanelFacts f = facts();
    const bool ro = c.fieldsReadOnly;

    m_code->setLabel(c.codeEntryShown ? QStringLiteral("Code (F4)") : QStringLiteral("Code"));
    m_code->setEnabled(c.codeEntryShown);
    // The code entry is exempt from the document's read-only state; being enabled only while no
    // line is open is its sole restriction.
    m_code->setReadOnly(false);

    // Enabled and read-only are independent here. On a read-only document open for entry, label1
    // is enabled and read-only at once, so it can take the focus but not be typed in. Disabling a
    // field also drops its error, which would otherwise stay on an input the user can no longer
    // correct.
    const auto entry = [ro](ZavoTextForm *form, bool enabled) {
        form->setEnabled(enabled);
        form->setReadOnly(ro);
        if (!enabled)
            form->clearError();
    };
    entry(m_label1, c.label1);
    entry(m_label2, c.label2);
    entry(m_preparation, c.preparation);
    entry(m_box, c.box);
    entry(m_unit, c.unit);
    entry(m_weight, c.weight);
    entry(m_tare, c.tare);
    entry(m_grossPrice, c.grossPrice);
    entry(m_grossWeight, c.grossWeight);
    entry(m_priceEntry, c.priceEntry);
    entry(m_discount, c.discount);
    // These three show results and are never typed in, whatever the table of controls says.
    for (ZavoNumberForm *display : {m_netWeight, m_purchasePrice, m_netUnitPrice})
        display->setEnabled(false);

    m_lot->setSelectorEnabled(c.lot);
    m_lot->field()->setReadOnly(ro);
    if (!c.lot)
        m_lot->field()->clearError();
    // Without an editor this block is skipped, so the selectors keep the product, lot and
    // warehouse filter of the line shown before.
    if (m_inputs.editor) {
        const SaleDetail &line = m_inputs.editor->detail();
        m_lot->setProductId(line.productId);
        m_lot->setCurrentLotCode(line.lotCode);
        // The warehouse selector is narrowed to the line's own lot. A line without a lot code
        // passes no list at all, which is distinct from passing an empty one.
        m_warehouse->setLots(line.lotCode ? std::optional<QStringList>(QStringList{*line.lotCode})
                                          : std::nullopt);
    }
    // Page 0 holds the warehouse selector and page 1 takes its place on a quote, where
    // warehouseShown is false.
    m_warehouseSlot->setCurrentIndex(c.warehouseShown ? 0 : 1);
    m_warehouse->setSelectorEnabled(c.warehouse);
    m_warehouse->field()->setEnabled(c.warehouse);
    if (!c.warehouse)
        m_warehouse->field()->clearError();

    m_additionalInfo->setEnabled(c.additionalInfo);
    m_lotInfo->setEnabled(c.lotInfo);
    m_stockDetail->setEnabled(c.stockDetail);
    m_instructions->setEnabled(c.instructions);
    m_priceDetail->setEnabled(c.priceDetail);

    // The rules show at most one of these two rows: billing on net weight replaces the tare row.
    m_tareRow->setVisible(c.tareRowShown);
    m_billingRow->setVisible(c.billingRowShown);
    m_netWeightBilling->setEnabled(c.netWeightBilling);
    m_netWeightBilling->setValue(m_inputs.editor && m_inputs.editor->detail().isNetWeightPrice);
    m_free->setVisible(c.freeShown);
    m_free->setEnabled(c.free);
    // The value is taken from the facts and not from the line, so a line marked free still reads
    // as not free where free lines are not allowed.
    m_free->setValue(f.isFree);

    // The quantity labels; the sell unit's field carries the sell unit's name.
    const SaleLinePanelQuantity sellUnit = saleLinePanelSellUnitField(f);
    // The plain labels are set on each pass before the special ones, so a label changed for the
    // previous line's sell unit goes back by itself. With sell unit base "U" the unit field is
    // then relabelled; with "W" or "V" and net weight billing, the weight field becomes "Poids
    // net".
    m_box->setLabel(tx("Box", "Colis"));
    m_unit->setLabel(tx("Piece", "Pièce"));
    m_weight->setLabel(tx("Weight", "Poids"));
    if (sellUnit == SaleLinePanelQuantity::unit)
        m_unit->setLabel(tx("Unit", "Pièce"));
    if (sellUnit == SaleLinePanelQuantity::weight && f.netWeightBilling)
        m_weight->setLabel(QStringLiteral("Poids net"));
    applyFocusTint();

    m_remainder->setEnabled(c.remainderButton);
    m_remainder->setBadgeText(canOpenRemainderModal() ? QStringLiteral("F9") : QString());
    QString remainderText = tx("Remainder", "Reliquat");
    if (m_inputs.editor) {
        const auto &pending = m_inputs.editor->pendingRemainder;
        // A remainder counts as soon as it is pending in the editor or already recorded on the
        // line. Only a pending one has an action: a pending "DELETE" gives "●✕ " before the text,
        // while any other pending action, or a recorded remainder alone, gives "● ".
        const bool marked = pending || m_inputs.editor->detail().haveRemainder.value_or(false);
        if (marked) {
            QString marker = QStringLiteral("● ");
            if (pending && pending->action == u"DELETE")
                marker = QStringLiteral("●✕ ");
            remainderText = marker + remainderText;
        }
    }
    m_remainder->setText(remainderText);
    m_delete->setEnabled(c.deleteButton);
    m_cancel->setEnabled(c.cancelButton);
    m_save->setEnabled(c.saveButton);
    // The facts default to a new line, so the button reads "Add" when there is no editor too.
    m_save->setText(f.isNew ? tx("Add", "Ajouter") : tx("Update", "Modifier"));
    m_save->setBadgeText(c.canSave ? QStringLiteral("F10") : QString());
}

void SaleLinePanel::applyFocusTint()
{
    // The facts are derived here again because the event filter also calls this, outside any
    // refresh().
    const SaleLinePanelFacts f = facts();
    const auto formOf = [this](SaleLinePanelQuantity quantity) -> ZavoNumberForm * {
        switch (quantity) {
        case SaleLinePanelQuantity::box:
            return m_box;
        case SaleLinePanelQuantity::unit:
            return m_unit;
        case SaleLinePanelQuantity::weight:
            return m_weight;
        case SaleLinePanelQuantity::none:
            break;
        }
        return nullptr;
    };
    // The sell unit's field and the field the quantity is entered in may differ. For a line
    // ordered by "B" and sold by "W", focus in the box field brightens the weight field, while the
    // box field itself gets the ordinary focus tint.
    ZavoNumberForm *sellField = m_inputs.editor ? formOf(saleLinePanelSellUnitField(f)) : nullptr;
    ZavoNumberForm *quantityField = m_inputs.editor ? formOf(saleLinePanelQuantityField(f)) : nullptr;
    const bool quantityFocused = quantityField && quantityField->lineEdit()->hasFocus();
    for (ZavoNumberForm *form : {m_box, m_unit, m_weight, m_tare, m_grossPrice, m_grossWeight,
                                 m_priceEntry, m_discount}) {
        QColor fill;
        // The sell unit test comes first, so that field keeps its own fill even when it has the
        // focus. A field matching neither case is given an invalid colour, meaning no tint.
        if (form == sellField)
            fill = tints::sellUnitFill(quantityFocused);
        else if (form->lineEdit()->hasFocus())
            fill = tints::focusFill();
        form->setBackgroundColor(fill);
    }
    for (ZavoTextForm *form : {m_label1, m_label2, m_preparation})
        form->setBackgroundColor(form->lineEdit()->hasFocus() ? tints::focusFill() : QColor());
}

void SaleLinePanel::applyDisplays()
{
    // Both pointers may be null, and both point into objects owned elsewhere, so they are used
    // within this call only.
    const SaleDetail *line = m_inputs.editor ? &m_inputs.editor->detail() : nullptr;
    const SaleHeader *header = m_inputs.provider && m_inputs.provider->object()
                                   ? &*m_inputs.provider->object()
                                   : nullptr;
    const bool priceCredited = header && header->type == QLatin1String("CREDIT_NOTE")
                               && header->creditNoteType == QStringLiteral("PRICE");
    const SaleLineMargin margin = saleLineMargin(line, priceCredited);
    // The order is a contract with m_margins: the line's percent and amount, then the document's
    // percent and amount. The loop indexes these texts by label, so m_margins must not hold more
    // labels than there are texts here.
    const QStringList texts{margin.percent,
                            margin.amount,
                            saleMarginText(header ? header->marginGrossPercent : std::nullopt),
                            saleMarginText(header ? header->marginGrossAmount : std::nullopt)};
    for (int i = 0; i < m_margins.size(); ++i) {
        m_margins[i]->setText(texts[i]);
        // Loss or gain is judged from the displayed text, so the colour agrees with the figure the
        // user reads.
        m_margins[i]->setTextColor(tints::marginInk(saleMarginIsLoss(texts[i])));
    }
    const SaleLineFormatters formatters = m_inputs.editor ? m_inputs.editor->formatters()
                                                          : SaleLineFormatters::fromProduct(nullptr);
    // The amount is read as text from the bound fields; with none bound, an empty text goes to the
    // formatting.
    const QString amount = m_boundFields ? m_boundFields->lineAmount.text() : QString();
    m_total->setText(saleLineTotalText(amount, formatters.unitPriceFormatter));
}

QString SaleLinePanel::lineTotalText() const
{
    // This returns what the last applyDisplays() wrote and computes nothing, so a change in the
    // editor shows up only after a refresh.
    return m_total->text();
}

QStringList SaleLinePanel::marginTexts() const
{
    QStringList texts;
    for (ZavoBoxLabel *label : m_margins)
        texts.append(label->text());
    return texts;
}

// ---- validation and focus --------------------------------------------------------------------

ZavoTextForm *SaleLinePanel::inputOf(SaleLinePanelInput input) const
{
    // There is no default case, so a compiler that checks enum switches can point out a new input
    // that lacks its field here.
    switch (input) {
    case SaleLinePanelInput::label1:
        return m_label1;
    case SaleLinePanelInput::lot:
        return m_lot ? m_lot->field() : nullptr;
    case SaleLinePanelInput::warehouse:
        return m_warehouse->field();
    case SaleLinePanelInput::tare:
        return m_tare;
    case SaleLinePanelInput::grossWeight:
        return m_grossWeight;
    case SaleLinePanelInput::priceEntry:
        return m_priceEntry;
    case SaleLinePanelInput::discount:
        return m_discount;
    }
    return nullptr;
}

bool SaleLinePanel::validate()
{
    // The result is rebuilt on each call in the order of the list below, so the first entry of
    // m_invalid is the first wrong input in that order. The enabled flags are those of the last
    // refresh().
    m_invalid.clear();
    // An input can be enabled by the rules while its row is hidden, hence the extra shown flags.
    // For a splittable product billed on net weight, tare is enabled but its row is hidden, so it
    // is left out and cannot block the line with an error nobody sees.
    const QList<std::pair<SaleLinePanelInput, bool>> checked{
        {SaleLinePanelInput::label1, m_controls.label1},
        {SaleLinePanelInput::lot, m_controls.lot},
        {SaleLinePanelInput::warehouse, m_controls.warehouse && m_controls.warehouseShown},
        {SaleLinePanelInput::tare, m_controls.tare && m_controls.tareRowShown},
        {SaleLinePanelInput::grossWeight, m_controls.grossWeight && m_controls.billingRowShown},
        {SaleLinePanelInput::priceEntry, m_controls.priceEntry},
        {SaleLinePanelInput::discount, m_controls.discount},
    };
    for (const auto &[input, enabled] : checked) {
        ZavoTextForm *form = inputOf(input);
        if (!form)
            continue;
        if (!enabled) {
            form->clearError(); // a disabled input is never validated
            continue;
        }
        // A result that tests true here means an error was found.
        if (form->validate())
            m_invalid.append(input);
    }
    return m_invalid.isEmpty();
}

bool SaleLinePanel::isLotRequiredAndEmpty() const
{
    return m_inputs.editor && m_inputs.editor->isLotRequiredAndEmpty();
}

bool SaleLinePanel::focusField(const LineField &field)
{
    if (!m_boundFields)
        return false;
    const SaleLineFields &f = *m_boundFields;
    // Fields are matched by address, not by content, so the caller must pass a member of the bound
    // SaleLineFields itself; a copy is not found. A field added to the lines needs an entry here
    // before it can take the focus.
    const QList<std::pair<const LineField *, Target>> targets{
        {&f.code, Target::code},
        {&f.label1, Target::label1},
        {&f.label2, Target::label2},
        {&f.lotCode, Target::lot},
        {&f.warehouse, Target::warehouse},
        {&f.preparationInstructions1, Target::preparation},
        {&f.box, Target::box},
        {&f.unit, Target::unit},
        {&f.weight, Target::weight},
        {&f.targetQuantity, Target::quantity},
        {&f.tare, Target::tare},
        {&f.grossUnitPrice, Target::grossPrice},
        {&f.grossWeight, Target::grossWeight},
        {&f.priceEntry, Target::priceEntry},
        {&f.discount, Target::discount},
    };
    for (const auto &[candidate, target] : targets)
        if (candidate == &field)
            return focusTarget(target);
    return false;
}

void SaleLinePanel::focusCode()
{
    focusTarget(Target::code);
}

// The tint is repainted by a zero timer, once the current event has been handled, because
// hasFocus() may not be settled while the focus is moving. Having the panel as the timer's context
// drops the call if the panel is destroyed first. The event itself is only observed and goes on to
// the base class.
bool SaleLinePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool in = event->type() == QEvent::FocusIn;
        // The property must hold a LineField pointer stored as void *, since the cast cannot check
        // the type, and the field must live as long as the property refers to it. A widget without
        // the property yields null and is skipped.
        if (auto *field = static_cast<LineField *>(watched->property("zavoLineField").value<void *>()))
            field->setHasFocus(in);
        // An enabled warehouse is checked as soon as it loses the focus. This shows its error
        // early but leaves m_invalid as the last validate() set it.
        if (!in && m_warehouse && watched == m_warehouse->field()->lineEdit() && m_controls.warehouse)
            m_warehouse->field()->validate();
        // The focus tint follows the focused input.
        QTimer::singleShot(0, this, [this] { applyFocusTint(); });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zavo
