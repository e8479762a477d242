/*
 * Lists login sessions and closes them one at a time, with checkOwner as the rule both handlers
 * share. A search turns the body into a SessionQuery, checks the owner it names, fetches a page
 * from the session store and shapes each session into a record. A deletion works the other way
 * round: it must find the session first, since the owner is read from it.
 */
#include "body_fields.h"
#include "credential.h"
#include "domains/domains.h"
#include "iso_time.h"
#include "json_values.h"
#include "paging.h"
#include "server_state.h"
#include "user_directory.h"

#include <algorithm>

namespace zavo::server {

namespace {

const ApiError kNotYours(401,
                         "ACCESS_DENIED",
                         "These sessions belong to another user.",
                         "Ces sessions appartiennent à un autre utilisateur.");

// The administrator look-up comes second, so it is skipped when the caller asks about his own
// sessions.
void checkOwner(RequestContext &context, long long userId)
{
    if (context.userId() != userId && !users::isAdministrator(context.state, *context.userId()))
        throw kNotYours;
}

// A bound as the sessions store their moments (UTC, to the microsecond): the
// moment it names, or for the last bound naming a day, that day's last moment.
std::optional<std::string> bound(const json &in, const std::string &key, bool last)
{
    // An absent bound leaves that side of the range open. As the last bound, 2024-03-05 has an
    // exclusive end at the next midnight; one microsecond less gives 23:59:59.999999 on the 5th.
    // As the first bound it stands for the start it names.
    const auto text = body::optionalText(in, key);
    if (!text)
        return std::nullopt;
    // Also called for the first bound, where it serves to refuse unreadable text before
    // parseIsoTime is dereferenced below.
    const auto upper = upperBoundOf(*text);
    if (!upper)
        throw invalidRequest(key + " needs an ISO 8601 date");
    if (!last || upper->included)
        return Clock::iso(*parseIsoTime(*text));
    return Clock::iso(upper->at - std::chrono::microseconds(1));
}

SessionQuery sessionQuery(const json &in)
{
    static const std::vector<std::string> known{"_Page",
                                                "_Take",
                                                "_SortBy",
                                                "userId",
                                                "_create_date_from",
                                                "_create_date_to"};
    // Unknown names are refused instead of ignored: a misspelt date filter would otherwise widen
    // the list without a word. A new filter has to be added to the list above as well.
    for (const auto &[key, value] : in.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            throw ApiError(400,
                           "INVALID_FIELD",
                           "The request names a field that does not exist.",
                           "La requête désigne un champ qui n'existe pas.",
                           "filter: " + key);
    SessionQuery query;
    query.userId = body::integer(in, "userId");
    query.openedFrom = bound(in, "_create_date_from", false);
    query.openedTo = bound(in, "_create_date_to", true);
    const Paging paging = pagingOf(in);
    // When every row is asked for, limit and offset keep the defaults of SessionQuery.
    if (!paging.everyRow()) {
        query.limit = paging.take;
        query.offset = paging.offset();
    }
    if (in.contains("_SortBy") && !memberOf(in, "_SortBy").is_null()) {
        if (!memberOf(in, "_SortBy").is_object())
            throw invalidRequest("_SortBy needs an object of field to ASC or DESC");
        // Built from the column names that sortColumn returns and two fixed words; no text of the
        // request is copied into it. Two fields on columns a and b give "a ASC, b DESC".
        std::string order;
        for (const auto &[field, direction] : memberOf(in, "_SortBy").items()) {
            const auto column = SessionStore::sortColumn(field);
            if (!column)
                throw ApiError(400,
                               "INVALID_FIELD",
                               "The request names a field that does not exist.",
                               "La requête désigne un champ qui n'existe pas.",
                               "_SortBy: " + field);
            if (direction != "ASC" && direction != "DESC")
                throw invalidRequest("_SortBy " + field + " needs ASC or DESC");
            order += (order.empty() ? "" : ", ") + *column
                     + (direction == "ASC" ? " ASC" : " DESC");
        }
        // An empty _SortBy object leaves the query's default order in place.
        if (!order.empty())
            query.orderBy = order;
    }
    return query;
}

// Only a hash of each token is kept. The caller's own session shows the token
// he sent, so that he can tell it apart; no other session's token is given out.
json tokenRecord(const Session &session,
                 const std::string &callerDigest,
                 const std::string &callerToken)
{
    json record;
    record["id"] = session.id;
    record["createDate"] = session.firstConnectionDate;
    record["createUser"] = session.userId;
    // Digests are compared because the session holds no token; for the other sessions the field is
    // present but empty.
    record["token"] = session.tokenDigest == callerDigest ? callerToken : std::string();
    record["userId"] = session.userId;
    record["applicationCode"] = session.applicationCode;
    record["firstConnectionDate"] = session.firstConnectionDate;
    record["lastConnectionDate"] = session.lastConnectionDate;
    record["expirationDate"] = session.expirationDate;
    record["deviceIdentifier"] = session.deviceIdentifier;
    return record;
}

json searchTokens(RequestContext &context)
{
    const SessionQuery query = sessionQuery(body::object(context.body));
    // Runs before any session is read, and after the body has been parsed, as the owner to check
    // is named there.
    checkOwner(context, query.userId);
    const std::string callerToken = *context.request.header("ZAVO-Token-Value");
    // Hashed once here, so that tokenRecord can compare it with the digest of each session found.
    const std::string callerDigest = sha256Hex(callerToken);
    const SessionPage found = context.state.sessions.list(query);
    json list = json::array();
    for (const auto &session : found.sessions)
        list.push_back(tokenRecord(session, callerDigest, callerToken));
    json page;
    page["totalListCount"] = found.total;
    page["dataList"] = std::move(list);
    return page;
}

json deleteToken(RequestContext &context)
{
    const long long id = context.queryInteger("id");
    const auto session = context.state.sessions.find(id);
    if (!session)
        throw recordNotFound("session " + std::to_string(id));
    // The owner comes from the stored session, so a caller cannot claim one in the request. His
    // current session is not excluded: he may close the one he is using.
    checkOwner(context, session->userId);
    context.state.sessions.close(id);
    return true;
}

} // namespace

// The sessions a user holds, listed and ended from his profile page.
Domain userTokensDomain()
{
    return Domain{"user tokens",
                  {},
                  // A user lists his own sessions (checkOwner).
                  {forEverySession(
                       readOnly(customRoute(Verb::Post, "/User/Token/Search", searchTokens))),
                   forEverySession(customRoute(Verb::Delete, "/User/Token/Delete", deleteToken))}};
}

} // namespace zavo::server
