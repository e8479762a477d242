#include "services/module/module_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kService = "ModuleService";
}

QFuture<ZavoResponseDTO<AllModules>> ModuleService::getAllModules()
{
    return serviceCall<AllModules>(kService, "getAllModules", ServiceRequest::get("/Module/GetAll"));
}

} // namespace zavo
