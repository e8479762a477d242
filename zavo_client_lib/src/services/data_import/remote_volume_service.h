#pragma once

#include "models/common/zavo_list.h"
#include "models/data_import/remote_volume.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>

namespace zavo {

// REST client of the server resource "/RemoteVolume": the file stores the
// server opens for import tasks, and the listing of their folders.
class RemoteVolumeService
{
public:
    RemoteVolumeService() = delete;

    static QFuture<ZavoResponseDTO<RemoteVolume>> create(const RemoteVolumeCreate &volume);
    static QFuture<ZavoResponseDTO<RemoteVolume>> update(const RemoteVolumeUpdate &volume);
    static QFuture<ZavoResponseDTO<ZavoList<RemoteVolume>>> search(
        const RemoteVolumeFilters &filters);
    static QFuture<ZavoResponseDTO<QList<RemoteVolumeItem>>> listDirectory(qint64 id);
};

} // namespace zavo
