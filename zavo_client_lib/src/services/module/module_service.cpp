/*
 * Maps typed module operations to requests under "/Module". The settings calls go through two
 * private templates: getModule builds a GET, updateModule a PUT with the parameter record as JSON,
 * and both take their path from modulePath. Listing, installing and uninstalling have paths of
 * another shape and call serviceCall directly. No state is kept between calls.
 */
#include "services/module/module_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {

constexpr const char *kModuleService = "ModuleService";

// "/Module/Fish/Get", "/Module/SupplyInput/Update"...
QString modulePath(const char *segment, const char *action)
{
    // Passing both values to one arg() call fills %1 and %2 in a single pass, so inserted text is
    // not searched for markers again. The values go in unescaped, which suits the plain literals
    // used by the callers here.
    return QStringLiteral("/Module/%1/%2").arg(QLatin1String(segment), QLatin1String(action));
}

// M appears only in the return type, so it cannot be deduced and the caller must name it. Nothing
// ties M to the segment: asking for FishModule with "Meat" would compile and then read one
// module's answer as another's type.
template<class M>
QFuture<ZavoResponseDTO<M>> getModule(const char *method, const char *segment)
{
    return serviceCall<M>(kModuleService, method, ServiceRequest::get(modulePath(segment, "Get")));
}

// M is named by the caller while P is deduced from the argument, which is why M comes first in the
// template list. P must be a type that jsonBody accepts. As in getModule, the method name, segment
// and M have to be kept in step by hand.
template<class M, class P>
QFuture<ZavoResponseDTO<M>> updateModule(const char *method,
                                         const char *segment,
                                         const P &parameters)
{
    return serviceCall<M>(kModuleService,
                          method,
                          ServiceRequest::put(modulePath(segment, "Update"), jsonBody(parameters)));
}

} // namespace

// The path has no module segment, so modulePath, which always yields three parts, does not fit
// here.
QFuture<ZavoResponseDTO<AllModules>> ModuleService::getAllModules()
{
    return serviceCall<AllModules>(kModuleService, "getAllModules", ServiceRequest::get("/Module/GetAll"));
}

// The query is the third argument of put, so std::nullopt has to fill the body's place before it.
// The code is already text and goes in without queryValue.
QFuture<ZavoResponseDTO<bool>> ModuleService::installModule(const QString &code)
{
    return serviceCall<bool>(kModuleService,
                             "installModule",
                             ServiceRequest::put("/Module/Install", std::nullopt, {{"code", code}}));
}

QFuture<ZavoResponseDTO<bool>> ModuleService::uninstallModule(const QString &code)
{
    return serviceCall<bool>(kModuleService,
                             "uninstallModule",
                             ServiceRequest::put("/Module/Uninstall",
                                                 std::nullopt,
                                                 {{"code", code}}));
}

QFuture<ZavoResponseDTO<FishModule>> ModuleService::getFishModule()
{
    return getModule<FishModule>("getFishModule", "Fish");
}

// The record sent and the record answered are different types: FishParameter goes out and a whole
// FishModule is expected back. The other update methods follow the same pattern.
QFuture<ZavoResponseDTO<FishModule>> ModuleService::updateFishModule(const FishParameter &parameters)
{
    return updateModule<FishModule>("updateFishModule", "Fish", parameters);
}

QFuture<ZavoResponseDTO<AlcoholModule>> ModuleService::getAlcoholModule()
{
    return getModule<AlcoholModule>("getAlcoholModule", "Alcohol");
}

QFuture<ZavoResponseDTO<AlcoholModule>> ModuleService::updateAlcoholModule(
    const AlcoholParameter &parameters)
{
    return updateModule<AlcoholModule>("updateAlcoholModule", "Alcohol", parameters);
}

QFuture<ZavoResponseDTO<CustomsModule>> ModuleService::getCustomsModule()
{
    return getModule<CustomsModule>("getCustomsModule", "Customs");
}

QFuture<ZavoResponseDTO<CustomsModule>> ModuleService::updateCustomsModule(
    const CustomsParameter &parameters)
{
    return updateModule<CustomsModule>("updateCustomsModule", "Customs", parameters);
}

// The segment is one word, "SupplyInput", giving "/Module/SupplyInput/Get"; the update method must
// use the same spelling to reach the same module.
QFuture<ZavoResponseDTO<SupplyInputModule>> ModuleService::getSupplyInputModule()
{
    return getModule<SupplyInputModule>("getSupplyInputModule", "SupplyInput");
}

QFuture<ZavoResponseDTO<SupplyInputModule>> ModuleService::updateSupplyInputModule(
    const SupplyInputParameter &parameters)
{
    return updateModule<SupplyInputModule>("updateSupplyInputModule", "SupplyInput", parameters);
}

QFuture<ZavoResponseDTO<MeatModule>> ModuleService::getMeatModule()
{
    return getModule<MeatModule>("getMeatModule", "Meat");
}

QFuture<ZavoResponseDTO<MeatModule>> ModuleService::updateMeatModule(const MeatParameter &parameters)
{
    return updateModule<MeatModule>("updateMeatModule", "Meat", parameters);
}

QFuture<ZavoResponseDTO<B2bModule>> ModuleService::getB2bModule()
{
    return getModule<B2bModule>("getB2bModule", "B2b");
}

QFuture<ZavoResponseDTO<B2bModule>> ModuleService::updateB2bModule(const B2bParameter &parameters)
{
    return updateModule<B2bModule>("updateB2bModule", "B2b", parameters);
}

QFuture<ZavoResponseDTO<QuadraModule>> ModuleService::getQuadraModule()
{
    return getModule<QuadraModule>("getQuadraModule", "Quadra");
}

QFuture<ZavoResponseDTO<QuadraModule>> ModuleService::updateQuadraModule(
    const QuadraParameter &parameters)
{
    return updateModule<QuadraModule>("updateQuadraModule", "Quadra", parameters);
}

} // namespace zavo
