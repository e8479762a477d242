/*
 * Sends the deposit requests: products with their supplier references, returns on sales and on
 * arrivals, and a recalculation of all balances. Each public method builds a ServiceRequest and
 * passes it through small local helpers that end in serviceCall, which gives back a future of the
 * typed envelope. Sale and arrival returns have parallel sets of methods that differ in path and
 * model. No state is shared beyond two constants.
 */
#include "services/deposit/deposit_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {

const char *const kDepositService = "DepositService";
// Used by recalculAllBalances alone; the other requests keep the time-out that ServiceRequest sets
// by default.
constexpr int kDepositRecalculationTimeout = 3600;

// Adds the service name in one place. R appears only in the return type, so it cannot be deduced
// and each caller has to spell it out.
template<class R>
QFuture<ZavoResponseDTO<R>> depositCall(const char *method, const ServiceRequest &request)
{
    return serviceCall<R>(kDepositService, method, request);
}

// Serves the deletions that answer a bool. The id is sent twice: for id 5 the body is the bare
// number 5 and the query holds id=5. Keep both when changing this, since all three callers depend
// on it.
QFuture<ZavoResponseDTO<bool>> depositDelete(const char *method, const QString &path, qint64 id)
{
    return depositCall<bool>(method,
                             ServiceRequest::del(path, QByteArray::number(id),
                                                 {{"id", queryValue(id)}}));
}

// Fixes the answer type for the product calls, including the two on supplier references, which
// return the product and not the reference.
QFuture<ZavoResponseDTO<DepositProduct>> depositProductCall(const char *method,
                                                            const ServiceRequest &request)
{
    return depositCall<DepositProduct>(method, request);
}

} // namespace

