// The provisioning status catalogue: the statuses in their order, and their
// creation, change and removal (a status still carried by a line stays).
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/provisioning_records.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server::provisioning {

namespace {

// The closed set statusFrom accepts. The spellings matter outside this list too: PENDING is the
// category given when the body has none, and catalog looks up PENDING and TO_RECEIVE by these
// exact texts.
const std::vector<std::string> kCategories{"PENDING",
                                           "IN_PROGRESS",
                                           "TO_RECEIVE",
                                           "DONE",
                                           "CANCELLED"};

// A hexadecimal colour of six or eight digits, "#" allowed before it.
bool validColor(const std::string &text)
{
    // Works on a copy, so the caller keeps the text with its "#". "#1A2B3C" leaves six digits and
    // passes, while "#FFF" leaves three and is refused.
    std::string digits = text;
    if (!digits.empty() && digits.front() == '#')
        digits.erase(0, 1);
    return (digits.size() == 6 || digits.size() == 8)
           && std::all_of(digits.begin(), digits.end(), [](unsigned char c) {
                  // The unsigned char parameter matters: isxdigit is undefined for the negative
                  // values that a plain char can give for bytes above 127.
                  return std::isxdigit(c);
              });
}

// Lays the body's fields over the stored status, or over an empty object when `before` is null.
// Keys not written here, such as id, createDate and createUser, carry over from `before`. Every
// key written here is set again on each call, so a field left out of an update goes back to its
// default instead of keeping the stored value: no "position" gives 0, no "actif" gives true.
json statusFrom(const json &body, const json &before)
{
    json status = before.is_object() ? before : json::object();
    status["code"] = body::filledText(body, "code");
    status["name"] = body::optionalText(body, "name") ? memberOf(body, "name") : json();
    status["complements"] = body::optionalText(body, "complements") ? memberOf(body, "complements")
                                                                    : json();
    status["actif"] = body::optionalBoolean(body, "actif").value_or(true);
    const std::string category = body::optionalText(body, "category").value_or("PENDING");
    if (std::find(kCategories.begin(), kCategories.end(), category) == kCategories.end())
        throw invalidRequest("category needs PENDING, IN_PROGRESS, TO_RECEIVE, DONE or CANCELLED");
    status["category"] = category;
    const auto color = body::optionalText(body, "color");
    // An empty colour is accepted and stored as null, the same as an absent one. Only a text with
    // something in it has to pass validColor.
    if (color && !color->empty() && !validColor(*color))
        throw invalidRequest("color needs six or eight hexadecimal digits");
    status["color"] = color && !color->empty() ? json(*color) : json();
    status["position"] = body::optionalInteger(body, "position").value_or(0);
    status["quickAction"] = body::optionalBoolean(body, "quickAction").value_or(false);
    status["askReceivedQuantity"]
        = body::optionalBoolean(body, "askReceivedQuantity").value_or(false);
    return status;
}

// Refuses a code held by another status. The id comparison leaves out the status itself, so an
// update may keep its own code. It reads the stored rows, so it has to run before the put and in
// the same transaction.
void requireFreeCode(ServerState &state, const json &status)
{
    for (const auto &other : all(state, kStatuses))
        if (memberOf(other, "code") == memberOf(status, "code")
            && memberOf(other, "id") != status.value("id", json()))
            throw ApiError(409,
                           "ALREADY_EXISTS",
                           "A status already has this code.",
                           "Un statut porte déjà ce code.",
                           textOr(memberOf(status, "code")));
}

} // namespace

// The two ids come from firstOf, so each is the first active status of its category in catalogue
// order, and 0 when the category has no active status.
json catalog(RequestContext &context)
{
    json list = json::array();
    for (const auto &status : statuses(context.state))
        list.push_back(statusReply(status));
    return json{{"statuses", list},
                {"defaultStatusId", firstOf(context.state, "PENDING")},
                {"orderedStatusId", firstOf(context.state, "TO_RECEIVE")}};
}

json newStatus(RequestContext &context)
{
    ServerState &state = context.state;
    // The body is checked before the transaction opens, so an invalid one is refused without
    // touching the store.
    json status = statusFrom(body::object(context.body), json());
    state.database.transaction([&] {
        // The id stays null during the code check: no numbered row equals it, so each stored
        // status is compared. The real number is drawn only once the code is known to be free.
        status["id"] = nullptr;
        requireFreeCode(state, status);
        status["id"] = state.store.nextId(kStatuses);
        status["createDate"] = state.clock.isoNow();
        status["createUser"] = context.userId() ? json(*context.userId()) : json();
        state.store.put(kStatuses, status);
        // The null before-state is what makes this a creation in the trail; deleteStatus passes
        // null on the other side.
        audit::recordChange(state, state.schema(kStatuses), nullptr, status, context.userId());
    });
    return statusReply(status);
}

json updateStatus(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "id");
    json status;
    state.database.transaction([&] {
        // Read inside the transaction, so that the state given to the audit is the very one the
        // put replaces.
        const json before = item(state, kStatuses, id);
        if (!before.is_object())
            throw ApiError(404,
                           "NOT_FOUND",
                           "The status does not exist.",
                           "Le statut n'existe pas.",
                           "status " + std::to_string(id));
        // The id comes from `before`, as statusFrom never writes it. requireFreeCode needs it
        // there to recognise the status as itself.
        status = statusFrom(body, before);
        requireFreeCode(state, status);
        state.store.put(kStatuses, status);
        audit::recordChange(state, state.schema(kStatuses), before, status, context.userId());
    });
    return statusReply(status);
}

json deleteStatus(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("status_id");
    state.database.transaction([&] {
        const json status = item(state, kStatuses, id);
        if (!status.is_object())
            throw ApiError(404,
                           "NOT_FOUND",
                           "The status does not exist.",
                           "Le statut n'existe pas.",
                           "status " + std::to_string(id));
        // Looks through the follow-up rows before removing anything, as a removal would leave
        // their statusId pointing to nothing. A row whose statusId holds no integer does not
        // block.
        for (const auto &row : all(state, kTracking))
            if (integerValue(memberOf(row, "statusId")) == id)
                throw ApiError(409,
                               "STATUS_IN_USE",
                               "Lines still carry this status.",
                               "Des lignes portent encore ce statut.",
                               textOr(memberOf(status, "code")));
        state.store.remove(kStatuses, id);
        audit::recordChange(state, state.schema(kStatuses), status, nullptr, context.userId());
    });
    return true;
}

} // namespace zavo::server::provisioning
