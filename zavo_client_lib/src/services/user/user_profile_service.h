/*
 * Declares two classes of static, asynchronous calls: one reads, searches and changes user
 * profiles, the other only lists the rights.
 */
#pragma once

#include "models/common/zavo_list.h"
#include "models/user/user_profile.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the server resource "/User/Profile".
class UserProfileService
{
public:
    UserProfileService() = delete;

    static QFuture<ZavoResponseDTO<UserProfile>> getProfile(qint64 profileId);
    // Takes a filter and answers with a list, where getProfile() answers with a single record.
    static QFuture<ZavoResponseDTO<ZavoList<UserProfile>>> getProfiles(
        const UserProfileFilter &filter);
    static QFuture<ZavoResponseDTO<UserProfile>> createProfile(const UserProfileCreate &body);
    static QFuture<ZavoResponseDTO<UserProfile>> updateProfile(const UserProfileUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteProfile(qint64 profileId);
};

// REST client of the rights catalogue.
class RightsService
{
public:
    RightsService() = delete;

    // Takes no filter, so a caller looking for one right searches the returned list.
    static QFuture<ZavoResponseDTO<ZavoList<Right>>> getAll();
};

} // namespace zavo
