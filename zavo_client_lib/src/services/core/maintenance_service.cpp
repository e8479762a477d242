/*
 * Asks the server for its maintenance flag through one GET with unchanged request settings, and
 * passes the boolean answer on.
 */
#include "services/core/maintenance_service.h"

#include "helpers/service_call.h"

namespace zavo {

QFuture<ZavoResponseDTO<bool>> MaintenanceService::isInMaintenance()
{
    return serviceCall<bool>("MaintenanceService",
                             "isInMaintenance",
                             ServiceRequest::get(QStringLiteral("/_Maintenance/IsInMaintenance")));
}

} // namespace zavo
