#include "services/data_import/remote_volume_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kService = "RemoteVolumeService";
}

QFuture<ZavoResponseDTO<RemoteVolume>> RemoteVolumeService::create(const RemoteVolumeCreate &volume)
{
    return serviceCall<RemoteVolume>(kService,
                                     "create",
                                     ServiceRequest::post("/RemoteVolume/New",
                                                          jsonBody(volume),
                                                          {{QStringLiteral("check"),
                                                            queryValue(false)}}));
}

QFuture<ZavoResponseDTO<RemoteVolume>> RemoteVolumeService::update(const RemoteVolumeUpdate &volume)
{
    return serviceCall<RemoteVolume>(kService,
                                     "update",
                                     ServiceRequest::put("/RemoteVolume/Update",
                                                         jsonBody(volume),
                                                         {{QStringLiteral("check"),
                                                           queryValue(true)}}));
}

QFuture<ZavoResponseDTO<ZavoList<RemoteVolume>>> RemoteVolumeService::search(
    const RemoteVolumeFilters &filters)
{
    return serviceCall<ZavoList<RemoteVolume>>(kService,
                                               "search",
                                               ServiceRequest::post("/RemoteVolume/Search",
                                                                    jsonBody(filters)));
}

QFuture<ZavoResponseDTO<QList<RemoteVolumeItem>>> RemoteVolumeService::listDirectory(qint64 id)
{
    return serviceCall<QList<RemoteVolumeItem>>(kService,
                                                "listDirectory",
                                                ServiceRequest::get("/RemoteVolume/ListDirectory",
                                                                    {{QStringLiteral("id"),
                                                                      queryValue(id)}}));
}

} // namespace zavo
