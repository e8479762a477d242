#include "services/company/company_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kCompanyService = "CompanyService";
}

QFuture<ZavoResponseDTO<CompanyInfo>> CompanyService::get()
{
    // "checkNull=false" asks for a success with a null payload, not an error,
    // when the folder has no record yet.
    return serviceCall<CompanyInfo>(kCompanyService,
                                    "get",
                                    ServiceRequest::get("/Company/Get", {{"checkNull", "false"}}));
}

QFuture<ZavoResponseDTO<CompanyInfo>> CompanyService::create(const CompanyInfoCreate &body)
{
    return serviceCall<CompanyInfo>(kCompanyService,
                                    "create",
                                    ServiceRequest::post("/Company/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<CompanyInfo>> CompanyService::update(const CompanyInfoUpdate &body)
{
    return serviceCall<CompanyInfo>(kCompanyService,
                                    "update",
                                    ServiceRequest::put("/Company/Update", jsonBody(body)));
}

} // namespace zavo
