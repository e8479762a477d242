#pragma once

#include "models/common/zavo_list.h"
#include "models/drm/drm_bodies.h"
#include "models/drm/drm_entity.h"
#include "models/json/zavo_date_time.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of "/DRM": the monthly excise declarations. Each operation
// sends one request and never throws: failures come back as error envelopes.
class DRMService
{
public:
    DRMService() = delete;

    // The declaration of a month; the payload may be absent.
    static QFuture<ZavoResponseDTO<DRMEntity>> getByPeriod(int year, int month);
    // The next month to declare (its year and month count). A payload that is
    // not a date gives an envelope with neither payload nor error.
    static QFuture<ZavoResponseDTO<ZavoDateTime>> getNextPeriod();
    static QFuture<ZavoResponseDTO<ZavoList<DRMEntity>>> searchDRMs(const DRMFilter &filter);
    static QFuture<ZavoResponseDTO<DRMEntity>> createDRM(const DRMCreate &create);
    static QFuture<ZavoResponseDTO<DRMEntity>> updateDRM(const DRMUpdate &update);
    // No body is sent by these three.
    static QFuture<ZavoResponseDTO<bool>> deleteDRM(qint64 id);
    static QFuture<ZavoResponseDTO<bool>> validateDRM(qint64 id);
    static QFuture<ZavoResponseDTO<DRMEntity>> recalculateDRM(int year, int month);
};

} // namespace zavo
