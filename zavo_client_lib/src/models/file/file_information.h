#pragma once

#include "models/file/file_handle.h"
#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// One file or photo the server keeps for a record, as it describes it.
struct FileInformation
{
    qint64 id = 0; // the fileId of every later request on it
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<qint64> entityId; // the owning record
    QString filename;
    QString fileKey;      // the server's storage key; carried, never read
    QString contentType;  // empty when the server gives none
    QString fileCategory; // empty: no category
    qint64 fileSize = 0;  // bytes

    // The stored file's identity and creation are not part of its value.
    bool operator==(const FileInformation &other) const
    {
        return entityId == other.entityId && filename == other.filename && fileKey == other.fileKey
               && contentType == other.contentType && fileCategory == other.fileCategory
               && fileSize == other.fileSize;
    }
};

QString toString(const FileInformation &value);

// The query of the files or photos of one record.
struct FileListFilter
{
    QString entityType; // "CUSTOMER", "PRODUCT", "SALE_HEADER"...
    qint64 entityId = 0;
    std::optional<QString> fileCategory;
    std::optional<bool> isPhoto;
    std::optional<QString> templateType;

    // The template type is a refinement of the server's, not of the list asked.
    bool operator==(const FileListFilter &other) const
    {
        return entityType == other.entityType && entityId == other.entityId
               && fileCategory == other.fileCategory && isPhoto == other.isPhoto;
    }
};

QString toString(const FileListFilter &value);

// Names one stored file, to download it, to ask its temporary address or to
// delete it.
struct FileDownloadRequest
{
    QString entityType;
    qint64 fileId = 0;
    bool isPhoto = false;

    bool operator==(const FileDownloadRequest &) const = default;
};
using FileDeleteRequest = FileDownloadRequest;

QString toString(const FileDownloadRequest &value);

// One file to store under a record. It travels as multipart fields and one
// file part, never as JSON.
struct FileUploadRequest
{
    QString entityType;
    qint64 entityId = 0;
    std::optional<QString> fileCategory;
    bool isPhoto = false;
    FileHandle file;
    std::optional<QString> templateType;

    bool operator==(const FileUploadRequest &other) const;
};

} // namespace zavo
