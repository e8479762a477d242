/*
 * Requests the printed sales documents. Single documents are fetched with get, the identifier
 * going under a query key that depends on the document; the journal and the mass preparation post
 * a JSON record. Optional dates and label sizes are appended to the query before it is sent. The
 * journal, mass preparation and traceability label use the report timeout, the others the default.
 */
#include "services/print/print_request.h"
#include "services/print/print_service.h"

namespace zavo {

using namespace print_request;

PrintService::File PrintService::printSaleQuote(qint64 saleHeaderId)
{
    return get("printSaleQuote", "/Print/Sale/Quote", {{"quote_id", queryValue(saleHeaderId)}});
}

PrintService::File PrintService::printSaleOrder(qint64 saleHeaderId)
{
    return get("printSaleOrder", "/Print/Sale/Order", {{"order_id", queryValue(saleHeaderId)}});
}

PrintService::File PrintService::printSaleDeliveryNote(qint64 saleHeaderId)
{
    return get("printSaleDeliveryNote",
               "/Print/Sale/DeliveryNote",
               {{"delivery_note_id", queryValue(saleHeaderId)}});
}

// Expects an invoice id, whereas the quote, order and delivery note methods above take a sale
// header id; the types are the same, so the compiler does not tell them apart.
PrintService::File PrintService::printSaleInvoice(qint64 invoiceId)
{
    return get("printSaleInvoice", "/Print/Sale/Invoice", {{"invoice_id", queryValue(invoiceId)}});
}

PrintService::File PrintService::printPickingNote(qint64 saleHeaderId)
{
    return get("printPickingNote",
               "/Print/Sale/PickingNote",
               {{"header_id", queryValue(saleHeaderId)}});
}

PrintService::File PrintService::printProforma(qint64 saleHeaderId)
{
    return get("printProforma", "/Print/Sale/Proforma", {{"header_id", queryValue(saleHeaderId)}});
}

// The sale header id is sent as "quote_id" here, not as "header_id" as in printProforma and
// printPickingNote.
PrintService::File PrintService::printDSA(qint64 saleHeaderId)
{
    return get("printDSA", "/Print/Sale/DSA", {{"quote_id", queryValue(saleHeaderId)}});
}

PrintService::File PrintService::printSaleInvoiceStatement(qint64 customerId,
                                                           std::optional<ZavoDateTime> from,
                                                           std::optional<ZavoDateTime> to)
{
    // The customer is always sent, and each date only when it is set, so a statement can be asked
    // for with no bound, one or both.
    QueryItems query{{"customer_id", queryValue(customerId)}};
    appendDate(query, "from", from);
    appendDate(query, "to", to);
    return get("printSaleInvoiceStatement", "/Print/Sale/InvoiceStatement", query);
}

PrintService::File PrintService::getSaleTraceabilityLabel(qint64 saleDetailId,
                                                          std::optional<double> heightMm,
                                                          std::optional<double> widthMm)
{
    QueryItems query{{"detail_id", queryValue(saleDetailId)}};
    // This method takes height before width, while appendLabelSize and printArrivalLabel take
    // width first. All are optional doubles, so passing them in the wrong order would compile and
    // swap the label's sides.
    appendLabelSize(query, widthMm, heightMm);
    return get("getSaleTraceabilityLabel",
               "/Print/Sale/TraceabilityLabel",
               query,
               kReportTimeoutSeconds);
}

PrintService::File PrintService::getSalesJournal(const SaleJournalParameters &parameters)
{
    return post("getSalesJournal",
                "/Print/Sale/Journal",
                jsonBody(parameters),
                kReportTimeoutSeconds);
}

// The selection travels as a JSON body, and the answer is one file for the whole request, hence a
// single future.
PrintService::File PrintService::getSaleMassPreparation(
    const SaleMassPreparationParameters &parameters)
{
    return post("getSaleMassPreparation",
                "/Print/Sale/MassPreparation",
                jsonBody(parameters),
                kReportTimeoutSeconds);
}

} // namespace zavo
