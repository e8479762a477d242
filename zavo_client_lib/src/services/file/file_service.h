#pragma once

#include "models/file/file_information.h"
#include "models/file/file_response.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <chrono>

namespace zavo {

// REST client of the server resource "/File": the documents and photos kept
// per entity type and record id. Uploads go as multipart requests, each
// through an HTTP client of its own.
class FileService
{
public:
    FileService() = delete;

    // An upload of a large file over a slow line takes long; this bounds a
    // hung one.
    static constexpr std::chrono::minutes kUploadTimeout{10};

    static QFuture<ZavoResponseDTO<QList<FileInformation>>> listFiles(const FileListFilter &filter);
    static QFuture<ZavoResponseDTO<FileResponse>> downloadFile(const FileDownloadRequest &request);
    // A temporary address from which the content can be fetched directly,
    // without the application's headers.
    static QFuture<ZavoResponseDTO<QString>> getPresignedUrl(const FileDownloadRequest &request);
    static QFuture<ZavoResponseDTO<bool>> deleteFile(const FileDeleteRequest &request);

    // Cancelling the returned future aborts the transfer; it then gives no
    // result.
    static QFuture<ZavoResponseDTO<FileInformation>> uploadFile(const FileUploadRequest &request);

    // Tests shorten the upload time-out; none restores kUploadTimeout.
    static void setUploadTimeout(std::optional<std::chrono::milliseconds> timeout);
};

} // namespace zavo
