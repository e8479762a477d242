/*
 * Declares the user, profile and right collections, and serves the endpoints that read, search,
 * create, change and delete users. The handlers that save a user check and write inside one
 * transaction, then answer with users::view of the record read back. Some changes reach other
 * data: a user who loses the representative role is taken off his customers, a deletion also
 * cleans the delegations, and a new password closes sessions. These follow-ups run inside the
 * transaction of the change that causes them.
 */
#include "body_fields.h"
#include "credential.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "json_values.h"
#include "records.h"
#include "search_builder.h"
#include "server_state.h"
#include "user_directory.h"

#include <algorithm>

namespace zavo::server {

namespace {

const ApiError kForbidden(401,
                          "ACCESS_DENIED",
                          "You may not change this record.",
                          "Vous ne pouvez pas modifier cet enregistrement.");
const ApiError kLoginTaken(409,
                           "ALREADY_EXISTS",
                           "A user with this login already exists.",
                           "Un utilisateur avec cet identifiant existe déjà.");
const ApiError kWrongPassword(400,
                              "PASSWORD_INVALID",
                              "The current password is not correct.",
                              "Le mot de passe actuel n'est pas correct.");
const ApiError kPasswordRequired(400,
                                 "PASSWORD_REQUIRED",
                                 "A new user needs a password.",
                                 "Un nouvel utilisateur doit avoir un mot de passe.");
const ApiError kOwnAccount(409,
                           "OWN_ACCOUNT",
                           "You cannot delete your own account.",
                           "Vous ne pouvez pas supprimer votre propre compte.");
// The built-in support account: the administration screens refuse it too.
const ApiError kSupportNotEditable(409,
                                   "USER_PROTECTED",
                                   "Cannot edit user TREVADMIN.",
                                   "Impossible de modifier l'utilisateur TREVADMIN.");
const ApiError kSupportNotDeletable(409,
                                    "USER_PROTECTED",
                                    "Cannot delete user TREVADMIN.",
                                    "Impossible de supprimer l'utilisateur TREVADMIN.");
// Compared exactly with the stored username, so the lower case matters, although the messages
// above show the login in capitals.
constexpr const char *kSupportLogin = "trevadmin";
const ApiError kUnknownProfile(400,
                               "INVALID_REQUEST",
                               "The profile does not exist.",
                               "Le profil n'existe pas.");

const CollectionSchema &userSchema(ServerState &state)
{
    return state.schema("User");
}

json storedUser(ServerState &state, long long id)
{
    return records::stored(state, "User", id, "User");
}

bool isSupportAccount(const json &user)
{
    return memberOf(user, "username") == kSupportLogin;
}

// The callers run this inside their transaction, next to the write that stores the profile id, so
// a user is not saved with a profile that was already gone.
void checkProfile(ServerState &state, long long profileId)
{
    if (!state.store.find("UserProfile", profileId))
        throw kUnknownProfile;
}

bool isCaller(const RequestContext &context, long long userId)
{
    return context.userId() == userId;
}

// A new password ends the sessions the old one opened, on every device; the
// session that changed it goes on.
void endSessionsOpenedBefore(RequestContext &context, long long userId)
{
    // A session is spared just when the caller changes his own password. When an administrator
    // sets another user's, nullopt is passed and no session is named to be kept.
    const bool own = isCaller(context, userId) && context.session;
    context.state.sessions.closeAllOf(userId,
                                      own ? std::optional(context.session->id) : std::nullopt);
}

// Customers whose representative the user is, as search conditions.
SearchQuery representedBy(long long userId)
{
    SearchQuery query;
    // The two placeholders are filled in order: first the path of representativeId inside the JSON
    // body, then the user's id. The order of whereParams must follow the text.
    query.where = "json_extract(body, ?) = ?";
    query.whereParams = {fieldPath("representativeId"), userId};
    return query;
}

// The user's customers keep no representative once he is none.
void releaseCustomers(ServerState &state, long long userId, std::optional<long long> actor)
{
    const CollectionSchema &customers = state.schema("Customer");
    // The search has returned its documents before the first update, so the loop is not disturbed
    // when updated customers stop matching the condition.
    for (const auto &shared : state.store.search("Customer", representedBy(userId)).documents) {
        const json &customer = *shared;
        json change;
        change["id"] = memberOf(customer, "id");
        // The null has to be named in the change: a field left out would say nothing about the
        // representative.
        change["representativeId"] = nullptr;
        records::update(state, customers, change, "id", actor);
    }
}

// A removed user no longer acts for anyone nor is acted for.
void releaseDelegations(ServerState &state, long long userId, std::optional<long long> actor)
{
    // For user 5, a delegation whose userId is 5 is removed whole. Otherwise titulaireUserIds
    // decides: [5, 8] is saved as [8], [5] leads to removal, and [8] is left alone.
    const CollectionSchema &delegations = state.schema("RepresentativeDelegation");
    for (const auto &delegation : state.store.all("RepresentativeDelegation")) {
        const long long id = memberAs<long long>(delegation, "id");
        if (integerValue(memberOf(delegation, "userId")) == userId) {
            records::remove(state, delegations, id, actor);
            continue;
        }
        if (!memberOf(delegation, "titulaireUserIds").is_array())
            continue;
        json holders = json::array();
        for (const auto &holder : memberOf(delegation, "titulaireUserIds"))
            if (integerValue(holder) != userId)
                holders.push_back(holder);
        // An equal size means the user was not in the list, so nothing is written. Because this
        // test comes before the one for an empty list, a delegation stored with no holders at all
        // is kept.
        if (holders.size() == memberOf(delegation, "titulaireUserIds").size())
            continue;
        if (holders.empty()) {
            records::remove(state, delegations, id, actor);
            continue;
        }
        json change;
        change["id"] = id;
        change["titulaireUserIds"] = holders;
        records::update(state, delegations, change, "id", actor);
    }
}

// Every user reads his own record (the profile page); another's needs the
// users' read right, asked before the look-up so that a refusal does not
// tell which logins exist.
void requireReaderOf(const RequestContext &context, const std::string &login)
{
    const long long caller = *context.userId();
    const auto own = context.state.store.find("User", caller);
    // The match with the stored username is exact. His own login typed in another letter case is
    // not taken as his own and needs the read right.
    if (own && own->value("username", json()) == login)
        return;
    if (!users::grants(context.state, caller, "user", "canRead"))
        throw rightRefusal("user", "canRead");
}

json getByLogin(RequestContext &context)
{
    const std::string login = context.queryText("login");
    // Must stay ahead of the look-up: after it, a known login and an unknown one would get
    // different answers from a caller without the right.
    requireReaderOf(context, login);
    const auto user = users::byLogin(context.state, login);
    if (!user)
        throw recordNotFound("User " + login);
    return users::view(context.state, *user);
}

// Gives the sort key for a user's profile: a profile named Sales gives "sales". A missing profile,
// or a name that is not a string, gives empty text, the lowest key, which comes first with ASC and
// last with DESC.
std::string lowerProfileName(const json &shown)
{
    const json &profile = memberOf(shown, "profile");
    std::string name = profile.is_object() && profile.contains("name")
                               && memberOf(profile, "name").is_string()
                           ? memberAs<std::string>(profile, "name")
                           : std::string();
    // The parameter is unsigned because std::tolower is undefined for negative values other than
    // EOF, which a plain char can hold for the bytes of accented letters. The text is lowered byte
    // by byte.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return static_cast<char>(std::tolower(c));
    });
    return name;
}

