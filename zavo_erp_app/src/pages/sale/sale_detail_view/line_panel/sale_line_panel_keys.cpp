// The keyboard road through the line panel: what Enter and Escape do in each
// input. Tab follows the same order through the focus chain set at build.
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"

#include "components/selectors/zavo_lot_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "components/zavo_warehouse_selector.h"
#include "helpers/arrival_function_helper.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPointer>

namespace zavo {

void SaleLinePanel::connectKeys()
{
    connect(m_code, &ZavoTextForm::enterPressed, this, [this] { onCodeEntered(); });
    connect(m_code, &ZavoTextForm::escapePressed, this, [this] {
        if (m_inputs.onCodeEscape)
            m_inputs.onCodeEscape();
    });
    const QList<std::pair<ZavoTextForm *, Target>> inputs{
        {m_label1, Target::label1},
        {m_label2, Target::label2},
        {m_warehouse->field(), Target::warehouse},
        {m_preparation, Target::preparation},
        {m_box, Target::box},
        {m_unit, Target::unit},
        {m_weight, Target::weight},
        {m_tare, Target::tare},
        {m_grossPrice, Target::grossPrice},
        {m_grossWeight, Target::grossWeight},
        {m_priceEntry, Target::priceEntry},
        {m_discount, Target::discount},
    };
    for (const auto &[form, target] : inputs) {
        const Target from = target;
        connect(form, &ZavoTextForm::enterPressed, this, [this, from] { onEnter(from); });
        connect(form, &ZavoTextForm::escapePressed, this, [this, from] { onEscape(from); });
    }
    connect(m_save, &ZavoElevatedButton::enterPressed, this, [this] { onEnter(Target::save); });
    connect(m_save, &ZavoElevatedButton::escapePressed, this, [this] { onEscape(Target::save); });
}

SaleLinePanel::Target SaleLinePanel::quantityTarget() const
{
    switch (saleLinePanelQuantityField(facts())) {
    case SaleLinePanelQuantity::box:
        return Target::box;
    case SaleLinePanelQuantity::unit:
        return Target::unit;
    case SaleLinePanelQuantity::weight:
        return Target::weight;
    case SaleLinePanelQuantity::none:
        break;
    }
    return Target::quantity; // none
}

QWidget *SaleLinePanel::widgetOf(Target target) const
{
    switch (target) {
    case Target::code:
        return m_code;
    case Target::label1:
        return m_label1;
    case Target::label2:
        return m_label2;
    case Target::lot:
        return m_lot ? m_lot->field() : nullptr;
    case Target::warehouse:
        return m_warehouse->field();
    case Target::preparation:
        return m_preparation;
    case Target::box:
        return m_box;
    case Target::unit:
        return m_unit;
    case Target::weight:
        return m_weight;
    case Target::tare:
        return m_tare;
    case Target::grossPrice:
        return m_grossPrice;
    case Target::grossWeight:
        return m_grossWeight;
    case Target::priceEntry:
        return m_priceEntry;
    case Target::discount:
        return m_discount;
    case Target::save:
        return m_save;
    case Target::quantity: {
        const Target resolved = quantityTarget();
        return resolved == Target::quantity ? nullptr : widgetOf(resolved);
    }
    }
    return nullptr;
}

bool SaleLinePanel::focusTarget(Target target)
{
    QWidget *widget = widgetOf(target);
    if (!widget || !widget->isEnabled() || !widget->isVisibleTo(this))
        return false;
    if (auto *form = qobject_cast<ZavoTextForm *>(widget))
        form->lineEdit()->setFocus(Qt::TabFocusReason);
    else
        widget->setFocus(Qt::TabFocusReason);
    return true;
}

// Hands the input's text to its handler when Enter leaves the focus where it is.
void SaleLinePanel::submit(ZavoTextForm *form)
{
    if (form->isEnabled() && !form->isReadOnly() && form->lineEdit()->hasFocus())
        emit form->submitted(form->text());
}

// No quantity yet: an empty text, or one that reads as zero.
bool SaleLinePanel::holdsNoQuantity(const QString &text)
{
    QString plain = text;
    plain.remove(QChar(0x202F)).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool read = false;
    const double value = plain.toDouble(&read);
    return !read || value == 0.0;
}

void SaleLinePanel::onEnter(Target from)
{
    const SaleLinePanelControls &c = m_controls;
    const SaleLinePanelFacts f = facts();
    const bool splittable = f.splittable;
    const auto moveTo = [this](std::initializer_list<Target> choices) {
        for (Target choice : choices)
            if (focusTarget(choice))
                return true;
        return false;
    };
    bool moved = false;
    ZavoTextForm *source = qobject_cast<ZavoTextForm *>(widgetOf(from));
    switch (from) {
    case Target::code:
    case Target::quantity:
        return;
    case Target::label1:
        moved = f.isComment ? moveTo({Target::save}) : moveTo({Target::label2, Target::save});
        break;
    case Target::label2:
        moved = c.lotEditable ? moveTo({Target::lot, Target::quantity, Target::priceEntry, Target::save})
                              : moveTo({Target::quantity, Target::priceEntry, Target::save});
        break;
    case Target::lot:
        // The typed code goes to the selector first: it looks the lot up and
        // applies it once found, whether the focus moves on now or not.
        if (source)
            submit(source);
        if (isLotRequiredAndEmpty()) {
            validate();
            return;
        }
        moveTo({Target::quantity});
        return;
    case Target::warehouse:
        moved = moveTo({Target::preparation, Target::box, Target::priceEntry, Target::save});
        break;
    case Target::preparation:
        moved = moveTo({Target::box, Target::priceEntry, Target::save});
        break;
    case Target::box:
    case Target::unit:
    case Target::weight:
        // The quantity is the stop an Enter does not pass while it is empty:
        // the road to it has one step more for a product kept by lot, and an
        // Enter typed by rhythm must not carry the quantity into the price.
        if (from == quantityTarget() && source && holdsNoQuantity(source->text())) {
            submit(source);
            source->lineEdit()->selectAll();
            return;
        }
        // The box goes to the tare only for a product weighed by piece.
        moved = m_inputs.tareEnabled && (splittable || from != Target::box)
                    ? moveTo({Target::tare, Target::priceEntry, Target::save})
                    : moveTo({Target::priceEntry, Target::save});
        break;
    case Target::tare:
        moved = moveTo({Target::priceEntry, Target::save});
        break;
    case Target::grossPrice:
        moved = moveTo({Target::grossWeight, Target::priceEntry, Target::save});
        break;
    case Target::grossWeight:
        moved = moveTo({Target::priceEntry, Target::save});
        break;
    case Target::priceEntry:
    case Target::discount:
        moved = moveTo({Target::save});
        break;
    case Target::save:
        if (m_save->isEnabled())
            save();
        return;
    }
    if (!moved && source)
        submit(source);
    if (from == Target::label1 || from == Target::label2)
        refresh();
}

void SaleLinePanel::onEscape(Target from)
{
    const SaleLinePanelControls &c = m_controls;
    const bool splittable = facts().splittable;
    switch (from) {
    case Target::code:
    case Target::quantity:
        return;
    case Target::label1:
        onEscapeInLabel1();
        return;
    case Target::label2:
        focusTarget(Target::label1);
        return;
    case Target::lot:
        if (isLotRequiredAndEmpty()) {
            validate();
            return;
        }
        focusTarget(Target::label2);
        return;
    case Target::warehouse:
        if (!focusTarget(Target::lot))
            focusTarget(Target::label2);
        return;
    case Target::preparation:
        focusTarget(Target::label2);
        return;
    case Target::box:
    case Target::unit:
    case Target::weight:
        focusTarget(c.lotEditable ? Target::lot : Target::label2);
        return;
    case Target::tare:
    case Target::grossPrice:
    case Target::grossWeight:
        focusTarget(Target::quantity);
        return;
    case Target::priceEntry:
        if (m_inputs.tareEnabled && splittable && focusTarget(Target::tare))
            return;
        if (!focusTarget(Target::quantity))
            focusTarget(Target::code);
        return;
    case Target::discount:
    case Target::save:
        focusTarget(Target::priceEntry);
        return;
    }
}

void SaleLinePanel::onEscapeInLabel1()
{
    if (!m_inputs.editor) {
        focusTarget(Target::code);
        return;
    }
    QPointer<SaleLinePanel> self(this);
    ArrivalFunctionHelper::warnReset(this).then(this, [self](bool confirmed) {
        if (!self)
            return;
        if (confirmed && self->m_inputs.onCancel)
            self->m_inputs.onCancel();
        if (self)
            self->focusTarget(Target::code);
    });
}

} // namespace zavo
