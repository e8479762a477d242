#pragma once

// The rules of the customer's contacts and delivery addresses as the sheet
// edits them in place: which ones show under a search, which one is the
// main one, how a deletion is marked. Marks follow models/common/sub_list_action.h:
// a record added since the sheet was opened keeps "CREATE" whatever is
// edited after, and a deleted one is never brought back.
#include "models/customer/customer_address.h"
#include "models/customer/customer_contact.h"

#include <QList>
#include <QString>

namespace zavo::customerSheet {

// Indexes of the shown (not deleted) contacts matching the search: first
// name, last name, e-mail, phone or mobile contains it, accents and case
// ignored on both sides.
QList<qsizetype> shownContacts(const QList<CustomerContact> &contacts, const QString &search);
// Indexes of the shown addresses whose address lines, city or postal code
// contain the search (the name is not searched).
QList<qsizetype> shownAddresses(const QList<CustomerAddress> &addresses, const QString &search);

// How many records the user still sees.
qsizetype shownCount(const QList<CustomerContact> &contacts);
qsizetype shownCount(const QList<CustomerAddress> &addresses);

// The main contact may be deleted only when it is the only one shown.
bool canDeleteContact(const QList<CustomerContact> &contacts, qsizetype index);
bool canDeleteAddress(const QList<CustomerAddress> &addresses, qsizetype index);

// A new record leaves the list; a stored one is marked "DELETE".
void deleteContact(QList<CustomerContact> &contacts, qsizetype index);
void deleteAddress(QList<CustomerAddress> &addresses, qsizetype index);

// Every other shown record loses the main flag and is marked changed; the
// one at `index` (or none, for a record not yet in the list) becomes main.
void makeMainContact(QList<CustomerContact> &contacts, qsizetype index);
void makeMainAddress(QList<CustomerAddress> &addresses, qsizetype index);

} // namespace zavo::customerSheet
