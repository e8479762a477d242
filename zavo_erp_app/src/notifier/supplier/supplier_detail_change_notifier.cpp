#include "notifier/supplier/supplier_detail_change_notifier.h"

#include "helpers/supplier_attribute_helper.h"
#include "models/_general/form_change_notifier_codec.h"
#include "models/common/sub_list_action.h"

ZAVO_FORM_CHANGE_NOTIFIER(zavo::Supplier)

namespace zavo {

SupplierDetailChangeNotifier::SupplierDetailChangeNotifier(QObject *parent)
    : FormChangeNotifier<Supplier>(std::nullopt, parent)
{}

void SupplierDetailChangeNotifier::setCountryCode(const QString &code)
{
    m_countryCode = code;
    emit changed();
}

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

bool SupplierDetailChangeNotifier::objectEqualsMemory() const
{
    if (!FormChangeNotifier<Supplier>::objectEqualsMemory())
        return false;
    if (!object())
        return true;
    const auto marked = [](const auto &list) {
        if (!list)
            return false;
        for (const auto &element : *list)
            if (element.action == subList::kDelete && element.id != 0)
                return true;
        return false;
    };
    return !marked(object()->contacts) && !marked(object()->addresses);
}

} // namespace zavo
