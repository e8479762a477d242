/*
 * Turns each remote volume operation into one request and hands it to serviceCall, which yields a
 * future of the typed response envelope. No state is kept between calls, so they can be made in
 * any order. Saving methods send the model as a JSON body and differ in the "check" flag they add
 * to the query.
 */
#include "services/data_import/remote_volume_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kRemoteVolumeService = "RemoteVolumeService";
}

QFuture<ZavoResponseDTO<RemoteVolume>> RemoteVolumeService::create(const RemoteVolumeCreate &volume)
{
    // Sends check=false, the opposite of update; the flag is fixed here, so callers cannot choose
    // it.
    return serviceCall<RemoteVolume>(kRemoteVolumeService,
                                     "create",
                                     ServiceRequest::post("/RemoteVolume/New",
                                                          jsonBody(volume),
                                                          {{QStringLiteral("check"),
                                                            queryValue(false)}}));
}

QFuture<ZavoResponseDTO<RemoteVolume>> RemoteVolumeService::update(const RemoteVolumeUpdate &volume)
{
    // Sends check=true along with the changed volume.
    return serviceCall<RemoteVolume>(kRemoteVolumeService,
                                     "update",
                                     ServiceRequest::put("/RemoteVolume/Update",
                                                         jsonBody(volume),
                                                         {{QStringLiteral("check"),
                                                           queryValue(true)}}));
}

QFuture<ZavoResponseDTO<ZavoList<RemoteVolume>>> RemoteVolumeService::search(
    const RemoteVolumeFilters &filters)
{
    // A search goes out as a POST because the filters travel as a JSON body.
    return serviceCall<ZavoList<RemoteVolume>>(kRemoteVolumeService,
                                               "search",
                                               ServiceRequest::post("/RemoteVolume/Search",
                                                                    jsonBody(filters)));
}

QFuture<ZavoResponseDTO<QList<RemoteVolumeItem>>> RemoteVolumeService::listDirectory(qint64 id)
{
    // The answer is a bare QList, not the ZavoList that search returns.
    return serviceCall<QList<RemoteVolumeItem>>(kRemoteVolumeService,
                                                "listDirectory",
                                                ServiceRequest::get("/RemoteVolume/ListDirectory",
                                                                    {{QStringLiteral("id"),
                                                                      queryValue(id)}}));
}

} // namespace zavo
