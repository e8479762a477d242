/*
 * Sends each history search as one POST with the filter as its JSON body and answers with a page
 * of entries. The public methods differ in path and in the method name passed along; a local
 * helper builds the request for all of them.
 */
#include "services/audit/audit_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kAuditService = "AuditService";

// The query is empty unless a caller gives one; only the value list search does.
QFuture<AuditService::Page> search(const char *method,
                                   const QString &path,
                                   const AuditFilter &filter,
                                   QueryItems query = {})
{
    return serviceCall<ZavoList<AuditEntry>>(kAuditService,
                                             method,
                                             ServiceRequest::post(path, jsonBody(filter), query));
}
} // namespace

QFuture<AuditService::Page> AuditService::searchAudits(const AuditFilter &filter)
{
    return search("searchAudits", "/Audit/Search", filter);
}

QFuture<AuditService::Page> AuditService::searchSaleAudits(const AuditFilter &filter)
{
    return search("searchSaleAudits", "/Audit/Sale/Search", filter);
}

QFuture<AuditService::Page> AuditService::searchArrivalAudits(const AuditFilter &filter)
{
    return search("searchArrivalAudits", "/Audit/Arrival/Search", filter);
}

QFuture<AuditService::Page> AuditService::searchInventoryAudits(const AuditFilter &filter)
{
    return search("searchInventoryAudits", "/Audit/Inventory/Search", filter);
}

QFuture<AuditService::Page> AuditService::searchMovementAudits(const AuditFilter &filter)
{
    return search("searchMovementAudits", "/Audit/Movement/Search", filter);
}

QFuture<AuditService::Page> AuditService::searchValueListAudits(const QString &code,
                                                                const AuditFilter &filter)
{
    // The list's code travels in the URL query, not in the filter, so the same filter can be
    // reused for another list.
    return search("searchValueListAudits", "/Audit/ValueList/Search", filter, {{"code", code}});
}

} // namespace zavo
