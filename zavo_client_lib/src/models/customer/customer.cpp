#include "models/common/auto_code.h"
#include "models/customer/crm_configuration.h"
#include "models/customer/customer.h"

#include <QDate>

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

int CustomerDeliveryDay::dayOf(const QDate &date) { return date.dayOfWeek() % 7; }

CustomerAddress CustomerAddress::create() { return CustomerAddress{}; }

CustomerContact CustomerContact::create() { return CustomerContact{}; }

const CustomerContact *Customer::mainContact() const { return firstFlagged(contacts, &CustomerContact::mainContact); }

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
    CustomerCreate body = *this;
    CustomerAddress address = CustomerAddress::create();
    address.mainAddress = true;
    address.name = companyName;
    address.address1 = address1;
    address.address2 = address2;
    address.address3 = address3;
    address.zipcode = zipcode;
    address.city = city;
    address.countryId = countryId;
    body.addresses = QList<CustomerAddress>{address};
    body.contacts = QList<CustomerContact>{};
    if (!isBlank(contact.firstname) && !isBlank(contact.lastname) && !isBlank(contact.phone))
        body.contacts->append(contact);
    body.code = autoCode::forSending(code);
    body.accountingAccount = autoCode::forSending(accountingAccount);
    body.depositAccountingAccount = autoCode::forSending(depositAccountingAccount);
    return body;
}

CustomerUpdate CustomerUpdate::fromCustomer(const Customer &customer, bool updateOrders)
{
    return CustomerUpdate{customer.id, customer, updateOrders};
}

CRMConfigurationUpdate CRMConfigurationUpdate::fromConfiguration(const CRMConfiguration &c)
{
    return CRMConfigurationUpdate{c.displayTaxDetails,     c.displayTariffDetails,  c.limitDeliveryDate,
                                  c.canChangePrice,        c.canLineQuantityBeZero, c.canSetIsFreeInLine};
}

} // namespace zavo
