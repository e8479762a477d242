/*
 * Provides the list, creation, update and deletion of remainder types, each as one request through
 * serviceCall. The list and the two saving operations return models, the deletion a bool. The
 * identifier of an existing type is always a separate argument and always goes into the query,
 * whatever the body holds.
 */
#include "services/remainder_type/remainder_type_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kRemainderTypeService = "RemainderTypeService";
}

QFuture<ZavoResponseDTO<ZavoList<RemainderType>>> RemainderTypeService::getAll()
{
    // No filter and no page are sent, so any selection has to happen on the returned list.
    return serviceCall<ZavoList<RemainderType>>(kRemainderTypeService,
                                                "getAll",
                                                ServiceRequest::get("/RemainderType/GetAll"));
}

QFuture<ZavoResponseDTO<RemainderType>> RemainderTypeService::createRemainderType(
    const RemainderTypeCreate &body)
{
    return serviceCall<RemainderType>(kRemainderTypeService,
                                      "createRemainderType",
                                      ServiceRequest::post("/RemainderType/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<RemainderType>> RemainderTypeService::updateRemainderType(
    qint64 id, const RemainderTypeUpdate &body)
{
    // The identifier goes beside the body: updating type 7 sends the JSON body to
    // "/RemainderType/Update" with the query id=7. The product update, by contrast, sends its body
    // alone.
    return serviceCall<RemainderType>(kRemainderTypeService,
                                      "updateRemainderType",
                                      ServiceRequest::put("/RemainderType/Update",
                                                          jsonBody(body),
                                                          {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<bool>> RemainderTypeService::deleteRemainderType(qint64 id)
{
    // The identifier travels twice: in the query and as the whole body.
    return serviceCall<bool>(kRemainderTypeService,
                             "deleteRemainderType",
                             ServiceRequest::del("/RemainderType/Delete",
                                                 QByteArray::number(id),
                                                 {{"id", queryValue(id)}}));
}

} // namespace zavo
