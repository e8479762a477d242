#include "services/accounting/cost_service.h"

#include "helpers/service_call.h"

namespace zavo {

QFuture<ZavoResponseDTO<ZavoList<Cost>>> CostService::getCosts(const CostFilter &filter)
{
    return serviceCall<ZavoList<Cost>>("CostService",
                                       "getCosts",
                                       ServiceRequest::post("/Cost/Search", jsonBody(filter)));
}

} // namespace zavo
