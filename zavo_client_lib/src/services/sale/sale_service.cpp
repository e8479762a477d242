#include "services/sale/sale_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kService = "SaleService";
// Server-side batch work.
constexpr int kConfirmTimeout = 60;
constexpr int kInvoicingTimeout = 600;
constexpr int kDuplicationTimeout = 3600;

ServiceRequest withTimeout(ServiceRequest request, int seconds)
{
    request.timeout = seconds;
    return request;
}

ServiceRequest postWithoutBody(QString path, QueryItems query = {})
{
    return ServiceRequest::post(std::move(path), std::nullopt, std::move(query));
}

ZavoDateTime readDateTime(const nlohmann::json &value)
{
    if (!value.is_string())
        throw json::DecodeError(std::string("expected a date-time string, got ") + value.type_name());
    const std::string &text = value.get_ref<const std::string &>();
    const auto parsed = ZavoDateTime::parse(std::string_view(text));
    if (!parsed)
        throw json::DecodeError("not an ISO 8601 date-time: \"" + text + "\"");
    return *parsed;
}
} // namespace

// ---- documents ----

QFuture<ZavoResponseDTO<ZavoList<SaleHeader>>> SaleService::getSales(const SaleFilter &filter)
{
    return serviceCall<ZavoList<SaleHeader>>(kService, "getSales", ServiceRequest::post("/Sale/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::getSale(qint64 documentId)
{
    return serviceCall<SaleHeader>(kService, "getSale",
                                   ServiceRequest::get("/Sale/GetById", {{"id", queryValue(documentId)}}));
}

QFuture<ZavoResponseDTO<SaleSynthesis>> SaleService::getSaleSynthesis(qint64 documentId)
{
    return serviceCall<SaleSynthesis>(kService, "getSaleSynthesis",
                                      ServiceRequest::get("/Sale/GetSynthesisById", {{"id", queryValue(documentId)}}));
}

QFuture<ZavoResponseDTO<QList<SaleHeader>>> SaleService::getSalesByInvoiceId(qint64 invoiceId)
{
    return serviceCall<QList<SaleHeader>>(
        kService, "getSalesByInvoiceId",
        ServiceRequest::get("/Sale/GetByInvoiceId", {{"invoice_id", queryValue(invoiceId)}}));
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::createSale(const SaleHeaderCreate &body)
{
    return serviceCall<SaleHeader>(kService, "createSale", ServiceRequest::post("/Sale/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::updateSale(const SaleHeaderUpdate &body)
{
    return serviceCall<SaleHeader>(kService, "updateSale", ServiceRequest::put("/Sale/Update", jsonBody(body)));
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::updateSaleCosts(qint64 headerId,
                                                                  const QList<SaleTotalCost> &totalCosts,
                                                                  const QList<SaleUnitCost> &unitCosts)
{
    const UpdateSaleHeaderCosts body{headerId, totalCosts, unitCosts};
    return serviceCall<SaleHeader>(kService, "updateSaleCosts",
                                   ServiceRequest::put("/Sale/UpdateCosts", jsonBody(body)));
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::updateSalePackagings(qint64 headerId,
                                                                       const QList<SaleHeaderPackaging> &packagings)
{
    const UpdateSaleHeaderPackagings body{headerId, packagings};
    return serviceCall<SaleHeader>(kService, "updateSalePackagings",
                                   ServiceRequest::put("/Sale/UpdatePackagings", jsonBody(body)));
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::changeCustomer(const SaleChangeCustomerParameters &body)
{
    return serviceCall<SaleHeader>(kService, "changeCustomer",
                                   ServiceRequest::put("/Sale/Update/Customer", jsonBody(body)));
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::transformQuoteToSaleOrder(qint64 documentId)
{
    return serviceCall<SaleHeader>(kService, "transformQuoteToSaleOrder",
                                   postWithoutBody("/Sale/QuoteToSaleOrder", {{"documentId", queryValue(documentId)}}));
}

QFuture<ZavoResponseDTO<bool>> SaleService::confirmSale(qint64 documentId)
{
    return serviceCall<bool>(kService, "confirmSale",
                             withTimeout(ServiceRequest::post("/Sale/Confirm", jsonBody(documentId),
                                                              {{"id", queryValue(documentId)}}),
                                         kConfirmTimeout));
}

QFuture<ZavoResponseDTO<bool>> SaleService::deleteSale(qint64 documentId)
{
    return serviceCall<bool>(kService, "deleteSale",
                             ServiceRequest::del("/Sale/Delete", jsonBody(documentId), {{"id", queryValue(documentId)}}));
}

QFuture<ZavoResponseDTO<qint64>> SaleService::assignDefaultDeliveryRoundToOpenOrders()
{
    return serviceCall<qint64>(kService, "assignDefaultDeliveryRoundToOpenOrders",
                               withTimeout(postWithoutBody("/Sale/DeliveryRound/AssignDefaultToOpenOrders"),
                                           kConfirmTimeout));
}

QFuture<ZavoResponseDTO<QList<qint64>>> SaleService::getSalesWithoutDestination(const QList<qint64> &documentIds)
{
    return serviceCall<QList<qint64>>(kService, "getSalesWithoutDestination",
                                      ServiceRequest::post("/Sale/GetIdWithoutMailDestination", jsonBody(documentIds)));
}

// ---- lines ----

QFuture<ZavoResponseDTO<ZavoList<SaleDetail>>> SaleService::getSaleDetails(const SaleDetailFilter &filter)
{
    return serviceCall<ZavoList<SaleDetail>>(kService, "getSaleDetails",
                                             ServiceRequest::post("/Sale/Detail/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<SaleDetail>> SaleService::getSaleDetail(qint64 lineId)
{
    return serviceCall<SaleDetail>(kService, "getSaleDetail",
                                   ServiceRequest::get("/Sale/Detail/GetById", {{"id", queryValue(lineId)}}));
}

QFuture<ZavoResponseDTO<SaleDetail>> SaleService::createSaleDetail(const NewSaleDetail &body)
{
    return serviceCall<SaleDetail>(kService, "createSaleDetail",
                                   ServiceRequest::post("/Sale/Detail/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<SaleDetail>> SaleService::updateSaleDetail(const UpdateSaleDetail &body)
{
    return serviceCall<SaleDetail>(kService, "updateSaleDetail",
                                   ServiceRequest::put("/Sale/Detail/Update", jsonBody(body)));
}

QFuture<ZavoResponseDTO<SaleDetail>> SaleService::moveSaleDetail(const MoveSaleDetail &body)
{
    return serviceCall<SaleDetail>(kService, "moveSaleDetail",
                                   ServiceRequest::post("/Sale/Detail/Move", jsonBody(body)));
}

QFuture<ZavoResponseDTO<SaleDetail>> SaleService::updateSaleDetailPosition(qint64 lineId, qint64 position)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["detailId"] = lineId;
    body["position"] = position;
    return serviceCall<SaleDetail>(kService, "updateSaleDetailPosition",
                                   ServiceRequest::put("/Sale/Detail/UpdatePosition", jsonBody(body)));
}

QFuture<ZavoResponseDTO<SaleDetail>> SaleService::resetDetail(qint64 lineId)
{
    return serviceCall<SaleDetail>(
        kService, "resetDetail",
        postWithoutBody("/Sale/Detail/Reset", {{"detail_id", queryValue(lineId)}, {"all_lots", queryValue(true)}}));
}

QFuture<ZavoResponseDTO<bool>> SaleService::deleteSaleDetail(qint64 lineId)
{
    return serviceCall<bool>(kService, "deleteSaleDetail",
                             ServiceRequest::del("/Sale/Detail/Delete", jsonBody(lineId), {{"id", queryValue(lineId)}}));
}

QFuture<ZavoResponseDTO<QList<SaleHistory>>> SaleService::getHistoric(qint64 customerId, qint64 productId)
{
    constexpr int kHistoryRows = 50;
    return serviceCall<QList<SaleHistory>>(kService, "getHistoric",
                                           ServiceRequest::get("/Sale/Detail/Historic",
                                                               {{"customerId", queryValue(customerId)},
                                                                {"productId", queryValue(productId)},
                                                                {"take", queryValue(kHistoryRows)}}));
}

QFuture<ZavoResponseDTO<double>> SaleService::getLastPrice(qint64 customerId, qint64 productId)
{
    return serviceCall<double>(kService, "getLastPrice",
                               ServiceRequest::get("/Sale/Detail/LastPrice", {{"customerId", queryValue(customerId)},
                                                                              {"productId", queryValue(productId)}}));
}

// ---- invoices, statements, re-allocation ----

QFuture<ZavoResponseDTO<ZavoList<SaleInvoice>>> SaleService::searchSaleInvoices(const SaleInvoiceFilters &filters)
{
    return serviceCall<ZavoList<SaleInvoice>>(kService, "searchSaleInvoices",
                                              ServiceRequest::post("/Sale/Invoice/Search", jsonBody(filters)));
}

QFuture<ZavoResponseDTO<QList<InvoiceInformation>>>
SaleService::createSaleInvoice(const SaleInvoiceParameters &parameters)
{
    return serviceCall<QList<InvoiceInformation>>(
        kService, "createSaleInvoice",
        withTimeout(ServiceRequest::post("/Sale/Invoice/Generate", jsonBody(parameters)), kInvoicingTimeout));
}

QFuture<ZavoResponseDTO<ZavoDateTime>> SaleService::getLastInvoiceDate()
{
    return serviceCall<ZavoDateTime>(kService, "getLastInvoiceDate", ServiceRequest::get("/Sale/Invoice/LastDate"),
                                     &readDateTime);
}

QFuture<ZavoResponseDTO<QList<qint64>>> SaleService::getInvoicesWithoutDestination(const QList<qint64> &invoiceIds)
{
    return serviceCall<QList<qint64>>(
        kService, "getInvoicesWithoutDestination",
        ServiceRequest::post("/Sale/Invoice/GetIdWithoutMailDestination", jsonBody(invoiceIds)));
}

QFuture<ZavoResponseDTO<SaleInvoiceStatementList>>
SaleService::searchSaleInvoiceStatements(const SaleInvoiceStatementFilters &filters)
{
    return serviceCall<SaleInvoiceStatementList>(
        kService, "searchSaleInvoiceStatements",
        ServiceRequest::post("/Sale/Invoice/Statement/Search", jsonBody(filters)));
}

QFuture<ZavoResponseDTO<bool>> SaleService::reventilateSaleInvoiceById(qint64 invoiceId)
{
    return serviceCall<bool>(kService, "reventilateSaleInvoiceById",
                             withTimeout(ServiceRequest::post("/Sale/Invoice/Reventilate/ById", jsonBody(invoiceId),
                                                              {{"invoice_id", queryValue(invoiceId)}}),
                                         kInvoicingTimeout));
}

QFuture<ZavoResponseDTO<qint64>>
SaleService::reventilateSaleInvoiceByPeriod(const SaleReventilateByPeriodRequest &request)
{
    return serviceCall<qint64>(
        kService, "reventilateSaleInvoiceByPeriod",
        withTimeout(ServiceRequest::post("/Sale/Invoice/Reventilate/ByPeriod", jsonBody(request)), kInvoicingTimeout));
}

// ---- credit notes, duplication ----

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::newCreditNote(const SaleCreditNoteCreate &body)
{
    return serviceCall<SaleHeader>(kService, "newCreditNote", ServiceRequest::post("/Sale/NewCreditNote", jsonBody(body)));
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::newCreditNoteFromSale(const SaleNewCreditNoteFromSale &body)
{
    return serviceCall<SaleHeader>(kService, "newCreditNoteFromSale",
                                   ServiceRequest::post("/Sale/NewCreditNoteFromSale", jsonBody(body)));
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::newCreditNoteFromSaleInvoice(const SaleNewCreditNoteFromInvoice &body)
{
    return serviceCall<SaleHeader>(kService, "newCreditNoteFromSaleInvoice",
                                   ServiceRequest::post("/Sale/NewCreditNoteFromInvoice", jsonBody(body)));
}

QFuture<ZavoResponseDTO<SaleHeader>> SaleService::duplicateSale(const SaleDuplicateParameters &parameters)
{
    return serviceCall<SaleHeader>(
        kService, "duplicateSale",
        withTimeout(ServiceRequest::post("/Sale/Duplicate", jsonBody(parameters)), kDuplicationTimeout));
}

QFuture<ZavoResponseDTO<QList<SaleHeader>>>
SaleService::duplicateSalesList(const SaleDuplicateListParameters &parameters)
{
    return serviceCall<QList<SaleHeader>>(
        kService, "duplicateSalesList",
        withTimeout(ServiceRequest::post("/Sale/DuplicateList", jsonBody(parameters)), kDuplicationTimeout));
}

} // namespace zavo
