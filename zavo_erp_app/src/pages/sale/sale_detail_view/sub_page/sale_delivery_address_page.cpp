/*
 * Feeds the addresses of a customer to the shared delivery address dialog and returns the chosen
 * one, if there is one.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_delivery_address_page.h"

namespace zavo {

// A missing customer and a customer without an address list both give an empty list.
SaleDeliveryAddressPage::SaleDeliveryAddressPage(const std::optional<Customer> &customer, QWidget *parent)
    : DocumentDeliveryAddressPage(QStringLiteral("SaleDeliveryAddressPage"),
                                  customer && customer->addresses ? *customer->addresses : QList<CustomerAddress>(),
                                  parent)
{}

QFuture<std::optional<CustomerAddress>> SaleDeliveryAddressPage::open(QWidget *context,
                                                                const std::optional<Customer> &customer)
{
    return openDialog(context, new SaleDeliveryAddressPage(customer, context));
}

} // namespace zavo

#include "moc_sale_delivery_address_page.cpp"
