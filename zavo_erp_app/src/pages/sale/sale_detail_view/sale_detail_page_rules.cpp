/*
 * Turns a sale header, its customer and the configuration rows into the labels, checks and
 * settings the sale editor needs. The functions keep no state of their own and can be called in
 * any order; applySaleSettings is the one that changes something, namely the notifier passed to
 * it. Missing data leads to a neutral answer, such as an empty label or a deliverable day.
 */
#include "pages/sale/sale_detail_view/sale_detail_page_rules.h"

#include "l10n/tx.h"
#include "models/customer/customer_address.h"
#include "models/customer/customer_delivery_day.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/document_editor/document_editor_kit.h"

namespace zavo::SaleDetailPageRules {

QString printLabel(const SaleHeader &header)
{
    // The invoice outranks the status: a header with status "C" and an invoiceId gets the invoice
    // label, not the delivery note one.
    if (header.invoiceId)
        return tx("Print an invoice", "Imprimer une facture");
    if (header.status == QLatin1String("Q"))
        return tx("Print a quote", "Imprimer un devis");
    if (header.status == QLatin1String("C"))
        return tx("Print a delivery note", "Imprimer un bon de livraison");
    if (header.status == QLatin1String("O") || header.status == QLatin1String("P"))
        return tx("Print preparation note", "Imprimer bon de préparation");
    return QString();
}

bool isDeliveryDayDeliverable(const SaleHeader &header, const std::optional<Customer> &customer)
{
    if (!header.deliveryDate || !customer || !customer->addresses)
        return true;
    const CustomerAddress *address = nullptr;
    for (const CustomerAddress &candidate : *customer->addresses)
        if (candidate.id == header.deliveryId) {
            address = &candidate;
            break;
        }
    // A partial week is treated as no rule at all: with six day entries the date passes, even if
    // one of them refuses that weekday.
    if (!address || address->deliveryDays.size() != 7)
        return true;
    // The weekday is taken from local time: 22:30 UTC on a Sunday is already Monday at UTC+2, and
    // Monday's rule then applies.
    const QDate date = header.deliveryDate->toLocal().toQDateTime().date();
    const int weekday = CustomerDeliveryDay::dayOf(date);
    for (const CustomerDeliveryDay &day : address->deliveryDays)
        if (day.day == weekday)
            return day.value == CustomerDeliveryDay::kDeliver;
    // A week without this weekday says nothing against the date.
    return true;
}

QMap<QString, int> printCopies(const QList<Configuration> &rows)
{
    return DocumentEditorKit::printCopies(rows,
                                          {{"SALE_DELIVERY_NOTE", "sale.print.copies.delivery_note"},
                                           {"SALE_ORDER", "sale.print.copies.order"},
                                           {"SALE_QUOTE", "sale.print.copies.quote"},
                                           {"SALE_INVOICE", "sale.print.copies.invoice"}});
}

void applySaleSettings(SaleDetailChangeNotifier &provider, const QList<Configuration> &rows)
{
    // A missing row and a row without a value both come out as nullopt, and the three setters
    // below receive it unchanged.
    const auto text = [&rows](const char *key) -> std::optional<QString> {
        const auto row = Configuration::get(rows, QString::fromLatin1(key));
        return row ? row->value : std::nullopt;
    };
    provider.marginCostBase = saleMarginCostBaseFromCode(text("sale.margin_cost_base").value_or(QString()));
    provider.setSaleLotSubstitution(text("sale.lot_substitution"));
    provider.setCanSetIsFreeInLine(text("sale.can_set_is_free_in_line"));
    provider.setUseLastEnteredPrice(text("sale.use_last_entered_price"));
    provider.printCopies = printCopies(rows);
}

QString title(const SaleHeader *header)
{
    return DocumentEditorKit::title(header ? header->header : QString());
}

} // namespace zavo::SaleDetailPageRules
