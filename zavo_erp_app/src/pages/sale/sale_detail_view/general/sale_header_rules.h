#pragma once
// What the header tab decides from the document alone: the delivery-day
// rules of the chosen delivery address, the round a delivery address brings
// for the delivery date, the texts of the credit-note card and the print
// chips, and the address parts the map looks up.
#include "models/customer/customer.h"
#include "models/sale/sale_header.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zavo {

namespace SaleHeaderRules {

enum class DeliveryDayCheck {
    accept,   // the date is taken as it is
    closed,   // the customer is closed that day: refused
    askForce, // the customer is open but not delivered: the user decides
};

// The customer's address whose id is the header's deliveryId, if any.
const CustomerAddress *deliveryAddress(const SaleHeader &header,
                                       const std::optional<Customer> &customer);

// The rule of the delivery address for the chosen date. Only an address
// with exactly seven rules is judged; a week without the chosen weekday
// accepts the date.
DeliveryDayCheck deliveryDayCheck(const SaleHeader &header,
                                  const std::optional<Customer> &customer,
                                  const QDate &chosen);

// The round to set when `address` becomes the delivery address: the round of
// its "DELIVER" rule for the delivery date's weekday when that rule names one,
// else the address's own round.
std::optional<qint64> customerDeliveryRound(const SaleHeader &header,
                                            const CustomerAddress &address);

// Address 1, zip code, city and country name, the parts the map looks up.
QStringList geocodingParts(const QString &address1,
                           const QString &zipCode,
                           const QString &city,
                           const std::optional<QString> &countryName);

// "Avoir sur prix" / "Avoir sur retour" for "PRICE" / "RETURN", else "".
QString creditNoteTypeLabel(const std::optional<QString> &type);
// The parent document's number, or "".
QString originDocumentText(const SaleHeader &header);
// "<invoice reference> — dd/MM/yyyy" of the parent's invoice, or "".
QString originInvoiceText(const SaleHeader &header);

// One chip per print date the header carries: "<document> : dd/MM/yyyy",
// quote, order, picking note, delivery note, invoice.
QStringList printDateChips(const SaleHeader &header);

} // namespace SaleHeaderRules

} // namespace zavo
