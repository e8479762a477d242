/*
 * Decides what a person's mapping choices mean for an invoice read automatically, and formats its
 * figures for display. The choices are seeded from the server's result, then tested for
 * completeness, and finally reduced to the overrides to send. Choices and result are joined by the
 * index of each line or deposit. State lives only in the arguments, and seeding is the one step
 * that changes it; it must come first, because the later checks on products don't fall back to the
 * server's matches.
 */
#include "pages/arrival/arrival_invoice_mapping_rules.h"

#include "l10n/tx.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace zavo::ai_mapping {

namespace {

// 1 to 15 characters once trimmed: what a supplier reference can hold.
bool aiStorableReference(const std::optional<QString> &reference)
{
    // A missing reference counts as length 0 and is refused like a blank one. "  AB12  " counts as
    // 4 and passes.
    const qsizetype length = reference ? reference->trimmed().size() : 0;
    return length >= 1 && length <= 15;
}

const QString kAiSeparator = QStringLiteral("  ·  ");

} // namespace

void initSelections(AiMappingChoices &choices, const AiPurchaseInvoiceGenerationResult &result)
{
    for (const auto &line : result.lines) {
        // A match wins over a suggestion: match 7 with suggestion 9 selects 7, while suggestion 9
        // alone selects 9. With neither, no entry is created and the line stays unmapped.
        const auto chosen = line.productId ? line.productId : line.suggestedProductId;
        if (chosen)
            choices.lines[line.index].productId = chosen;
    }
    for (const auto &deposit : result.deposits) {
        const auto chosen = deposit.depositProductId ? deposit.depositProductId
                                                     : deposit.suggestedDepositProductId;
        if (chosen)
            choices.deposits[deposit.index].depositProductId = chosen;
    }
}

// Looks at the server's match, not at the person's choice: a line that was already matched has
// nothing to save.
bool canSaveReference(const AiPurchaseInvoiceLineMapping &line)
{
    return !line.productId && aiStorableReference(line.reference);
}

bool canSaveBarcode(const AiPurchaseInvoiceLineMapping &line)
{
    // Unlike a reference, a barcode has no length limit here; it only has to be present and not
    // blank.
    return !line.productId && line.ean && !line.ean->trimmed().isEmpty();
}

bool canSaveDepositReference(const AiPurchaseInvoiceDepositMapping &deposit)
{
    return !deposit.depositProductId && aiStorableReference(deposit.reference);
}

// True only while the choice still equals the suggestion: with suggestion 9, choosing 12 makes it
// false. A line without a choice is false too.
bool isSuggestion(const AiPurchaseInvoiceLineMapping &line, const AiMappingChoices &choices)
{
    return !line.productId && line.suggestedProductId
           && choices.lines.value(line.index).productId == line.suggestedProductId;
}

bool isDepositSuggestion(const AiPurchaseInvoiceDepositMapping &deposit,
                         const AiMappingChoices &choices)
{
    return !deposit.depositProductId && deposit.suggestedDepositProductId
           && choices.deposits.value(deposit.index).depositProductId
                  == deposit.suggestedDepositProductId;
}

// An unset flag takes the default of the whole invoice, while an explicit false beats a default of
// true. This is only the wish; whether saving is possible is tested separately.
bool saveReferenceValue(const AiPurchaseInvoiceLineMapping &line,
                        const AiMappingChoices &choices,
                        const AiPurchaseInvoiceGenerationResult &result)
{
    return choices.lines.value(line.index)
        .saveReference.value_or(result.saveMissingSupplierReferencesDefault);
}

bool saveBarcodeValue(const AiPurchaseInvoiceLineMapping &line,
                      const AiMappingChoices &choices,
                      const AiPurchaseInvoiceGenerationResult &result)
{
    // Barcodes have their own default, so references can be on while barcodes are off.
    return choices.lines.value(line.index).saveBarcode.value_or(result.saveMissingBarcodesDefault);
}

bool saveDepositReferenceValue(const AiPurchaseInvoiceDepositMapping &deposit,
                               const AiMappingChoices &choices,
                               const AiPurchaseInvoiceGenerationResult &result)
{
    // Deposits share the default of the line references.
    return choices.deposits.value(deposit.index)
        .saveReference.value_or(result.saveMissingSupplierReferencesDefault);
}

