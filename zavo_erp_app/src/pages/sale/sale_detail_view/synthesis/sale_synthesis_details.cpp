#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_details.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/document_editor/synthesis/document_synthesis_details.h"
#include "pages/document_editor/synthesis/document_synthesis_format.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zavo::SaleSynthesisDetails {

using namespace DocumentSynthesisDetails;

CostRows costRows(const SaleHeader &header)
{
    return DocumentSynthesisDetails::costRows(header.totalCosts, header.unitCosts, true);
}

QList<QStringList> taxRows(const SaleHeader &header)
{
    QList<QStringList> rows;
    const auto add = [&rows](const SaleTax &tax, bool included) {
        QString amount = DocumentSynthesisFormat::money(tax.amount);
        if (included)
            amount += QStringLiteral(" (") + tx("Tax included", "Taxe incluse") + QStringLiteral(")");
        rows.append({tax.code,
                     tax.name,
                     tax.taxEntryProductApplianceCode,
                     tax.unit,
                     costValueWithUnit(tax.value, tax.unit),
                     DocumentSynthesisFormat::base(tax.base),
                     amount});
    };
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
    const QList<QStringList> rows = taxRows(header);
    if (rows.isEmpty()) {
        DialogHelper::showNotification(context,
                                       QStringLiteral("Information"),
                                       ToastKind::info,
                                       tx("No tax is applied for this sale.",
                                          "Aucune taxe appliquée sur cette vente."));
        return;
    }
    const int included = int(header.includedTaxes.value_or(QList<SaleTax>()).size());
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    if (customerIncluded || included > 0)
        column->addWidget(note(QStringLiteral("Profil de taxe client : toutes taxes incluses")));
    QList<bool> muted(rows.size(), false);
    for (int r = int(rows.size()) - included; r < rows.size(); ++r)
        muted[r] = true;
    column->addWidget(detailTable({QStringLiteral("Code"),
                                   tx("Name", "Nom"),
                                   tx("Regime", "Régime"),
                                   tx("Unit", "Unité"),
                                   tx("Value", "Valeur"),
                                   QStringLiteral("Base"),
                                   tx("Amount", "Montant")},
                                  rows,
                                  muted,
                                  4));
    column->addStretch(1);
    showDetailDialog(context,
                     tx("Tax details", "Détails des taxes"),
                     body,
                     QStringLiteral("saleSynthesisTaxesDialog"));
}

} // namespace zavo::SaleSynthesisDetails
