/*
 * Ties the file records to JSON: each BOOST_DESCRIBE_STRUCT list names a record's fields, and the
 * codec line after it adds rules for single fields. The lists stand inside the namespace and the
 * codecs outside it. FileUploadRequest gets an equality here but no list and no codec.
 */
#include "models/file/file_response.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(FileResponse, (), (filename, contentType, content))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::FileResponse)

#include "models/file/file_information.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(
    FileInformation,
    (),
    (id, createDate, createUser, entityId, filename, fileKey, contentType, fileCategory, fileSize))
BOOST_DESCRIBE_STRUCT(FileListFilter,
                      (),
                      (entityType, entityId, fileCategory, isPhoto, templateType))
BOOST_DESCRIBE_STRUCT(FileDownloadRequest, (), (entityType, fileId, isPhoto))

bool FileUploadRequest::operator==(const FileUploadRequest &other) const
{
    // FileHandle has no equality of its own. The bytes are compared last and only for a file in
    // memory; two handles on the same path are equal without opening the file. Equal paths also
    // mean that both sides are in memory or neither is.
    const auto sameFile = [](const FileHandle &a, const FileHandle &b) {
        return a.name() == b.name() && a.path() == b.path() && a.contentType() == b.contentType()
               && (!a.isInMemory() || a.readAll() == b.readAll());
    };
    return entityType == other.entityType && entityId == other.entityId
           && fileCategory == other.fileCategory && isPhoto == other.isPhoto
           && templateType == other.templateType && sameFile(file, other.file);
}
} // namespace zavo

// A fileSize sent as 2048.0 is read as 2048.
ZAVO_JSON_CODEC(zavo::FileInformation,
                on(zavo::json::Truncate,
                   &zavo::FileInformation::id,
                   &zavo::FileInformation::createUser,
                   &zavo::FileInformation::entityId,
                   &zavo::FileInformation::fileSize),
                on(zavo::json::Default,
                   &zavo::FileInformation::contentType,
                   &zavo::FileInformation::fileCategory))
ZAVO_JSON_CODEC(zavo::FileListFilter)
ZAVO_JSON_CODEC(zavo::FileDownloadRequest)
