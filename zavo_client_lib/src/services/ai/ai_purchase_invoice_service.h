#pragma once

#include "models/ai/ai_purchase_invoice.h"
#include "models/common/zavo_list.h"
#include "models/file/file_handle.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace zavo {

// REST client of the server resource "/Ai/PurchaseInvoice": supplier invoices
// dropped as PDF files for automatic reading, their list, preview address,
// reprocessing and the generation of a purchase order from one of them.
class AiPurchaseInvoiceService
{
public:
    AiPurchaseInvoiceService() = delete;

    // Reading and order generation wait for the AI engine.
    static constexpr int kLongTimeoutSeconds = 120;
    // The upload waits as long as the transfer takes; this only bounds a hung one.
    static constexpr std::chrono::minutes kUploadTimeout{10};

    // One file per call, sent as "application/pdf" whatever its name says.
    static QFuture<ZavoResponseDTO<AiPurchaseInvoiceUploadResult>> uploadInvoice(
        const FileHandle &file);
    static QFuture<ZavoResponseDTO<ZavoList<AiPurchaseInvoice>>> search(
        const AiPurchaseInvoiceFilter &filter);
    // True when the invoice and its stored file were removed.
    static QFuture<ZavoResponseDTO<bool>> deleteInvoice(qint64 id);
    // An address from which the stored PDF is fetched directly.
    static QFuture<ZavoResponseDTO<QString>> getPresignedUrl(qint64 id);
    static QFuture<ZavoResponseDTO<AiPurchaseInvoice>> reprocess(qint64 id);
    // How many invoices were queued again.
    static QFuture<ZavoResponseDTO<qint64>> reprocessBulk(const QList<qint64> &ids);
    static QFuture<ZavoResponseDTO<qint64>> reprocessUnconverted();
    static QFuture<ZavoResponseDTO<AiPurchaseInvoiceGenerationResult>> generate(
        qint64 id,
        const std::optional<AiPurchaseInvoiceMappingOverrides> &overrides = std::nullopt,
        bool confirmed = false);
};

} // namespace zavo
