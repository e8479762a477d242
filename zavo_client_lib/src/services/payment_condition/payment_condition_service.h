#pragma once

#include "models/common/zavo_list.h"
#include "models/payment_condition/payment_condition.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the payment conditions ("/PaymentCondition").
class PaymentConditionService
{
public:
    PaymentConditionService() = delete;

    // Every condition of the folder, unpaged.
    static QFuture<ZavoResponseDTO<ZavoList<PaymentCondition>>> getAll();
    static QFuture<ZavoResponseDTO<PaymentCondition>> create(const PaymentConditionCreate &body);
    static QFuture<ZavoResponseDTO<PaymentCondition>> update(qint64 id,
                                                             const PaymentConditionUpdate &body);
    // `delete` is a keyword.
    static QFuture<ZavoResponseDTO<bool>> del(qint64 id);
};

} // namespace zavo