// The filter travels as a JSON body, hence a POST for a call that only reads; the two return
// searches do the same.
QFuture<ZavoResponseDTO<ZavoList<DepositProduct>>> DepositService::getDepositProducts(
    const DepositProductFilter &filter)
{
    return depositCall<ZavoList<DepositProduct>>(
        "getDepositProducts", ServiceRequest::post("/Deposit/Product/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<DepositProduct>> DepositService::getDepositProductById(qint64 id)
{
    return depositProductCall("getDepositProductById",
                              ServiceRequest::get("/Deposit/Product/GetById",
                                                  {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<DepositProduct>> DepositService::createDepositProduct(
    const DepositProductCreate &body)
{
    return depositProductCall("createDepositProduct",
                              ServiceRequest::post("/Deposit/Product/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<DepositProduct>> DepositService::updateDepositProduct(
    const DepositProductUpdate &body)
{
    return depositProductCall("updateDepositProduct",
                              ServiceRequest::put("/Deposit/Product/Update", jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> DepositService::deleteDepositProduct(qint64 id)
{
    return depositDelete("deleteDepositProduct", "/Deposit/Product/Delete", id);
}

// Creating and changing a reference share this one call; there is no separate update for
// references.
QFuture<ZavoResponseDTO<DepositProduct>> DepositService::setSupplierReference(
    const DepositSupplierReferenceCreate &body)
{
    return depositProductCall("setSupplierReference",
                              ServiceRequest::post("/Deposit/Product/Reference/Set",
                                                   jsonBody(body)));
}

// Expects the id of the reference, not of the product. It repeats the body and query of
// depositDelete instead of calling it, because that helper answers a bool and this call answers a
// DepositProduct.
QFuture<ZavoResponseDTO<DepositProduct>> DepositService::deleteSupplierReference(qint64 referenceId)
{
    return depositProductCall("deleteSupplierReference",
                              ServiceRequest::del("/Deposit/Product/Reference/Delete",
                                                  QByteArray::number(referenceId),
                                                  {{"id", queryValue(referenceId)}}));
}

QFuture<ZavoResponseDTO<ZavoList<DepositSaleReturn>>> DepositService::searchSaleReturn(
    const DepositSaleReturnFilters &filter)
{
    return depositCall<ZavoList<DepositSaleReturn>>(
        "searchSaleReturn", ServiceRequest::post("/Deposit/Return/Sale/Search", jsonBody(filter)));
}

// Sale and arrival returns are fetched from different paths, so an id from searchArrivalReturn
// belongs with getArrivalReturnById and not here.
QFuture<ZavoResponseDTO<DepositSaleReturn>> DepositService::getSaleReturnById(qint64 id)
{
    return depositCall<DepositSaleReturn>("getSaleReturnById",
                                          ServiceRequest::get("/Deposit/Return/Sale/GetById",
                                                              {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<DepositSaleReturn>> DepositService::createSaleReturn(
    const DepositSaleReturnCreate &body)
{
    return depositCall<DepositSaleReturn>("createSaleReturn",
                                          ServiceRequest::post("/Deposit/Return/Sale/New",
                                                               jsonBody(body)));
}

// A PUT with the update model, while createSaleReturn posts a create model to another path; the
// two bodies are not interchangeable.
QFuture<ZavoResponseDTO<DepositSaleReturn>> DepositService::updateSaleReturn(
    const DepositSaleReturnUpdate &body)
{
    return depositCall<DepositSaleReturn>("updateSaleReturn",
                                          ServiceRequest::put("/Deposit/Return/Sale/Update",
                                                              jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> DepositService::deleteSaleReturn(qint64 id)
{
    return depositDelete("deleteSaleReturn", "/Deposit/Return/Sale/Delete", id);
}

// Arrival counterpart of searchSaleReturn, with its own filter and record types, so the compiler
// catches a mix-up of the two kinds.
QFuture<ZavoResponseDTO<ZavoList<DepositArrivalReturn>>> DepositService::searchArrivalReturn(
    const DepositArrivalReturnFilters &filter)
{
    return depositCall<ZavoList<DepositArrivalReturn>>(
        "searchArrivalReturn",
        ServiceRequest::post("/Deposit/Return/Arrival/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<DepositArrivalReturn>> DepositService::getArrivalReturnById(qint64 id)
{
    return depositCall<DepositArrivalReturn>("getArrivalReturnById",
                                             ServiceRequest::get("/Deposit/Return/Arrival/GetById",
                                                                 {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<DepositArrivalReturn>> DepositService::createArrivalReturn(
    const DepositArrivalReturnCreate &body)
{
    return depositCall<DepositArrivalReturn>("createArrivalReturn",
                                             ServiceRequest::post("/Deposit/Return/Arrival/New",
                                                                  jsonBody(body)));
}

QFuture<ZavoResponseDTO<DepositArrivalReturn>> DepositService::updateArrivalReturn(
    const DepositArrivalReturnUpdate &body)
{
    return depositCall<DepositArrivalReturn>("updateArrivalReturn",
                                             ServiceRequest::put("/Deposit/Return/Arrival/Update",
                                                                 jsonBody(body)));
}

// Shares depositDelete with the sale returns; only the path decides which kind of return is
// removed, so the id must come from an arrival return.
QFuture<ZavoResponseDTO<bool>> DepositService::deleteArrivalReturn(qint64 id)
{
    return depositDelete("deleteArrivalReturn", "/Deposit/Return/Arrival/Delete", id);
}

// Takes no identifier or filter: the request covers all balances and cannot be narrowed from here.
// The bool in the envelope is the only result, so balances already shown have to be loaded again.
QFuture<ZavoResponseDTO<bool>> DepositService::recalculAllBalances()
{
    // std::nullopt means the POST has no body at all, which differs from sending an empty JSON
    // object.
    ServiceRequest request = ServiceRequest::post("/Deposit/Balance/RecalculAll", std::nullopt);
    // Must be set before depositCall, which takes the request as const and passes it straight on.
    // Without it the recalculation would run under the default time-out of ordinary calls.
    request.timeout = kDepositRecalculationTimeout;
    return depositCall<bool>("recalculAllBalances", request);
}

} // namespace zavo
