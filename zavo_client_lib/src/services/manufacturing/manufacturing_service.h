#pragma once

#include "models/common/zavo_list.h"
#include "models/manufacturing/manufacturing_bodies.h"
#include "models/manufacturing/manufacturing_production.h"
#include "models/manufacturing/manufacturing_production_filter.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of "/Manufacturing": production orders and recipes. Each
// operation sends one request and never throws: failures come back as error
// envelopes.
class ManufacturingService
{
public:
    ManufacturingService() = delete;

    static QFuture<ZavoResponseDTO<ZavoList<ManufacturingProduction>>> getProductions(
        const ManufacturingProductionFilter &filter);
    static QFuture<ZavoResponseDTO<ManufacturingProduction>> getProduction(qint64 id);
    // The order whose output made the lot.
    static QFuture<ZavoResponseDTO<ManufacturingProduction>> getProductionByLotId(qint64 lotId);
    static QFuture<ZavoResponseDTO<ManufacturingProduction>> createProduction(
        const ManufacturingProductionCreate &body);
    static QFuture<ZavoResponseDTO<ManufacturingProduction>> updateProduction(
        const ManufacturingProductionUpdate &body);
    // The identifier goes in the query and, as a JSON number, as the body.
    static QFuture<ZavoResponseDTO<bool>> deleteProduction(qint64 id);
    static QFuture<ZavoResponseDTO<ManufacturingBom>> createBom(const ManufacturingBomCreate &body);
};

} // namespace zavo
