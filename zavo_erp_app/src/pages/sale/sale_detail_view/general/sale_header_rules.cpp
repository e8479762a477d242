#include "pages/sale/sale_detail_view/general/sale_header_rules.h"

#include "l10n/app_localizations.h"
#include "l10n/tx.h"

namespace zavo {

namespace SaleHeaderRules {

namespace header_rules_detail {

QDate localDate(const ZavoDateTime &value)
{
    return value.toLocal().toQDateTime().date();
}

QString shortDate(const ZavoDateTime &value)
{
    return localDate(value).toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace header_rules_detail

using namespace header_rules_detail;

const CustomerAddress *deliveryAddress(const SaleHeader &header,
                                       const std::optional<Customer> &customer)
{
    if (!customer || !customer->addresses)
        return nullptr;
    for (const CustomerAddress &candidate : *customer->addresses)
        if (candidate.id == header.deliveryId)
            return &candidate;
    return nullptr;
}

DeliveryDayCheck deliveryDayCheck(const SaleHeader &header,
                                  const std::optional<Customer> &customer,
                                  const QDate &chosen)
{
    const CustomerAddress *address = deliveryAddress(header, customer);
    if (!address || address->deliveryDays.size() != 7 || !chosen.isValid())
        return DeliveryDayCheck::accept;
    const int weekday = CustomerDeliveryDay::dayOf(chosen);
    for (const CustomerDeliveryDay &rule : address->deliveryDays) {
        if (rule.day != weekday)
            continue;
        if (rule.value == CustomerDeliveryDay::kClosed)
            return DeliveryDayCheck::closed;
        if (rule.value == CustomerDeliveryDay::kNotDeliver)
            return DeliveryDayCheck::askForce;
        return DeliveryDayCheck::accept;
    }
    return DeliveryDayCheck::accept;
}

std::optional<qint64> customerDeliveryRound(const SaleHeader &header,
                                            const CustomerAddress &address)
{
    if (!header.deliveryDate)
        return address.deliveryRoundId;
    const int weekday = CustomerDeliveryDay::dayOf(localDate(*header.deliveryDate));
    for (const CustomerDeliveryDay &rule : address.deliveryDays) {
        if (rule.day != weekday)
            continue;
        if (rule.value == CustomerDeliveryDay::kDeliver && rule.deliveryRoundId)
            return rule.deliveryRoundId;
        break;
    }
    return address.deliveryRoundId;
}

QStringList geocodingParts(const QString &address1,
                           const QString &zipCode,
                           const QString &city,
                           const std::optional<QString> &countryName)
{
    QStringList parts;
    for (const QString &part : {address1, zipCode, city, countryName.value_or(QString())})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts;
}

QString creditNoteTypeLabel(const std::optional<QString> &type)
{
    if (type == QStringLiteral("PRICE"))
        return tx("Price credit note", "Avoir sur prix");
    if (type == QStringLiteral("RETURN"))
        return tx("Return credit note", "Avoir sur retour");
    return {};
}

QString originDocumentText(const SaleHeader &header)
{
    return header.parentDocument ? (*header.parentDocument)->header : QString();
}

QString originInvoiceText(const SaleHeader &header)
{
    if (!header.parentDocument || !(*header.parentDocument)->invoice)
        return {};
    const InvoiceInformation &invoice = *(*header.parentDocument)->invoice;
    return invoice.invoiceReference + QStringLiteral(" — ") + shortDate(invoice.invoiceDate);
}

QStringList printDateChips(const SaleHeader &header)
{
    const std::pair<const char *, const std::optional<ZavoDateTime> *> dates[] = {
        {"SALE_QUOTE", &header.printQuoteDate},
        {"SALE_ORDER", &header.printOrderDate},
        {"PICKING_NOTE", &header.printPickingNoteDate},
        {"SALE_DELIVERY_NOTE", &header.printDeliveryNoteDate},
        {"SALE_INVOICE", &header.printInvoiceDate},
    };
    const AppLocalizations texts = AppLocalizations::current();
    QStringList chips;
    for (const auto &[code, date] : dates)
        if (*date)
            chips << texts.templateSettingsType(QString::fromLatin1(code)) + QStringLiteral(" : ")
                         + shortDate(**date);
    return chips;
}

} // namespace SaleHeaderRules

} // namespace zavo
