/*
 * Sends four file operations as POST requests whose JSON body holds the whole filter or request
 * object, so no query items are needed. serviceCall decodes each answer to the type given as its
 * template argument. Uploads take another path, through multipartUpload.
 */
#include "services/file/file_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kFileServiceName = "FileService";
}

QFuture<ZavoResponseDTO<QList<FileInformation>>> FileService::listFiles(const FileListFilter &filter)
{
    return serviceCall<QList<FileInformation>>(kFileServiceName,
                                               "listFiles",
                                               ServiceRequest::postRead("/File/List", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<FileResponse>> FileService::downloadFile(const FileDownloadRequest &request)
{
    return serviceCall<FileResponse>(kFileServiceName,
                                     "downloadFile",
                                     ServiceRequest::post("/File/Download", jsonBody(request)));
}

// The payload is the address itself as text; the content is not fetched here.
QFuture<ZavoResponseDTO<QString>> FileService::getPresignedUrl(const FileDownloadRequest &request)
{
    return serviceCall<QString>(kFileServiceName,
                                "getPresignedUrl",
                                ServiceRequest::post("/File/GetPresignedUrl", jsonBody(request)));
}

// Deletion is a POST too: the JSON body, not a query item, says what to delete.
QFuture<ZavoResponseDTO<bool>> FileService::deleteFile(const FileDeleteRequest &request)
{
    return serviceCall<bool>(kFileServiceName,
                             "deleteFile",
                             ServiceRequest::post("/File/Delete", jsonBody(request)));
}

} // namespace zavo
