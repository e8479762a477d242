/*
 * Turns each user or token operation into one ServiceRequest for a path under "/User" and passes
 * it to serviceCall, whose template argument names the type the answer carries. Searches go as
 * POST with the filter as the JSON body, single reads as GET with query parameters, creation as
 * POST, changes as PUT and removals as DELETE. The methods keep no state between calls, so nothing
 * here depends on the order they are called in.
 */
#include "services/user/user_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
// First argument of every serviceCall in this namespace; the second repeats the calling method's
// name as text, so renaming a method leaves that string to be changed by hand.
constexpr const char *kUserService = "UserService";
}

QFuture<ZavoResponseDTO<User>> UserService::getUser(const QString &login)
{
    return serviceCall<User>(kUserService,
                             "getUser",
                             ServiceRequest::get("/User/GetByLogin", {{"login", login}}));
}

QFuture<ZavoResponseDTO<ZavoList<User>>> UserService::getUsers(const UserFilter &filter)
{
    return serviceCall<ZavoList<User>>(kUserService,
                                       "getUsers",
                                       ServiceRequest::post("/User/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<User>> UserService::createUser(const UserCreate &body)
{
    return serviceCall<User>(kUserService,
                             "createUser",
                             ServiceRequest::post("/User/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<User>> UserService::updateUser(const UserUpdate &body)
{
    return serviceCall<User>(kUserService,
                             "updateUser",
                             ServiceRequest::put("/User/Update", jsonBody(body)));
}

QFuture<ZavoResponseDTO<User>> UserService::superUpdateUser(const UserSuperUpdate &body)
{
    // Same verb as updateUser; only the body type and the path differ, so the method chosen
    // decides which endpoint receives the change.
    return serviceCall<User>(kUserService,
                             "superUpdateUser",
                             ServiceRequest::put("/User/SuperUpdate", jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> UserService::deleteUser(qint64 id)
{
    // The body comes before the query in del: std::nullopt fills the body's place, so the id
    // travels as a query parameter only.
    return serviceCall<bool>(kUserService,
                             "deleteUser",
                             ServiceRequest::del("/User/Delete",
                                                 std::nullopt,
                                                 {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<UserValidate>> UserService::validateUser(qint64 id)
{
    return serviceCall<UserValidate>(kUserService,
                                     "validateUser",
                                     ServiceRequest::get("/User/Validate",
                                                         {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<ZavoList<UserToken>>> UserService::getTokens(const UserTokenFilter &filter)
{
    return serviceCall<ZavoList<UserToken>>(kUserService,
                                            "getTokens",
                                            ServiceRequest::post("/User/Token/Search",
                                                                 jsonBody(filter)));
}

QFuture<ZavoResponseDTO<bool>> UserService::deleteToken(qint64 id)
{
    return serviceCall<bool>(kUserService,
                             "deleteToken",
                             ServiceRequest::del("/User/Token/Delete",
                                                 std::nullopt,
                                                 {{"id", queryValue(id)}}));
}

} // namespace zavo
