#include "helpers/arrival_function_helper.h"
#include "helpers/list_filter_fields.h"
#include "helpers/order_source_helper.h"
#include "helpers/order_status_helper.h"
#include "l10n/tx.h"

namespace zavo {

QFuture<void> ArrivalFunctionHelper::initArrivalFilters(
    std::shared_ptr<QList<SearchFilterField>> fields)
{
    using namespace filter_fields;
    const auto status = [](const QString &code) { return OrderStatusHelper::getStatusLabel(code); };
    const auto source = [](const QString &code) { return OrderSourceHelper::getSourceLabel(code); };
    fields->append({
        codes(QStringLiteral("status"), tx("Status", "Statut"), {"Q", "O", "P", "C", "F"}, status),
        codes(QStringLiteral("source"), tx("Origin", "Origine"), {"MANUAL", "AI", "IMPORT"}, source),
        text(QStringLiteral("supplier_code"), tx("Supplier", "Fournisseur")),
        text(QStringLiteral("product"), tx("Product", "Article"), true),
        number(QStringLiteral("minimum_total_amount"), tx("Minimum amount", "Montant minimum")),
        number(QStringLiteral("maximum_total_amount"), tx("Maximum amount", "Montant maximum")),
        number(QStringLiteral("total_amount"), tx("Exact amount", "Total HT fixe")),
        number(QStringLiteral("minimum_total_amount_ttc"),
               tx("Minimum amount incl. tax", "Total TTC min")),
        number(QStringLiteral("maximum_total_amount_ttc"),
               tx("Maximum amount incl. tax", "Total TTC max")),
        number(QStringLiteral("minimum_invoice_amount"),
               tx("Minimum invoice amount", "Total TTC Facture min")),
        number(QStringLiteral("maximum_invoice_amount"),
               tx("Maximum invoice amount", "Total TTC Facture max")),
        text(QStringLiteral("invoice_number"), tx("Invoice number", "Numéro de facture"), true),
        date(QStringLiteral("invoice_date_from"), tx("Invoice date from", "Date de facture du")),
        date(QStringLiteral("invoice_date_to"), tx("Invoice date to", "Date de facture au")),
        text(QStringLiteral("order_reference"), tx("Order reference", "Référence de commande"), true),
    });
    return QtFuture::makeReadyFuture();
}

} // namespace zavo
