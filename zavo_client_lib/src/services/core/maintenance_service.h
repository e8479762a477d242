#pragma once

#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

class MaintenanceService
{
public:
    MaintenanceService() = delete;
    // True while the server is in maintenance.
    static QFuture<ZavoResponseDTO<bool>> isInMaintenance();
};

} // namespace zavo
