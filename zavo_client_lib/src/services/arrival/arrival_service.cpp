/*
 * Sends the operations on arrival documents, their lines and their supplier invoices, nearly all
 * through the one constant kArrival, built with the service label and the "/Arrival" root.
 * Operations common to trade documents pass a label and their arguments; the others add a path
 * below that root and, for generic calls, the answer type. Two invoice methods go straight to
 * serviceCall and spell out the full path. No state changes between calls, so their order matters
 * only to the server.
 */
#include "services/arrival/arrival_service.h"

#include "services/trade_document/document_service_calls.h"

namespace zavo {

namespace {
constexpr const char *kArrivalService = "ArrivalService";
// The two model types fix what the shared calls answer: a header for calls on a document, a detail
// for calls on a line. Being constexpr, it needs kArrivalService declared before it.
constexpr DocumentServiceCalls<ArrivalHeader, ArrivalDetail> kArrival(kArrivalService, "/Arrival");
} // namespace

// ---- documents ----

QFuture<ZavoResponseDTO<ZavoList<ArrivalHeader>>> ArrivalService::getArrivals(
    const ArrivalFilter &filter)
{
    // The path lies under "/Purchase", unlike the other document calls, and is given without
    // "/Arrival", which kArrival already has.
    return kArrival.post<ZavoList<ArrivalHeader>>("getArrivals", "/Purchase/Search", filter);
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::getArrival(qint64 documentId)
{
    // Neither path nor answer type is named here: both come from the shared call, so a change
    // there reaches this method too.
    return kArrival.getById("getArrival", documentId);
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::updateArrival(const ArrivalHeaderUpdate &body)
{
    return kArrival.update("updateArrival", body);
}

QFuture<ZavoResponseDTO<ArrivalSynthesis>> ArrivalService::getArrivalSynthesis(qint64 documentId)
{
    return kArrival.getSynthesis("getArrivalSynthesis", documentId);
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::getArrivalByLotId(qint64 lotId)
{
    // The parameter is a lot id, yet the answer is the whole document header. The query key is
    // "lot_id", so the number is not mistaken for a document id.
    return kArrival.get<ArrivalHeader>("getArrivalByLotId",
                                       "/GetByLotId",
                                       {{"lot_id", queryValue(lotId)}});
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::createArrival(const ArrivalHeaderCreate &body)
{
    return kArrival.create("createArrival", body);
}

QFuture<ZavoResponseDTO<bool>> ArrivalService::confirmArrival(qint64 documentId)
{
    return kArrival.confirm("confirmArrival", documentId);
}

QFuture<ZavoResponseDTO<bool>> ArrivalService::validateArrival(qint64 documentId)
{
    // Validation and its reversal use the same helper and differ only in path. Both answer a bool
    // and not the changed header, so a caller that shows the document has to load it again.
    return kArrival.postById("validateArrival", "/Validate", documentId);
}

QFuture<ZavoResponseDTO<bool>> ArrivalService::devalidateArrival(qint64 documentId)
{
    return kArrival.postById("devalidateArrival", "/Devalidate", documentId);
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::transformQuoteToArrivalOrder(
    qint64 documentId)
{
    // Answers a header, unlike confirming or validating, so the caller gets the resulting order
    // without a second request.
    return kArrival.quoteToOrder("transformQuoteToArrivalOrder", "/QuoteToArrivalOrder", documentId);
}

QFuture<ZavoResponseDTO<bool>> ArrivalService::deleteArrival(qint64 documentId)
{
    return kArrival.remove("deleteArrival", documentId);
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::updateArrivalCosts(
    qint64 documentId,
    const QList<ArrivalTotalCost> &totalCosts,
    const QList<ArrivalUnitCost> &unitCosts)
{
    // Total costs and unit costs are separate lists of different types, so swapping them does not
    // compile. Both go out in one call for the document.
    return kArrival.updateCosts("updateArrivalCosts", documentId, totalCosts, unitCosts);
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::duplicateArrival(
    const ArrivalDuplicateParameters &parameters)
{
    return kArrival.duplicate("duplicateArrival", parameters);
}

QFuture<ZavoResponseDTO<QList<ArrivalHeader>>> ArrivalService::duplicateArrivalsList(
    const ArrivalDuplicateListParameters &parameters)
{
    // The answer is a plain QList, so its payload is a JSON array, while the searches answer a
    // ZavoList object. Declaring one for the other would make decoding fail.
    return kArrival.duplicateList("duplicateArrivalsList", parameters);
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::newCreditNote(
    const ArrivalCreditNoteCreate &body)
{
    // The three ways to make a credit note share postForDocument; only the path and the body type
    // tell them apart, and each answers the header.
    return kArrival.postForDocument("newCreditNote", "/NewCreditNote", body);
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::newCreditNoteFromArrival(
    const ArrivalNewCreditNoteFromSale &body)
{
    // The body type ends in FromSale although the path and method say FromArrival; it is the type
    // this call takes.
    return kArrival.postForDocument("newCreditNoteFromArrival", "/NewCreditNoteFromArrival", body);
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::newCreditNoteFromInvoice(
    const ArrivalNewCreditNoteFromInvoice &body)
{
    return kArrival.postForDocument("newCreditNoteFromInvoice", "/NewCreditNoteFromInvoice", body);
}

QFuture<ZavoResponseDTO<QList<qint64>>> ArrivalService::getArrivalsWithoutDestination(
    const QList<qint64> &documentIds)
{
    // Takes document ids and answers ids too, as a plain list; an empty list means that none was
    // reported.
    return kArrival.withoutMailDestination("getArrivalsWithoutDestination", documentIds);
}

// ---- lines ----

QFuture<ZavoResponseDTO<ZavoList<ArrivalDetail>>> ArrivalService::getArrivalDetails(
    qint64 documentId, const ArrivalDetailFilter &filter)
{
    // The filter does not limit the search to one document by itself: the document id is added as
    // "header_id" in the query, beside the filter in the body.
    return kArrival.post<ZavoList<ArrivalDetail>>("getArrivalDetails",
                                                  "/Detail/Search",
                                                  filter,
                                                  {{"header_id", queryValue(documentId)}});
}

QFuture<ZavoResponseDTO<ArrivalDetail>> ArrivalService::getArrivalDetail(qint64 lineId)
{
    // From here to the deletion of a line, the id is that of the line. Document ids are qint64 as
    // well, so the compiler does not catch a mix-up.
    return kArrival.getLine("getArrivalDetail", lineId);
}

QFuture<ZavoResponseDTO<ArrivalDetail>> ArrivalService::createArrivalDetail(
    const NewArrivalDetail &body)
{
    return kArrival.createLine("createArrivalDetail", body);
}

QFuture<ZavoResponseDTO<ArrivalDetail>> ArrivalService::updateArrivalDetail(
    const UpdateArrivalDetail &body)
{
    return kArrival.updateLine("updateArrivalDetail", body);
}

QFuture<ZavoResponseDTO<ArrivalDetail>> ArrivalService::updateArrivalDetailPosition(qint64 lineId,
                                                                                    qint64 position)
{
    // Both arguments are qint64, line first and position second; swapped values would compile and
    // address another line.
    return kArrival.updateLinePosition("updateArrivalDetailPosition", lineId, position);
}

QFuture<ZavoResponseDTO<bool>> ArrivalService::deleteArrivalDetail(qint64 lineId)
{
    return kArrival.removeLine("deleteArrivalDetail", lineId);
}

// ---- supplier invoices ----

QFuture<ZavoResponseDTO<ZavoList<ArrivalInvoice>>> ArrivalService::searchArrivalInvoices(
    const ArrivalInvoiceFilter &filter)
{
    return kArrival.post<ZavoList<ArrivalInvoice>>("searchArrivalInvoices",
                                                   "/Invoice/Search",
                                                   filter);
}

QFuture<ZavoResponseDTO<QList<ArrivalDeliveryNoteToInvoice>>>
ArrivalService::getDeliveryNotesToInvoice(const ArrivalToInvoiceFilter &filter)
{
    // Answers a bare list, not a page, so there is no ZavoList around the notes as there is for
    // the invoice search above.
    return kArrival.post<QList<ArrivalDeliveryNoteToInvoice>>("getDeliveryNotesToInvoice",
                                                              "/Invoice/DeliveryNotesToInvoice",
                                                              filter);
}

QFuture<ZavoResponseDTO<ArrivalInvoicePreview>> ArrivalService::previewArrivalInvoice(
    const ArrivalInvoicePreviewParameters &parameters)
{
    // Takes other parameters than createArrivalInvoice and answers a preview object, where that
    // method answers only a bool.
    return kArrival.post<ArrivalInvoicePreview>("previewArrivalInvoice",
                                                "/Invoice/Preview",
                                                parameters);
}

QFuture<ZavoResponseDTO<ZavoDateTime>> ArrivalService::computeArrivalInvoiceDueDate(
    qint64 supplierId, const ZavoDateTime &invoiceDate)
{
    // The date needs its own decoder, readServiceDateTime: without it the payload would go through
    // the general model codec, which wants a JSON object. This is why the call goes to
    // serviceCall, with the full path and the service label written out. The invoice date is sent
    // as ISO 8601 text.
    return serviceCall<ZavoDateTime>(kArrivalService,
                                     "computeArrivalInvoiceDueDate",
                                     ServiceRequest::get("/Arrival/Invoice/DueDate",
                                                         {{"supplier_id", queryValue(supplierId)},
                                                          {"invoice_date",
                                                           invoiceDate.toIso8601String()}}),
                                     &readServiceDateTime);
}

QFuture<ZavoResponseDTO<bool>> ArrivalService::createArrivalInvoice(
    const ArrivalInvoiceControlParameters &parameters)
{
    // The method says create but the path ends in "Generate". Only a bool comes back, so the new
    // invoice has to be found by a search.
    return kArrival.post<bool>("createArrivalInvoice", "/Invoice/Generate", parameters);
}

QFuture<ZavoResponseDTO<bool>> ArrivalService::deInvoiceArrival(qint64 invoiceId)
{
    // Expects the id of the invoice, not of the arrival, and sends it both as the body and as
    // "invoice_id" in the query; for 7 that is a body of 7 and invoice_id=7. The path includes
    // "/Arrival" because kArrival is not used.
    return serviceCall<bool>(kArrivalService,
                             "deInvoiceArrival",
                             ServiceRequest::del("/Arrival/Invoice/Delete",
                                                 jsonBody(invoiceId),
                                                 {{"invoice_id", queryValue(invoiceId)}}));
}

QFuture<ZavoResponseDTO<qint64>> ArrivalService::reventilateArrivalInvoiceByPeriod(
    const ArrivalReventilateByPeriodRequest &request)
{
    // The period travels inside the request object, and the answer is a single integer rather than
    // a list of the invoices concerned.
    return kArrival.reventilateByPeriod("reventilateArrivalInvoiceByPeriod", request);
}

} // namespace zavo
