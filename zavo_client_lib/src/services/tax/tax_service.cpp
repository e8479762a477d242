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

QFuture<ZavoResponseDTO<TaxCustomerProfile>> TaxService::getCustomerProfileById(qint64 profileId)
{
    return serviceCall<TaxCustomerProfile>(kTaxService,
                                           "getCustomerProfileById",
                                           ServiceRequest::get("/Tax/Profile/Customer/GetById",
                                                               {{"profile_id",
                                                                 QString::number(profileId)}}));
}

QFuture<ZavoResponseDTO<TaxSupplierProfile>> TaxService::getSupplierProfileById(qint64 profileId)
{
    return serviceCall<TaxSupplierProfile>(kTaxService,
                                           "getSupplierProfileById",
                                           ServiceRequest::get("/Tax/Profile/Supplier/GetById",
                                                               {{"profile_id",
                                                                 QString::number(profileId)}}));
}

} // namespace zavo
