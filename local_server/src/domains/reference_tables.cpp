#include "domains/domains.h"
#include "domains/reference_items.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <set>

namespace zavo::server {

namespace {

using namespace reference;

const json &objectBody(const RequestContext &context)
{
    if (!context.body.is_object())
        throw invalidRequest("the body must be a JSON object");
    return context.body;
}

// A member given in the body, checked by `read`; kept as stored otherwise.
template<class Read>
void takeIfGiven(const json &body, json &changes, const std::string &key, Read read)
{
    if (body.contains(key) && !memberOf(body, key).is_null())
        changes[key] = read(body, key);
}

std::string periodType(const json &body, const std::string &key)
{
    static const std::set<std::string> periods{"", "D", "Q", "M"};
    const std::string type = optionalText(body, key);
    if (!periods.count(type))
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "The period must be none, D, Q or M.",
                       "La période doit être vide, D, Q ou M.",
                       type);
    return type;
}

std::string baseUnit(const json &body, const std::string &key)
{
    static const std::set<std::string> bases{"B", "W", "U", "V"};
    const std::string base = optionalText(body, key);
    if (!bases.count(base))
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "The base unit must be B, W, U or V.",
                       "L'unité de base doit être B, W, U ou V.",
                       base);
    return base;
}

json createIn(RequestContext &context, const std::string &collection, json document)
{
    ServerState &state = context.state;
    json created;
    state.database.transaction([&] {
        checkCodeFree(state.store.all(collection), document["code"].get<std::string>());
        created = records::create(state, state.schema(collection), document, context.userId());
    });
    return created;
}

json updateIn(RequestContext &context, const std::string &collection, json changes)
{
    ServerState &state = context.state;
    const auto id = integerValue(changes["id"]);
    json updated;
    state.database.transaction([&] {
        const auto stored = state.store.find(collection, *id);
        if (!stored)
            throw recordNotFound(collection + " " + std::to_string(*id));
        if (changes.contains("valueItemTrads"))
            changes["valueItemTrads"] = mergeTranslations(context,
                                                          memberOf(*stored, "valueItemTrads"),
                                                          changes["valueItemTrads"],
                                                          *id);
        updated = records::update(state, state.schema(collection), changes, "id", context.userId());
    });
    return updated;
}

json createUnit(RequestContext &context)
{
    const json &body = objectBody(context);
    json unit;
    unit["code"] = requiredText(body, "code");
    unit["name"] = optionalText(body, "name");
    unit["complements"] = optionalText(body, "complements");
    unit["actif"] = flag(body, "actif", true);
    unit["baseUnit"] = baseUnit(body, "baseUnit");
    return createIn(context, "Unit", unit);
}

json updateUnit(RequestContext &context)
{
    const json &body = objectBody(context);
    if (!body.contains("unitId") || !integerValue(memberOf(body, "unitId")))
        throw invalidRequest("the body needs the whole number unitId");
    json changes;
    changes["id"] = *integerValue(memberOf(body, "unitId")); // the code never changes
    takeIfGiven(body, changes, "name", optionalText);
    takeIfGiven(body, changes, "complements", optionalText);
    takeIfGiven(body, changes, "actif", [](const json &b, const std::string &k) {
        return flag(b, k, true);
    });
    takeIfGiven(body, changes, "baseUnit", baseUnit);
    return updateIn(context, "Unit", changes);
}

json createCondition(RequestContext &context)
{
    const json &body = objectBody(context);
    json condition;
    condition["code"] = requiredText(body, "code");
    condition["name"] = optionalText(body, "name");
    condition["complements"] = optionalText(body, "complements");
    condition["daysToAddBefore"] = dayCount(body, "daysToAddBefore");
    condition["type"] = periodType(body, "type");
    condition["daysToAddAfter"] = dayCount(body, "daysToAddAfter");
    json created = createIn(context, "PaymentCondition", condition);
    if (body.contains("valueItemTrads") && !memberOf(body, "valueItemTrads").is_null()) {
        json changes;
        changes["id"] = created["id"];
        changes["valueItemTrads"] = memberOf(body, "valueItemTrads");
        created = updateIn(context, "PaymentCondition", changes);
    }
    return created;
}

