#include "pages/sale/sale_detail_view/general/sale_header_rules.h"

#include "pages/document_editor/header/document_header_texts.h"

namespace zavo {

namespace SaleHeaderRules {

namespace header_rules_detail {

QDate localDate(const ZavoDateTime &value)
{
    return value.toLocal().toQDateTime().date();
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
    return DocumentHeaderTexts::geocodingParts(address1, zipCode, city, countryName);
}

QString creditNoteTypeLabel(const std::optional<QString> &type)
{
    return DocumentHeaderTexts::creditNoteTypeLabel(type);
}

QString originDocumentText(const SaleHeader &header)
{
    return header.parentDocument ? (*header.parentDocument)->header : QString();
}

QString originInvoiceText(const SaleHeader &header)
{
    return header.parentDocument ? DocumentHeaderTexts::invoiceText((*header.parentDocument)->invoice)
                                 : QString();
}

QStringList printDateChips(const SaleHeader &header)
{
    return DocumentHeaderTexts::printDateChips({{"SALE_QUOTE", header.printQuoteDate},
                                                {"SALE_ORDER", header.printOrderDate},
                                                {"PICKING_NOTE", header.printPickingNoteDate},
                                                {"SALE_DELIVERY_NOTE", header.printDeliveryNoteDate},
                                                {"SALE_INVOICE", header.printInvoiceDate}});
}

} // namespace SaleHeaderRules

} // namespace zavo
