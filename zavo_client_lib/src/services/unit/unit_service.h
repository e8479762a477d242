#pragma once

#include "models/common/zavo_list.h"
#include "models/unit/unit.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the unit table ("/Unit").
class UnitService
{
public:
    UnitService() = delete;

    // Every unit, unpaged.
    static QFuture<ZavoResponseDTO<ZavoList<Unit>>> getAll();
    static QFuture<ZavoResponseDTO<Unit>> createUnit(const UnitCreate &body);
    static QFuture<ZavoResponseDTO<Unit>> updateUnit(const UnitUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteUnit(qint64 id);
};

} // namespace zavo