// The profile's name lives in another record: the matching users are sorted
// by it here, then paged. Users without a profile come first.
json searchUsersByProfileName(RequestContext &context, const std::string &direction)
{
    ServerState &state = context.state;
    if (direction != "ASC" && direction != "DESC")
        throw invalidRequest("_SortBy profile_name needs ASC or DESC");
    json criteria = context.body;
    // Paging before the sort would order the users of one page instead of the whole result. The
    // keys are erased from a copy, so the paging at the end still finds them in context.body.
    criteria.erase("_SortBy");
    criteria.erase("_Page");
    criteria.erase("_Take");
    const SearchPage found = state.store.search("User",
                                                buildSearchQuery(userSchema(state), criteria));
    std::vector<std::pair<std::string, json>> shown;
    for (const auto &user : found.documents) {
        json view = users::view(state, *user);
        shown.emplace_back(lowerProfileName(view), std::move(view));
    }
    // Users with equal profile names keep the order the search gave them. DESC swaps the operands
    // instead of negating the result, which would make equal names compare as less and break the
    // sort's rule.
    std::stable_sort(shown.begin(), shown.end(), [&](const auto &a, const auto &b) {
        return direction == "ASC" ? a.first < b.first : b.first < a.first;
    });
    std::vector<json> rows;
    for (auto &[name, view] : shown)
        rows.push_back(std::move(view));
    return pagedList(std::move(rows), context.body, {}, nullptr);
}

