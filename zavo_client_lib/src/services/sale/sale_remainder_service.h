#pragma once

#include "models/common/zavo_list.h"
#include "models/sale/sale_remainder.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>

namespace zavo {

// REST client of the back-order generation: lists the back-orders waiting
// for generation, generates or abandons chosen ones.
class SaleRemainderService
{
public:
    SaleRemainderService() = delete;

    // Generation waits 15 seconds per line, between these bounds.
    static constexpr int kSecondsPerLine = 15;
    static constexpr int kMinGenerationTimeout = 15;
    static constexpr int kMaxGenerationTimeout = 3600;
    static int generationTimeout(qsizetype lineCount);

    static QFuture<ZavoResponseDTO<ZavoList<RemainderGenerationCustomer>>> getRemaindersForGeneration(
        const RemainderGenerationFilter &filter);
    // An empty list sends nothing and yields an empty result.
    static QFuture<ZavoResponseDTO<QList<RemainderGenerationResult>>> generateRemainders(
        const QList<qint64> &lineIds);
    static QFuture<ZavoResponseDTO<bool>> cancelRemainders(const QList<qint64> &lineIds);
};

} // namespace zavo
