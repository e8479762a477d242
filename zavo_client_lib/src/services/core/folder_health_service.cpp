/*
 * Probes a server chosen by the caller with one GET, replacing the request's base URL, timeout in
 * seconds, token use and failure text before it is sent.
 */
#include "services/core/folder_health_service.h"

#include "helpers/service_call.h"

namespace zavo {

QFuture<ZavoResponseDTO<bool>> FolderHealthService::checkApiExist(const QString &baseUrl)
{
    ServiceRequest request = ServiceRequest::get(QStringLiteral("/_Info/Health"));
    request.baseUrl = baseUrl;
    request.timeout = 10;
    request.withToken = false;
    request.fixedFailureTextKey = QStringLiteral("error_contact_server_is_not_type_zavo");
    return serviceCall<bool>("FolderHealthService", "checkApiExist", request);
}

} // namespace zavo
