#pragma once

#include "models/common/auto_code.h"

#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

// What the customer and supplier records share in their helpers.
namespace zavo::partner {

// The first element of a sub-list whose flag is set (main contact, main address).
template<class T>
const T *firstFlagged(const std::optional<QList<T>> &list, bool T::*flag)
{
    if (!list)
        return nullptr;
    for (const T &element : *list)
        if (element.*flag)
            return &element;
    return nullptr;
}

// The body a creation wizard sends: the address typed on the record becomes its
// one address, the contact goes only when it has a first name, a last name and a
// phone, and codes or accounts left "<AUTO>" travel as null.
template<class Body>
Body forCreation(Body body)
{
    using Address = typename std::remove_cvref_t<decltype(*body.addresses)>::value_type;
    using Contact = typename std::remove_cvref_t<decltype(*body.contacts)>::value_type;
    const auto isBlank = [](const QString &text) { return text.trimmed().isEmpty(); };

    Address address = Address::create();
    address.name = body.companyName;
    address.address1 = body.address1;
    address.address2 = body.address2;
    address.address3 = body.address3;
    address.zipcode = body.zipcode;
    address.city = body.city;
    address.countryId = body.countryId;
    body.addresses = QList<Address>{address};
    body.contacts = QList<Contact>{};
    if (!isBlank(body.contact.firstname) && !isBlank(body.contact.lastname)
        && !isBlank(body.contact.phone))
        body.contacts->append(body.contact);
    body.code = autoCode::forSending(body.code);
    body.accountingAccount = autoCode::forSending(body.accountingAccount);
    body.depositAccountingAccount = autoCode::forSending(body.depositAccountingAccount);
    return body;
}

} // namespace zavo::partner
