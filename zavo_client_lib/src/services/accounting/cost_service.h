#pragma once

#include "models/accounting/cost.h"
#include "models/common/zavo_list.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the cost referential ("/Cost").
class CostService
{
public:
    CostService() = delete;

    static QFuture<ZavoResponseDTO<ZavoList<Cost>>> getCosts(const CostFilter &filter);
};

} // namespace zavo
