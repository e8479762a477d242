#include "models/common/auto_code.h"
#include "models/supplier/supplier.h"

namespace zavo {

namespace {

template <class T> const T *firstFlagged(const std::optional<QList<T>> &list, bool T::*flag)
{
    if (!list)
        return nullptr;
    for (const T &element : *list)
        if (element.*flag)
            return &element;
    return nullptr;
}

bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }

} // namespace

SupplierAddress SupplierAddress::create()
{
    SupplierAddress address;
    address.mainAddress = true;
    return address;
}

SupplierContact SupplierContact::create() { return SupplierContact{}; }

SupplierAttributeUpdate SupplierAttributeUpdate::fromAttribute(const SupplierAttribute &attribute)
{
    return {attribute.id, attribute.title, attribute.type, attribute.required, attribute.parameters};
}

SupplierAttributeModelUpdate SupplierAttributeModelUpdate::fromModel(const SupplierAttributeModel &model)
{
    SupplierAttributeModelUpdate update{model.id, model.name, std::nullopt};
    if (model.supplierAttributes) {
        update.attributes.emplace();
        for (const SupplierAttribute &attribute : *model.supplierAttributes)
            update.attributes->append(SupplierAttributeUpdate::fromAttribute(attribute));
    }
    return update;
}

const SupplierContact *Supplier::mainContact() const { return firstFlagged(contacts, &SupplierContact::mainContact); }

const SupplierAddress *Supplier::receptionAddress() const
{
    return firstFlagged(addresses, &SupplierAddress::mainAddress);
}

SupplierCreate SupplierCreate::create()
{
    SupplierCreate body;
    body.contact = SupplierContact::create();
    body.contact.mainContact = true;
    return body;
}

SupplierCreate SupplierCreate::forCreation() const
{
    SupplierCreate body = *this;
    SupplierAddress address = SupplierAddress::create();
    address.name = companyName;
    address.address1 = address1;
    address.address2 = address2;
    address.address3 = address3;
    address.zipcode = zipcode;
    address.city = city;
    address.countryId = countryId;
    body.addresses = QList<SupplierAddress>{address};
    body.contacts = QList<SupplierContact>{};
    if (!isBlank(contact.firstname) && !isBlank(contact.lastname) && !isBlank(contact.phone))
        body.contacts->append(contact);
    body.code = autoCode::forSending(code);
    body.accountingAccount = autoCode::forSending(accountingAccount);
    body.depositAccountingAccount = autoCode::forSending(depositAccountingAccount);
    return body;
}

SupplierUpdate SupplierUpdate::fromSupplier(const Supplier &supplier) { return SupplierUpdate{supplier.id, supplier}; }

} // namespace zavo
