/*
 * Turns each folder and dashboard operation into one ServiceRequest and passes it to serviceCall,
 * whose template argument fixes the type the answer is read into. Reads are GET requests with
 * their arguments in the query, and changes are POST requests. The place of the identifier varies
 * between the POST routes: in a JSON object, as a bare number, inside the dashboard body or in the
 * query. The methods share nothing but the service name, so they can be changed one by one.
 */
#include "services/stat/stat_dashboard_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
// Passed with the method name on every call here. The method names are plain string literals, so
// renaming a method means changing its literal by hand.
constexpr const char *kStatDashboardService = "StatDashboardService";
}

QFuture<ZavoResponseDTO<QList<StatFolder>>> StatDashboardService::listFolders()
{
    return serviceCall<QList<StatFolder>>(kStatDashboardService,
                                          "listFolders",
                                          ServiceRequest::get("/Stat/Dashboard/Folder/List"));
}

QFuture<ZavoResponseDTO<StatFolder>> StatDashboardService::createFolder(const StatFolder &folder)
{
    return serviceCall<StatFolder>(kStatDashboardService,
                                   "createFolder",
                                   ServiceRequest::post("/Stat/Dashboard/Folder/New",
                                                        jsonBody(folder)));
}

// Only the id and the new name are sent, not a whole StatFolder. The name goes through toStdString
// because the JSON library stores its strings as UTF-8 std::string.
QFuture<ZavoResponseDTO<bool>> StatDashboardService::renameFolder(qint64 id, const QString &newName)
{
    const nlohmann::ordered_json body{{"id", id}, {"newName", newName.toStdString()}};
    return serviceCall<bool>(kStatDashboardService,
                             "renameFolder",
                             ServiceRequest::post("/Stat/Dashboard/Folder/Rename", jsonBody(body)));
}

// With id 42 the body is just 42. The round parentheses around id matter: with braces the JSON
// library can read the value as a one-element list and produce [42].
QFuture<ZavoResponseDTO<bool>> StatDashboardService::deleteFolder(qint64 id)
{
    // The identifier alone, as a bare JSON number.
    return serviceCall<bool>(kStatDashboardService,
                             "deleteFolder",
                             ServiceRequest::post("/Stat/Dashboard/Folder/Delete",
                                                  jsonBody(nlohmann::ordered_json(id))));
}

QFuture<ZavoResponseDTO<QList<StatDashboard>>> StatDashboardService::listDashboards(
    std::optional<qint64> folderId)
{
    QueryItems query;
    // Folder 7 adds folder_id=7, while no folder leaves the parameter out entirely. The test is on
    // presence, not value, so a folder id of 0 would still be sent.
    if (folderId)
        query.append({QStringLiteral("folder_id"), queryValue(*folderId)});
    return serviceCall<QList<StatDashboard>>(kStatDashboardService,
                                             "listDashboards",
                                             ServiceRequest::get("/Stat/Dashboard/List", query));
}

QFuture<ZavoResponseDTO<StatDashboard>> StatDashboardService::getDashboardById(qint64 id)
{
    return serviceCall<StatDashboard>(kStatDashboardService,
                                      "getDashboardById",
                                      ServiceRequest::get("/Stat/Dashboard/GetById",
                                                          {{QStringLiteral("id"), queryValue(id)}}));
}

QFuture<ZavoResponseDTO<StatDashboard>> StatDashboardService::createDashboard(
    const StatDashboard &dashboard)
{
    return serviceCall<StatDashboard>(kStatDashboardService,
                                      "createDashboard",
                                      ServiceRequest::post("/Stat/Dashboard/New",
                                                           jsonBody(dashboard)));
}

// There is no separate id argument, so the dashboard to change can be identified only by what the
// body carries. The body is the full object, so start from a complete dashboard, not one holding
// only the changed parts.
QFuture<ZavoResponseDTO<StatDashboard>> StatDashboardService::updateDashboard(
    const StatDashboard &dashboard)
{
    return serviceCall<StatDashboard>(kStatDashboardService,
                                      "updateDashboard",
                                      ServiceRequest::post("/Stat/Dashboard/Update",
                                                           jsonBody(dashboard)));
}

// The id travels in the query, so dashboard 42 gives id=42 there, unlike deleteFolder, which puts
// it in the body.
QFuture<ZavoResponseDTO<bool>> StatDashboardService::deleteDashboard(qint64 id)
{
    // No body at all.
    return serviceCall<bool>(kStatDashboardService,
                             "deleteDashboard",
                             ServiceRequest::post("/Stat/Dashboard/Delete",
                                                  std::nullopt,
                                                  {{QStringLiteral("id"), queryValue(id)}}));
}

} // namespace zavo