json searchUsers(RequestContext &context)
{
    ServerState &state = context.state;
    // The object test comes first because value() throws on JSON that is not an object.
    const json sortBy = context.body.is_object() ? context.body.value("_SortBy", json()) : json();
    // Taken when profile_name is the single sort field; together with another field the request
    // goes to the ordinary search below. A direction that is not a string is passed as empty text,
    // which the other method refuses.
    if (sortBy.is_object() && sortBy.size() == 1 && sortBy.contains("profile_name"))
        return searchUsersByProfileName(context,
                                        memberOf(sortBy, "profile_name").is_string()
                                            ? memberAs<std::string>(sortBy, "profile_name")
                                            : std::string());
    const SearchPage found = state.store.search("User",
                                                buildSearchQuery(userSchema(state), context.body));
    json list = json::array();
    for (const auto &user : found.documents)
        list.push_back(users::view(state, *user));
    json page;
    // The total is the one the search reports, not the length of the list, so a client can tell
    // how many pages there are.
    page["totalListCount"] = found.total;
    page["dataList"] = std::move(list);
    return page;
}

json createUser(RequestContext &context)
{
    ServerState &state = context.state;
    const json &in = body::object(context.body);
    json user;
    user["username"] = body::filledText(in, "username");
    user["profileId"] = body::integer(in, "profileId");
    user["firstname"] = body::optionalText(in, "firstname").value_or("");
    user["lastname"] = body::optionalText(in, "lastname").value_or("");
    const std::string password = body::text(in, "password");
    if (password.empty())
        throw kPasswordRequired; // the account could never sign in
    user["password"] = password;
    user["preferences"] = nullptr;
    user["email"] = body::optionalText(in, "email").value_or("");
    user["isRepresentative"] = body::optionalBoolean(in, "isRepresentative").value_or(false);
    user["isDeliverer"] = body::optionalBoolean(in, "isDeliverer").value_or(false);

    json created;
    state.database.transaction([&] {
        // Both checks share the transaction with the creation, so the login found free is still
        // free when the record is written.
        checkProfile(state, user["profileId"].get<long long>());
        if (users::byLogin(state, user["username"].get<std::string>()))
            throw kLoginTaken;
        created = records::create(state, userSchema(state), user, context.userId());
    });
    // Read back by its new id, so the answer shows the record as it was stored, in the form view
    // gives it.
    return users::view(state, *state.store.find("User", created["id"].get<long long>()));
}

