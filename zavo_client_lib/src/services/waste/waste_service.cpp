/*
 * Sends the waste declaration operations to "/Waste/Declaration" through serviceCall, one request
 * per method. Filters, new declarations and updates are serialised with jsonBody, while reading or
 * deleting one declaration passes its id through queryValue. Search answers a ZavoList, deletion a
 * bool, and the other operations a single WasteDeclaration. Nothing is remembered between calls.
 */
#include "services/waste/waste_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kWasteService = "WasteService";
} // namespace

QFuture<ZavoResponseDTO<ZavoList<WasteDeclaration>>> WasteService::searchDeclarations(
    const WasteDeclarationFilters &filters)
{
    // A search changes nothing but still goes as POST, because the filters travel as a JSON body.
    return serviceCall<ZavoList<WasteDeclaration>>(kWasteService,
                                                   "searchDeclarations",
                                                   ServiceRequest::post("/Waste/Declaration/Search",
                                                                        jsonBody(filters)));
}

QFuture<ZavoResponseDTO<WasteDeclaration>> WasteService::getDeclarationById(qint64 id)
{
    return serviceCall<WasteDeclaration>(kWasteService,
                                         "getDeclarationById",
                                         ServiceRequest::get("/Waste/Declaration/GetById",
                                                             {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<WasteDeclaration>> WasteService::createDeclaration(
    const WasteDeclarationCreate &create)
{
    return serviceCall<WasteDeclaration>(kWasteService,
                                         "createDeclaration",
                                         ServiceRequest::post("/Waste/Declaration/New",
                                                              jsonBody(create)));
}

QFuture<ZavoResponseDTO<WasteDeclaration>> WasteService::updateDeclaration(
    const WasteDeclarationUpdate &update)
{
    // Neither the path nor the query names the declaration, so only the body can tell the server
    // which one to change.
    return serviceCall<WasteDeclaration>(kWasteService,
                                         "updateDeclaration",
                                         ServiceRequest::put("/Waste/Declaration/Update",
                                                             jsonBody(update)));
}

QFuture<ZavoResponseDTO<bool>> WasteService::deleteDeclaration(qint64 id)
{
    // The body is the id in decimal digits, not wrapped in an object: for id 42 it is the two
    // bytes 42, next to the query parameter id. The user and value list deletions send no body, so
    // this call cannot simply be written like them.
    return serviceCall<bool>(kWasteService,
                             "deleteDeclaration",
                             ServiceRequest::del("/Waste/Declaration/Delete",
                                                 QByteArray::number(id),
                                                 {{"id", queryValue(id)}}));
}

} // namespace zavo
