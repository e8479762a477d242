/*
 * Covers sales documents, their lines, invoices, credit notes and duplication. Most methods
 * delegate to kSale, which holds the calls for a header and line pair and is bound here to
 * "/Sale"; the others build a ServiceRequest themselves and hand it to serviceCall. That split
 * decides how a path is written: relative to "/Sale" for kSale, complete for a ServiceRequest.
 * Long-running operations set their own time-out, and each method passes its own name as the label
 * of the call.
 */
#include "services/sale/sale_service.h"

#include "services/trade_document/document_service_calls.h"

namespace zavo {

namespace {
constexpr const char *kSaleService = "SaleService";
// Shared by invoice generation and the re-allocation of one invoice, so a change affects both.
constexpr int kInvoicingTimeout = 600;
using SaleCalls = DocumentServiceCalls<SaleHeader, SaleDetail>;
// Being constexpr, it is built at compile time and does not depend on the initialisation order of
// other static objects.
constexpr SaleCalls kSale(kSaleService, "/Sale");

ServiceRequest postWithoutBody(QString path, QueryItems query = {})
{
    // std::nullopt stands for the absent body, so whatever the endpoint needs has to be in the
    // query. Both parameters are taken by value and moved on, which spares a second copy.
    return ServiceRequest::post(std::move(path), std::nullopt, std::move(query));
}
} // namespace

// ---- documents ----

QFuture<ZavoResponseDTO<ZavoList<SaleHeader>>> SaleService::getSales(const SaleFilter &filter)
{
    // The path is the part after "/Sale"; writing "/Sale/Search" here would repeat the prefix that
    // kSale was given.
    return kSale.post<ZavoList<SaleHeader>>("getSales", "/Search", filter);
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::getSale(qint64 documentId)
{
    return kSale.getById("getSale", documentId);
}

QFuture<ZavoResponseDTO<SaleSynthesis>> SaleService::getSaleSynthesis(qint64 documentId)
{
    return kSale.getSynthesis("getSaleSynthesis", documentId);
}

QFuture<ZavoResponseDTO<QList<SaleHeader>>> SaleService::getSalesByInvoiceId(qint64 invoiceId)
{
    // One invoice can cover several sales, hence a list of headers and not a single one.
    return kSale.get<QList<SaleHeader>>("getSalesByInvoiceId",
                                        "/GetByInvoiceId",
                                        {{"invoice_id", queryValue(invoiceId)}});
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::createSale(const SaleHeaderCreate &body)
{
    return kSale.create("createSale", body);
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::updateSale(const SaleHeaderUpdate &body)
{
    return kSale.update("updateSale", body);
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::updateSaleCosts(
    qint64 headerId, const QList<SaleTotalCost> &totalCosts, const QList<SaleUnitCost> &unitCosts)
{
    // Total costs and unit costs go out in one call, so the caller supplies both lists together.
    return kSale.updateCosts("updateSaleCosts", headerId, totalCosts, unitCosts);
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::updateSalePackagings(
    qint64 headerId, const QList<SaleHeaderPackaging> &packagings)
{
    // Aggregate initialisation follows the member order of the struct: the header identifier
    // first, then the packagings. Reordering the members would break this line.
    const UpdateSaleHeaderPackagings body{headerId, packagings};
    return serviceCall<SaleHeader>(kSaleService,
                                   "updateSalePackagings",
                                   ServiceRequest::put("/Sale/UpdatePackagings", jsonBody(body)));
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::changeCustomer(
    const SaleChangeCustomerParameters &body)
{
    // This path has one more segment, "/Sale/Update/Customer", where the packagings use the single
    // word "/Sale/UpdatePackagings".
    return serviceCall<SaleHeader>(kSaleService,
                                   "changeCustomer",
                                   ServiceRequest::put("/Sale/Update/Customer", jsonBody(body)));
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::transformQuoteToSaleOrder(qint64 documentId)
{
    // The path is passed in, unlike for getById or confirm, which take only the label and the
    // identifier.
    return kSale.quoteToOrder("transformQuoteToSaleOrder", "/QuoteToSaleOrder", documentId);
}

QFuture<ZavoResponseDTO<bool>> SaleService::confirmSale(qint64 documentId)
{
    return kSale.confirm("confirmSale", documentId);
}

QFuture<ZavoResponseDTO<bool>> SaleService::deleteSale(qint64 documentId)
{
    return kSale.remove("deleteSale", documentId);
}

QFuture<ZavoResponseDTO<qint64>> SaleService::assignDefaultDeliveryRoundToOpenOrders()
{
    // Takes no argument and sends neither body nor query, so the caller cannot limit which orders
    // are concerned. It borrows the time-out of the confirmation calls, so changing
    // kConfirmTimeout changes this operation too.
    return serviceCall<qint64>(kSaleService,
                               "assignDefaultDeliveryRoundToOpenOrders",
                               withTimeout(postWithoutBody(
                                               "/Sale/DeliveryRound/AssignDefaultToOpenOrders"),
                                           SaleCalls::kConfirmTimeout));
}

QFuture<ZavoResponseDTO<QList<qint64>>> SaleService::getSalesWithoutDestination(
    const QList<qint64> &documentIds)
{
    return kSale.withoutMailDestination("getSalesWithoutDestination", documentIds);
}

// ---- lines ----

QFuture<ZavoResponseDTO<ZavoList<SaleDetail>>> SaleService::getSaleDetails(
    const SaleDetailFilter &filter)
{
    return kSale.post<ZavoList<SaleDetail>>("getSaleDetails", "/Detail/Search", filter);
}

QFuture<ZavoResponseDTO<SaleDetail>> SaleService::getSaleDetail(qint64 lineId)
{
    return kSale.getLine("getSaleDetail", lineId);
}

QFuture<ZavoResponseDTO<SaleDetail>> SaleService::createSaleDetail(const NewSaleDetail &body)
{
    return kSale.createLine("createSaleDetail", body);
}

QFuture<ZavoResponseDTO<SaleDetail>> SaleService::updateSaleDetail(const UpdateSaleDetail &body)
{
    return kSale.updateLine("updateSaleDetail", body);
}

QFuture<ZavoResponseDTO<SaleDetail>> SaleService::moveSaleDetail(const MoveSaleDetail &body)
{
    // Moving a line uses the generic post with its own body type, while a mere change of position
    // goes through updateLinePosition below.
    return kSale.post<SaleDetail>("moveSaleDetail", "/Detail/Move", body);
}

QFuture<ZavoResponseDTO<SaleDetail>> SaleService::updateSaleDetailPosition(qint64 lineId,
                                                                           qint64 position)
{
    // Two qint64 values in a row: the line comes first, then the position, and the compiler will
    // not notice a swap.
    return kSale.updateLinePosition("updateSaleDetailPosition", lineId, position);
}

QFuture<ZavoResponseDTO<SaleDetail>> SaleService::resetDetail(qint64 lineId)
{
    // The request has no body; both values are in the query. all_lots is fixed to true, so a
    // caller has no way to reset a line for some lots only.
    return serviceCall<SaleDetail>(kSaleService,
                                   "resetDetail",
                                   postWithoutBody("/Sale/Detail/Reset",
                                                   {{"detail_id", queryValue(lineId)},
                                                    {"all_lots", queryValue(true)}}));
}

QFuture<ZavoResponseDTO<bool>> SaleService::deleteSaleDetail(qint64 lineId)
{
    return kSale.removeLine("deleteSaleDetail", lineId);
}

QFuture<ZavoResponseDTO<QList<SaleHistory>>> SaleService::getHistoric(qint64 customerId,
                                                                      qint64 productId)
{
    // The number of rows asked for is fixed: the query ends with take=50, and callers cannot
    // request more.
    constexpr int kHistoryRows = 50;
    return kSale.get<QList<SaleHistory>>("getHistoric",
                                         "/Detail/Historic",
                                         {{"customerId", queryValue(customerId)},
                                          {"productId", queryValue(productId)},
                                          {"take", queryValue(kHistoryRows)}});
}

QFuture<ZavoResponseDTO<double>> SaleService::getLastPrice(qint64 customerId, qint64 productId)
{
    // The payload is a bare double, so a price of 0 has to be told apart from a failed call
    // through the envelope.
    return kSale.get<double>("getLastPrice",
                             "/Detail/LastPrice",
                             {{"customerId", queryValue(customerId)},
                              {"productId", queryValue(productId)}});
}

// ---- invoices, statements, re-allocation ----

QFuture<ZavoResponseDTO<ZavoList<SaleInvoice>>> SaleService::searchSaleInvoices(
    const SaleInvoiceFilters &filters)
{
    return kSale.post<ZavoList<SaleInvoice>>("searchSaleInvoices", "/Invoice/Search", filters);
}

QFuture<ZavoResponseDTO<QList<InvoiceInformation>>> SaleService::createSaleInvoice(
    const SaleInvoiceParameters &parameters)
{
    // Built by hand instead of through kSale.post so that withTimeout can wrap the request.
    return serviceCall<QList<InvoiceInformation>>(
        kSaleService,
        "createSaleInvoice",
        withTimeout(ServiceRequest::post("/Sale/Invoice/Generate", jsonBody(parameters)),
                    kInvoicingTimeout));
}

QFuture<ZavoResponseDTO<ZavoDateTime>> SaleService::getLastInvoiceDate()
{
    // Passes readServiceDateTime as an extra argument to read the date payload; no other direct
    // serviceCall in this file supplies a reader.
    return serviceCall<ZavoDateTime>(kSaleService,
                                     "getLastInvoiceDate",
                                     ServiceRequest::get("/Sale/Invoice/LastDate"),
                                     &readServiceDateTime);
}

QFuture<ZavoResponseDTO<QList<qint64>>> SaleService::getInvoicesWithoutDestination(
    const QList<qint64> &invoiceIds)
{
    // The list itself is the body, not an object with a named field: invoices 5 and 9 are sent as
    // a JSON array of two numbers.
    return kSale.post<QList<qint64>>("getInvoicesWithoutDestination",
                                     "/Invoice/GetIdWithoutMailDestination",
                                     invoiceIds);
}

QFuture<ZavoResponseDTO<SaleInvoiceStatementList>> SaleService::searchSaleInvoiceStatements(
    const SaleInvoiceStatementFilters &filters)
{
    // The result has its own type, SaleInvoiceStatementList, instead of the ZavoList that the
    // other searches here return.
    return kSale.post<SaleInvoiceStatementList>("searchSaleInvoiceStatements",
                                                "/Invoice/Statement/Search",
                                                filters);
}

QFuture<ZavoResponseDTO<bool>> SaleService::reventilateSaleInvoiceById(qint64 invoiceId)
{
    // The identifier travels twice: invoice 42 is sent as the JSON body and again as invoice_id=42
    // in the query.
    return serviceCall<bool>(kSaleService,
                             "reventilateSaleInvoiceById",
                             withTimeout(ServiceRequest::post("/Sale/Invoice/Reventilate/ById",
                                                              jsonBody(invoiceId),
                                                              {{"invoice_id",
                                                                queryValue(invoiceId)}}),
                                         kInvoicingTimeout));
}

QFuture<ZavoResponseDTO<qint64>> SaleService::reventilateSaleInvoiceByPeriod(
    const SaleReventilateByPeriodRequest &request)
{
    // Uses the re-allocation time-out of SaleCalls, not kInvoicingTimeout, which serves the single
    // invoice above. The payload is a qint64 here and a bool there.
    return kSale.reventilateByPeriod("reventilateSaleInvoiceByPeriod",
                                     request,
                                     SaleCalls::kReallocationTimeout);
}

// ---- credit notes, duplication ----

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::newCreditNote(const SaleCreditNoteCreate &body)
{
    // The three credit note methods share postForDocument and differ in body type and path; each
    // yields a sale header.
    return kSale.postForDocument("newCreditNote", "/NewCreditNote", body);
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::newCreditNoteFromSale(
    const SaleNewCreditNoteFromSale &body)
{
    return kSale.postForDocument("newCreditNoteFromSale", "/NewCreditNoteFromSale", body);
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::newCreditNoteFromSaleInvoice(
    const SaleNewCreditNoteFromInvoice &body)
{
    // The label says SaleInvoice while the path ends in "FromInvoice", so neither string can be
    // derived from the other.
    return kSale.postForDocument("newCreditNoteFromSaleInvoice", "/NewCreditNoteFromInvoice", body);
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::duplicateSale(
    const SaleDuplicateParameters &parameters)
{
    return kSale.duplicate("duplicateSale", parameters);
}

QFuture<ZavoResponseDTO<QList<SaleHeader>>> SaleService::duplicateSalesList(
    const SaleDuplicateListParameters &parameters)
{
    // Returns a list of headers, where duplicateSale returns just one.
    return kSale.duplicateList("duplicateSalesList", parameters);
}

} // namespace zavo