// A user's own changes: his names, e-mail, flags, preferences and password.
// Another user's record, or his own profile, only an administrator changes.
json updateUser(RequestContext &context)
{
    ServerState &state = context.state;
    const json &in = body::object(context.body);
    const long long id = body::integer(in, "userId");
    // Worked out once and used three times: here for another user's record, then for a new profile
    // and for the role flags.
    const bool admin = users::isAdministrator(state, *context.userId());
    if (!isCaller(context, id) && !admin)
        throw kForbidden;

    json change;
    change["id"] = id;
    state.database.transaction([&] {
        const json stored = storedUser(state, id);
        // The support account may change its own record by this route, since the test exempts the
        // caller; superUpdateUser makes no such exception.
        if (!isCaller(context, id) && isSupportAccount(stored))
            throw kSupportNotEditable;
        // Sending back the profile he already has is not a change. With 3 stored, a body with 3
        // passes for anyone let in above, while 4 needs an administrator and an existing profile.
        if (const auto profileId = body::optionalInteger(in, "profileId");
            profileId && integerValue(memberOf(stored, "profileId")) != *profileId) {
            if (!admin)
                throw kForbidden;
            checkProfile(state, *profileId);
            change["profileId"] = *profileId;
        }
        // A field left out stays as it is. An empty text is a value of its own and overwrites the
        // stored one.
        for (const char *key : {"firstname", "lastname", "preferences", "email"})
            if (const auto value = body::optionalText(in, key))
                change[key] = *value;
        // The roles are the administrator's to give: a user may resend his
        // own as they stand, not change them.
        for (const char *key : {"isRepresentative", "isDeliverer"})
            if (const auto value = body::optionalBoolean(in, key);
                value && (stored.value(key, json()) == true) != *value) {
                // Reached when the flag sent differs from the stored one. A missing or null stored
                // flag counts as false, so sending false for it changes nothing and is not
                // refused.
                if (!admin)
                    throw kForbidden;
                change[key] = *value;
            }

        const std::string newPassword = body::optionalText(in, "newPassword").value_or("");
        if (!newPassword.empty()) {
            const std::string actual = body::optionalText(in, "actualPassword").value_or("");
            // The password checked is that of the record being changed, and it is asked of an
            // administrator too; superUpdateUser is the route that does without it. An empty
            // newPassword means no change and skips the check.
            if (!verifyCredential(actual,
                                  memberOf(stored, "password").is_string()
                                      ? memberAs<std::string>(stored, "password")
                                      : ""))
                throw kWrongPassword;
            change["password"] = newPassword;
        }
        // The contains test must come before change[...]: on an object that may be modified, []
        // adds a missing key with null, and that null would go into the update below. Customers
        // are released just when the role goes from true to false.
        if (memberOf(stored, "isRepresentative") == true && change.contains("isRepresentative")
            && change["isRepresentative"] == false)
            releaseCustomers(state, id, context.userId());
        records::update(state, userSchema(state), change, "id", context.userId());
        // The key is in the change just when a new password was accepted above, so other edits
        // leave the sessions open.
        if (change.contains("password"))
            endSessionsOpenedBefore(context, id);
    });
    return users::view(state, storedUser(state, id));
}

// An administrator's change of any user; no current password is asked.
json superUpdateUser(RequestContext &context)
{
    ServerState &state = context.state;
    const json &in = body::object(context.body);
    const long long id = body::integer(in, "userId");
    json change;
    change["id"] = id;
    // Required here, unlike in updateUser, so each call names a profile even when it stays the
    // same.
    change["profileId"] = body::integer(in, "profileId");
    for (const char *key : {"firstname", "lastname", "email"})
        if (const auto value = body::optionalText(in, key))
            change[key] = *value;
    if (const auto preferences = body::optionalText(in, "preferences"))
        change["preferences"] = *preferences; // null keeps the user's own
    for (const char *key : {"isRepresentative", "isDeliverer"})
        if (const auto value = body::optionalBoolean(in, key))
            change[key] = *value;
    // An empty password counts as none, so a form sent with the field left blank keeps the old one
    // and its sessions.
    if (const auto password = body::optionalText(in, "newPassword"); password && !password->empty())
        change["password"] = *password;

    state.database.transaction([&] {
        const json stored = storedUser(state, id);
        // Applies to whoever calls, the support account itself included.
        if (isSupportAccount(stored))
            throw kSupportNotEditable;
        checkProfile(state, change["profileId"].get<long long>());
        if (memberOf(stored, "isRepresentative") == true && change.contains("isRepresentative")
            && change["isRepresentative"] == false)
            releaseCustomers(state, id, context.userId());
        records::update(state, userSchema(state), change, "id", context.userId());
        if (change.contains("password"))
            endSessionsOpenedBefore(context, id);
    });
    return users::view(state, storedUser(state, id));
}

