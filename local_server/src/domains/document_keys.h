#pragma once

// The groups of keys that sales and purchase records name alike, so that a
// record's key list is written as its own keys between the shared groups, in
// the order the client decodes them.
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace zavo::server {

using KeyList = std::vector<std::string>;

// The lists one after the other.
KeyList joinKeys(std::initializer_list<KeyList> parts);
// The lists as one set, for the keys a save may change.
std::set<std::string> keySet(std::initializer_list<KeyList> parts);
// A value item as a record keeps it: `prefix` + "Id", "Code", "Name".
KeyList itemKeys(const std::string &prefix);
// A postal address: `prefix` + "Address1" to "City", then its country item.
KeyList addressKeys(const std::string &prefix);

// "id", "createDate", "createUser": every record starts with them.
const KeyList &recordKeys();
// The header's identity, origin, number, type and status, up to its language.
const KeyList &headerLeadKeys();
// The partner as a header keeps it: code, names, title and address.
KeyList partnerKeys(const std::string &prefix);
// The contact fields a header save changes, then the same with the title's texts.
const KeyList &editableContactKeys();
const KeyList &contactKeys();
// Where the goods go: a name and an address.
const KeyList &deliveryAddressKeys();
// The address keys a header save changes: the lines and the country's identifier.
KeyList editableAddressKeys(const std::string &prefix);
const KeyList &editableDeliveryAddressKeys();
const KeyList &totalKeys();
const KeyList &aiAnalysisKeys();
// A credited document's type and reason, as an invoice covering it names them.
const KeyList &creditNoteKeys();
// The header reply's last keys: the invoice, the parent and the fee waivers.
const KeyList &headerTailKeys();
// A line's identity, document, position, origin and type.
const KeyList &lineLeadKeys();
// The decimals a line's quantities are entered with.
const KeyList &quantityDecimalKeys();
// The product classification an extension fixes on a line.
const KeyList &productClassificationKeys();
// The product's state, durations, packaging and batch rules an extension fixes.
const KeyList &productKeepingKeys();
// The product's default sell, buy and order units.
const KeyList &defaultUnitKeys();
// An invoice's identity, number, date and payment condition up to its due date.
const KeyList &invoiceLeadKeys();
// The partner as an invoice keeps it: identity, tax regimes, account and address.
KeyList invoicePartnerKeys(const std::string &prefix);
const KeyList &bankKeys();
// An invoice's amounts and the documents and lines it covers.
const KeyList &invoiceTailKeys();
// An invoiced line's identity, product, lot, texts and quantities.
const KeyList &invoicedLineKeys();
// An invoiced line's VAT regime, account, classification, supplier's lot,
// product definition and warehouse.
const KeyList &invoicedProductKeys();

} // namespace zavo::server
