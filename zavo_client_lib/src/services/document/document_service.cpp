/*
 * Describes each operation as one request and hands it to serviceCall, whose future carries the
 * decoded envelope; no state is kept between calls.
 */
#include "services/document/document_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kDocumentService = "DocumentService";
}

QFuture<ZavoResponseDTO<Document>> DocumentService::get(const QString &code)
{
    return serviceCall<Document>(kDocumentService,
                                 "get",
                                 ServiceRequest::get("/Document/Get", {{"document", code}}));
}

// The id goes in the query and the new values in the JSON body; nothing here compares the two.
QFuture<ZavoResponseDTO<Document>> DocumentService::update(qint64 id, const DocumentUpdate &body)
{
    return serviceCall<Document>(kDocumentService,
                                 "update",
                                 ServiceRequest::put("/Document/Update",
                                                     jsonBody(body),
                                                     {{"id", queryValue(id)}}));
}

} // namespace zavo
