/*
 * Turns an arrival header's costs and taxes into text rows and hands them to the shared document
 * synthesis dialogs. showCosts and showTaxes build their rows from the header on each call,
 * through costRows and taxRows, and add the arrival's own wording for the empty case.
 */
#include "pages/arrival/arrival_detail_view/arrival_synthesis_details.h"

#include "l10n/tx.h"
#include "pages/document_editor/synthesis/document_synthesis_format.h"

namespace zavo::ArrivalSynthesisDetails {

DocumentSynthesisDetails::CostRows costRows(const ArrivalHeader &header)
{
    return DocumentSynthesisDetails::costRows(header.totalCosts,
                                              header.unitCosts,
                                              header.feeWaiverWarnings,
                                              false);
}

// Each tax becomes one row of seven texts through the add lambda, whose cell order has to stay the
// same as the dialog's columns. A missing code or name is shown as "-".
QList<QStringList> taxRows(const ArrivalHeader &header)
{
    QList<QStringList> rows;
    const auto add = [&rows](const ArrivalTax &tax, bool included) {
        QString amount = DocumentSynthesisFormat::money(tax.taxEntryAmount);
        // Only the amount cell marks an included tax; its other cells are formatted like those of
        // an added tax.
        if (included)
            amount += QStringLiteral(" (") + tx("Tax included", "Taxe incluse") + QStringLiteral(")");
        rows.append({tax.code.value_or(QStringLiteral("-")),
                     tax.name.value_or(QStringLiteral("-")),
                     tax.taxEntryProductApplianceCode,
                     tax.unit,
                     DocumentSynthesisDetails::costValueWithUnit(tax.taxEntryValue, tax.unit),
                     QString::number(tax.taxEntryBase, 'f', 2),
                     amount});
    };
    // An unset list is read as an empty one and adds no rows. The loop keeps the temporary list
    // alive until it ends.
    for (const ArrivalTax &tax : header.taxes.value_or(QList<ArrivalTax>()))
        add(tax, false);
    for (const ArrivalTax &tax : header.includedTaxes.value_or(QList<ArrivalTax>()))
        add(tax, true);
    return rows;
}

void showCosts(QWidget *context, const ArrivalHeader &header)
{
    DocumentSynthesisDetails::showCosts(context,
                                        costRows(header),
                                        false,
                                        QStringLiteral("arrival"),
                                        QStringLiteral("Aucun frais ni charge sur cette commande d'achat."),
                                        QStringLiteral("Les charges sont un coût interne : elles ne comptent pas dans le total des frais ci-dessus."));
}

void showTaxes(QWidget *context, const ArrivalHeader &header)
{
    // The count passed after the rows equals the number of included taxes at the end of them: 3
    // added and 2 included taxes give five rows and a count of 2. Changing the order in taxRows
    // would break that match.
    DocumentSynthesisDetails::showTaxes(context,
                                        taxRows(header),
                                        int(header.includedTaxes.value_or(QList<ArrivalTax>()).size()),
                                        QStringLiteral("arrival"),
                                        tx("No tax is applied for this purchase.",
                                           "Aucune taxe appliquée sur cette achat."),
                                        QString());
}

} // namespace zavo::ArrivalSynthesisDetails
