#include "body_fields.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "iso_time.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <set>

namespace zavo::server {

namespace {

const CollectionSchema &delegationSchema(ServerState &state)
{
    return state.schema("RepresentativeDelegation");
}

ApiError refused(const std::string &english, const std::string &french)
{
    return ApiError(400, "INVALID_REQUEST", english, french);
}

// "planned" before its first day, "historical" after its last, else "active".
std::string statusOf(ServerState &state, const json &delegation)
{
    const auto start = memberOf(delegation, "startDate").is_string()
                           ? parseIsoTime(memberAs<std::string>(delegation, "startDate"))
                           : std::nullopt;
    const auto end = memberOf(delegation, "endDate").is_string()
                         ? parseIsoTime(memberAs<std::string>(delegation, "endDate"))
                         : std::nullopt;
    if (!start || !end)
        return "";
    const std::string today = localDay(state.clock.now());
    if (today < localDay(*start))
        return "planned";
    if (localDay(*end) < today)
        return "historical";
    return "active";
}

json view(ServerState &state, const json &stored)
{
    json shown;
    for (const char *key :
         {"id", "createDate", "createUser", "userId", "startDate", "endDate", "motif"})
        shown[key] = stored.contains(key) ? memberOf(stored, key) : json();
    shown["status"] = statusOf(state, stored);
    shown["titulaireUserIds"] = memberOf(stored, "titulaireUserIds").is_array()
                                    ? memberOf(stored, "titulaireUserIds")
                                    : json::array();
    return shown;
}

std::string dateText(const json &in, const std::string &key)
{
    const std::string text = body::text(in, key);
    if (!parseIsoTime(text))
        throw invalidRequest(key + " needs an ISO 8601 date");
    return text;
}

void checkUser(ServerState &state, long long id)
{
    if (!state.store.find("User", id))
        throw refused("A user of the delegation does not exist.",
                      "Un utilisateur de la délégation n'existe pas.");
}

// The stored fields of a create or update body, with the rules the form keeps.
json delegationFields(ServerState &state, const json &in)
{
    json fields;
    const long long delegate = body::integer(in, "userId");
    checkUser(state, delegate);
    if (!in.contains("titulaireUserIds") || !memberOf(in, "titulaireUserIds").is_array())
        throw invalidRequest("titulaireUserIds needs a list");
    json holders = json::array();
    std::set<long long> seen;
    for (const auto &holder : memberOf(in, "titulaireUserIds")) {
        const auto id = integerValue(holder);
        if (!id)
            throw invalidRequest("titulaireUserIds needs whole numbers");
        if (*id == delegate)
            throw refused("The delegate cannot be one of the holders.",
                          "Le délégataire ne peut pas être l'un des titulaires.");
        checkUser(state, *id);
        if (seen.insert(*id).second)
            holders.push_back(*id);
    }
    if (holders.empty())
        throw refused("A delegation needs at least one holder.",
                      "Une délégation doit avoir au moins un titulaire.");
    const std::string start = dateText(in, "startDate");
    const std::string end = dateText(in, "endDate");
    if (localDay(*parseIsoTime(end)) < localDay(*parseIsoTime(start)))
        throw refused("The end date is before the start date.",
                      "La date de fin est antérieure à la date de début.");
    fields["userId"] = delegate;
    fields["startDate"] = start;
    fields["endDate"] = end;
    fields["motif"] = body::optionalText(in, "motif") ? json(*body::optionalText(in, "motif"))
                                                      : json();
    fields["titulaireUserIds"] = holders;
    return fields;
}

json all(RequestContext &context)
{
    ServerState &state = context.state;
    return pagedList(state.store.all("RepresentativeDelegation"),
                     json::object(),
                     {},
                     [&](const json &delegation) { return view(state, delegation); });
}

json create(RequestContext &context)
{
    ServerState &state = context.state;
    json created;
    state.database.transaction([&] {
        created = records::create(state,
                                  delegationSchema(state),
                                  delegationFields(state, body::object(context.body)),
                                  context.userId());
    });
    return view(state, created);
}

json update(RequestContext &context)
{
    ServerState &state = context.state;
    const json &in = body::object(context.body);
    json change;
    json updated;
    state.database.transaction([&] {
        change = delegationFields(state, in);
        change["id"] = body::integer(in, "id");
        updated = records::update(state, delegationSchema(state), change, "id", context.userId());
    });
    return view(state, updated);
}

} // namespace

// Salespersons acting for others over a period; the status always follows
// today's date, so it is worked out on every answer, never stored.
Domain representativeDelegationsDomain()
{
    CollectionSchema delegations;
    delegations.name = "RepresentativeDelegation";
    delegations.fields = {"id",
                          "createDate",
                          "createUser",
                          "userId",
                          "startDate",
                          "endDate",
                          "motif",
                          "titulaireUserIds"};
    delegations.textFields = {"motif"};

    return Domain{"representative delegations",
                  {delegations},
                  {
                      readableWith(customRoute(Verb::Get, "/RepresentativeDelegation/GetAll", all),
                                   "user"),
                      adminOnly(customRoute(Verb::Post, "/RepresentativeDelegation/New", create)),
                      adminOnly(customRoute(Verb::Put, "/RepresentativeDelegation/Update", update)),
                      adminOnly(deleteRoute("/RepresentativeDelegation/Delete",
                                            "RepresentativeDelegation")),
                  }};
}

} // namespace zavo::server