bool supplierResolved(const AiMappingChoices &choices, const AiPurchaseInvoiceGenerationResult &result)
{
    return choices.supplierId || result.matchedSupplierId;
}

// Refused while a generation is running. An invoice with no lines and no deposits passes as soon
// as the supplier is known.
bool canGenerate(bool generating,
                 const AiMappingChoices &choices,
                 const AiPurchaseInvoiceGenerationResult &result)
{
    if (generating || !supplierResolved(choices, result))
        return false;
    for (const auto &line : result.lines)
        if (!choices.lines.value(line.index).productId)
            return false;
    for (const auto &deposit : result.deposits)
        if (!choices.deposits.value(deposit.index).depositProductId)
            return false;
    return true;
}

AiPurchaseInvoiceMappingOverrides buildOverrides(const AiMappingChoices &choices,
                                                 const AiPurchaseInvoiceGenerationResult &result)
{
    AiPurchaseInvoiceMappingOverrides overrides;
    for (const auto &line : result.lines) {
        const auto chosen = choices.lines.value(line.index).productId;
        // Unmapped lines and unchanged matches are left out: match 7 with choice 7 sends nothing,
        // choice 12 sends 12. An accepted suggestion is sent, since such a line has no match to
        // equal.
        if (!chosen || chosen == line.productId)
            continue;
        // A flag needs both the wish and the possibility, so a reference of 20 characters is sent
        // as false even with the default on. Replacing an existing match also gives false for both
        // flags.
        overrides.lines.insert(line.index,
                               {*chosen,
                                saveReferenceValue(line, choices, result) && canSaveReference(line),
                                saveBarcodeValue(line, choices, result) && canSaveBarcode(line)});
    }
    for (const auto &deposit : result.deposits) {
        const auto chosen = choices.deposits.value(deposit.index).depositProductId;
        if (!chosen || chosen == deposit.depositProductId)
            continue;
        overrides.deposits.insert(deposit.index,
                                  {*chosen,
                                   saveDepositReferenceValue(deposit, choices, result)
                                       && canSaveDepositReference(deposit)});
    }
    // Unlike the products, the supplier is sent even when it equals the match; the person's choice
    // comes first.
    overrides.supplierId = choices.supplierId ? choices.supplierId : result.matchedSupplierId;
    return overrides;
}

// Whole values lose their decimals: 12.0 gives "12". The bound of 1e15 keeps the conversion to
// qint64 in range, and infinities and NaN skip it.
QString num(double value)
{
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // The 'f' format avoids exponents, and the shortest precision keeps 2.5 as "2.5". The decimal
    // sign is a point in both languages.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString formatQuantities(const AiPurchaseInvoiceLineMapping &line)
{
    // Absent values leave no part, but a present zero is shown. Three boxes at 2.5 give "3 box(es)
    // ·  2.5 € excl. VAT".
    QStringList parts;
    if (line.boxQuantity)
        parts << num(*line.boxQuantity) + tx(" box(es)", " colis");
    if (line.unitQuantity)
        parts << num(*line.unitQuantity) + tx(" unit(s)", " pièce(s)");
    if (line.weightQuantity)
        parts << num(*line.weightQuantity) + QStringLiteral(" kg");
    if (line.volumeQuantity)
        parts << num(*line.volumeQuantity) + QStringLiteral(" L");
    if (line.unitPrice)
        parts << num(*line.unitPrice) + tx(" € excl. VAT", " € HT");
    if (line.amount)
        parts << QStringLiteral("Total ") + num(*line.amount) + tx(" € excl. VAT", " € HT");
    return parts.join(kAiSeparator);
}

QString formatDepositAmounts(const AiPurchaseInvoiceDepositMapping &deposit)
{
    QStringList parts;
    if (deposit.quantity)
        parts << num(*deposit.quantity) + tx(" item(s)", " unité(s)");
    if (deposit.unitPrice)
        parts << num(*deposit.unitPrice) + tx(" € excl. VAT", " € HT");
    if (deposit.amount)
        parts << QStringLiteral("Total ") + num(*deposit.amount) + tx(" € excl. VAT", " € HT");
    // With no amounts at all the result is an empty string, without separators.
    return parts.join(kAiSeparator);
}

} // namespace zavo::ai_mapping
