// What each input of the line does when the user submits it: the quantities, which keep
// box, unit and weight in step, the tare and gross weight, the price and the discount.
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"

#include "extensions/num_extensions.h"
#include "extensions/zavo_double_extension.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/sale_function_helper.h"
#include "helpers/tariff/zavo_tariff_helper.h"
#include "helpers/tariff_helper.h"
#include "l10n/tx.h"
#include "models/product/product_quantity_helper.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "services/sale/sale_service.h"

namespace zavo {

namespace {

double enteredOrZero(const std::optional<double> &value)
{
    return value.value_or(0.0);
}

} // namespace

// ---- entry handlers -------------------------------------------------------------

void SaleLineEditor::storeText(std::optional<QString> &member, const QString &text)
{
    // An absent text and an empty one count as the same: submitting an empty input on a line
    // without a label stores an empty string but does not mark the line dirty.
    const QString before = member.value_or(QString());
    member = text;
    if (before != text)
        markDirty();
}

// Shared by the price and the discount. Text that gives no number is stored as 0, so the member
// always holds a value afterwards, which the dereference in the last comparison relies on. An
// unset amount compares as 0, so typing 0 into an empty discount recomputes the line without
// marking it dirty.
void SaleLineEditor::storeAmount(std::optional<double> &member, const QString &text)
{
    const double previous = enteredOrZero(member);
    member = m_formatters.unitPriceFormatter.formatToDouble(text).value_or(0.0);
    recompute();
    syncComputedFields();
    if (*member != previous)
        markDirty();
}

// Takes a weight net of tare, as worked out from boxes or pieces, and stores it the way the weight
// field holds it. In tare mode a net of 10 with a tare of 0.5 becomes 10.5. The tare added is the
// one already in the detail, so a caller that changes the tare must store it first.
void SaleLineEditor::showPackagedWeight(double netWeight)
{
    double weight = netWeight;
    if (m_tareEnabled)
        weight = ProductQuantityHelper::round(m_formatters.weightFormatter.decimals(),
                                              weight + enteredOrZero(m_detail.tare));
    m_detail.weight = weight;
    showQuantity(m_fields->weight, weight, m_formatters.weightFormatter);
}

// Keeps the gross from falling under the weight, in the input as well as in the returned value.
// With a weight of 12, a gross of 10 is rewritten to 12 on screen and 12 is returned, so
// wasteBetween is not handed a gross below the weight.
double SaleLineEditor::grossAtLeast(double gross, double weight)
{
    if (gross < weight) {
        m_fields->grossWeight.setText(NumExtensions::plainText(weight));
        return weight;
    }
    return gross;
}

// Brings the billed figure in line with the unit the product is sold by; a line without an
// extension is left alone. Call it after the submitted quantity and what derives from it are
// stored, because it reads them back from the detail.
void SaleLineEditor::followPricedUnit(bool weightTyped)
{
    const SaleDetailExtension *e = extension();
    if (!e)
        return;
    if (e->defaultSellUnitBase == u"V") {
        // Sold by the bottle: the volume billed is the pieces taken.
        m_detail.volume = enteredOrZero(m_detail.unit);
        return;
    }
    const double perUnit = enteredOrZero(e->weightPerUnit);
    // Pieces are filled in only from a typed weight and only while none are entered, so a count
    // already there is not overwritten. The check on the weight per piece also keeps the division
    // below from running on zero.
    if (!weightTyped || e->defaultSellUnitBase != u"U" || perUnit <= 0
        || enteredOrZero(m_detail.unit) != 0)
        return;
    // Sold by the piece, only weighed: the pieces follow from the weight.
    double net = enteredOrZero(m_detail.weight);
    // The tare must come off before dividing: a weight of 10.5 with a tare of 0.5 and 2.5 per
    // piece gives 10 / 2.5 = 4 pieces.
    if (m_tareEnabled)
        net -= enteredOrZero(m_detail.tare);
    const double pieces = ProductQuantityHelper::round(m_formatters.unitFormatter.decimals(),
                                                       net / perUnit);
    m_detail.unit = pieces;
    showQuantity(m_fields->unit, pieces, m_formatters.unitFormatter);
}

// Last step of the box, unit, weight and volume handlers. The caller takes the snapshot before
// writing anything, so a change in a derived quantity marks the line dirty just as the typed one
// does.
void SaleLineEditor::settleQuantities(const QList<double> &before)
{
    recompute();
    syncComputedFields();
    markDirtyIfChanged(before, quantitySnapshot());
}

void SaleLineEditor::onLabel1Submitted(const QString &text)
{
    storeText(m_detail.label1, text);
}

void SaleLineEditor::onLabel2Submitted(const QString &text)
{
    storeText(m_detail.label2, text);
}

void SaleLineEditor::onPreparation1Submitted(const QString &text)
{
    storeText(m_detail.preparationInstructions1, text);
}

void SaleLineEditor::setTargetQuantity(const QString &text)
{
    // Box, unit and weight go through their own handlers, which already settle and do the dirty
    // check, hence the returns. Only the volume leaves the switch and is handled below.
    switch (quantityField()) {
    case SaleLineQuantity::box:
        onBoxSubmitted(text);
        return;
    case SaleLineQuantity::unit:
        onUnitSubmitted(text);
        return;
    case SaleLineQuantity::weight:
        onWeightSubmitted(text);
        return;
    case SaleLineQuantity::volume:
        break;
    }
    // A volume is typed with the weight's rule and billed as typed.
    const QList<double> before = quantitySnapshot();
    m_detail.volume = m_formatters.weightFormatter.formatToDouble(text, true);
    settleQuantities(before);
}

void SaleLineEditor::onBoxSubmitted(const QString &text)
{
    const QList<double> before = quantitySnapshot();
    const double previous = enteredOrZero(m_detail.box);
    m_detail.box = m_formatters.boxFormatter.formatToDouble(text, true);
    // The other quantities are derived again only when the count really changes. Submitting the
    // same count once more therefore keeps a unit or weight that was corrected by hand.
    if (enteredOrZero(m_detail.box) != previous) {
        const SaleDetailExtension *e = extension();
        TarePerBox tare;
        if (m_tareEnabled && e)
            tare = TarePerBox{e->tarePerBox, m_formatters.tareFormatter.decimals()};
        const QuantityResult result
            = ProductQuantityHelper::onBoxChanged(m_detail.box,
                                                  m_formatters.unitFormatter.decimals(),
                                                  e ? e->unitPerBox : std::nullopt,
                                                  m_formatters.weightFormatter.decimals(),
                                                  e ? e->weightPerBox : std::nullopt,
                                                  tare);
        // A figure missing from the result could not be derived, and the one already on the line
        // stays.
        if (result.unit) {
            m_detail.unit = result.unit;
            showQuantity(m_fields->unit, *result.unit, m_formatters.unitFormatter);
        }
        // The tare has to be stored before the weight is shown, since showPackagedWeight adds the
        // stored tare. If the tare goes from 0.5 to 1 and the net is 20, the weight must become
        // 21, not 20.5.
        if (result.tare) {
            m_detail.tare = result.tare;
            showQuantity(m_fields->tare, *result.tare, m_formatters.tareFormatter);
        }
        if (result.weight)
            showPackagedWeight(*result.weight);
    }
    // Runs after the new pieces are stored, so a line sold by volume picks them up. Passing false
    // keeps the pieces from being worked back from a weight that was itself derived.
    followPricedUnit(false);
    settleQuantities(before);
}

// Works downwards only: new pieces give a new weight, while the box count and the tare stay as
// they are.
void SaleLineEditor::onUnitSubmitted(const QString &text)
{
    const QList<double> before = quantitySnapshot();
    const double previous = enteredOrZero(m_detail.unit);
    m_detail.unit = m_formatters.unitFormatter.formatToDouble(text, true);
    if (enteredOrZero(m_detail.unit) != previous) {
        const SaleDetailExtension *e = extension();
        const QuantityResult result
            = ProductQuantityHelper::onUnitChanged(m_detail.unit,
                                                   m_formatters.weightFormatter.decimals(),
                                                   e ? e->weightPerUnit : std::nullopt);
        if (result.weight)
            showPackagedWeight(*result.weight);
    }
    followPricedUnit(false);
    settleQuantities(before);
}

void SaleLineEditor::onWeightSubmitted(const QString &text)
{
    const QList<double> before = quantitySnapshot();
    const double previous = enteredOrZero(m_detail.weight);
    m_detail.weight = m_formatters.weightFormatter.formatToDouble(text, true);
    if (enteredOrZero(m_detail.weight) != previous)
        followPricedUnit(true);
    // The gross is read back from its input, as the detail keeps only the waste. The gross stays
    // and the waste absorbs the new weight, unless the weight now exceeds it or the input is
    // empty; then the gross is raised to the weight.
    if (hasNetWeightBilling()) {
        const double weight = enteredOrZero(m_detail.weight);
        const double gross
            = grossAtLeast(enteredOrZero(m_formatters.weightFormatter
                                             .formatToDouble(m_fields->grossWeight.text(), true)),
                           weight);
        m_detail.waste = wasteBetween(gross, weight);
    }
    settleQuantities(before);
}

// Writes only the tare and leaves the rest to the recompute. The dirty check looks at the tare
// alone.
void SaleLineEditor::onTareSubmitted(const QString &text)
{
    const double previous = enteredOrZero(m_detail.tare);
    m_detail.tare = m_formatters.tareFormatter.formatToDouble(text, true);
    recompute();
    syncFields();
    if (enteredOrZero(m_detail.tare) != previous)
        markDirty();
}

// The typed gross is not stored as such: it is turned into waste against the current weight, and
// only a change in that waste marks the line dirty.
void SaleLineEditor::onGrossWeightSubmitted(const QString &text)
{
    const double previousWaste = enteredOrZero(m_detail.waste);
    const double weight = enteredOrZero(m_detail.weight);
    const double gross = grossAtLeast(enteredOrZero(
                                          m_formatters.weightFormatter.formatToDouble(text, true)),
                                      weight);
    m_detail.waste = wasteBetween(gross, weight);
    recompute();
    syncFields();
    if (enteredOrZero(m_detail.waste) != previousWaste)
        markDirty();
}

void SaleLineEditor::onPriceEntrySubmitted(const QString &text)
{
    storeAmount(m_detail.priceEntry, text);
}

void SaleLineEditor::onDiscountSubmitted(const QString &text)
{
    storeAmount(m_detail.discount, text);
}

// Unlike the entered price, this figure does not go through storeAmount but is handed to
// applyGrossUnitPrice, as 0 when the text gives no number.
void SaleLineEditor::onGrossPriceSubmitted(const QString &text)
{
    applyGrossUnitPrice(m_formatters.unitPriceFormatter.formatToDouble(text).value_or(0.0));
}

// Finds the handler by the field's address, so the argument must be one of the editor's own
// fields, not a copy. Fields without a branch, such as the lot code or the line amount, are
// ignored.
void SaleLineEditor::commitField(LineField &field)
{
    SaleLineFields &f = *m_fields;
    // Copied before the dispatch, so a handler that rewrites the inputs still works on what was
    // submitted.
    const QString text = field.text();
    if (&field == &f.label1)
        onLabel1Submitted(text);
    else if (&field == &f.label2)
        onLabel2Submitted(text);
    else if (&field == &f.preparationInstructions1)
        onPreparation1Submitted(text);
    else if (&field == &f.targetQuantity)
        setTargetQuantity(text);
    else if (&field == &f.box)
        onBoxSubmitted(text);
    else if (&field == &f.unit)
        onUnitSubmitted(text);
    else if (&field == &f.weight)
        onWeightSubmitted(text);
    else if (&field == &f.tare)
        onTareSubmitted(text);
    else if (&field == &f.grossWeight)
        onGrossWeightSubmitted(text);
    else if (&field == &f.priceEntry)
        onPriceEntrySubmitted(text);
    else if (&field == &f.grossUnitPrice)
        onGrossPriceSubmitted(text);
    else if (&field == &f.discount)
        onDiscountSubmitted(text);
}

// Takes in what was typed but not yet submitted. Nothing happens when no input of the line has the
// focus.
void SaleLineEditor::commitFocusedField()
{
    for (LineField *field : m_fields->all()) {
        if (field->hasFocus()) {
            commitField(*field);
            return;
        }
    }
}

} // namespace zavo
