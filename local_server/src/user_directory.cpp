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

namespace {

std::optional<json> profileOf(ServerState &state, long long userId)
{
    const auto user = state.store.find("User", userId);
    if (!user)
        return std::nullopt;
    const auto profileId = integerValue(user->value("profileId", json()));
    return profileId ? state.store.find("UserProfile", *profileId) : std::nullopt;
}

bool profileGrants(const json &profile, const std::string &rightKey, const std::string &flag)
{
    if (profile.value("code", json()) == kAdminProfileCode)
        return true;
    const auto rights = profile.find("rights");
    if (rights == profile.end() || !rights->is_array())
        return false;
    for (const auto &right : *rights)
        if (right.is_object() && right.value("key", json()) == rightKey)
            return right.value(flag, json()) == true;
    return false;
}

} // namespace

bool isAdministrator(ServerState &state, long long userId)
{
    const auto profile = profileOf(state, userId);
    return profile && profile->is_object() && profile->value("code", json()) == kAdminProfileCode;
}

bool grants(ServerState &state, long long userId, const std::string &rightKey, const std::string &flag)
{
    return grantsAny(state, userId, {rightKey}, flag);
}

bool grantsAny(ServerState &state,
               long long userId,
               const std::vector<std::string> &rightKeys,
               const std::string &flag)
{
    const auto profile = profileOf(state, userId);
    if (!profile || !profile->is_object())
        return false;
    for (const auto &rightKey : rightKeys)
        if (profileGrants(*profile, rightKey, flag))
            return true;
    return false;
}

json view(ServerState &state, const json &user)
{
    json shown = records::publicView(state.schema("User"), user);
    json profile;
    if (const auto profileId = integerValue(memberOf(user, "profileId"))) {
        if (auto found = state.store.find("UserProfile", *profileId))
            profile = records::publicView(state.schema("UserProfile"), *found);
    }
    shown["profile"] = profile;
    return shown;
}

} // namespace zavo::server::users
