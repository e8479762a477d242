/*
 * Turns a sale header into the cost and tax rows of the summary dialogs and passes them to the
 * shared document dialogs, with the texts a sale needs. The row builders only read the header and
 * return plain data; the two show functions call them again at each opening, so a dialog lists the
 * header as it is at that moment. Nothing is kept between calls.
 */
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_details.h"

#include "l10n/tx.h"
#include "pages/document_editor/synthesis/document_synthesis_details.h"
#include "pages/document_editor/synthesis/document_synthesis_format.h"

namespace zavo::SaleSynthesisDetails {

using namespace DocumentSynthesisDetails;

CostRows costRows(const SaleHeader &header)
{
    // The qualified name is needed: this function hides the shared one of the same name, which the
    // using directive alone would not bring into reach here.
    return DocumentSynthesisDetails::costRows(header.totalCosts,
                                              header.unitCosts,
                                              header.feeWaiverWarnings,
                                              true);
}

// Included taxes always follow the added ones, so a count is enough to find them: with 3 added and
// 2 included taxes, the last two of the five rows are the included ones.
QList<QStringList> taxRows(const SaleHeader &header)
{
    QList<QStringList> rows;
    const auto add = [&rows](const SaleTax &tax, bool included) {
        QString amount = DocumentSynthesisFormat::money(tax.amount);
        if (included)
            amount += QStringLiteral(" (") + tx("Tax included", "Taxe incluse") + QStringLiteral(")");
        // Rows are bare strings, so position alone tells one cell from another; a change of order
        // here must be matched by whatever reads the rows.
        rows.append({tax.code,
                     tax.name,
                     tax.taxEntryProductApplianceCode,
                     tax.unit,
                     costValueWithUnit(tax.value, tax.unit),
                     DocumentSynthesisFormat::base(tax.base),
                     amount});
    };
    // A header without the list counts as one with an empty list and adds no row.
    for (const SaleTax &tax : header.taxes.value_or(QList<SaleTax>()))
        add(tax, false);
    for (const SaleTax &tax : header.includedTaxes.value_or(QList<SaleTax>()))
        add(tax, true);
    return rows;
}

void showCosts(QWidget *context, const SaleHeader &header)
{
    DocumentSynthesisDetails::showCosts(context,
                                        costRows(header),
                                        true,
                                        QStringLiteral("sale"),
                                        QStringLiteral("Aucun frais ni charge sur cette commande."),
                                        QStringLiteral("Les charges sont un coût interne : elles ne sont pas refacturées et ne comptent pas "
                                                       "dans le total des frais ci-dessus."));
}

void showTaxes(QWidget *context, const SaleHeader &header, bool customerIncluded)
{
    // Counted from the same list that taxRows appends last; the two must stay in step, or the
    // count would no longer match the tail of the rows.
    const int included = int(header.includedTaxes.value_or(QList<SaleTax>()).size());
    // The profile note does not rest on the customer's flag alone: one included tax on the
    // document brings it up even when customerIncluded is false. With neither, a null string is
    // passed.
    DocumentSynthesisDetails::showTaxes(context,
                                        taxRows(header),
                                        included,
                                        QStringLiteral("sale"),
                                        tx("No tax is applied for this sale.",
                                           "Aucune taxe appliquée sur cette vente."),
                                        customerIncluded || included > 0
                                            ? QStringLiteral("Profil de taxe client : toutes taxes incluses")
                                            : QString());
}

} // namespace zavo::SaleSynthesisDetails
