#include "services/user/user_profile_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kService = "UserProfileService";
}

QFuture<ZavoResponseDTO<UserProfile>> UserProfileService::getProfile(qint64 profileId)
{
    return serviceCall<UserProfile>(kService,
                                    "getProfile",
                                    ServiceRequest::get("/User/Profile/GetById",
                                                        {{"profile_id", queryValue(profileId)}}));
}

QFuture<ZavoResponseDTO<ZavoList<UserProfile>>> UserProfileService::getProfiles(
    const UserProfileFilter &filter)
{
    return serviceCall<ZavoList<UserProfile>>(kService,
                                              "getProfiles",
                                              ServiceRequest::post("/User/Profile/Search",
                                                                   jsonBody(filter)));
}

QFuture<ZavoResponseDTO<UserProfile>> UserProfileService::createProfile(const UserProfileCreate &body)
{
    return serviceCall<UserProfile>(kService,
                                    "createProfile",
                                    ServiceRequest::post("/User/Profile/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<UserProfile>> UserProfileService::updateProfile(const UserProfileUpdate &body)
{
    return serviceCall<UserProfile>(kService,
                                    "updateProfile",
                                    ServiceRequest::put("/User/Profile/Update", jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> UserProfileService::deleteProfile(qint64 profileId)
{
    return serviceCall<bool>(kService,
                             "deleteProfile",
                             ServiceRequest::del("/User/Profile/Delete",
                                                 std::nullopt,
                                                 {{"profile_id", queryValue(profileId)}}));
}

QFuture<ZavoResponseDTO<ZavoList<Right>>> RightsService::getAll()
{
    return serviceCall<ZavoList<Right>>("RightsService",
                                        "getAll",
                                        ServiceRequest::get("/Rights/GetAll"));
}

} // namespace zavo
