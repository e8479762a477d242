#pragma once
// Printing the open sales document. The server makes every document; the
// matching one (quote, order note, delivery note or invoice) goes straight to
// the printer configured for its type when direct printing is on, otherwise
// to a preview, with the copies taken from the customer or the sale settings.
#include <QFuture>
#include <QString>
#include <optional>

class QWidget;

namespace zavo {

class SaleDetailChangeNotifier;

class SaleDocumentPrinting
{
public:
    // The document kind follows the status letter when given, else the
    // document: an invoiced document prints its invoice.
    static QFuture<void> printPdf(QWidget *context,
                                  SaleDetailChangeNotifier &provider,
                                  std::optional<QString> status = std::nullopt);
    static QFuture<void> printPickingNote(QWidget *context, SaleDetailChangeNotifier &provider);
};

} // namespace zavo
