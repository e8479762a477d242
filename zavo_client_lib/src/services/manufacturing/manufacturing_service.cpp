/*
 * Turns typed production and recipe calls into HTTP requests under "/Manufacturing". A method
 * picks the verb and path, puts its argument in the query or the JSON body, and passes the request
 * to serviceCall, whose template argument names the type expected inside the response envelope.
 * The methods keep no state and do not call one another, so this code imposes no order of calls.
 */
#include "services/manufacturing/manufacturing_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kManufacturingService = "ManufacturingService";
} // namespace

// The search is a POST because the filter travels as a JSON body rather than as query items. Only
// here does the envelope hold a ZavoList; the other production reads answer a single order.
QFuture<ZavoResponseDTO<ZavoList<ManufacturingProduction>>> ManufacturingService::getProductions(
    const ManufacturingProductionFilter &filter)
{
    return serviceCall<ZavoList<ManufacturingProduction>>(
        kManufacturingService,
        "getProductions",
        ServiceRequest::post("/Manufacturing/Production/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<ManufacturingProduction>> ManufacturingService::getProduction(qint64 id)
{
    return serviceCall<ManufacturingProduction>(kManufacturingService,
                                                "getProduction",
                                                ServiceRequest::get(
                                                    "/Manufacturing/Production/GetById",
                                                    {{"id", queryValue(id)}}));
}

// Differs from getProduction by its path and by the "lot_id" key. Both identifiers are plain
// qint64 values, so the compiler accepts a production id here by mistake.
QFuture<ZavoResponseDTO<ManufacturingProduction>> ManufacturingService::getProductionByLotId(
    qint64 lotId)
{
    return serviceCall<ManufacturingProduction>(kManufacturingService,
                                                "getProductionByLotId",
                                                ServiceRequest::get(
                                                    "/Manufacturing/Production/GetByLotId",
                                                    {{"lot_id", queryValue(lotId)}}));
}

QFuture<ZavoResponseDTO<ManufacturingProduction>> ManufacturingService::createProduction(
    const ManufacturingProductionCreate &body)
{
    return serviceCall<ManufacturingProduction>(
        kManufacturingService,
        "createProduction",
        ServiceRequest::post("/Manufacturing/Production/New", jsonBody(body)));
}

// No separate identifier is sent, in the query or in the path, so the order to change can only be
// named by the body itself.
QFuture<ZavoResponseDTO<ManufacturingProduction>> ManufacturingService::updateProduction(
    const ManufacturingProductionUpdate &body)
{
    return serviceCall<ManufacturingProduction>(
        kManufacturingService,
        "updateProduction",
        ServiceRequest::put("/Manufacturing/Production/Update", jsonBody(body)));
}

// For id 42 the body is the two characters 42. A bare number is already a complete JSON document,
// so jsonBody is not needed.
QFuture<ZavoResponseDTO<bool>> ManufacturingService::deleteProduction(qint64 id)
{
    return serviceCall<bool>(kManufacturingService,
                             "deleteProduction",
                             ServiceRequest::del("/Manufacturing/Production/Delete",
                                                 QByteArray::number(id),
                                                 {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<ManufacturingBom>> ManufacturingService::createBom(
    const ManufacturingBomCreate &body)
{
    return serviceCall<ManufacturingBom>(kManufacturingService,
                                         "createBom",
                                         ServiceRequest::post("/Manufacturing/Bom/New",
                                                              jsonBody(body)));
}

} // namespace zavo
