#pragma once

#include "models/common/zavo_list.h"
#include "models/representative_delegation/representative_delegation.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the server resource "/RepresentativeDelegation".
class RepresentativeDelegationService
{
public:
    RepresentativeDelegationService() = delete;

    // Every delegation of the folder, unpaged.
    static QFuture<ZavoResponseDTO<ZavoList<RepresentativeDelegation>>> getAll();
    static QFuture<ZavoResponseDTO<RepresentativeDelegation>> create(
        const RepresentativeDelegationPayload &body);
    static QFuture<ZavoResponseDTO<RepresentativeDelegation>> update(
        const RepresentativeDelegationPayload &body);
    // `delete` is a keyword.
    static QFuture<ZavoResponseDTO<bool>> del(qint64 id);
};

} // namespace zavo
