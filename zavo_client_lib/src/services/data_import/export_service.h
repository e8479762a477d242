#pragma once

#include "models/json/zavo_date_time.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QString>

#include <optional>

namespace zavo {

// What an accounting breakdown export covers and how it is written. Callers
// name the fields: `{.centralization = "d", .format = "saga", .reexport = true}`.
struct BreakdownExportOptions
{
    QString centralization = {}; // "i" by invoice, "d" daily, "g" global
    QString format = {};         // "saga", "quadra" or "sage"
    bool reexport = false;       // include the invoices exported before
    // Local date-times; none leaves that end of the period open.
    std::optional<ZavoDateTime> startDate = std::nullopt;
    std::optional<ZavoDateTime> endDate = std::nullopt;
};

// REST client of the accounting breakdown exports: the server writes the
// posted breakdowns of the sales or purchase invoices into an accounting
// software's file and answers it as Base64 text, for the caller to decode
// and save. The invoices of a file are counted as exported once the caller
// confirms it has written that file (by its SHA-256 digest, lower-case hex).
class ExportService
{
public:
    ExportService() = delete;

    static QFuture<ZavoResponseDTO<QString>> exportSaleBreakdowns(
        const BreakdownExportOptions &options);
    static QFuture<ZavoResponseDTO<QString>> exportArrivalBreakdowns(
        const BreakdownExportOptions &options);
    static QFuture<ZavoResponseDTO<bool>> confirmBreakdownsWritten(const QByteArray &file);
};

} // namespace zavo
