/*
 * Builds the blank records and request bodies for suppliers and finds their main contact and
 * address. Update bodies are copied from the loaded records, while the creation body starts blank
 * and is completed by the shared partner code when it is sent.
 */
#include "models/supplier/supplier.h"

#include "models/common/partner_creation.h"

namespace zavo {

using partner::firstFlagged;

SupplierAddress SupplierAddress::create()
{
    SupplierAddress address;
    address.mainAddress = true;
    return address;
}

SupplierContact SupplierContact::create()
{
    return SupplierContact{};
}

SupplierAttributeUpdate SupplierAttributeUpdate::fromAttribute(const SupplierAttribute &attribute)
{
    return {attribute.id, attribute.title, attribute.type, attribute.required, attribute.parameters};
}

SupplierAttributeModelUpdate SupplierAttributeModelUpdate::fromModel(
    const SupplierAttributeModel &model)
{
    SupplierAttributeModelUpdate update{model.id, model.name, std::nullopt};
    // A model without an attribute list keeps null in the update, while an empty list stays an
    // empty list, because emplace runs before the loop.
    if (model.supplierAttributes) {
        update.attributes.emplace();
        for (const SupplierAttribute &attribute : *model.supplierAttributes)
            update.attributes->append(SupplierAttributeUpdate::fromAttribute(attribute));
    }
    return update;
}

const SupplierContact *Supplier::mainContact() const
{
    return firstFlagged(contacts, &SupplierContact::mainContact);
}

const SupplierAddress *Supplier::receptionAddress() const
{
    return firstFlagged(addresses, &SupplierAddress::mainAddress);
}

SupplierCreate SupplierCreate::create()
{
    SupplierCreate body;
    body.contact = SupplierContact::create();
    // The blank contact carries no main mark of its own, unlike a blank address.
    body.contact.mainContact = true;
    return body;
}

SupplierCreate SupplierCreate::forCreation() const
{
    return partner::forCreation(*this);
}

SupplierUpdate SupplierUpdate::fromSupplier(const Supplier &supplier)
{
    return SupplierUpdate{supplier.id, supplier};
}

} // namespace zavo
