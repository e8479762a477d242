// The multipart uploads of ImportService: the spreadsheets of each entity
// and the partner sales files, with their text fields.
#include "helpers/multipart_upload.h"
#include "services/data_import/import_service.h"

namespace zavo {

namespace {

// Passed with a label to every upload started here, so the service name stays the same and only
// the label tells the calls apart.
constexpr const char *kImportUploadService = "ImportService";

// Shared by all uploads of the process. While it is empty, kUploadTimeout applies. It is read when
// an upload is started, so a later change does not reach a request that was already built. It has
// no lock, so set it on the thread that starts the uploads.
std::optional<std::chrono::milliseconds> g_uploadTimeout;

// One upload of `file` (after `fields`) to base + `path`, answered as an
// envelope of R; `label` names it in the log line.
template<class R>
QFuture<ZavoResponseDTO<R>> upload(const QString &path,
                                   const QString &label,
                                   const MultipartFields &fields,
                                   const FileHandle &file)
{
    // The braces fill the request by position: path, fields, file, time-out. The override wins
    // whenever it holds a value, even zero, because value_or falls back only on an empty optional.
    // The fallback is cast to the override's unit, so 10 minutes become 600000 ms.
    return multipartUpload<R>(kImportUploadService,
                              label,
                              {path,
                               fields,
                               file,
                               g_uploadTimeout.value_or(
                                   std::chrono::duration_cast<std::chrono::milliseconds>(
                                       ImportService::kUploadTimeout))});
}

// Common path of the eight entity uploads, which send the file without text fields. `path` has no
// leading slash: "Import/Tariffs/FromFile" becomes "/DataManagement/Import/Tariffs/FromFile" and
// is labelled "sendImportFile(Import/Tariffs/FromFile)", so the label still shows which entity and
// which mode ran.
QFuture<ZavoResponseDTO<ImportValidationResult>> sendImportFile(const QString &path,
                                                                const FileHandle &file)
{
    return upload<ImportValidationResult>(QStringLiteral("/DataManagement/") + path,
                                          QStringLiteral("sendImportFile(") + path
                                              + QLatin1Char(')'),
                                          {},
                                          file);
}

// A missing identifier is written as "0" rather than left out, so the form always has the same
// fields. An explicit 0 and an empty optional therefore look the same to the server.
QString idText(std::optional<qint64> id)
{
    return QString::number(id.value_or(0));
}

// Built in one place so that validateSaleFile and importSaleFile send identical fields, and a
// check describes the import that follows it. The three identifiers share one type, so swapped
// arguments would still compile; keep the order customer, supplier, segment at the call sites.
MultipartFields saleFileFields(const QString &formatCode,
                               std::optional<qint64> customerId,
                               std::optional<qint64> supplierId,
                               std::optional<qint64> segmentId,
                               bool searchBySupplierReference)
{
    // SupplierId comes before CustomerId here, the reverse of the parameters. With customerId 42
    // and the other two empty, the form carries SupplierId "0", CustomerId "42" and SegmentId "0".
    return {{"Format", formatCode},
            {"SupplierId", idText(supplierId)},
            {"CustomerId", idText(customerId)},
            {"SegmentId", idText(segmentId)},
            {"SearchBySupplierReference", queryValue(searchBySupplierReference)}};
}

} // namespace

// Takes effect from the next upload on and stays until it is changed again, so a test that
// shortens it has to put std::nullopt back for the tests after it.
void ImportService::setUploadTimeout(std::optional<std::chrono::milliseconds> timeout)
{
    g_uploadTimeout = timeout;
}

// Differs from importProductsFromFile only in the first path segment, and both answer with the
// same result type, so one caller can handle the outcome of either. The other entities follow the
// same pattern.
QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::validateProductsFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Validate/Products/FromFile"), file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::importProductsFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Import/Products/FromFile"), file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::validateCustomersFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Validate/Customers/FromFile"), file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::importCustomersFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Import/Customers/FromFile"), file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::validateSuppliersFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Validate/Suppliers/FromFile"), file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::importSuppliersFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Import/Suppliers/FromFile"), file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::validateTariffsFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Validate/Tariffs/FromFile"), file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::importTariffsFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Import/Tariffs/FromFile"), file);
}

// Answers a plain bool, unlike the entity imports; the row-by-row result comes from
// validateSaleFile.
QFuture<ZavoResponseDTO<bool>> ImportService::importSaleFile(const FileHandle &file,
                                                             const QString &formatCode,
                                                             std::optional<qint64> customerId,
                                                             std::optional<qint64> supplierId,
                                                             std::optional<qint64> segmentId,
                                                             bool searchBySupplierReference)
{
    // Calls upload directly because sendImportFile has no way to pass text fields.
    return upload<bool>(QStringLiteral("/DataManagement/Import/Sales/FromFile"),
                        QStringLiteral("importSaleFile"),
                        saleFileFields(formatCode,
                                       customerId,
                                       supplierId,
                                       segmentId,
                                       searchBySupplierReference),
                        file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::validateSaleFile(
    const FileHandle &file,
    const QString &formatCode,
    std::optional<qint64> customerId,
    std::optional<qint64> supplierId,
    std::optional<qint64> segmentId,
    bool searchBySupplierReference)
{
    return upload<ImportValidationResult>(QStringLiteral("/DataManagement/Validate/Sales/FromFile"),
                                          QStringLiteral("validateSaleFile"),
                                          saleFileFields(formatCode,
                                                         customerId,
                                                         supplierId,
                                                         segmentId,
                                                         searchBySupplierReference),
                                          file);
}

} // namespace zavo
