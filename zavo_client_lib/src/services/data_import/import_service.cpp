/*
 * Covers two kinds of calls under "/DataManagement/": file exports, with templates, and the import
 * tasks. The exports go through one helper that prefixes the path and answers a FileResponse.
 * Import tasks are searched, created, updated, deleted and executed by separate requests, and
 * execution refers to a task by its id, so the task has to exist on the server first. Nothing is
 * remembered here between calls.
 */
#include "services/data_import/import_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {

// Service name for the exports and the import task calls alike.
constexpr const char *kImportService = "ImportService";

// `label` names the call in the log line: "exportFile(<path>)".
QFuture<ZavoResponseDTO<FileResponse>> exportFile(const char *path,
                                                  const char *label,
                                                  QueryItems query = {})
{
    // The prefix ends in a slash, so `path` must not begin with one: "Export/Products" becomes
    // "/DataManagement/Export/Products".
    return serviceCall<FileResponse>(kImportService,
                                     label,
                                     ServiceRequest::get(QStringLiteral("/DataManagement/")
                                                             + QLatin1String(path),
                                                         std::move(query)));
}

// Expands to two arguments, the path and its log label, so both come from one text:
// "Export/Products" also gives "exportFile(Export/Products)". The label is joined from adjacent
// string literals, so the macro accepts a literal only, not a variable. Being a literal, the label
// also stays valid for the whole program, however late the asynchronous call uses it.
#define ZAVO_EXPORT_PATH(path) path, "exportFile(" path ")"

} // namespace

QFuture<ZavoResponseDTO<FileResponse>> ImportService::exportProducts()
{
    return exportFile(ZAVO_EXPORT_PATH("Export/Products"));
}

QFuture<ZavoResponseDTO<FileResponse>> ImportService::exportProductsTemplate(
    const std::optional<QString> &modelCode)
{
    // A missing model code and an empty one are treated alike: the query stays empty and no
    // modelCode item is sent.
    QueryItems query;
    if (modelCode && !modelCode->isEmpty())
        query.append({QStringLiteral("modelCode"), *modelCode});
    return exportFile(ZAVO_EXPORT_PATH("Export/Products/Template"), query);
}

QFuture<ZavoResponseDTO<FileResponse>> ImportService::exportCustomers()
{
    return exportFile(ZAVO_EXPORT_PATH("Export/Customers"));
}

QFuture<ZavoResponseDTO<FileResponse>> ImportService::exportCustomersTemplate()
{
    return exportFile(ZAVO_EXPORT_PATH("Export/Customers/Template"));
}

QFuture<ZavoResponseDTO<FileResponse>> ImportService::exportSuppliers()
{
    return exportFile(ZAVO_EXPORT_PATH("Export/Suppliers"));
}

QFuture<ZavoResponseDTO<FileResponse>> ImportService::exportSuppliersTemplate()
{
    return exportFile(ZAVO_EXPORT_PATH("Export/Suppliers/Template"));
}

QFuture<ZavoResponseDTO<FileResponse>> ImportService::exportTariffs()
{
    return exportFile(ZAVO_EXPORT_PATH("Export/Tariffs"));
}

QFuture<ZavoResponseDTO<FileResponse>> ImportService::exportTariffsTemplate()
{
    return exportFile(ZAVO_EXPORT_PATH("Export/Tariffs/Template"));
}

QFuture<ZavoResponseDTO<ZavoList<ImportTask>>> ImportService::searchImportTaskAsync()
{
    // Sends default-constructed filters, so callers cannot narrow the search; doing so would need
    // a parameter here.
    return serviceCall<ZavoList<ImportTask>>(
        kImportService,
        "searchImportTaskAsync",
        ServiceRequest::post("/DataManagement/ImportTask/Search", jsonBody(ImportTaskFilters{})));
}

QFuture<ZavoResponseDTO<ImportTask>> ImportService::createImportTaskAsync(
    const ImportTaskCreate &task)
{
    return serviceCall<ImportTask>(kImportService,
                                   "createImportTaskAsync",
                                   ServiceRequest::post("/DataManagement/ImportTask/Create",
                                                        jsonBody(task)));
}

QFuture<ZavoResponseDTO<ImportTask>> ImportService::updateImportTaskAsync(
    const ImportTaskUpdate &task)
{
    return serviceCall<ImportTask>(kImportService,
                                   "updateImportTaskAsync",
                                   ServiceRequest::put("/DataManagement/ImportTask/Update",
                                                       jsonBody(task)));
}

QFuture<ZavoResponseDTO<bool>> ImportService::deleteImportTaskAsync(qint64 id)
{
    // The body is an empty JSON object, "{}", and the id is found only in the query.
    return serviceCall<bool>(kImportService,
                             "deleteImportTaskAsync",
                             ServiceRequest::del("/DataManagement/ImportTask/Delete",
                                                 jsonBody(nlohmann::ordered_json::object()),
                                                 {{QStringLiteral("id"), queryValue(id)}}));
}

QFuture<ZavoResponseDTO<ImportTaskExecutionResult>> ImportService::executeImportTaskAsync(
    qint64 id, bool simulate)
{
    // Kept in a named variable, unlike the other requests here, because its timeout is changed
    // before sending. The id and the simulate flag both go in the query, and a simulated run takes
    // the same path as a real one, so the flag alone tells them apart.
    ServiceRequest request = ServiceRequest::post("/DataManagement/ImportTask/Execute",
                                                  {},
                                                  {{QStringLiteral("id"), queryValue(id)},
                                                   {QStringLiteral("simulate"),
                                                    queryValue(simulate)}});
    // Must be set before serviceCall receives the request; the limit applies to simulated and real
    // runs alike.
    request.timeout = kExecuteTimeoutSeconds;
    return serviceCall<ImportTaskExecutionResult>(kImportService, "executeImportTaskAsync", request);
}

} // namespace zavo
