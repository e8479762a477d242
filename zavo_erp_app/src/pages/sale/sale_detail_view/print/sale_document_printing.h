#pragma once
// Printing the open sales document. The server makes every document; the
// matching one (quote, order note, delivery note or invoice) goes straight to
// the printer configured for its type when direct printing is on, otherwise
// to a preview, with the copies taken from the customer or the sale settings.
#include <QFuture>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace zavo {

class SaleDetailChangeNotifier;
struct SaleHeader;

// What one print of the document asks the server for.
struct SaleDocumentKind
{
    enum class Request { quote, order, deliveryNote, invoice };

    Request request = Request::order;
    qint64 id = 0;        // the sale header's id, the invoice's for an invoice
    QString documentType; // "SALE_QUOTE", "SALE_ORDER", "SALE_DELIVERY_NOTE", "SALE_INVOICE"
    QString titleWord;    // the preview's title before " - " and the number

    bool operator==(const SaleDocumentKind &) const = default;
};

class SaleDocumentPrinting
{
public:
    SaleDocumentPrinting() = delete;

    // Re-reads the document once a print is over (not after a failed fetch).
    using Reload = std::function<QFuture<void>()>;

    // The document kind follows the status letter when given, else the
    // document: an invoiced document prints its invoice.
    static QFuture<void> printPdf(QWidget *context,
                                  SaleDetailChangeNotifier &provider,
                                  std::optional<QString> status = std::nullopt,
                                  Reload reload = {});
    // Always previewed, never re-read.
    static QFuture<void> printPickingNote(QWidget *context, SaleDetailChangeNotifier &provider);
    static QFuture<void> printProforma(QWidget *context, SaleDetailChangeNotifier &provider);
    static QFuture<void> printDSA(QWidget *context, SaleDetailChangeNotifier &provider);

    // Without a status letter an invoiced document is its invoice; then "Q"
    // is the quote, "C" the delivery note, "O" and "P" the order note; any
    // other letter names nothing.
    static std::optional<SaleDocumentKind> documentKind(const SaleHeader &document,
                                                        const std::optional<QString> &status);
    // The customer's own number for the type, else the sale setting's, else
    // 1; never below 1 (a customer's 0 gives 1, not the setting).
    static int resolvePrintCopies(const SaleDetailChangeNotifier &provider,
                                  const QString &documentType);
};

} // namespace zavo
