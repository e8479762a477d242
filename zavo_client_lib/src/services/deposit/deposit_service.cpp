#include "services/deposit/deposit_service.h"

#include "helpers/service_call.h"

namespace zavo {

QFuture<ZavoResponseDTO<DepositProduct>> DepositService::getDepositProductById(qint64 id)
{
    return serviceCall<DepositProduct>("DepositService",
                                       "getDepositProductById",
                                       ServiceRequest::get("/Deposit/Product/GetById",
                                                           {{"id", queryValue(id)}}));
}

} // namespace zavo
