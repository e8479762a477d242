#pragma once

#include "collection.h"
#include "envelope.h"
#include "http_types.h"
#include "session_store.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zavo::server {

struct ServerState;

enum class Verb { Get, Post, Put, Delete };

// "GET", "POST", "PUT" or "DELETE".
std::string verbName(Verb verb);

enum class Operation { Search, GetById, GetAll, Create, Update, Delete, Custom };

enum class Access {
    Session,      // needs a live session token (the default)
    AdminSession, // a live session whose user holds the "ADMIN" profile
    Public,       // checked access key, no token (sign-in, sign-out)
    Open,         // nothing checked, answered even in maintenance (health)
    Admin,        // test-only admin routes, registered with --test-admin
};

// What a handler sees of one request.
struct RequestContext
{
    const HttpRequest &request;
    ServerState &state;
    json body;                      // null when the request has none
    std::optional<Session> session; // set for the routes that need a session
    bool french = false;
    // Set by a handler that writes its reply's JSON text itself (the value
    // it returns is then ignored).
    std::optional<std::string> replyText;
    // Set by a handler whose answer is not an envelope (a file's bytes).
    std::optional<HttpResponse> rawReply;

    // Query values; a missing or repeated value, one that is not UTF-8 text
    // or holds a NUL, or a number not a whole number in range, is a 400.
    std::string queryText(const std::string &name) const;
    long long queryInteger(const std::string &name) const;
    long long queryInteger(const std::string &name, long long lowest, long long highest) const;
    std::optional<long long> userId() const;
    const std::string &text(const std::string &english, const std::string &frenchText) const
    {
        return french ? frenchText : english;
    }
};

using Handler = std::function<json(RequestContext &)>;

struct Route
{
    Verb verb = Verb::Get;
    std::string path;
    Operation operation = Operation::Custom;
    std::string collection;   // for the generic operations
    Handler handler;          // for Operation::Custom
    std::string idKey = "id"; // query name (get by id, delete) or body key (update)
    Access access = Access::Session;
    bool answersInMaintenance = false;
    bool pagedAll = true; // get all answers a page {totalListCount, dataList}, else an array
    bool prefix = false;  // answers every path that starts with `path` (custom handlers)
    // Who may call a route is chosen when it is declared: the engine does
    // not start with a route of a session that names nobody.
    std::string rightKey;  // with rightFlag: the right a profile must grant
    std::string rightFlag; // "canRead", "canCreate", "canUpdate", "canDelete", "canExecute"
    // Other rights whose flag lets the route answer too: the kinds whose
    // pages pick these records (the arrivals pick their supplier).
    std::vector<std::string> alsoRightKeys;
    bool everySession = false; // any signed-in user, on purpose
    bool onlyReads = false;    // a POST that changes nothing (a search)
    // The body's quantities may be below zero: goods coming back (a line
    // returning boxes, a stock correction); see body_measures.h.
    bool negativeQuantities = false;
};

// Whether the route may change stored records: a generic create, update or
// delete, or a custom POST, PUT or DELETE that is not declared a read.
bool writes(const Route &route);
// Whether the route needs a session and nobody was named to call it.
bool accessUndeclared(const Route &route);
// The route's access as one word or three: "open", "public", "test",
// "admin", "session" (every signed-in user, on purpose), "right <key> <flag>"
// with the keys that also let it answer after the first ("right
// supplier|arrival canRead"), or "undeclared".
std::string accessText(const Route &route);
// The rights any of which lets a profile call the route: its right first.
std::vector<std::string> rightKeysOf(const Route &route);

// One domain: its collections and its routes, declared as data.
struct Domain
{
    std::string name;
    std::vector<CollectionSchema> collections;
    std::vector<Route> routes;
    // Completes the demo data once every seed file is loaded (documents
    // played through the domain's own operations); empty for most domains.
    std::function<void(ServerState &)> afterDemoSeed = {};
    // Brings a folder's records up to what the domain expects, at every
    // start, after seeding; empty for most domains.
    std::function<void(ServerState &)> atStart = {};
};

// Short declarations for domain files.
Route searchRoute(std::string path, std::string collection);
Route getByIdRoute(std::string path, std::string collection, std::string queryName = "id");
Route getAllRoute(std::string path, std::string collection);
Route createRoute(std::string path, std::string collection);
Route updateRoute(std::string path, std::string collection, std::string bodyIdKey = "id");
Route deleteRoute(std::string path, std::string collection, std::string queryName = "id");
Route customRoute(Verb verb, std::string path, Handler handler, Access access = Access::Session);
// The same route, answered only for an administrator's session.
Route adminOnly(Route route);
// The same route, answered only when the session's profile grants `flag`
// ("canDelete"...) on the right `rightKey` ("ACCESS_DENIED" otherwise).
Route requiringRight(Route route, std::string rightKey, std::string flag);
// The same route, open to every signed-in user on purpose.
Route forEverySession(Route route);
// The same POST route, declared a read: it changes nothing.
Route readOnly(Route route);
// The same read route, answered only when the session's profile may read
// `rightKey` ("canRead"), or one of `alsoFor`: the kinds whose pages pick
// these records.
Route readableWith(Route route, std::string rightKey, std::vector<std::string> alsoFor = {});
// The routes, each read among them that names nobody made readable with
// `rightKey` (or one of `alsoFor`).
std::vector<Route> readsNeed(const std::string &rightKey,
                             std::vector<Route> routes,
                             const std::vector<std::string> &alsoFor = {});
// The routes, each read among them that names nobody open to every signed-in
// user: what every page needs (value lists, settings the client applies).
std::vector<Route> readsForEverySession(std::vector<Route> routes);
// The same route, its body's quantities taken below zero too (returns).
Route takingNegativeQuantities(Route route);
// The refusal of a session whose profile lacks `rightKey` `flag`.
ApiError rightRefusal(const std::string &rightKey, const std::string &flag);

} // namespace zavo::server
