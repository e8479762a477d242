/*
 * Sends the user profile requests and the one request for the list of rights. Each method picks a
 * verb, a path and an answer type and leaves the rest to serviceCall(). Reading or deleting one
 * profile puts the identifier in the query, while searching, creating and updating put their data
 * in a JSON body.
 */
#include "services/user/user_profile_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kUserProfileService = "UserProfileService";
}

// The query key is "profile_id", not the "id" other services use; the key must match what the
// server reads.
QFuture<ZavoResponseDTO<UserProfile>> UserProfileService::getProfile(qint64 profileId)
{
    return serviceCall<UserProfile>(kUserProfileService,
                                    "getProfile",
                                    ServiceRequest::get("/User/Profile/GetById",
                                                        {{"profile_id", queryValue(profileId)}}));
}

// A search sent as POST so that the filter can travel as JSON; it creates nothing.
QFuture<ZavoResponseDTO<ZavoList<UserProfile>>> UserProfileService::getProfiles(
    const UserProfileFilter &filter)
{
    return serviceCall<ZavoList<UserProfile>>(kUserProfileService,
                                              "getProfiles",
                                              ServiceRequest::post("/User/Profile/Search",
                                                                   jsonBody(filter)));
}

QFuture<ZavoResponseDTO<UserProfile>> UserProfileService::createProfile(const UserProfileCreate &body)
{
    return serviceCall<UserProfile>(kUserProfileService,
                                    "createProfile",
                                    ServiceRequest::post("/User/Profile/New", jsonBody(body)));
}

// The profile to change is named inside the body, as no identifier is added to the query.
QFuture<ZavoResponseDTO<UserProfile>> UserProfileService::updateProfile(const UserProfileUpdate &body)
{
    return serviceCall<UserProfile>(kUserProfileService,
                                    "updateProfile",
                                    ServiceRequest::put("/User/Profile/Update", jsonBody(body)));
}

// Here the identifier goes in the query only. std::nullopt keeps the body absent and holds its
// place, because the query is the third argument of del().
QFuture<ZavoResponseDTO<bool>> UserProfileService::deleteProfile(qint64 profileId)
{
    return serviceCall<bool>(kUserProfileService,
                             "deleteProfile",
                             ServiceRequest::del("/User/Profile/Delete",
                                                 std::nullopt,
                                                 {{"profile_id", queryValue(profileId)}}));
}

// Uses its own service name, so its calls are not labelled as those of UserProfileService.
QFuture<ZavoResponseDTO<ZavoList<Right>>> RightsService::getAll()
{
    return serviceCall<ZavoList<Right>>("RightsService",
                                        "getAll",
                                        ServiceRequest::get("/Rights/GetAll"));
}

} // namespace zavo
