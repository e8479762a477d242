#pragma once

#include "models/common/zavo_list.h"
#include "models/data_import/import_task.h"
#include "models/data_import/import_validation_result.h"
#include "models/file/file_handle.h"
#include "models/file/file_response.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace zavo {

// An upload of one spreadsheet: a simulation or an import of one entity.
using ImportUpload
    = std::function<QFuture<ZavoResponseDTO<ImportValidationResult>>(const FileHandle &)>;
// A download of a server-made spreadsheet: a full export or a template.
using ExportDownload = std::function<QFuture<ZavoResponseDTO<FileResponse>>()>;

// REST client of the server resource "/DataManagement": spreadsheets of
// products, customers, suppliers and tariffs in and out, the partner sales
// files and the import tasks. Uploads go as multipart requests, each through
// an HTTP client of its own; cancelling the future of an upload aborts it.
class ImportService
{
public:
    ImportService() = delete;

    // A large file over a slow line takes long; this bounds a hung upload.
    static constexpr std::chrono::minutes kUploadTimeout{10};
    static constexpr int kExecuteTimeoutSeconds = 3600;

    static QFuture<ZavoResponseDTO<ImportValidationResult>> validateProductsFromFile(
        const FileHandle &file);
    static QFuture<ZavoResponseDTO<ImportValidationResult>> importProductsFromFile(
        const FileHandle &file);
    static QFuture<ZavoResponseDTO<ImportValidationResult>> validateCustomersFromFile(
        const FileHandle &file);
    static QFuture<ZavoResponseDTO<ImportValidationResult>> importCustomersFromFile(
        const FileHandle &file);
    static QFuture<ZavoResponseDTO<ImportValidationResult>> validateSuppliersFromFile(
        const FileHandle &file);
    static QFuture<ZavoResponseDTO<ImportValidationResult>> importSuppliersFromFile(
        const FileHandle &file);
    static QFuture<ZavoResponseDTO<ImportValidationResult>> validateTariffsFromFile(
        const FileHandle &file);
    static QFuture<ZavoResponseDTO<ImportValidationResult>> importTariffsFromFile(
        const FileHandle &file);

    static QFuture<ZavoResponseDTO<FileResponse>> exportProducts();
    // The model code, when given and not empty, goes as the query "modelCode".
    static QFuture<ZavoResponseDTO<FileResponse>> exportProductsTemplate(
        const std::optional<QString> &modelCode = std::nullopt);
    static QFuture<ZavoResponseDTO<FileResponse>> exportCustomers();
    static QFuture<ZavoResponseDTO<FileResponse>> exportCustomersTemplate();
    static QFuture<ZavoResponseDTO<FileResponse>> exportSuppliers();
    static QFuture<ZavoResponseDTO<FileResponse>> exportSuppliersTemplate();
    static QFuture<ZavoResponseDTO<FileResponse>> exportTariffs();
    static QFuture<ZavoResponseDTO<FileResponse>> exportTariffsTemplate();

    // A partner's sales-order file in the partner format `formatCode`.
    static QFuture<ZavoResponseDTO<bool>> importSaleFile(const FileHandle &file,
                                                         const QString &formatCode,
                                                         std::optional<qint64> customerId,
                                                         std::optional<qint64> supplierId,
                                                         std::optional<qint64> segmentId,
                                                         bool searchBySupplierReference);
    // The same file checked row by row without creating anything.
    static QFuture<ZavoResponseDTO<ImportValidationResult>> validateSaleFile(
        const FileHandle &file,
        const QString &formatCode,
        std::optional<qint64> customerId,
        std::optional<qint64> supplierId,
        std::optional<qint64> segmentId,
        bool searchBySupplierReference);

    static QFuture<ZavoResponseDTO<ZavoList<ImportTask>>> searchImportTaskAsync();
    static QFuture<ZavoResponseDTO<ImportTask>> createImportTaskAsync(const ImportTaskCreate &task);
    static QFuture<ZavoResponseDTO<ImportTask>> updateImportTaskAsync(const ImportTaskUpdate &task);
    static QFuture<ZavoResponseDTO<bool>> deleteImportTaskAsync(qint64 id);
    // `simulate` runs the task without importing anything.
    static QFuture<ZavoResponseDTO<ImportTaskExecutionResult>> executeImportTaskAsync(qint64 id,
                                                                                      bool simulate);

    // Tests shorten the upload time-out; none restores kUploadTimeout.
    static void setUploadTimeout(std::optional<std::chrono::milliseconds> timeout);
};

} // namespace zavo
