/*
 * Builds the requests for purchase invoices read by AI: a multipart upload for the file, and JSON
 * or query requests through serviceCall for the rest. The calls that answer a count share
 * reprocessCount, and those that name one invoice in the query share aiInvoiceIdQuery.
 * Reprocessing one invoice and generating from one replace the request's timeout before sending
 * it; the other serviceCall requests leave it as built.
 */
#include "services/ai/ai_purchase_invoice_service.h"

#include "helpers/multipart_upload.h"
#include "helpers/service_call.h"
#include "models/common/zavo_list_json.h"

namespace zavo {

namespace {

constexpr const char *kAiInvoiceService = "AiPurchaseInvoiceService";

// The key must stay "id" for deletion, the presigned address and single reprocessing alike, as all
// three take their query from here.
QueryItems aiInvoiceIdQuery(qint64 id)
{
    return {{QStringLiteral("id"), queryValue(id)}};
}

// The two reprocessing runs that answer a count.
QFuture<ZavoResponseDTO<qint64>> reprocessCount(const char *method,
                                                const QString &path,
                                                JsonBody body)
{
    // The body is taken by value so that it can be moved on; std::nullopt stands for a request
    // without a body.
    return serviceCall<qint64>(kAiInvoiceService, method, ServiceRequest::post(path, std::move(body)));
}

} // namespace

QFuture<ZavoResponseDTO<AiPurchaseInvoiceUploadResult>> AiPurchaseInvoiceService::uploadInvoice(
    const FileHandle &file)
{
    // The handle is rebuilt to force the PDF content type, since the caller's handle may carry
    // another. A handle in memory passes on its name and bytes; one on disk passes on only its
    // path, and the file is not read here.
    const FileHandle pdf = file.isInMemory()
                               ? FileHandle::fromBytes(file.name(),
                                                       file.readAll().value_or(QByteArray()),
                                                       QStringLiteral("application/pdf"))
                               : FileHandle::fromPath(file.path(),
                                                      QStringLiteral("application/pdf"));
    // kUploadTimeout is in minutes while the upload is given milliseconds: 10 minutes become
    // 600000.
    MultipartUpload upload{QStringLiteral("/Ai/PurchaseInvoice/Upload"),
                           {},
                           pdf,
                           std::chrono::duration_cast<std::chrono::milliseconds>(kUploadTimeout)};
    // The part name is plural although a single file is sent; it is the form field name, not the
    // name of the file.
    upload.filePartName = "files";
    return multipartUpload<AiPurchaseInvoiceUploadResult>(kAiInvoiceService,
                                                          QStringLiteral("uploadInvoice"),
                                                          upload);
}

QFuture<ZavoResponseDTO<ZavoList<AiPurchaseInvoice>>> AiPurchaseInvoiceService::search(
    const AiPurchaseInvoiceFilter &filter)
{
    return serviceCall<ZavoList<AiPurchaseInvoice>>(
        kAiInvoiceService,
        "search",
        ServiceRequest::post(QStringLiteral("/Ai/PurchaseInvoice/Search"), jsonBody(filter)));
}

QFuture<ZavoResponseDTO<bool>> AiPurchaseInvoiceService::deleteInvoice(qint64 id)
{
    // The label is "delete", unlike the method, whose name cannot be that C++ keyword. The id goes
    // in both the body and the query.
    return serviceCall<bool>(kAiInvoiceService,
                             "delete",
                             ServiceRequest::del(QStringLiteral("/Ai/PurchaseInvoice/Delete"),
                                                 jsonBody(id),
                                                 aiInvoiceIdQuery(id)));
}

QFuture<ZavoResponseDTO<QString>> AiPurchaseInvoiceService::getPresignedUrl(qint64 id)
{
    // The payload is a JSON string holding the address; the file itself is not fetched by this
    // call.
    return serviceCall<QString>(kAiInvoiceService,
                                "getPresignedUrl",
                                ServiceRequest::get(
                                    QStringLiteral("/Ai/PurchaseInvoice/GetPresignedUrl"),
                                    aiInvoiceIdQuery(id)));
}

QFuture<ZavoResponseDTO<AiPurchaseInvoice>> AiPurchaseInvoiceService::reprocess(qint64 id)
{
    ServiceRequest request = ServiceRequest::post(QStringLiteral("/Ai/PurchaseInvoice/Reprocess"),
                                                  jsonBody(id),
                                                  aiInvoiceIdQuery(id));
    // The timeout is a field of the request, in seconds, and has to be set before the request is
    // moved into serviceCall below.
    request.timeout = kLongTimeoutSeconds;
    return serviceCall<AiPurchaseInvoice>(kAiInvoiceService, "reprocess", std::move(request));
}

QFuture<ZavoResponseDTO<qint64>> AiPurchaseInvoiceService::reprocessBulk(const QList<qint64> &ids)
{
    // The ids travel as one list in the body, with no query. The default timeout stays, as the
    // answer is only the number of invoices queued.
    return reprocessCount("reprocessBulk",
                          QStringLiteral("/Ai/PurchaseInvoice/Reprocess/Bulk"),
                          jsonBody(ids));
}

QFuture<ZavoResponseDTO<qint64>> AiPurchaseInvoiceService::reprocessUnconverted()
{
    // No ids are sent, so the choice of invoices is left to the server.
    return reprocessCount("reprocessUnconverted",
                          QStringLiteral("/Ai/PurchaseInvoice/Reprocess/Unconverted"),
                          std::nullopt);
}

QFuture<ZavoResponseDTO<AiPurchaseInvoiceGenerationResult>> AiPurchaseInvoiceService::generate(
    qint64 id, const std::optional<AiPurchaseInvoiceMappingOverrides> &overrides, bool confirmed)
{
    // Unlike reprocess, the id is sent only inside the body, together with the overrides and the
    // confirmation flag. The three values fill the request struct by position, so reordering its
    // fields would change what is sent.
    ServiceRequest request
        = ServiceRequest::post(QStringLiteral("/Ai/PurchaseInvoice/Generate"),
                               jsonBody(json::encode(
                                   AiPurchaseInvoiceGenerateRequest{id, overrides, confirmed})));
    request.timeout = kLongTimeoutSeconds;
    return serviceCall<AiPurchaseInvoiceGenerationResult>(kAiInvoiceService,
                                                          "generate",
                                                          std::move(request));
}

} // namespace zavo
