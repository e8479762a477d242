#pragma once
// What the sale editor decides from the document alone: the print label of
// the quit dialog, whether the delivery date falls on a delivered day, and the
// settings it takes from "/Configuration/Get/Sale".
#include "models/configuration/configuration.h"
#include "models/customer/customer.h"
#include "models/sale/sale_header.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace zavo {

class SaleDetailChangeNotifier;

namespace SaleDetailPageRules {

// "Imprimer une facture" for an invoiced document, then by status ("Q", "C",
// "O" or "P"); empty for any other status.
QString printLabel(const SaleHeader &header);

// False only when the delivery address (the customer's address whose id is
// the document's deliveryId, with exactly seven day rules) does not deliver on
// the weekday of the delivery date.
bool isDeliveryDayDeliverable(const SaleHeader &header, const std::optional<Customer> &customer);

// The four copies settings by document type; 1 for a missing or unreadable one.
QMap<QString, int> printCopies(const QList<Configuration> &rows);

// Puts the sale settings into the edit state.
void applySaleSettings(SaleDetailChangeNotifier &provider, const QList<Configuration> &rows);

// The title bar's text: "Commande" / "Order", a blank and the number, "N/A" without one.
QString title(const SaleHeader *header);

} // namespace SaleDetailPageRules

} // namespace zavo
