#include "notifier/supplier/supplier_detail_change_notifier.h"

#include "helpers/supplier_attribute_helper.h"
#include "models/_general/form_change_notifier_codec.h"

ZAVO_FORM_CHANGE_NOTIFIER(zavo::Supplier)

namespace zavo {

Supplier SupplierDetailChangeNotifier::prepared(Supplier supplier)
{
    if (supplier.supplierAttributeModels)
        for (SupplierAttributeModel &model : *supplier.supplierAttributeModels)
            SupplierAttributeHelper::ensureValues(model);
    if (supplier.contacts)
        for (SupplierContact &contact : *supplier.contacts)
            contact.action.clear();
    if (supplier.addresses)
        for (SupplierAddress &address : *supplier.addresses)
            address.action.clear();
    return supplier;
}

} // namespace zavo
