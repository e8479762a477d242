/*
 * Looks users up in the store and settles what they may do. A right is found by going from the
 * user's document through its profileId to a profile document, which grants everything when its
 * code is the administrator's and otherwise what its list of rights says. A missing or malformed
 * document on the way counts as no right.
 */
#include "user_directory.h"

#include "json_values.h"
#include "records.h"
#include "search_builder.h"
#include "server_state.h"

namespace zavo::server::users {

std::optional<json> byLogin(ServerState &state, const std::string &login)
{
    // The path and the login are bound as parameters, so a quote in the login stays data and
    // cannot change the condition.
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

// Read on every request that needs a right: shared with the store's cache,
// never copied.
DocumentCache::Document profileOf(ServerState &state, long long userId)
{
    const auto user = state.store.findShared("User", userId);
    if (!user || !user->is_object())
        return nullptr;
    // A user without a usable profileId gives null just as an unknown user does, so callers have
    // one case to test.
    const auto profileId = integerValue(memberOf(*user, "profileId"));
    return profileId ? state.store.findShared("UserProfile", *profileId) : nullptr;
}

bool isAdministratorsProfile(const json &profile)
{
    const json &code = memberOf(profile, "code");
    // The type is tested first because get_ref throws on a JSON value that is not a string.
    return code.is_string() && code.get_ref<const std::string &>() == kAdminProfileCode;
}

bool profileGrants(const json &profile, const std::string &rightKey, const std::string &flag)
{
    if (isAdministratorsProfile(profile))
        return true;
    const json &rights = memberOf(profile, "rights");
    if (!rights.is_array())
        return false;
    for (const auto &right : rights) {
        if (!right.is_object())
            continue;
        const json &key = memberOf(right, "key");
        // The first entry with the key decides, even against a later duplicate. The flag must be
        // JSON true: 1 or "true" grants nothing.
        if (key.is_string() && key.get_ref<const std::string &>() == rightKey)
            return memberOf(right, flag) == true;
    }
    return false;
}

} // namespace

bool isAdministrator(ServerState &state, long long userId)
{
    const auto profile = profileOf(state, userId);
    return profile && profile->is_object() && isAdministratorsProfile(*profile);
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
    // Fetched once for all the keys. An empty list of keys gives false even for the administrator,
    // whose test is made per key.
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
    // Stays null, and is still set under "profile", when the user has no profile id or the profile
    // is not found.
    json profile;
    if (const auto profileId = integerValue(memberOf(user, "profileId"))) {
        if (auto found = state.store.find("UserProfile", *profileId))
            profile = records::publicView(state.schema("UserProfile"), *found);
    }
    shown["profile"] = profile;
    return shown;
}

} // namespace zavo::server::users
