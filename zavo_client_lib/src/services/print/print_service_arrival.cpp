/*
 * Requests the printed purchase documents. Single documents and labels are fetched with get by
 * identifier, under the default timeout; the journal posts its parameters and waits longer. The
 * unqualified get and post come from print_request through the using directive, so a PrintService
 * member with either name would hide them here.
 */
#include "services/print/print_request.h"
#include "services/print/print_service.h"

namespace zavo {

using namespace print_request;

PrintService::File PrintService::printArrivalQuote(qint64 arrivalHeaderId)
{
    return get("printArrivalQuote",
               "/Print/Arrival/Quote",
               {{"quote_id", queryValue(arrivalHeaderId)}});
}

PrintService::File PrintService::printArrivalOrder(qint64 arrivalHeaderId)
{
    return get("printArrivalOrder",
               "/Print/Arrival/Order",
               {{"order_id", queryValue(arrivalHeaderId)}});
}

// Quote, order and delivery note all take an arrival header id; what tells them apart is the path
// and the query key, here "delivery_note_id".
PrintService::File PrintService::printArrivalDeliveryNote(qint64 arrivalHeaderId)
{
    return get("printArrivalDeliveryNote",
               "/Print/Arrival/DeliveryNote",
               {{"delivery_note_id", queryValue(arrivalHeaderId)}});
}

// Takes a supplier invoice id, not an arrival header id. Both are qint64, so a mix-up compiles.
PrintService::File PrintService::printArrivalInvoice(qint64 supplierInvoiceId)
{
    return get("printArrivalInvoice",
               "/Print/Arrival/Invoice",
               {{"invoice_id", queryValue(supplierInvoiceId)}});
}

PrintService::File PrintService::printArrivalLabel(qint64 lotId,
                                                   std::optional<double> widthMm,
                                                   std::optional<double> heightMm)
{
    // The lot is always sent. With a width of 62 and a height of 29, "width" 62.0 and "height"
    // 29.0 follow it; with only one of them, the query stays at "lot_id".
    QueryItems query{{"lot_id", queryValue(lotId)}};
    appendLabelSize(query, widthMm, heightMm);
    return get("printArrivalLabel", QStringLiteral("/Print/") + "Arrival/Label", query);
}

PrintService::File PrintService::getArrivalsJournal(const ArrivalJournalParameters &parameters)
{
    return post("getArrivalsJournal",
                "/Print/Arrival/Journal",
                jsonBody(parameters),
                kReportTimeoutSeconds);
}

} // namespace zavo
