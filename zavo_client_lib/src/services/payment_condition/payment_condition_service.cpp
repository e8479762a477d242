/*
 * Sends the list, create, update and delete requests for payment conditions, each through
 * serviceCall with the type expected in the envelope.
 */
#include "services/payment_condition/payment_condition_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kPaymentConditionService = "PaymentConditionService";
}

QFuture<ZavoResponseDTO<ZavoList<PaymentCondition>>> PaymentConditionService::getAll()
{
    return serviceCall<ZavoList<PaymentCondition>>(kPaymentConditionService,
                                                   "getAll",
                                                   ServiceRequest::get("/PaymentCondition/GetAll"));
}

// The created condition is expected back in the envelope, so the caller can take the server's
// record from the answer instead of reusing what it sent.
QFuture<ZavoResponseDTO<PaymentCondition>> PaymentConditionService::create(
    const PaymentConditionCreate &body)
{
    return serviceCall<PaymentCondition>(kPaymentConditionService,
                                         "create",
                                         ServiceRequest::post("/PaymentCondition/New",
                                                              jsonBody(body)));
}

// The identifier goes in the query and the new values in the JSON body. The two are separate
// arguments, so the caller must make sure that they concern the same condition.
QFuture<ZavoResponseDTO<PaymentCondition>> PaymentConditionService::update(
    qint64 id, const PaymentConditionUpdate &body)
{
    return serviceCall<PaymentCondition>(kPaymentConditionService,
                                         "update",
                                         ServiceRequest::put("/PaymentCondition/Update",
                                                             jsonBody(body),
                                                             {{"id", queryValue(id)}}));
}

// The operation is reported to serviceCall as "delete", not under the C++ name. For id 7 the body
// is the single character 7, which is valid JSON on its own.
QFuture<ZavoResponseDTO<bool>> PaymentConditionService::del(qint64 id)
{
    // The identifier travels twice: in the query and as the whole body.
    return serviceCall<bool>(kPaymentConditionService,
                             "delete",
                             ServiceRequest::del("/PaymentCondition/Delete",
                                                 QByteArray::number(id),
                                                 {{"id", queryValue(id)}}));
}

} // namespace zavo
