#include "services/tax/vat_service.h"

#include "helpers/service_call.h"

namespace zavo {

QFuture<ZavoResponseDTO<ZavoList<VatRate>>> VatService::getVATRates(const VatRateFilter &filter)
{
    return serviceCall<ZavoList<VatRate>>("VatService",
                                          "getVATRates",
                                          ServiceRequest::post("/Vat/Rate/Search",
                                                               jsonBody(filter)));
}

} // namespace zavo
