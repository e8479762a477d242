#pragma once

#include "models/deposit/deposit_product.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the deposit items ("/Deposit/Product").
class DepositService
{
public:
    DepositService() = delete;

    static QFuture<ZavoResponseDTO<DepositProduct>> getDepositProductById(qint64 id);
};

} // namespace zavo
