#pragma once
// The delivery addresses of the document's customer, one row each, in the
// order the customer record keeps them. A tap or Enter on a row closes the
// dialog with that address; Escape closes it with none. Nothing is read from
// the server: the addresses come with the customer the editor holds.
#include "models/customer/customer.h"
#include "pages/document_editor/header/document_delivery_address_page.h"

namespace zavo {

class SaleDeliveryAddressPage : public DocumentDeliveryAddressPage<CustomerAddress>
{
    Q_OBJECT
public:
    explicit SaleDeliveryAddressPage(const std::optional<Customer> &customer, QWidget *parent = nullptr);

    // The dialog "Sélection addresse de livraison" over `context`.
    static QFuture<std::optional<CustomerAddress>> open(QWidget *context, const std::optional<Customer> &customer);
};

} // namespace zavo
