// The multipart upload of one attachment or photo: its entity, the photo
// flag and the optional category and template type, then the file.
#include "helpers/multipart_upload.h"
#include "services/file/file_service.h"

#include <QDebug>

namespace zavo {

namespace {

// Shared by the whole process. While it is empty, uploadFile uses kUploadTimeout; a value of zero
// counts as set and is passed on.
std::optional<std::chrono::milliseconds> g_uploadTimeout;

// The first three fields are present in each upload. The two optional ones are added only when
// they hold text, so an unset value and an empty string give the same request.
MultipartFields uploadFields(const FileUploadRequest &request)
{
    MultipartFields fields{{"EntityType", request.entityType},
                           {"EntityId", QString::number(request.entityId)},
                           {"IsPhoto", queryValue(request.isPhoto)}};
    if (request.fileCategory && !request.fileCategory->isEmpty())
        fields.append({"FileCategory", *request.fileCategory});
    if (request.templateType && !request.templateType->isEmpty()) {
        qDebug().noquote() << QStringLiteral("type template: ") + *request.templateType;
        fields.append({"TemplateType", *request.templateType});
    }
    return fields;
}

} // namespace

void FileService::setUploadTimeout(std::optional<std::chrono::milliseconds> timeout)
{
    g_uploadTimeout = timeout;
}

// The time-out is read as the upload starts, so a later setUploadTimeout affects only the uploads
// that follow.
QFuture<ZavoResponseDTO<FileInformation>> FileService::uploadFile(const FileUploadRequest &request)
{
    // Without an override, the 10 minutes are passed as 600000 milliseconds.
    return multipartUpload<FileInformation>(
        "FileService",
        QStringLiteral("uploadFile"),
        {QStringLiteral("/File/Upload"),
         uploadFields(request),
         request.file,
         g_uploadTimeout.value_or(
             std::chrono::duration_cast<std::chrono::milliseconds>(kUploadTimeout))});
}

} // namespace zavo
