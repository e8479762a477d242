/*
 * Feeds the shared address dialog with the addresses of the supplier it is given and returns the
 * chosen one.
 */
#include "pages/arrival/arrival_detail_view/sub_page/arrival_delivery_address_page.h"

namespace zavo {

// No supplier, or one without an address list, gives an empty list rather than an error.
ArrivalDeliveryAddressPage::ArrivalDeliveryAddressPage(const std::optional<Supplier> &supplier, QWidget *parent)
    : DocumentDeliveryAddressPage(QStringLiteral("ArrivalDeliveryAddressPage"),
                                  supplier && supplier->addresses ? *supplier->addresses : QList<SupplierAddress>(),
                                  parent)
{}

QFuture<std::optional<SupplierAddress>> ArrivalDeliveryAddressPage::open(QWidget *context,
                                                                const std::optional<Supplier> &supplier)
{
    return openDialog(context, new ArrivalDeliveryAddressPage(supplier, context));
}

} // namespace zavo

#include "moc_arrival_delivery_address_page.cpp"
