#pragma once

#include "models/accounting/cost.h"
#include "models/common/zavo_list.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the cost referential ("/Cost"). A cost is always named by
// its type, scope, method and id together; deletion is a POST of that key.
class CostService
{
public:
    CostService() = delete;

    static QFuture<ZavoResponseDTO<ZavoList<Cost>>> getCosts(const CostFilter &filter);
    static QFuture<ZavoResponseDTO<Cost>> getCost(const CostGet &key);
    static QFuture<ZavoResponseDTO<Cost>> createCost(const CostCreate &body);
    static QFuture<ZavoResponseDTO<Cost>> updateCost(const CostUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteCost(const CostDelete &key);
    static QFuture<ZavoResponseDTO<ZavoList<CostUnit>>> getUnits();
};

} // namespace zavo
