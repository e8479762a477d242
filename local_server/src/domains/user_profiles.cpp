/*
 * Serves the endpoints that read, search, create, change and delete user profiles, and completes
 * the rights catalogue at start. A profile holds a list of granted rights whose key and comment
 * are taken from the catalogue and whose flags come from the request. The three writing handlers
 * check and write inside one database transaction, so a refusal thrown half way comes before the
 * record is written. The built-in profile can be neither changed nor deleted here.
 */
#include "body_fields.h"
#include "domains/domains.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"
#include "user_directory.h"

#include <zavo_shared/right_words.h>

#include <set>

namespace zavo::server {

namespace {

// The texts match the client's own refusals for the built-in profile.
const ApiError kAdminNotEditable(409,
                                 "PROFILE_PROTECTED",
                                 "Cannot edit profile ZAVO-ADMIN.",
                                 "Impossible de modifier le profil ZAVO-ADMIN.");
const ApiError kAdminNotDeletable(409,
                                  "PROFILE_PROTECTED",
                                  "Cannot delete profile ZAVO-ADMIN.",
                                  "Impossible de supprimer le profil ZAVO-ADMIN.");
const ApiError kCodeTaken(409,
                          "ALREADY_EXISTS",
                          "A profile with this code already exists.",
                          "Un profil avec ce code existe déjà.");

// Granting, re-flagging and the start-up catalogue loop over this one list, so a permission added
// here reaches them together.
constexpr const char *kFlags[] = {"canCreate", "canRead", "canUpdate", "canDelete", "canExecute"};

const CollectionSchema &profileSchema(ServerState &state)
{
    return state.schema("UserProfile");
}

// Turns a missing id into a refusal, so callers use the result without testing it. They get a
// copy: editing it leaves the store as it was.
json storedProfile(ServerState &state, long long id)
{
    auto profile = state.store.find("UserProfile", id);
    if (!profile)
        throw recordNotFound("UserProfile " + std::to_string(id));
    return *profile;
}

// The built-in profile is known by its code, not its id. updateProfile takes no code from the
// body, so a change cannot turn a profile into the built-in one.
bool isAdminProfile(const json &profile)
{
    return memberOf(profile, "code") == users::kAdminProfileCode;
}

// A right of the catalogue with the flags an item of the body sets.
json grantedRight(ServerState &state, const json &item)
{
    const long long rightId = body::integer(item, "rightId");
    const auto catalogued = state.store.find("Right", rightId);
    if (!catalogued)
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "A right does not exist.",
                       "Un droit n'existe pas.",
                       "rightId " + std::to_string(rightId));
    // Key and comment come from the catalogue entry, so a client cannot grant a right under
    // another name; from the item just the flags are taken.
    json right;
    right["id"] = rightId;
    right["key"] = memberOf(*catalogued, "key");
    for (const char *flag : kFlags)
        right[flag] = body::boolean(item, flag);
    right["comment"] = memberOf(*catalogued, "comment");
    return right;
}

// Returns the first entry with this id, or end() when the right is not held. The iterator points
// into the caller's array and becomes invalid once an entry is added or erased.
json::iterator heldRight(json &rights, long long rightId)
{
    for (auto it = rights.begin(); it != rights.end(); ++it)
        if (integerValue((*it)["id"]) == rightId)
            return it;
    return rights.end();
}

// An absent list and a null one both mean no items: an update then keeps the stored rights and a
// creation starts with none.
const json &rightItems(const json &in)
{
    if (!in.contains("rights") || memberOf(in, "rights").is_null()) {
        // The function returns a reference, so the empty list has to be static; a local one would
        // be gone before the caller read it.
        static const json none = json::array();
        return none;
    }
    if (!memberOf(in, "rights").is_array())
        throw invalidRequest("rights needs a list");
    // Checked for the whole list first, so that the loops over it can read fields from an object.
    for (const auto &item : memberOf(in, "rights"))
        if (!item.is_object())
            throw invalidRequest("every right needs an object");
    return memberOf(in, "rights");
}

// The profile's rights after the changes of an update body: each item grants
// ("CREATE"), re-flags ("UPDATE") or withdraws ("DELETE") one right; rights
// the body does not name stay as they are.
json changedRights(ServerState &state, const json &stored, const json &changes)
{
    // The changes are made on a copy, so a refused item discards those before it. Items see the
    // result of earlier ones: when right 7 is held, DELETE 7 followed by CREATE 7 grants it again
    // with new flags, while CREATE 7 alone is refused.
    json rights = stored.is_array() ? stored : json::array();
    for (const auto &item : changes) {
        const std::string action = body::text(item, "action");
        const long long rightId = body::integer(item, "rightId");
        // Looked up again for each item, because the push_back or erase of an earlier item
        // invalidates older iterators.
        auto held = heldRight(rights, rightId);
        const std::string named = "right " + std::to_string(rightId);
        if (action == "CREATE") {
            if (held != rights.end())
                throw invalidRequest(named + " is already granted");
            rights.push_back(grantedRight(state, item));
        } else if (action == "UPDATE" || action == "DELETE") {
            if (held == rights.end())
                throw ApiError(400,
                               "INVALID_REQUEST",
                               "A right to change is not granted to the profile.",
                               "Un droit à modifier n'est pas accordé au profil.",
                               named);
            if (action == "DELETE") {
                rights.erase(held);
            } else {
                // The five flags are rewritten together; the key and comment stored with the right
                // stay.
                for (const char *flag : kFlags)
                    (*held)[flag] = body::boolean(item, flag);
            }
        } else {
            throw invalidRequest("unknown action " + action + " for " + named);
        }
    }
    return rights;
}

// An exact comparison, so Sales and sales are two codes. It reads every profile, and belongs in
// the same transaction as the write that relies on its answer.
bool codeTaken(ServerState &state, const std::string &code)
{
    for (const auto &profile : state.store.all("UserProfile"))
        if (memberOf(profile, "code") == code)
            return true;
    return false;
}

json createProfile(RequestContext &context)
{
    ServerState &state = context.state;
    const json &in = body::object(context.body);
    json profile;
    profile["code"] = body::filledText(in, "code");
    profile["name"] = body::filledText(in, "name");
    profile["administrativMode"] = body::optionalBoolean(in, "administrativMode").value_or(false);
    profile["complements"] = body::optionalText(in, "complements").value_or("");
    json rights = json::array();
    json created;
    state.database.transaction([&] {
        for (const auto &item : rightItems(in)) {
            json right = grantedRight(state, item);
            // A repeated right would leave two entries with one id, and heldRight finds just the
            // first: a later UPDATE or DELETE would miss the second.
            if (heldRight(rights, right["id"].get<long long>()) != rights.end())
                throw invalidRequest("right " + right["id"].dump() + " is listed twice");
            rights.push_back(std::move(right));
        }
        profile["rights"] = rights;
        if (codeTaken(state, profile["code"].get<std::string>()))
            throw kCodeTaken;
        created = records::create(state, profileSchema(state), profile, context.userId());
    });
    return created;
}

json updateProfile(RequestContext &context)
{
    ServerState &state = context.state;
    const json &in = body::object(context.body);
    const long long id = body::integer(in, "profileId");
    json updated;
    state.database.transaction([&] {
        const json stored = storedProfile(state, id);
        if (isAdminProfile(stored))
            throw kAdminNotEditable;
        json change;
        // The change names the id and the fields to touch. A null name is treated like an absent
        // one.
        change["id"] = id;
        if (in.contains("name") && !memberOf(in, "name").is_null())
            change["name"] = body::filledText(in, "name");
        if (const auto complements = body::optionalText(in, "complements"))
            change["complements"] = *complements;
        // The optional is tested for presence, not for its value, so an explicit false is passed
        // on as well.
        if (const auto mode = body::optionalBoolean(in, "administrativMode"))
            change["administrativMode"] = *mode;
        // A plain list replaces the stored one; the actions were applied here.
        change["rights"] = changedRights(state, memberOf(stored, "rights"), rightItems(in));
        updated = records::update(state, profileSchema(state), change, "id", context.userId());
    });
    return updated;
}

json deleteProfile(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("profile_id");
    state.database.transaction([&] {
        if (isAdminProfile(storedProfile(state, id)))
            throw kAdminNotDeletable;
        long long holders = 0;
        // A profileId that integerValue cannot read does not equal the id, so that user is not
        // counted as a holder.
        for (const auto &user : state.store.all("User"))
            holders += integerValue(memberOf(user, "profileId")) == id ? 1 : 0;
        // Users left without a profile would sign in with none.
        if (holders > 0)
            throw ApiError(409,
                           "PROFILE_IN_USE",
                           "The profile is given to " + std::to_string(holders) + " user(s).",
                           "Le profil est attribué à " + std::to_string(holders)
                               + " utilisateur(s).");
        records::remove(state, profileSchema(state), id, context.userId());
    });
    return true;
}

// Every user reads his own profile; another needs the users' read right.
json profileById(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("profile_id");
    // Whose profile it is comes from the caller's stored user, not from the request. A caller
    // without a user record owns no profile and goes on to the right check. The dereference needs
    // a signed-in caller.
    const auto user = state.store.find("User", *context.userId());
    const bool own = user && integerValue(user->value("profileId", json())) == id;
    if (!own && !users::grants(state, *context.userId(), "user", "canRead"))
        throw rightRefusal("user", "canRead");
    return records::getById(state, profileSchema(state), id);
}

// The catalogue offers every right the server checks, so that a profile can
// be granted each: a folder made before a right was checked, or made without
// the demo, is given the rights it lacks when it starts. The home dashboards
// are only read; every other right carries the five permissions.
void keepEveryCheckedRightInTheCatalogue(ServerState &state)
{
    // Keys already in the catalogue are collected first and their entries left untouched, so a
    // second start adds nothing and keeps flags that were changed since.
    std::set<std::string> held;
    for (const json &right : state.store.all("Right"))
        if (memberOf(right, "key").is_string())
            held.insert(memberAs<std::string>(right, "key"));
    for (const auto &words : zavo::shared::rights::kRights) {
        const std::string key(words.code);
        if (held.contains(key))
            continue;
        const bool onlyRead = key == "dashboard";
        json right{{"key", key}, {"comment", std::string(words.english)}};
        // For dashboard onlyRead is true, so canRead alone comes out true; for another key the
        // first half of the test holds and the five flags are true.
        for (const char *flag : kFlags)
            right[flag] = !onlyRead || std::string_view(flag) == "canRead";
        right = records::shape(state.schema("Right"), right);
        right["id"] = state.store.nextId("Right");
        // Put straight into the store: at start there is no request, hence no acting user to pass
        // on.
        state.store.put("Right", right);
    }
}

} // namespace

// Profiles with their rights, and the rights catalogue.
Domain userProfilesDomain()
{
    // GetById is opened to every session because profileById decides for itself who may read; the
    // three writing routes are for administrators.
    Domain domain{
        "user profiles",
        {},
        readsNeed("user",
                  {
                      forEverySession(customRoute(Verb::Get, "/User/Profile/GetById", profileById)),
                      searchRoute("/User/Profile/Search", "UserProfile"),
                      adminOnly(customRoute(Verb::Post, "/User/Profile/New", createProfile)),
                      adminOnly(customRoute(Verb::Put, "/User/Profile/Update", updateProfile)),
                      adminOnly(customRoute(Verb::Delete, "/User/Profile/Delete", deleteProfile)),
                      getAllRoute("/Rights/GetAll", "Right"),
                  })};
    domain.atStart = keepEveryCheckedRightInTheCatalogue;
    return domain;
}

} // namespace zavo::server
