#include "services/government/gouvernment_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kGouvernmentService = "GouvernmentService";
}

QFuture<ZavoResponseDTO<QList<GouvFirm>>> GouvernmentService::getCompanyFromSiret(
    const QString &siret)
{
    return serviceCall<QList<GouvFirm>>(kGouvernmentService,
                                        "getCompanyFromSiret",
                                        ServiceRequest::get("/Government/SearchFromSiret",
                                                            {{"siret", siret}}));
}

QFuture<ZavoResponseDTO<QList<GouvFirm>>> GouvernmentService::getCompanyFromName(const QString &name)
{
    return serviceCall<QList<GouvFirm>>(kGouvernmentService,
                                        "getCompanyFromName",
                                        ServiceRequest::get("/Government/SearchFromName",
                                                            {{"name", name}}));
}

} // namespace zavo
