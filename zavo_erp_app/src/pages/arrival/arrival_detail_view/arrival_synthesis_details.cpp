#include "pages/arrival/arrival_detail_view/arrival_synthesis_details.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/document_editor/synthesis/document_synthesis_format.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zavo::ArrivalSynthesisDetails {

DocumentSynthesisDetails::CostRows costRows(const ArrivalHeader &header)
{
    return DocumentSynthesisDetails::costRows(header.totalCosts, header.unitCosts, false);
}

QList<QStringList> taxRows(const ArrivalHeader &header)
{
    QList<QStringList> rows;
    const auto add = [&rows](const ArrivalTax &tax, bool included) {
        QString amount = DocumentSynthesisFormat::money(tax.taxEntryAmount);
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
    using namespace DocumentSynthesisDetails;
    const QList<QStringList> rows = taxRows(header);
    if (rows.isEmpty()) {
        DialogHelper::showNotification(context,
                                       QStringLiteral("Information"),
                                       ToastKind::info,
                                       tx("No tax is applied for this purchase.",
                                          "Aucune taxe appliquée sur cette achat."));
        return;
    }
    const int included = int(header.includedTaxes.value_or(QList<ArrivalTax>()).size());
    QList<bool> muted(rows.size(), false);
    for (int r = int(rows.size()) - included; r < rows.size(); ++r)
        muted[r] = true;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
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
    showDetailDialog(context, tx("Tax details", "Détails des taxes"), body, QStringLiteral("arrivalSynthesisTaxesDialog"));
}

} // namespace zavo::ArrivalSynthesisDetails