json updateCondition(RequestContext &context)
{
    const json &body = objectBody(context);
    json changes;
    changes["id"] = context.queryInteger("id"); // the code never changes
    takeIfGiven(body, changes, "name", optionalText);
    takeIfGiven(body, changes, "complements", optionalText);
    takeIfGiven(body, changes, "daysToAddBefore", [](const json &b, const std::string &k) {
        return dayCount(b, k);
    });
    takeIfGiven(body, changes, "type", periodType);
    takeIfGiven(body, changes, "daysToAddAfter", [](const json &b, const std::string &k) {
        return dayCount(b, k);
    });
    takeIfGiven(body, changes, "valueItemTrads", [](const json &b, const std::string &k) {
        return memberOf(b, k);
    });
    return updateIn(context, "PaymentCondition", changes);
}

json createRemainderType(RequestContext &context)
{
    const json &body = objectBody(context);
    json type;
    type["code"] = requiredText(body, "code");
    type["name"] = optionalText(body, "name");
    type["complements"] = optionalText(body, "complements");
    type["actif"] = flag(body, "actif", true);
    type["daysToAdd"] = dayCount(body, "daysToAdd");
    type["isFinal"] = flag(body, "isFinal", false);
    return createIn(context, "RemainderType", type);
}

json updateRemainderType(RequestContext &context)
{
    const json &body = objectBody(context);
    json changes;
    changes["id"] = context.queryInteger("id"); // the code never changes
    takeIfGiven(body, changes, "name", optionalText);
    takeIfGiven(body, changes, "complements", optionalText);
    takeIfGiven(body, changes, "actif", [](const json &b, const std::string &k) {
        return flag(b, k, true);
    });
    takeIfGiven(body, changes, "daysToAdd", [](const json &b, const std::string &k) {
        return dayCount(b, k);
    });
    takeIfGiven(body, changes, "isFinal", [](const json &b, const std::string &k) {
        return flag(b, k, false);
    });
    return updateIn(context, "RemainderType", changes);
}

// A record nothing holds any more goes; one still in use stays.
Handler deleteFrom(std::string collection)
{
    return [collection = std::move(collection)](RequestContext &context) -> json {
        ServerState &state = context.state;
        const long long id = context.queryInteger("id");
        bool removed = false;
        state.database.transaction([&] {
            if (!state.store.find(collection, id))
                throw recordNotFound(collection + " " + std::to_string(id));
            refuseDeletingHeld(state, collection, id);
            removed = records::remove(state, state.schema(collection), id, context.userId());
        });
        return removed;
    };
}

// Reading is for every session; writing these settings is the administrator's.
Route settingsWrite(Verb verb, std::string path, Handler handler)
{
    return adminOnly(customRoute(verb, std::move(path), std::move(handler)));
}

} // namespace

Domain referenceTablesDomain()
{
    CollectionSchema units;
    units.name = "Unit";
    units.fields = {"id",
                    "createDate",
                    "createUser",
                    "code",
                    "name",
                    "complements",
                    "actif",
                    "baseUnit",
                    "valueItemTrads"};
    units.textFields = {"code", "name"};

    CollectionSchema conditions;
    conditions.name = "PaymentCondition";
    conditions.fields = {"id",
                         "createDate",
                         "createUser",
                         "code",
                         "name",
                         "complements",
                         "daysToAddBefore",
                         "type",
                         "daysToAddAfter",
                         "valueItemTrads"};
    conditions.textFields = {"code", "name"};

    CollectionSchema remainders;
    remainders.name = "RemainderType";
    remainders.fields = {"id",
                         "createDate",
                         "createUser",
                         "code",
                         "name",
                         "complements",
                         "actif",
                         "daysToAdd",
                         "isFinal"};
    remainders.textFields = {"code", "name"};

    return Domain{
        "reference_tables",
        {units, conditions, remainders},
        readsForEverySession({
            getAllRoute("/Unit/GetAll", "Unit"),
            settingsWrite(Verb::Post, "/Unit/New", createUnit),
            settingsWrite(Verb::Put, "/Unit/Update", updateUnit),
            settingsWrite(Verb::Delete, "/Unit/Delete", deleteFrom("Unit")),
            getAllRoute("/PaymentCondition/GetAll", "PaymentCondition"),
            settingsWrite(Verb::Post, "/PaymentCondition/New", createCondition),
            settingsWrite(Verb::Put, "/PaymentCondition/Update", updateCondition),
            settingsWrite(Verb::Delete, "/PaymentCondition/Delete", deleteFrom("PaymentCondition")),
            getAllRoute("/RemainderType/GetAll", "RemainderType"),
            settingsWrite(Verb::Post, "/RemainderType/New", createRemainderType),
            settingsWrite(Verb::Put, "/RemainderType/Update", updateRemainderType),
            settingsWrite(Verb::Delete, "/RemainderType/Delete", deleteFrom("RemainderType")),
        })};
}

} // namespace zavo::server
