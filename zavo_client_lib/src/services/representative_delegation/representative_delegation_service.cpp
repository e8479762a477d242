/*
 * Carries the four operations on representative delegations. Creation and update take the same
 * payload type, so the identifier inside it is what sets them apart: creation clears it and update
 * sends it untouched.
 */
#include "services/representative_delegation/representative_delegation_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kRepresentativeDelegationService = "RepresentativeDelegationService";
}

QFuture<ZavoResponseDTO<ZavoList<RepresentativeDelegation>>> RepresentativeDelegationService::getAll()
{
    return serviceCall<ZavoList<RepresentativeDelegation>>(kRepresentativeDelegationService,
                                                           "getAll",
                                                           ServiceRequest::get(
                                                               "/RepresentativeDelegation/GetAll"));
}

QFuture<ZavoResponseDTO<RepresentativeDelegation>> RepresentativeDelegationService::create(
    const RepresentativeDelegationPayload &body)
{
    // The payload arrives by const reference, so a copy is changed and the caller's object keeps
    // its identifier. A payload filled from delegation 12 can thus be used to create another one:
    // it goes out with 0.
    RepresentativeDelegationPayload created = body;
    created.id = 0; // a new delegation has no identifier yet
    return serviceCall<RepresentativeDelegation>(
        kRepresentativeDelegationService,
        "create",
        ServiceRequest::post("/RepresentativeDelegation/New", jsonBody(created)));
}

QFuture<ZavoResponseDTO<RepresentativeDelegation>> RepresentativeDelegationService::update(
    const RepresentativeDelegationPayload &body)
{
    // Sent as received, with no identifier in the query, so the payload must already hold that of
    // the delegation to change.
    return serviceCall<RepresentativeDelegation>(
        kRepresentativeDelegationService, "update", ServiceRequest::put("/RepresentativeDelegation/Update", jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> RepresentativeDelegationService::del(qint64 id)
{
    // The label is "delete" although the method is called del. The body is left out and the
    // identifier goes in the query only.
    return serviceCall<bool>(kRepresentativeDelegationService,
                             "delete",
                             ServiceRequest::del("/RepresentativeDelegation/Delete",
                                                 std::nullopt,
                                                 {{"id", queryValue(id)}}));
}

} // namespace zavo
