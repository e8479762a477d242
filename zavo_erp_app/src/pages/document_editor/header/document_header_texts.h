#pragma once
// What the header tabs of sales and purchases show alike: the address parts
// the map looks up, the credit note card's texts and the print chips.
#include "models/common/invoice_information.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace zavo::DocumentHeaderTexts {

// Address 1, zip code, city and country name, the parts the map looks up;
// blank ones are left out.
QStringList geocodingParts(const QString &address1,
                           const QString &zipCode,
                           const QString &city,
                           const std::optional<QString> &countryName);

// "Avoir sur prix" / "Avoir sur retour" for "PRICE" / "RETURN", else "".
QString creditNoteTypeLabel(const std::optional<QString> &type);
// "<invoice reference> — dd/MM/yyyy", or "" without invoice.
QString invoiceText(const std::optional<InvoiceInformation> &invoice);
QString shortDate(const ZavoDateTime &value);

// One chip per date held, in the given order: "<document template label> : dd/MM/yyyy".
QStringList printDateChips(const QList<QPair<const char *, std::optional<ZavoDateTime>>> &dates);

} // namespace zavo::DocumentHeaderTexts
