// The purchasing teams of the provisioning resource: the users and suppliers
// of each team, their assignment, and the supplier search with their teams.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/provisioning_records.h"
#include "json_values.h"
#include "paging.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server::provisioning {

namespace {

// Gives the same three keys in every case, all null when there is no team id or when the id leads
// to no team. Callers can therefore merge the result into a row without testing it.
json teamFields(ServerState &state, std::optional<long long> teamId)
{
    const json found = teamId ? team(state, *teamId) : json();
    return json{{"teamId", found.is_object() ? memberOf(found, "id") : json()},
                {"teamCode", found.is_object() ? memberOf(found, "code") : json()},
                {"teamName", found.is_object() ? memberOf(found, "name") : json()}};
}

json supplierRow(ServerState &state, const json &supplier)
{
    json row{{"id", integerOr(memberOf(supplier, "id"))},
             {"code", textOr(memberOf(supplier, "code"))},
             {"companyName", supplier.value("companyName", json())},
             {"commercialName", supplier.value("commercialName", json())}};
    // The team is not part of the supplier record: teamOf finds it in the assignment collection,
    // and update() merges the three team keys into the row.
    row.update(
        teamFields(state,
                   teamOf(state, kSupplierTeams, "supplierId", integerOr(memberOf(supplier, "id")))));
    return row;
}

// Puts a user or supplier into a team, or takes it out with a null team.
json assign(RequestContext &context,
            const char *collection,
            const char *key,
            const std::string &records)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    // `key` serves twice: it names the body field holding the identifier, and the field of the
    // assignment row that points to the same record.
    const long long id = body::integer(body, key);
    const auto teamId = body::optionalInteger(body, "teamId");
    state.database.transaction([&] {
        if (!item(state, records, id).is_object())
            throw ApiError(404,
                           "NOT_FOUND",
                           "The " + records + " does not exist.",
                           "L'élément n'existe pas.",
                           records + " " + std::to_string(id));
        // Only a given team is checked. A null or absent teamId means removal from the team and
        // has nothing to look up.
        if (teamId)
            requireTeam(state, *teamId);
        json before;
        json row;
        // all() hands back a vector of its own, so the match can be moved out of it. There is no
        // break: if several rows carried the same identifier, the last would be the one changed.
        for (auto &candidate : all(state, collection))
            if (integerValue(candidate[key]) == id)
                row = std::move(candidate);
        // Copied before teamId changes, so the audit gets the former team. It stays null on a
        // first assignment, which records the row as created.
        before = row;
        // A row is made only for a record that never had one. Later assignments reuse it, with its
        // id, createDate and createUser.
        if (!row.is_object())
            row = json{{"id", state.store.nextId(collection)},
                       {"createDate", state.clock.isoNow()},
                       {"createUser", context.userId() ? json(*context.userId()) : json()},
                       {key, id}};
        // Leaving a team keeps the row and sets its teamId to null; the row is not removed.
        row["teamId"] = teamId ? json(*teamId) : json();
        state.store.put(collection, row);
        audit::recordChange(state, state.schema(collection), before, row, context.userId());
    });
    return true;
}

} // namespace

json teamUsers(RequestContext &context)
{
    ServerState &state = context.state;
    json list = json::array();
    // Lists the users without a team as well, with null team fields, so that they can still be
    // assigned from this list.
    for (const auto &user : all(state, "User")) {
        json row{{"userId", integerOr(memberOf(user, "id"))},
                 {"username", textOr(memberOf(user, "username"))},
                 {"firstname", user.value("firstname", json())},
                 {"lastname", user.value("lastname", json())}};
        row.update(
            teamFields(state, teamOf(state, kUserTeams, "userId", integerOr(memberOf(user, "id")))));
        list.push_back(row);
    }
    return list;
}

json teamSuppliers(RequestContext &context)
{
    ServerState &state = context.state;
    const long long teamId = context.queryInteger("team_id");
    // An unknown team answers 404; without this check it would look like a team with no suppliers.
    requireTeam(state, teamId);
    json list = json::array();
    // teamOf gives an empty optional for a supplier without a team, which never equals a number,
    // so such suppliers drop out.
    for (const auto &supplier : all(state, "Supplier"))
        if (teamOf(state, kSupplierTeams, "supplierId", integerOr(memberOf(supplier, "id")))
            == teamId)
            list.push_back(supplierRow(state, supplier));
    return list;
}

json assignUser(RequestContext &context)
{
    return assign(context, kUserTeams, "userId", "User");
}
json assignSupplier(RequestContext &context)
{
    return assign(context, kSupplierTeams, "supplierId", "Supplier");
}

json searchSuppliers(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    // Paged by "take" alone; the generic paging keys are still checked.
    pagingOf(body);
    const auto search = body::optionalText(body, "search");
    // Without "take" the value is -1, and the loop applies a limit only above 0, so zero and
    // negative values also answer the whole list.
    const long long take = body::optionalInteger(body, "take").value_or(-1);
    // Lowers byte by byte. The unsigned char parameter keeps tolower defined for the bytes of
    // accented letters.
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
            return std::tolower(c);
        });
        return text;
    };
    std::vector<json> suppliers = all(state, "Supplier");
    // Sorted before the limit applies, so "take" keeps the first codes. Codes compare as text:
    // "F10" comes before "F9".
    std::sort(suppliers.begin(), suppliers.end(), [](const json &a, const json &b) {
        return memberOf(a, "code") < memberOf(b, "code");
    });
    json list = json::array();
    for (const auto &supplier : suppliers) {
        // Counts the suppliers kept, not those looked at. With take 2 and matches at positions 1,
        // 4 and 5, the loop stops on reaching position 5.
        if (take > 0 && static_cast<long long>(list.size()) >= take)
            break;
        if (search && !search->empty()) {
            const std::string wanted = lower(*search);
            bool found = false;
            // One match among the three fields is enough, and the text may stand anywhere inside
            // the field.
            for (const char *key : {"code", "companyName", "commercialName"})
                found = found
                        || lower(textOr(memberOf(supplier, key))).find(wanted) != std::string::npos;
            if (!found)
                continue;
        }
        list.push_back(supplierRow(state, supplier));
    }
    return list;
}

} // namespace zavo::server::provisioning
