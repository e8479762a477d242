/*
 * Sends the requests for supply follow-up lines, the status catalogue and the purchasing teams,
 * one serviceCall per operation. Two private helpers sit behind the public methods: one carries
 * the line search, the other serves both creation and update of a status. Filters and changes
 * travel as JSON bodies, while single identifiers travel as query items whose keys vary by
 * endpoint. Nothing is cached, so a caller that changes a status or a team has to ask again for
 * the lists it shows.
 */
#include "services/provisioning/provisioning_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
// Label shared by all calls of this service; the method name beside it tells them apart.
constexpr const char *kProvisioningService = "ProvisioningService";
}

// ---- lines ----

QFuture<ZavoResponseDTO<ZavoList<ProvisioningLine>>> ProvisioningService::searchLines(
    const ProvisioningLineFilter &filter)
{
    // Pure forwarding: the filter is passed on unchanged and the request itself is built in
    // _searchLines.
    return _searchLines(filter);
}

QFuture<ZavoResponseDTO<ZavoList<ProvisioningLine>>> ProvisioningService::_searchLines(
    const ProvisioningLineFilter &filter)
{
    // The label is the public name searchLines, without the underscore, so it matches what callers
    // invoke.
    return serviceCall<ZavoList<ProvisioningLine>>(kProvisioningService,
                                                   "searchLines",
                                                   ServiceRequest::post("/Provisioning/Line/Search",
                                                                        jsonBody(filter)));
}

QFuture<ZavoResponseDTO<QList<ProvisioningLineHistory>>> ProvisioningService::getLineHistory(
    qint64 salesLineId)
{
    // The sales line identifier is sent under the key detail_id.
    return serviceCall<QList<ProvisioningLineHistory>>(
        kProvisioningService,
        "getLineHistory",
        ServiceRequest::get("/Provisioning/Line/History", {{"detail_id", queryValue(salesLineId)}}));
}

QFuture<ZavoResponseDTO<ProvisioningLine>> ProvisioningService::updateLine(
    const ProvisioningLineUpdate &update)
{
    // The line comes back as payload, so the caller can replace its own copy without another
    // search.
    return serviceCall<ProvisioningLine>(kProvisioningService,
                                         "updateLine",
                                         ServiceRequest::put("/Provisioning/Line/Update",
                                                             jsonBody(update)));
}

// ---- status catalogue ----

QFuture<ZavoResponseDTO<ProvisioningStatusCatalog>> ProvisioningService::getStatusCatalog()
{
    // Takes no filter: the catalogue is requested as one ProvisioningStatusCatalog object, not as
    // a list of statuses.
    return serviceCall<ProvisioningStatusCatalog>(kProvisioningService,
                                                  "getStatusCatalog",
                                                  ServiceRequest::get(
                                                      "/Provisioning/Status/GetAll"));
}

QFuture<ZavoResponseDTO<SupplyStatus>> ProvisioningService::newStatus(const SupplyStatus &status)
{
    // The method name is passed along because _saveStatus serves two operations and could not
    // label them by itself.
    return _saveStatus("newStatus", status, true);
}

QFuture<ZavoResponseDTO<SupplyStatus>> ProvisioningService::updateStatus(const SupplyStatus &status)
{
    return _saveStatus("updateStatus", status, false);
}

QFuture<ZavoResponseDTO<SupplyStatus>> ProvisioningService::_saveStatus(const char *method,
                                                                        const SupplyStatus &status,
                                                                        bool isNew)
{
    // isNew selects verb and path together: true gives POST on "/Provisioning/Status/New", false
    // gives PUT on "/Provisioning/Status/Update". They must change as a pair. The status is
    // serialised exactly as received in both cases; nothing is reset for a new one.
    return serviceCall<SupplyStatus>(kProvisioningService,
                                     method,
                                     isNew ? ServiceRequest::post("/Provisioning/Status/New",
                                                                  jsonBody(status))
                                           : ServiceRequest::put("/Provisioning/Status/Update",
                                                                 jsonBody(status)));
}

QFuture<ZavoResponseDTO<bool>> ProvisioningService::deleteStatus(qint64 statusId)
{
    // The arguments are path, body and query, so std::nullopt holds the body's place. The
    // identifier travels in the query only, unlike the product deletions, which repeat it in the
    // body.
    return serviceCall<bool>(kProvisioningService,
                             "deleteStatus",
                             ServiceRequest::del("/Provisioning/Status/Delete",
                                                 std::nullopt,
                                                 {{"status_id", queryValue(statusId)}}));
}

// ---- purchasing teams ----

QFuture<ZavoResponseDTO<QList<ProvisioningTeamUser>>> ProvisioningService::getTeamUsers()
{
    // The request carries no team identifier, so the users are not narrowed to one team here;
    // getTeamSuppliers, by contrast, takes one.
    return serviceCall<QList<ProvisioningTeamUser>>(kProvisioningService,
                                                    "getTeamUsers",
                                                    ServiceRequest::get(
                                                        "/Provisioning/Team/Users"));
}

QFuture<ZavoResponseDTO<QList<ProvisioningSupplier>>> ProvisioningService::getTeamSuppliers(
    qint64 teamId)
{
    return serviceCall<QList<ProvisioningSupplier>>(
        kProvisioningService,
        "getTeamSuppliers",
        ServiceRequest::get("/Provisioning/Team/Suppliers", {{"team_id", queryValue(teamId)}}));
}

QFuture<ZavoResponseDTO<bool>> ProvisioningService::assignUserTeam(
    const ProvisioningTeamAssign &assignment)
{
    // The payload is a bare bool, so the changed user is not returned.
    return serviceCall<bool>(kProvisioningService,
                             "assignUserTeam",
                             ServiceRequest::put("/Provisioning/Team/AssignUser",
                                                 jsonBody(assignment)));
}

QFuture<ZavoResponseDTO<bool>> ProvisioningService::assignSupplierTeam(
    const ProvisioningSupplierTeamAssign &assignment)
{
    return serviceCall<bool>(kProvisioningService,
                             "assignSupplierTeam",
                             ServiceRequest::put("/Provisioning/Team/AssignSupplier",
                                                 jsonBody(assignment)));
}

QFuture<ZavoResponseDTO<QList<ProvisioningSupplier>>> ProvisioningService::searchSuppliers(
    const ProvisioningSupplierFilter &filter)
{
    // Yields a plain QList, whereas searchLines yields a ZavoList; the two results cannot be
    // handled by the same code.
    return serviceCall<QList<ProvisioningSupplier>>(
        kProvisioningService,
        "searchSuppliers",
        ServiceRequest::post("/Provisioning/Supplier/Search", jsonBody(filter)));
}

} // namespace zavo
