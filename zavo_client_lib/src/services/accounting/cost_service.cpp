/*
 * Maps each cost operation to one fixed path under "/Cost" and passes the request to serviceCall
 * with a service label and a method label. The template argument names the payload type expected
 * in the envelope, and the methods share nothing but the service label.
 */
#include "services/accounting/cost_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
const char *const kCostService = "CostService";
}

QFuture<ZavoResponseDTO<ZavoList<Cost>>> CostService::getCosts(const CostFilter &filter)
{
    return serviceCall<ZavoList<Cost>>(kCostService,
                                       "getCosts",
                                       ServiceRequest::post("/Cost/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<Cost>> CostService::getCost(const CostGet &key)
{
    // The key goes in the body, because a cost has no single number that could stand in a query.
    return serviceCall<Cost>(kCostService, "getCost", ServiceRequest::post("/Cost/Get", jsonBody(key)));
}

QFuture<ZavoResponseDTO<Cost>> CostService::createCost(const CostCreate &body)
{
    return serviceCall<Cost>(kCostService,
                             "createCost",
                             ServiceRequest::post("/Cost/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<Cost>> CostService::updateCost(const CostUpdate &body)
{
    return serviceCall<Cost>(kCostService,
                             "updateCost",
                             ServiceRequest::put("/Cost/Update", jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> CostService::deleteCost(const CostDelete &key)
{
    return serviceCall<bool>(kCostService,
                             "deleteCost",
                             ServiceRequest::post("/Cost/Delete", jsonBody(key)));
}

QFuture<ZavoResponseDTO<ZavoList<CostUnit>>> CostService::getUnits()
{
    // Takes neither filter nor body, so a plain GET is enough; the units still come as a ZavoList
    // object rather than a bare array.
    return serviceCall<ZavoList<CostUnit>>(kCostService,
                                           "getUnits",
                                           ServiceRequest::get("/Cost/Unit/GetAll"));
}

} // namespace zavo
