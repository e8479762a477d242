/*
 * Keeps the rows that say which customers, suppliers or families a cost applies to. Rows belong to
 * a cost through costId and are read through storedRows. apply takes a list of edits, checks them
 * all against the cost's current rows and only then writes; newRow makes sure a target exists and
 * suits the side of the cost, sale or arrival. rowsOf prepares rows for a reply with the records
 * they name, and appliesTo answers whether a cost covers a given partner or family.
 */
#include "domains/cost_scopes.h"

#include "body_fields.h"
#include "domains/document_json.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <vector>

namespace zavo::server::costScopes {

namespace {

const char *const kScopes = "CostScope";

// Gives null when the id leads to no record, so a reply still goes out after the partner or family
// it names is gone.
json nestedRecord(ServerState &state, const char *collection, const json &id)
{
    const json found = item(state, collection, id);
    return found.is_object() ? records::publicView(state.schema(collection), found) : json();
}

// Fills at most one of the four nested records, picked by scopeTo, and sets the others to null so
// that the reply keeps the same shape for every row.
json scopeReply(ServerState &state, const json &row)
{
    json reply = records::publicView(state.schema(kScopes), row);
    const std::string to = textOr(memberOf(row, "scopeTo"));
    // Matters only for family rows, where "F" alone does not tell customers from suppliers. An
    // "ALL_SUPPLIERS" row also counts as sale here, without effect, since its family is null.
    const bool sale = memberOf(row, "scopeType") != "SUPPLIER"
                      && memberOf(row, "scopeType") != "SUPPLIER_FAMILY";
    reply["supplier"] = to == "S" ? nestedRecord(state, "Supplier", memberOf(row, "thirdPartyId"))
                                  : json();
    reply["customer"] = to == "C" ? nestedRecord(state, "Customer", memberOf(row, "thirdPartyId"))
                                  : json();
    const json family = to == "F"
                            ? nestedRecord(state, "ValueItem", memberOf(row, "thirdPartyFamilyId"))
                            : json();
    reply["supplierFamily"] = sale ? json() : family;
    reply["customerFamily"] = sale ? family : json();
    return reply;
}

ApiError invalidScope(const std::string &english, const std::string &french)
{
    return ApiError(400, "INVALID_REQUEST", english, french);
}

// The row a CREATE edit makes, its target checked against the cost's side.
json newRow(ServerState &state, const json &cost, const json &edit)
{
    // Any costScope other than "SALE" is treated as an arrival. A sale cost takes "*", "C" or "F",
    // an arrival cost "*", "S" or "F", so "S" on a sale cost ends in the last branch as an error.
    const bool sale = memberOf(cost, "costScope") == "SALE";
    const std::string to = body::text(edit, "scopeTo");
    const long long target = body::optionalInteger(edit, "scopeId").value_or(0);
    // Both target ids start as null and at most one is filled below. sameTarget relies on this,
    // since it compares both ids whatever the kind of scope.
    json row{{"costId", memberOf(cost, "id")},
             {"scopeTo", to},
             {"thirdPartyId", nullptr},
             {"thirdPartyFamilyId", nullptr}};
    if (to == "*") {
        row["scopeType"] = sale ? "ALL_CUSTOMERS" : "ALL_SUPPLIERS";
    } else if (to == (sale ? "C" : "S")) {
        if (!item(state, sale ? "Customer" : "Supplier", json(target)).is_object())
            throw invalidScope("The scope names no such " + std::string(sale ? "customer." : "supplier."),
                               std::string("Le périmètre désigne un ") + (sale ? "client" : "fournisseur")
                                   + " inconnu.");
        row["scopeType"] = sale ? "CUSTOMER" : "SUPPLIER";
        row["thirdPartyId"] = target;
    } else if (to == "F") {
        // The families of both sides live in one collection, so finding the item is not enough:
        // its list must match too, or a sale cost could be tied to a supplier family.
        const json family = item(state, "ValueItem", json(target));
        const char *list = sale ? "CUSTOMER_FAMILY" : "SUPPLIER_FAMILY";
        if (!family.is_object() || memberOf(family, "listIdentifier") != list)
            throw invalidScope(std::string("The scope names no item of ") + list + ".",
                               std::string("Le périmètre ne désigne aucun élément de ") + list + ".");
        row["scopeType"] = sale ? "CUSTOMER_FAMILY" : "SUPPLIER_FAMILY";
        row["thirdPartyFamilyId"] = target;
    } else {
        throw invalidScope("A scope of a " + std::string(sale ? "sale" : "arrival") + " cost cannot be \"" + to + "\".",
                           "Ce périmètre « " + to + " » ne convient pas à ce coût.");
    }
    return row;
}

// Null equals null here, so two "*" rows are the same target. scopeType is left out because,
// within one cost, it follows from scopeTo.
bool sameTarget(const json &left, const json &right)
{
    return memberOf(left, "scopeTo") == memberOf(right, "scopeTo")
           && memberOf(left, "thirdPartyId") == memberOf(right, "thirdPartyId")
           && memberOf(left, "thirdPartyFamilyId") == memberOf(right, "thirdPartyFamilyId");
}

std::vector<json> storedRows(ServerState &state, long long costId)
{
    return state.store.findBy(kScopes, "costId", costId);
}

} // namespace

CollectionSchema schema()
{
    CollectionSchema rows;
    rows.name = kScopes;
    rows.fields = {"id", "createDate", "createUser", "costId", "scopeType", "scopeTo", "thirdPartyId", "thirdPartyFamilyId"};
    // Every new document looks up the scopes of each cost by the cost's id.
    rows.indexedFields = {"costId", "createDate"};
    rows.indexes = {{"costId"}, {"createDate"}};
    return rows;
}

json rowsOf(ServerState &state, long long costId)
{
    json list = json::array();
    for (const json &row : storedRows(state, costId))
        list.push_back(scopeReply(state, row));
    return list;
}

// Works in two steps: the loop checks the edits and gathers the changes in memory, and the writes
// come after it, so an invalid edit is refused before any row has changed. Null edits mean no
// change, while anything else that is not a list is an error.
void apply(ServerState &state, const json &cost, const json &edits, std::optional<long long> userId)
{
    if (edits.is_null())
        return;
    if (!edits.is_array())
        throw invalidScope("scopes needs a list", "scopes demande une liste");
    const long long costId = integerOr(memberOf(cost, "id"));
    std::vector<json> kept = storedRows(state, costId);
    std::vector<long long> removed;
    std::vector<json> created;
    for (const json &edit : edits) {
        // scopeId depends on the action: for DELETE it is the id of the scope row, for CREATE the
        // id of the customer, supplier or family to add.
        const std::string action = body::text(body::object(edit), "action");
        if (action == "DELETE") {
            const long long rowId = body::optionalInteger(edit, "scopeId").value_or(0);
            const auto at = std::find_if(kept.begin(), kept.end(), [&](const json &row) {
                return integerOr(memberOf(row, "id")) == rowId;
            });
            if (at == kept.end())
                throw invalidScope("The scope row to remove is not one of this cost.",
                                   "La ligne de périmètre à retirer n'appartient pas à ce coût.");
            removed.push_back(rowId);
            // Dropping the row from the working copy makes the order of edits count. DELETE of the
            // row for customer 7 followed by CREATE for customer 7 passes; the reverse order is
            // refused as a duplicate. Deleting the same row twice fails the second time.
            kept.erase(at);
        } else if (action == "CREATE") {
            json row = newRow(state, cost, edit);
            const auto same = [&](const json &other) { return sameTarget(other, row); };
            if (std::any_of(kept.begin(), kept.end(), same) || std::any_of(created.begin(), created.end(), same))
                throw ApiError(409, "ALREADY_EXISTS", "The cost already applies to this scope.",
                               "Le coût s'applique déjà à ce périmètre.");
            created.push_back(std::move(row));
        } else {
            throw invalidScope("A scope edit is \"CREATE\" or \"DELETE\".",
                               "Une modification de périmètre est « CREATE » ou « DELETE ».");
        }
    }
    for (const long long id : removed)
        records::remove(state, state.schema(kScopes), id, userId);
    for (const json &row : created)
        records::create(state, state.schema(kScopes), row, userId);
}

// Goes through records::remove row by row, with the user's id, just as a DELETE edit does.
void removeAllOf(ServerState &state, long long costId, std::optional<long long> userId)
{
    for (const json &row : storedRows(state, costId))
        records::remove(state, state.schema(kScopes), integerOr(memberOf(row, "id")), userId);
}

// One matching row is enough. With rows for customer 7 and family 12, partner 7 matches without a
// family, partner 8 matches with family 12, and partner 8 with a null family does not. "C" and "S"
// rows are compared with the same partnerId, so the caller must pass a partner from the cost's own
// side. A cost without rows applies to nobody.
bool appliesTo(ServerState &state, long long costId, const json &partnerId, const json &familyId)
{
    for (const json &row : storedRows(state, costId)) {
        const std::string to = textOr(memberOf(row, "scopeTo"));
        if (to == "*"
            || (to == "F" && !familyId.is_null() && memberOf(row, "thirdPartyFamilyId") == familyId)
            || ((to == "C" || to == "S") && !partnerId.is_null()
                && memberOf(row, "thirdPartyId") == partnerId))
            return true;
    }
    return false;
}

} // namespace zavo::server::costScopes
