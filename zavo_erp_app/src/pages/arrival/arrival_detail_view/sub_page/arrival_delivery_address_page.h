#pragma once
// The addresses of the purchase document's supplier, one row each, in the
// order of the supplier record. A tap or Enter on a row closes the dialog
// with that address; Escape closes it with none. Nothing is read from the
// server: the addresses come with the supplier the editor holds.
#include "models/supplier/supplier.h"
#include "pages/document_editor/header/document_delivery_address_page.h"

namespace zavo {

class ArrivalDeliveryAddressPage : public DocumentDeliveryAddressPage<SupplierAddress>
{
    Q_OBJECT
public:
    explicit ArrivalDeliveryAddressPage(const std::optional<Supplier> &supplier, QWidget *parent = nullptr);

    // The dialog "Sélection addresse de livraison" over `context`.
    static QFuture<std::optional<SupplierAddress>> open(QWidget *context, const std::optional<Supplier> &supplier);
};

} // namespace zavo
