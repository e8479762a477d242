#pragma once

#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QString>

namespace zavo {

class FolderHealthService
{
public:
    FolderHealthService() = delete;
    // Probes a folder's server (any base URL, not only the selected one).
    static QFuture<ZavoResponseDTO<bool>> checkApiExist(const QString &baseUrl);
};

} // namespace zavo