json deleteUser(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    // Refused before the transaction, so a caller cannot remove the record his own session stands
    // on.
    if (isCaller(context, id))
        throw kOwnAccount;
    state.database.transaction([&] {
        // Looks the user up as well, so the steps below work on a record that has been read.
        if (isSupportAccount(storedUser(state, id)))
            throw kSupportNotDeletable;
        // References in customers and delegations are cleared in the same transaction that removes
        // the user, so those two collections are not left naming an id without a record.
        releaseCustomers(state, id, context.userId());
        releaseDelegations(state, id, context.userId());
        records::remove(state, userSchema(state), id, context.userId());
        // No session is named to be spared: the caller cannot be this user, as the first check
        // refused that.
        state.sessions.closeAllOf(id);
    });
    return true;
}

json validateUser(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    // The result is dropped; the call is made so that an unknown id is refused instead of being
    // answered with a count of 0.
    storedUser(state, id);
    // The same condition as in releaseCustomers, so the count tells how many customers would lose
    // their representative if this user were deleted.
    SearchQuery query = representedBy(id);
    query.limit = 0; // the count only
    json answer;
    answer["customerRepresentativeCount"] = state.store.search("Customer", query).total;
    return answer;
}

} // namespace

// Users, their profiles and the rights catalogue, with the user endpoints.
Domain usersDomain()
{
    CollectionSchema users;
    users.name = "User";
    users.fields = {"id",
                    "createDate",
                    "createUser",
                    "username",
                    "password",
                    "profileId",
                    "firstname",
                    "lastname",
                    "preferences",
                    "email",
                    "isRepresentative",
                    "isDeliverer"};
    users.textFields = {"username", "firstname", "lastname", "email"};
    users.credentialFields = {"password"};
    // The name filter spans firstname and lastname, so one text can be looked for in both; the two
    // single filters stay available beside it.
    users.filters = {
        {"username", FilterRule::Kind::Contains, {"username"}, std::nullopt},
        {"firstname", FilterRule::Kind::Contains, {"firstname"}, std::nullopt},
        {"lastname", FilterRule::Kind::Contains, {"lastname"}, std::nullopt},
        {"name", FilterRule::Kind::Contains, {"firstname", "lastname"}, std::nullopt},
        {"profileId", FilterRule::Kind::Equals, {}, json(-1)},
    };

    // Profiles and rights are declared here although userProfilesDomain serves them: that domain
    // brings no collections of its own and reaches these through state.schema.
    CollectionSchema profiles;
    profiles.name = "UserProfile";
    profiles.fields = {"id",
                       "createDate",
                       "createUser",
                       "code",
                       "name",
                       "administrativMode",
                       "complements",
                       "rights"};
    profiles.textFields = {"code", "name"};
    // The list is rights; a request item names a right by rightId, and the stored entry holds the
    // same number as id. changedRights and grantedRight rely on this pair of names.
    profiles.subLists = {SubList{"rights", "rightId", "id"}};
    profiles.filters = {
        {"code", FilterRule::Kind::Contains, {"code"}, std::nullopt},
        {"name", FilterRule::Kind::Contains, {"name"}, std::nullopt},
    };

    CollectionSchema rights;
    rights.name = "Right";
    // The five can... fields carry the names that kFlags lists for the profiles. A permission
    // added there needs its field here too, since the start-up catalogue shapes its records by
    // this schema.
    rights.fields
        = {"id", "key", "canCreate", "canRead", "canUpdate", "canDelete", "canExecute", "comment"};
    rights.textFields = {"key", "comment"};

    // GetByLogin and Update are open to every session because their handlers tell the caller's own
    // record from another's. Search is a POST that just reads, hence readOnly.
    return Domain{"users",
                  {users, profiles, rights},
                  readsNeed("user",
                            {
                                forEverySession(
                                    customRoute(Verb::Get, "/User/GetByLogin", getByLogin)),
                                readOnly(customRoute(Verb::Post, "/User/Search", searchUsers)),
                                adminOnly(customRoute(Verb::Post, "/User/New", createUser)),
                                forEverySession(customRoute(Verb::Put, "/User/Update", updateUser)),
                                adminOnly(
                                    customRoute(Verb::Put, "/User/SuperUpdate", superUpdateUser)),
                                adminOnly(customRoute(Verb::Delete, "/User/Delete", deleteUser)),
                                adminOnly(customRoute(Verb::Get, "/User/Validate", validateUser)),
                            })};
}

} // namespace zavo::server
