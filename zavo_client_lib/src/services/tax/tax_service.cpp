#include "services/tax/tax_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kTaxService = "TaxService";
}

QFuture<ZavoResponseDTO<ZavoList<TaxTax>>> TaxService::getTaxes()
{
    return serviceCall<ZavoList<TaxTax>>(kTaxService,
                                         "getTaxes",
                                         ServiceRequest::get("/Tax/Tax/GetAll"));
}

QFuture<ZavoResponseDTO<ZavoList<TaxCustomerProfile>>> TaxService::getCustomerProfiles()
{
    return serviceCall<ZavoList<TaxCustomerProfile>>(kTaxService,
                                                     "getCustomerProfiles",
                                                     ServiceRequest::get(
                                                         "/Tax/Profile/Customer/GetAll"));
}

} // namespace zavo
