/*
 * Maps the four unit operations onto HTTP requests, one per method, and lets serviceCall() send
 * them and decode the answer into the type named in angle brackets.
 */
#include "services/unit/unit_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kUnitService = "UnitService";
}

QFuture<ZavoResponseDTO<ZavoList<Unit>>> UnitService::getAll()
{
    return serviceCall<ZavoList<Unit>>(kUnitService, "getAll", ServiceRequest::get("/Unit/GetAll"));
}

QFuture<ZavoResponseDTO<Unit>> UnitService::createUnit(const UnitCreate &body)
{
    return serviceCall<Unit>(kUnitService,
                             "createUnit",
                             ServiceRequest::post("/Unit/New", jsonBody(body)));
}

// Neither path nor query names the unit, so the body has to identify it.
QFuture<ZavoResponseDTO<Unit>> UnitService::updateUnit(const UnitUpdate &body)
{
    return serviceCall<Unit>(kUnitService,
                             "updateUnit",
                             ServiceRequest::put("/Unit/Update", jsonBody(body)));
}

// QByteArray::number() writes plain decimal digits, which are already a valid JSON number: 42
// becomes the body 42, without quotes.
QFuture<ZavoResponseDTO<bool>> UnitService::deleteUnit(qint64 id)
{
    // The identifier travels twice: in the query and as the whole body.
    return serviceCall<bool>(kUnitService,
                             "deleteUnit",
                             ServiceRequest::del("/Unit/Delete",
                                                 QByteArray::number(id),
                                                 {{"id", queryValue(id)}}));
}

} // namespace zavo
