/*
 * Implements the small rules of the customer records: blank records, lookup of the main contact
 * and address, and the bodies sent to create or change a customer.
 */
#include "models/customer/customer.h"

#include "models/common/partner_creation.h"
#include "models/customer/crm_configuration.h"

#include <QDate>

namespace zavo {

using partner::firstFlagged;

int CustomerDeliveryDay::dayOf(const QDate &date)
{
    // Qt counts Monday as 1 and Sunday as 7, so the remainder turns Sunday into 0 and leaves
    // Monday to Saturday as 1 to 6. An invalid date also gives 0.
    return date.dayOfWeek() % 7;
}

CustomerAddress CustomerAddress::create()
{
    return CustomerAddress{};
}

CustomerContact CustomerContact::create()
{
    return CustomerContact{};
}

const CustomerContact *Customer::mainContact() const
{
    return firstFlagged(contacts, &CustomerContact::mainContact);
}

const CustomerAddress *Customer::mainDeliveryAddress() const
{
    return firstFlagged(addresses, &CustomerAddress::mainAddress);
}

CustomerCreate CustomerCreate::create()
{
    CustomerCreate body;
    body.contact = CustomerContact::create();
    body.contact.mainContact = true;
    return body;
}

CustomerCreate CustomerCreate::forCreation() const
{
    CustomerCreate body = partner::forCreation(*this);
    // first() needs a non-empty list, so this relies on partner::forCreation having filled
    // addresses with the billing address.
    body.addresses->first().mainAddress = true;
    return body;
}

CustomerUpdate CustomerUpdate::fromCustomer(const Customer &customer, bool updateOrders)
{
    return CustomerUpdate{customer.id, customer, updateOrders};
}

CRMConfigurationUpdate CRMConfigurationUpdate::fromConfiguration(const CRMConfiguration &c)
{
    return CRMConfigurationUpdate{c.displayTaxDetails,
                                  c.displayTariffDetails,
                                  c.limitDeliveryDate,
                                  c.canChangePrice,
                                  c.canLineQuantityBeZero,
                                  c.canSetIsFreeInLine};
}

} // namespace zavo
