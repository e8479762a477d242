/*
 * Lists the back-orders that wait for generation, then generates or cancels the lines chosen from
 * them. Generation is the special case: its time-out grows with the number of lines, and an empty
 * choice is answered locally without a request.
 */
#include "services/sale/sale_remainder_service.h"

#include "helpers/service_call.h"

#include <algorithm>

namespace zavo {

namespace {
constexpr const char *kSaleRemainderService = "SaleRemainderService";
} // namespace

int SaleRemainderService::generationTimeout(qsizetype lineCount)
{
    // Clamped: no line would give a time-out of 0 and thousands of lines one of days.
    const qint64 seconds = qint64(kSecondsPerLine) * std::max<qint64>(lineCount, 0);
    // 4 lines give 60, no line is raised to 15, and 300 lines (4500) are cut to 3600. The product
    // is computed in 64 bits, and the cast to int comes after the clamp, when the value is sure to
    // fit.
    return int(std::clamp<qint64>(seconds, kMinGenerationTimeout, kMaxGenerationTimeout));
}

QFuture<ZavoResponseDTO<ZavoList<RemainderGenerationCustomer>>>
SaleRemainderService::getRemaindersForGeneration(const RemainderGenerationFilter &filter)
{
    return serviceCall<ZavoList<RemainderGenerationCustomer>>(
        kSaleRemainderService,
        "getRemaindersForGeneration",
        ServiceRequest::post("/Sale/Remainder/GetForGeneration", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<QList<RemainderGenerationResult>>> SaleRemainderService::generateRemainders(
    const QList<qint64> &lineIds)
{
    if (lineIds.isEmpty()) {
        // The response is set explicitly so that the reader finds an empty list, and the future is
        // already finished when it is returned.
        ZavoResponseDTO<QList<RemainderGenerationResult>> nothing;
        nothing.response = QList<RemainderGenerationResult>{};
        return QtFuture::makeReadyFuture(nothing);
    }
    ServiceRequest request = ServiceRequest::post("/Sale/Remainder/Generate", jsonBody(lineIds));
    request.timeout = generationTimeout(lineIds.size());
    return serviceCall<QList<RemainderGenerationResult>>(kSaleRemainderService, "generateRemainders", request);
}

QFuture<ZavoResponseDTO<bool>> SaleRemainderService::cancelRemainders(const QList<qint64> &lineIds)
{
    // There is no shortcut for an empty list here: unlike generateRemainders, the request is sent
    // anyway, with no time-out set by this method.
    return serviceCall<bool>(kSaleRemainderService,
                             "cancelRemainders",
                             ServiceRequest::post("/Sale/Remainder/Cancel", jsonBody(lineIds)));
}

} // namespace zavo
