#pragma once

#include "models/common/zavo_list.h"
#include "models/remainder_type/remainder_type.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the remainder types ("/RemainderType").
class RemainderTypeService
{
public:
    RemainderTypeService() = delete;

    // Every type of the folder, active or not; offering only the active ones is the caller's task.
    static QFuture<ZavoResponseDTO<ZavoList<RemainderType>>> getAll();
    static QFuture<ZavoResponseDTO<RemainderType>> createRemainderType(
        const RemainderTypeCreate &body);
    static QFuture<ZavoResponseDTO<RemainderType>> updateRemainderType(
        qint64 id, const RemainderTypeUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteRemainderType(qint64 id);
};

} // namespace zavo
