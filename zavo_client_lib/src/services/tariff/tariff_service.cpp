/*
 * Builds the requests for tariffs, their product lines, base tariffs and conditional prices, and
 * passes each to serviceCall with the payload type to expect. Each kind of record has its own path
 * segment below /Tariff, while the tariffs themselves sit directly under it. The methods share no
 * state and can be called in any order as far as this code goes. Only the tariff update sets a
 * timeout of its own; the others send the request just as the ServiceRequest factory made it.
 */
#include "services/tariff/tariff_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
// Must stay a compile-time literal: serviceCall receives it as a bare pointer, and a literal stays
// valid for the whole run.
constexpr const char *kTariffService = "TariffService";
} // namespace

QFuture<ZavoResponseDTO<ZavoList<Tariff>>> TariffService::getTariffs()
{
    // Sends neither a filter nor a page, so the caller can't narrow the result. The product lines
    // are asked for separately, through getProductTariff.
    return serviceCall<ZavoList<Tariff>>(kTariffService,
                                         "getTariffs",
                                         ServiceRequest::get("/Tariff/GetAll"));
}

QFuture<ZavoResponseDTO<Tariff>> TariffService::getTariff(qint64 tariffId)
{
    return serviceCall<Tariff>(kTariffService,
                               "getTariff",
                               ServiceRequest::get("/Tariff/GetById",
                                                   {{"id", queryValue(tariffId)}}));
}

QFuture<ZavoResponseDTO<Tariff>> TariffService::createTariff(const TariffCreate &create)
{
    // Keeps the default timeout, unlike updateTariff; only the update is given the longer wait.
    return serviceCall<Tariff>(kTariffService,
                               "createTariff",
                               ServiceRequest::post("/Tariff/New", jsonBody(create)));
}

QFuture<ZavoResponseDTO<Tariff>> TariffService::updateTariff(const TariffUpdate &update)
{
    // A named local, not a temporary inside the call, so that the timeout can be changed between
    // building the request and sending it.
    ServiceRequest request = ServiceRequest::put("/Tariff/Update", jsonBody(update));
    // 600 seconds are 10 minutes, which leaves the server time to expand bulk additions before the
    // client gives up.
    request.timeout = kUpdateTimeoutSeconds;
    // std::move gives up the local request, so nothing may read it after this line; set further
    // fields above it.
    return serviceCall<Tariff>(kTariffService, "updateTariff", std::move(request));
}

QFuture<ZavoResponseDTO<bool>> TariffService::deleteTariff(qint64 tariffId)
{
    // The id is sent twice, as the JSON body and as the query item id, and both must name the same
    // tariff.
    return serviceCall<bool>(kTariffService,
                             "deleteTariff",
                             ServiceRequest::del("/Tariff/Delete",
                                                 jsonBody(tariffId),
                                                 {{"id", queryValue(tariffId)}}));
}

QFuture<ZavoResponseDTO<ZavoList<TariffProduct>>> TariffService::getProductTariff(
    const TariffProductFilter &filter)
{
    // Despite the singular name, the payload is a list: the filter decides which product lines
    // come back.
    return serviceCall<ZavoList<TariffProduct>>(kTariffService,
                                                "getProductTariff",
                                                ServiceRequest::post("/Tariff/TariffProduct/Search",
                                                                     jsonBody(filter)));
}

QFuture<ZavoResponseDTO<TariffProduct>> TariffService::getTariffProductByProductId(qint64 tariffId,
                                                                                   qint64 productId)
{
    // Both parameters are qint64, so swapped arguments would compile and simply ask for another
    // line; the query keys show which is which. A reply without payload means that there is no
    // such line, so check for it before reading the price.
    return serviceCall<TariffProduct>(kTariffService,
                                      "getTariffProductByProductId",
                                      ServiceRequest::get("/Tariff/TariffProduct/GetByProductId",
                                                          {{"tariff_id", queryValue(tariffId)},
                                                           {"product_id", queryValue(productId)}}));
}

QFuture<ZavoResponseDTO<TariffBase>> TariffService::setBaseTariff(const TariffBaseSet &set)
{
    // Setting is a POST with no separate create and update calls, so the caller need not know
    // whether a base tariff exists already.
    return serviceCall<TariffBase>(kTariffService,
                                   "setBaseTariff",
                                   ServiceRequest::post("/Tariff/Base/Set", jsonBody(set)));
}

QFuture<ZavoResponseDTO<ZavoList<TariffBase>>> TariffService::setBaseTariffs(
    const QList<TariffBaseSet> &sets)
{
    // The whole list goes out in one request: three entries make one call, not three calls of
    // setBaseTariff. An empty list is not caught here and is still sent.
    return serviceCall<ZavoList<TariffBase>>(kTariffService,
                                             "setBaseTariffs",
                                             ServiceRequest::post("/Tariff/Base/Set/Batch",
                                                                  jsonBody(sets)));
}

QFuture<ZavoResponseDTO<ZavoList<TariffConditionalPrice>>> TariffService::getConditionalPrices(
    const TariffConditionalPriceFilter &filter)
{
    // The filter is the only input, so any limit to one tariff or product has to be set in it.
    return serviceCall<ZavoList<TariffConditionalPrice>>(
        kTariffService,
        "getConditionalPrices",
        ServiceRequest::post("/Tariff/ConditionalPrice/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<TariffConditionalPrice>> TariffService::createConditionalPrice(
    const TariffConditionalPriceCreate &create)
{
    return serviceCall<TariffConditionalPrice>(kTariffService,
                                               "createConditionalPrice",
                                               ServiceRequest::post("/Tariff/ConditionalPrice/New",
                                                                    jsonBody(create)));
}

QFuture<ZavoResponseDTO<TariffConditionalPrice>> TariffService::updateConditionalPrice(
    const TariffConditionalPriceUpdate &update)
{
    // The id of the price to change has to be inside the update, since the path and the query
    // carry none.
    return serviceCall<TariffConditionalPrice>(
        kTariffService,
        "updateConditionalPrice",
        ServiceRequest::put("/Tariff/ConditionalPrice/Update", jsonBody(update)));
}

QFuture<ZavoResponseDTO<bool>> TariffService::deleteConditionalPrice(qint64 conditionalPriceId)
{
    // Takes the id of the conditional price itself; passing a tariff id would compile just as
    // well, as both are plain qint64.
    return serviceCall<bool>(kTariffService,
                             "deleteConditionalPrice",
                             ServiceRequest::del("/Tariff/ConditionalPrice/Delete",
                                                 jsonBody(conditionalPriceId),
                                                 {{"id", queryValue(conditionalPriceId)}}));
}

} // namespace zavo
