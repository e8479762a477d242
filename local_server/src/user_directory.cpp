#include "user_directory.h"

#include "json_values.h"
#include "records.h"
#include "search_builder.h"
#include "server_state.h"

namespace zavo::server::users {

std::optional<json> byLogin(ServerState &state, const std::string &login)
{
    SearchQuery query;
    query.where = "json_extract(body, ?) = ?";
    query.whereParams = {fieldPath("username"), login};
    query.limit = 1;
    const SearchPage found = state.store.search("User", query);
    if (found.documents.empty())
        return std::nullopt;
    return *found.documents.front();
}

bool isAdministrator(ServerState &state, long long userId)
{
    const auto user = state.store.find("User", userId);
    if (!user)
        return false;
    const auto profileId = integerValue((*user)["profileId"]);
    if (!profileId)
        return false;
    const auto profile = state.store.find("UserProfile", *profileId);
    return profile && (*profile)["code"] == kAdminProfileCode;
}

bool grants(ServerState &state, long long userId, const std::string &rightKey, const std::string &flag)
{
    const auto user = state.store.find("User", userId);
    if (!user)
        return false;
    const auto profileId = integerValue((*user)["profileId"]);
    const auto profile = profileId ? state.store.find("UserProfile", *profileId) : std::nullopt;
    if (!profile)
        return false;
    if ((*profile)["code"] == kAdminProfileCode)
        return true;
    const json &rights = (*profile)["rights"];
    if (!rights.is_array())
        return false;
    for (const auto &right : rights)
        if (right.is_object() && right.value("key", json()) == rightKey)
            return right.value(flag, json()) == true;
    return false;
}

json view(ServerState &state, const json &user)
{
    json shown = records::publicView(state.schema("User"), user);
    json profile;
    if (const auto profileId = integerValue(user["profileId"])) {
        if (auto found = state.store.find("UserProfile", *profileId))
            profile = records::publicView(state.schema("UserProfile"), *found);
    }
    shown["profile"] = profile;
    return shown;
}

} // namespace zavo::server::users
