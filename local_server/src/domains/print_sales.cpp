// Printed sales documents.
#include "domains/print_routes.h"
#include "domains/sales_preparation_pins.h"
#include "printing/printed_file.h"
#include "printing/sale_documents.h"

namespace zavo::server::print {

namespace {

// For documents that need nothing beyond printing: one id, one kind, one file. The id's query key
// varies with the kind, so it is passed in and captured by value for the handler, which outlives
// this call.
Route saleDocumentRoute(const std::string &path,
                        const std::string &idKey,
                        printing::SaleDocument kind)
{
    return customRoute(Verb::Get, path, [idKey, kind](RequestContext &context) {
        return printing::fileReply(printing::printSaleDocument(context.state,
                                                               context.queryInteger(idKey),
                                                               kind,
                                                               wordingOf(context)));
    });
}

// A printed picking note leaves its order among the ones already printed.
json pickingNoteFile(RequestContext &context)
{
    // One reading of the id serves both the print and the mark, so they can't concern different
    // orders.
    const long long headerId = context.queryInteger("header_id");
    json reply = printing::fileReply(printing::printSaleDocument(context.state,
                                                                 headerId,
                                                                 printing::SaleDocument::PickingNote,
                                                                 wordingOf(context)));
    // This second step is why the picking note has its own handler instead of saleDocumentRoute.
    // It comes after the print so that a failure there leaves the order unmarked; if the marking
    // itself throws, the file is not returned.
    sales::markPickingNotePrinted(context.state, headerId);
    return reply;
}

json saleInvoiceFile(RequestContext &context)
{
    return printing::fileReply(printing::printSaleInvoice(context.state,
                                                          context.queryInteger("invoice_id"),
                                                          wordingOf(context)));
}

// Either date may be missing independently of the other and is then passed on as an empty
// optional. A date that is present but malformed is refused, with "from" or "to" named in the
// error.
json invoiceStatementFile(RequestContext &context)
{
    return printing::fileReply(printing::printInvoiceStatement(context.state,
                                                               context.queryInteger("customer_id"),
                                                               optionalQueryDate(context, "from"),
                                                               optionalQueryDate(context, "to"),
                                                               wordingOf(context)));
}

} // namespace

std::vector<Route> saleRoutes()
{
    using printing::SaleDocument;
    // The query keys don't always follow the path: "/Print/Sale/DSA" takes a quote_id, like the
    // quote, while the proforma takes a header_id, like the picking note. Paths under
    // "/Print/Sale/" get the sale read right in print.cpp.
    return {
        saleDocumentRoute("/Print/Sale/Quote", "quote_id", SaleDocument::Quote),
        saleDocumentRoute("/Print/Sale/Order", "order_id", SaleDocument::Order),
        saleDocumentRoute("/Print/Sale/DeliveryNote",
                          "delivery_note_id",
                          SaleDocument::DeliveryNote),
        customRoute(Verb::Get, "/Print/Sale/PickingNote", pickingNoteFile),
        saleDocumentRoute("/Print/Sale/Proforma", "header_id", SaleDocument::Proforma),
        saleDocumentRoute("/Print/Sale/DSA", "quote_id", SaleDocument::Accompanying),
        customRoute(Verb::Get, "/Print/Sale/Invoice", saleInvoiceFile),
        customRoute(Verb::Get, "/Print/Sale/InvoiceStatement", invoiceStatementFile),
    };
}

} // namespace zavo::server::print
