#include "services/arrival/arrival_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kService = "ArrivalService";
constexpr int kConfirmTimeout = 60;
// The same wait as the sales invoices' re-allocation, so that a long
// server-side job is not reported as failed.
constexpr int kReallocationTimeout = 600;
constexpr int kDuplicationTimeout = 3600;

ServiceRequest withTimeout(ServiceRequest request, int seconds)
{
    request.timeout = seconds;
    return request;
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

QFuture<ZavoResponseDTO<ZavoList<ArrivalHeader>>> ArrivalService::getArrivals(const ArrivalFilter &filter)
{
    return serviceCall<ZavoList<ArrivalHeader>>(kService, "getArrivals",
                                                ServiceRequest::post("/Arrival/Purchase/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::getArrival(qint64 documentId)
{
    return serviceCall<ArrivalHeader>(kService, "getArrival",
                                      ServiceRequest::get("/Arrival/GetById", {{"id", queryValue(documentId)}}));
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::updateArrival(const ArrivalHeaderUpdate &body)
{
    return serviceCall<ArrivalHeader>(kService, "updateArrival",
                                      ServiceRequest::put("/Arrival/Update", jsonBody(body)));
}

QFuture<ZavoResponseDTO<ArrivalSynthesis>> ArrivalService::getArrivalSynthesis(qint64 documentId)
{
    return serviceCall<ArrivalSynthesis>(
        kService, "getArrivalSynthesis",
        ServiceRequest::get("/Arrival/GetSynthesisById", {{"id", queryValue(documentId)}}));
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::getArrivalByLotId(qint64 lotId)
{
    return serviceCall<ArrivalHeader>(kService, "getArrivalByLotId",
                                      ServiceRequest::get("/Arrival/GetByLotId", {{"lot_id", queryValue(lotId)}}));
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::createArrival(const ArrivalHeaderCreate &body)
{
    return serviceCall<ArrivalHeader>(kService, "createArrival", ServiceRequest::post("/Arrival/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> ArrivalService::confirmArrival(qint64 documentId)
{
    return serviceCall<bool>(kService, "confirmArrival",
                             withTimeout(ServiceRequest::post("/Arrival/Confirm", jsonBody(documentId),
                                                              {{"id", queryValue(documentId)}}),
                                         kConfirmTimeout));
}

QFuture<ZavoResponseDTO<bool>> ArrivalService::validateArrival(qint64 documentId)
{
    return serviceCall<bool>(
        kService, "validateArrival",
        ServiceRequest::post("/Arrival/Validate", jsonBody(documentId), {{"id", queryValue(documentId)}}));
}

QFuture<ZavoResponseDTO<bool>> ArrivalService::devalidateArrival(qint64 documentId)
{
    return serviceCall<bool>(
        kService, "devalidateArrival",
        ServiceRequest::post("/Arrival/Devalidate", jsonBody(documentId), {{"id", queryValue(documentId)}}));
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::transformQuoteToArrivalOrder(qint64 documentId)
{
    return serviceCall<ArrivalHeader>(kService, "transformQuoteToArrivalOrder",
                                      ServiceRequest::post("/Arrival/QuoteToArrivalOrder", std::nullopt,
                                                           {{"documentId", queryValue(documentId)}}));
}

QFuture<ZavoResponseDTO<bool>> ArrivalService::deleteArrival(qint64 documentId)
{
    return serviceCall<bool>(
        kService, "deleteArrival",
        ServiceRequest::del("/Arrival/Delete", jsonBody(documentId), {{"id", queryValue(documentId)}}));
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::updateArrivalCosts(qint64 documentId,
                                                                           const QList<ArrivalTotalCost> &totalCosts,
                                                                           const QList<ArrivalUnitCost> &unitCosts)
{
    const UpdateArrivalHeaderCosts body{documentId, totalCosts, unitCosts};
    return serviceCall<ArrivalHeader>(kService, "updateArrivalCosts",
                                      ServiceRequest::put("/Arrival/UpdateCosts", jsonBody(body)));
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::duplicateArrival(const ArrivalDuplicateParameters &parameters)
{
    return serviceCall<ArrivalHeader>(
        kService, "duplicateArrival",
        withTimeout(ServiceRequest::post("/Arrival/Duplicate", jsonBody(parameters)), kDuplicationTimeout));
}

QFuture<ZavoResponseDTO<QList<ArrivalHeader>>>
ArrivalService::duplicateArrivalsList(const ArrivalDuplicateListParameters &parameters)
{
    return serviceCall<QList<ArrivalHeader>>(
        kService, "duplicateArrivalsList",
        withTimeout(ServiceRequest::post("/Arrival/DuplicateList", jsonBody(parameters)), kDuplicationTimeout));
}

QFuture<ZavoResponseDTO<ArrivalHeader>> ArrivalService::newCreditNote(const ArrivalCreditNoteCreate &body)
{
    return serviceCall<ArrivalHeader>(kService, "newCreditNote",
                                      ServiceRequest::post("/Arrival/NewCreditNote", jsonBody(body)));
}

QFuture<ZavoResponseDTO<ArrivalHeader>>
ArrivalService::newCreditNoteFromArrival(const ArrivalNewCreditNoteFromSale &body)
{
    return serviceCall<ArrivalHeader>(kService, "newCreditNoteFromArrival",
                                      ServiceRequest::post("/Arrival/NewCreditNoteFromArrival", jsonBody(body)));
}

QFuture<ZavoResponseDTO<ArrivalHeader>>
ArrivalService::newCreditNoteFromInvoice(const ArrivalNewCreditNoteFromInvoice &body)
{
    return serviceCall<ArrivalHeader>(kService, "newCreditNoteFromInvoice",
                                      ServiceRequest::post("/Arrival/NewCreditNoteFromInvoice", jsonBody(body)));
}

QFuture<ZavoResponseDTO<QList<qint64>>>
ArrivalService::getArrivalsWithoutDestination(const QList<qint64> &documentIds)
{
    return serviceCall<QList<qint64>>(
        kService, "getArrivalsWithoutDestination",
        ServiceRequest::post("/Arrival/GetIdWithoutMailDestination", jsonBody(documentIds)));
}

// ---- lines ----

QFuture<ZavoResponseDTO<ZavoList<ArrivalDetail>>>
ArrivalService::getArrivalDetails(qint64 documentId, const ArrivalDetailFilter &filter)
{
    return serviceCall<ZavoList<ArrivalDetail>>(
        kService, "getArrivalDetails",
        ServiceRequest::post("/Arrival/Detail/Search", jsonBody(filter), {{"header_id", queryValue(documentId)}}));
}

QFuture<ZavoResponseDTO<ArrivalDetail>> ArrivalService::getArrivalDetail(qint64 lineId)
{
    return serviceCall<ArrivalDetail>(kService, "getArrivalDetail",
                                      ServiceRequest::get("/Arrival/Detail/GetById", {{"id", queryValue(lineId)}}));
}

QFuture<ZavoResponseDTO<ArrivalDetail>> ArrivalService::createArrivalDetail(const NewArrivalDetail &body)
{
    return serviceCall<ArrivalDetail>(kService, "createArrivalDetail",
                                      ServiceRequest::post("/Arrival/Detail/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<ArrivalDetail>> ArrivalService::updateArrivalDetail(const UpdateArrivalDetail &body)
{
    return serviceCall<ArrivalDetail>(kService, "updateArrivalDetail",
                                      ServiceRequest::put("/Arrival/Detail/Update", jsonBody(body)));
}

QFuture<ZavoResponseDTO<ArrivalDetail>> ArrivalService::updateArrivalDetailPosition(qint64 lineId, qint64 position)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["detailId"] = lineId;
    body["position"] = position;
    return serviceCall<ArrivalDetail>(kService, "updateArrivalDetailPosition",
                                      ServiceRequest::put("/Arrival/Detail/UpdatePosition", jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> ArrivalService::deleteArrivalDetail(qint64 lineId)
{
    return serviceCall<bool>(kService, "deleteArrivalDetail",
                             ServiceRequest::del("/Arrival/Detail/Delete", jsonBody(lineId), {{"id", queryValue(lineId)}}));
}

// ---- supplier invoices ----

QFuture<ZavoResponseDTO<ZavoList<ArrivalInvoice>>>
ArrivalService::searchArrivalInvoices(const ArrivalInvoiceFilter &filter)
{
    return serviceCall<ZavoList<ArrivalInvoice>>(kService, "searchArrivalInvoices",
                                                 ServiceRequest::post("/Arrival/Invoice/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<QList<ArrivalDeliveryNoteToInvoice>>>
ArrivalService::getDeliveryNotesToInvoice(const ArrivalToInvoiceFilter &filter)
{
    return serviceCall<QList<ArrivalDeliveryNoteToInvoice>>(
        kService, "getDeliveryNotesToInvoice",
        ServiceRequest::post("/Arrival/Invoice/DeliveryNotesToInvoice", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<ArrivalInvoicePreview>>
ArrivalService::previewArrivalInvoice(const ArrivalInvoicePreviewParameters &parameters)
{
    return serviceCall<ArrivalInvoicePreview>(kService, "previewArrivalInvoice",
                                              ServiceRequest::post("/Arrival/Invoice/Preview", jsonBody(parameters)));
}

QFuture<ZavoResponseDTO<ZavoDateTime>> ArrivalService::computeArrivalInvoiceDueDate(qint64 supplierId,
                                                                                    const ZavoDateTime &invoiceDate)
{
    return serviceCall<ZavoDateTime>(kService, "computeArrivalInvoiceDueDate",
                                     ServiceRequest::get("/Arrival/Invoice/DueDate",
                                                         {{"supplier_id", queryValue(supplierId)},
                                                          {"invoice_date", invoiceDate.toIso8601String()}}),
                                     &readDateTime);
}

QFuture<ZavoResponseDTO<bool>> ArrivalService::createArrivalInvoice(const ArrivalInvoiceControlParameters &parameters)
{
    return serviceCall<bool>(kService, "createArrivalInvoice",
                             ServiceRequest::post("/Arrival/Invoice/Generate", jsonBody(parameters)));
}

QFuture<ZavoResponseDTO<bool>> ArrivalService::deInvoiceArrival(qint64 invoiceId)
{
    return serviceCall<bool>(kService, "deInvoiceArrival",
                             ServiceRequest::del("/Arrival/Invoice/Delete", jsonBody(invoiceId),
                                                 {{"invoice_id", queryValue(invoiceId)}}));
}

QFuture<ZavoResponseDTO<qint64>>
ArrivalService::reventilateArrivalInvoiceByPeriod(const ArrivalReventilateByPeriodRequest &request)
{
    return serviceCall<qint64>(
        kService, "reventilateArrivalInvoiceByPeriod",
        withTimeout(ServiceRequest::post("/Arrival/Invoice/Reventilate/ByPeriod", jsonBody(request)),
                    kReallocationTimeout));
}

} // namespace zavo
