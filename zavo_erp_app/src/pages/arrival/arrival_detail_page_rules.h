#pragma once
// What the arrival editor decides from the document alone: the print label
// of the quit dialog, which printed document belongs to the document or to a
// status letter, its copies, and the purchase settings it takes from
// "/Configuration/Get/Arrival".
#include "models/arrival/arrival_header.h"
#include "models/configuration/configuration.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

class ArrivalDetailChangeNotifier;

// What one print of the purchase document asks the server for.
struct ArrivalDocumentKind
{
    enum class Request { quote, order, deliveryNote, invoice };

    Request request = Request::order;
    qint64 id = 0;        // the header's id, the invoice's for an invoice
    QString documentType; // "ARRIVAL_QUOTE", "ARRIVAL_ORDER", "ARRIVAL_DELIVERY_NOTE", "ARRIVAL_INVOICE"
    QString titleWord;    // the preview's title before " - " and the number

    bool operator==(const ArrivalDocumentKind &) const = default;
};

namespace ArrivalDetailPageRules {

// "Imprimer une facture" for an invoiced document, then by status ("Q", "C"
// or "V", "O" or "P"); empty for any other status.
QString printLabel(const ArrivalHeader &header);

// Without a status letter an invoiced document is its invoice; then "Q" is
// the quote, "C" and "V" the supply note, "O" and "P" the order note; any
// other letter names nothing.
std::optional<ArrivalDocumentKind> documentKind(const ArrivalHeader &header,
                                                const std::optional<QString> &status);

// The supplier's own number for the type, else the purchase setting's, else
// 1; never below 1.
int resolvePrintCopies(const ArrivalDetailChangeNotifier &notifier, const QString &documentType);

// Puts the purchase settings into the notifier: only "true" turns the base
// tariff offer on, only "false" turns lot labels off, copies default to 1.
void applyArrivalSettings(ArrivalDetailChangeNotifier &notifier, const QList<Configuration> &rows);

} // namespace ArrivalDetailPageRules

} // namespace zavo
