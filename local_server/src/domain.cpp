/*
 * Builds the route records that domains declare, tells who may call a route and whether it writes,
 * and reads checked query values for handlers. The route functions take a Route by value and
 * return it changed, so they nest: a factory such as customRoute starts the record and wrappers
 * such as requiringRight settle its access. The group wrappers come last, because readsNeed and
 * readsForEverySession fill in only the reads that accessUndeclared and writes still report as
 * open questions. A bad query value leaves as an exception, so a handler that gets a value back
 * can use it directly.
 */
#include "domain.h"

#include "access_check.h"
#include "json_values.h"

#include <zavo_shared/right_words.h>

#include <limits>

namespace zavo::server {

std::string RequestContext::queryText(const std::string &name) const
{
    const std::string *value = request.queryValue(name);
    if (!value)
        throw invalidRequest("missing query value " + name);
    // "?id=3&id=4" names no one record: which of them a reader takes is not
    // something a caller should have to guess.
    if (request.query.count(name) > 1)
        throw invalidRequest("query value " + name + " is given more than once");
    // NUL is a valid UTF-8 character, so it needs a test of its own beside the encoding check.
    if (!codePointSum(*value) || value->find('\0') != std::string::npos)
        throw invalidRequest("query value " + name + " is not UTF-8 text");
    return *value;
}

long long RequestContext::queryInteger(const std::string &name) const
{
    // The bounds are those of the type itself, so the range check of the other overload cannot
    // fail here.
    return queryInteger(name,
                        std::numeric_limits<long long>::min(),
                        std::numeric_limits<long long>::max());
}

long long RequestContext::queryInteger(const std::string &name,
                                       long long lowest,
                                       long long highest) const
{
    const auto value = integerText(queryText(name));
    if (!value)
        throw invalidRequest("query value " + name + " needs a whole number");
    // Both bounds are accepted: with 1 to 100, the values 1 and 100 pass while 0 and 101 are
    // refused.
    if (*value < lowest || *value > highest)
        throw invalidRequest("query value " + name + " must be from " + std::to_string(lowest)
                             + " to " + std::to_string(highest));
    return *value;
}

std::optional<long long> RequestContext::userId() const
{
    // A route that needs no session gives an empty result, so callers must be ready for it.
    if (!session)
        return std::nullopt;
    return session->userId;
}

std::string verbName(Verb verb)
{
    switch (verb) {
    case Verb::Post:
        return "POST";
    case Verb::Put:
        return "PUT";
    case Verb::Delete:
        return "DELETE";
    // Get leaves the switch so that every path returns a value; with no default label, a compiler
    // can warn when a new Verb has no name here.
    case Verb::Get:
        break;
    }
    return "GET";
}

namespace {
Route generic(Verb verb,
              std::string path,
              Operation operation,
              std::string collection,
              std::string idKey = "id")
{
    // Access keeps the Route defaults, a session with nobody named, so accessUndeclared holds for
    // the result until a wrapper such as adminOnly, requiringRight or forEverySession is applied.
    Route route;
    route.verb = verb;
    route.path = std::move(path);
    route.operation = operation;
    route.collection = std::move(collection);
    route.idKey = std::move(idKey);
    return route;
}
} // namespace

Route searchRoute(std::string path, std::string collection)
{
    return generic(Verb::Post, std::move(path), Operation::Search, std::move(collection));
}

Route getByIdRoute(std::string path, std::string collection, std::string queryName)
{
    return generic(Verb::Get,
                   std::move(path),
                   Operation::GetById,
                   std::move(collection),
                   std::move(queryName));
}

Route getAllRoute(std::string path, std::string collection)
{
    return generic(Verb::Get, std::move(path), Operation::GetAll, std::move(collection));
}

Route createRoute(std::string path, std::string collection)
{
    return generic(Verb::Post, std::move(path), Operation::Create, std::move(collection));
}

Route updateRoute(std::string path, std::string collection, std::string bodyIdKey)
{
    return generic(Verb::Put,
                   std::move(path),
                   Operation::Update,
                   std::move(collection),
                   std::move(bodyIdKey));
}

Route deleteRoute(std::string path, std::string collection, std::string queryName)
{
    return generic(Verb::Delete,
                   std::move(path),
                   Operation::Delete,
                   std::move(collection),
                   std::move(queryName));
}

Route customRoute(Verb verb, std::string path, Handler handler, Access access)
{
    Route route;
    route.verb = verb;
    route.path = std::move(path);
    route.handler = std::move(handler);
    route.access = access;
    return route;
}

Route adminOnly(Route route)
{
    route.access = Access::AdminSession;
    return route;
}

Route requiringRight(Route route, std::string rightKey, std::string flag)
{
    // A second call replaces the first right instead of adding to it, and alsoRightKeys stays as
    // it was.
    route.rightKey = std::move(rightKey);
    route.rightFlag = std::move(flag);
    return route;
}

Route forEverySession(Route route)
{
    route.everySession = true;
    return route;
}

Route readOnly(Route route)
{
    route.onlyReads = true;
    return route;
}

Route readableWith(Route route, std::string rightKey, std::vector<std::string> alsoFor)
{
    route = requiringRight(std::move(route), std::move(rightKey), "canRead");
    route.alsoRightKeys = std::move(alsoFor);
    return route;
}

std::vector<Route> readsNeed(const std::string &rightKey,
                             std::vector<Route> routes,
                             const std::vector<std::string> &alsoFor)
{
    // Routes that already name someone keep their access, and an undeclared write stays
    // undeclared, so that a read right never opens it. A custom POST must go through readOnly
    // before it comes here, or it counts as a write and is passed over.
    for (Route &route : routes)
        if (accessUndeclared(route) && !writes(route))
            route = readableWith(std::move(route), rightKey, alsoFor);
    return routes;
}

Route takingNegativeQuantities(Route route)
{
    route.negativeQuantities = true;
    return route;
}

std::vector<Route> readsForEverySession(std::vector<Route> routes)
{
    for (Route &route : routes)
        if (accessUndeclared(route) && !writes(route))
            route = forEverySession(std::move(route));
    return routes;
}

// The refusal names the right and the permission the profile lacks, in the
// words of the profile form, so the user knows what to ask for.
ApiError rightRefusal(const std::string &rightKey, const std::string &flag)
{
    namespace words = zavo::shared::rights;
    // A code that the word list lacks is shown as it stands, so the refusal still names something.
    const auto english = [](const words::Words *known, const std::string &code) {
        return known ? std::string(known->english) : code;
    };
    const auto french = [](const words::Words *known, const std::string &code) {
        return known ? std::string(known->french) : code;
    };
    const words::Words *right = words::find(words::kRights, rightKey);
    const words::Words *permission = words::find(words::kPermissions, flag);
    return ApiError(401,
                    "ACCESS_DENIED",
                    std::string("You do not have the right to do this: your profile must allow \"")
                        + english(permission, flag) + "\" on \"" + english(right, rightKey)
                        + "\". Ask your administrator.",
                    std::string("Vous n'avez pas le droit de faire cela : votre profil doit permettre « ")
                        + french(permission, flag) + " » sur « " + french(right, rightKey)
                        + " ». Demandez-le à votre administrateur.",
                    rightKey + " " + flag);
}

bool writes(const Route &route)
{
    // Search gives false although its verb is POST, since only custom routes are judged by their
    // verb. For those, onlyReads turns a POST, PUT or DELETE into a read; on a generic create,
    // update or delete it has no effect.
    switch (route.operation) {
    case Operation::Create:
    case Operation::Update:
    case Operation::Delete:
        return true;
    case Operation::Custom:
        return route.verb != Verb::Get && !route.onlyReads;
    default:
        return false;
    }
}

bool accessUndeclared(const Route &route)
{
    // Any access other than Session already settles who may call, so only session routes can be
    // undeclared.
    return route.access == Access::Session && route.rightKey.empty() && !route.everySession;
}

std::vector<std::string> rightKeysOf(const Route &route)
{
    std::vector<std::string> keys;
    if (!route.rightKey.empty())
        keys.push_back(route.rightKey);
    keys.insert(keys.end(), route.alsoRightKeys.begin(), route.alsoRightKeys.end());
    return keys;
}

std::string accessText(const Route &route)
{
    switch (route.access) {
    case Access::Open:
        return "open";
    case Access::Public:
        return "public";
    // The words do not follow the enumerators here: Admin reads as "test", while "admin" stands
    // for AdminSession.
    case Access::Admin:
        return "test";
    case Access::AdminSession:
        return "admin";
    case Access::Session:
        break;
    }
    // A named right is reported before everySession when a route carries both. With the key
    // "settings", no other keys and the flag "canRead", the text is "right settings canRead".
    if (!route.rightKey.empty()) {
        std::string keys = route.rightKey;
        for (const auto &other : route.alsoRightKeys)
            keys += "|" + other;
        return "right " + keys + " " + route.rightFlag;
    }
    if (route.everySession)
        return "session";
    return "undeclared";
}

} // namespace zavo::server
