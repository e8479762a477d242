/*
 * Supplies the search filters of the purchase list, with French labels for its status and origin
 * codes. initArrivalFilters appends the field definitions to a list owned by the caller and hands
 * statusName and sourceName over as function pointers, so that codes can be turned into labels
 * when needed. Both lookups work on constant tables and keep no other state.
 */
#include "helpers/arrival_function_helper.h"
#include "helpers/list_filter_fields.h"

#include <QHash>

namespace zavo {

namespace arrival_filters {

// The purchase list offers its own wording of statuses and origins.
QString statusName(const QString &code)
{
    // Built on the first call and reused afterwards. A code without an entry, such as "N", gives a
    // null string, so a code added to the status filter below needs an entry here too.
    static const QHash<QString, QString> names{{QStringLiteral("Q"), QStringLiteral("Devis")},
                                               {QStringLiteral("O"), QStringLiteral("Commandé")},
                                               {QStringLiteral("P"), QStringLiteral("En cours")},
                                               {QStringLiteral("C"), QStringLiteral("Confirmé")},
                                               {QStringLiteral("F"), QStringLiteral("Facturé")}};
    return names.value(code);
}

// Follows the same lookup rule as statusName: "AI" gives "IA", an unknown code a null string.
QString sourceName(const QString &code)
{
    static const QHash<QString, QString> names{{QStringLiteral("MANUAL"), QStringLiteral("Manuelle")},
                                               {QStringLiteral("AI"), QStringLiteral("IA")},
                                               {QStringLiteral("IMPORT"), QStringLiteral("Import")}};
    return names.value(code);
}

} // namespace arrival_filters

// The list must exist, as the pointer is dereferenced unchecked. Fields are added after those
// already present, so a second call on the same list would add the whole set again.
QFuture<void> ArrivalFunctionHelper::initArrivalFilters(
    std::shared_ptr<QList<SearchFilterField>> fields)
{
    using namespace filter_fields;
    // Built ahead of the list because multiField has to be set before the field is copied into it.
    SearchFilterField invoiceNumber = number(QStringLiteral("invoice_number"), QStringLiteral("Facture"));
    invoiceNumber.multiField = true;
    fields->append({
        codes(QStringLiteral("status"),
              QStringLiteral("Status"),
              {"Q", "O", "P", "C", "F"},
              &arrival_filters::statusName),
        codes(QStringLiteral("source"),
              QStringLiteral("Origine"),
              {"MANUAL", "AI", "IMPORT"},
              &arrival_filters::sourceName),
        text(QStringLiteral("supplier_code"), QStringLiteral("Fournisseur")),
        text(QStringLiteral("product"), QStringLiteral("Article"), true),
        number(QStringLiteral("minimum_total_amount"), QStringLiteral("Total HT min")),
        number(QStringLiteral("maximum_total_amount"), QStringLiteral("Total HT max")),
        number(QStringLiteral("total_amount"), QStringLiteral("Total HT fixe")),
        number(QStringLiteral("minimum_total_amount_ttc"), QStringLiteral("Total TTC BL min")),
        number(QStringLiteral("maximum_total_amount_ttc"), QStringLiteral("Total TTC BL max")),
        number(QStringLiteral("minimum_invoice_amount"), QStringLiteral("Total TTC Facture min")),
        number(QStringLiteral("maximum_invoice_amount"), QStringLiteral("Total TTC Facture max")),
        invoiceNumber,
        date(QStringLiteral("invoice_date_from"), QStringLiteral("Date Facture De")),
        date(QStringLiteral("invoice_date_to"), QStringLiteral("Date Facture À")),
        text(QStringLiteral("order_reference"), QStringLiteral("Reférence Commande"), true),
    });
    // Nothing here runs asynchronously: the list is already filled when the finished future is
    // returned.
    return QtFuture::makeReadyFuture();
}

} // namespace zavo
