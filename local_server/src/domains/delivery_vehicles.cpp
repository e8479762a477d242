// Delivery vehicles, named by rounds and by their runs.
#include "domains/delivery_records.h"

#include <zavo_shared/audit_vocabulary.h>

#include "audit_trail.h"
#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "json_values.h"
#include "server_state.h"

namespace zavo::server::delivery {

namespace {

// The runs of a round, kept by the day's deliveries once they exist.
constexpr const char *kRoundRuns = "DeliveryRoundInstance";

json vehicleOr404(ServerState &state, long long id)
{
    auto vehicle = state.store.find(kVehicles, id);
    if (!vehicle)
        throw recordNotFound("Vehicle " + std::to_string(id));
    return *vehicle;
}

json vehicleView(const json &vehicle)
{
    return json{{"id", memberOf(vehicle, "id")},
                {"code", textOr(memberOf(vehicle, "code"))},
                {"name", textOr(memberOf(vehicle, "name"))},
                {"complements", textOr(memberOf(vehicle, "complements"))},
                {"actif", memberOf(vehicle, "actif") != false},
                {"registration", memberOf(vehicle, "registration")}};
}

// An empty registration is none.
json registrationOf(const json &body)
{
    const auto text = body::optionalText(body, "registration");
    return text && !trimmedText(*text).empty() ? json(*text) : json();
}

json allVehicles(RequestContext &context)
{
    json rows = json::array();
    for (const auto &vehicle : context.state.store.all(kVehicles))
        rows.push_back(vehicleView(vehicle));
    return json{{"totalListCount", rows.size()}, {"dataList", rows}};
}

json vehicleById(RequestContext &context)
{
    return vehicleView(vehicleOr404(context.state, context.queryInteger("id")));
}

json newVehicle(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const std::string code = trimmedText(body::filledText(body, "code"));
    long long id = 0;
    state.database.transaction([&] {
        for (const auto &other : state.store.all(kVehicles))
            if (lowerText(textOr(memberOf(other, "code"))) == lowerText(code))
                throw ApiError(409,
                               "CODE_EXISTS",
                               "A vehicle already has this code.",
                               "Un véhicule porte déjà ce code.",
                               code);
        id = state.store.nextId(kVehicles);
        const json vehicle{{"id", id},
                           {"createDate", state.clock.isoNow()},
                           {"createUser", context.userId() ? json(*context.userId()) : json()},
                           {"code", code},
                           {"name", body::optionalText(body, "name").value_or("")},
                           {"complements", body::optionalText(body, "complements").value_or("")},
                           {"actif", true},
                           {"registration", registrationOf(body)}};
        state.store.put(kVehicles, vehicle);
        audit::recordChange(state, state.schema(kVehicles), nullptr, vehicle, context.userId());
    });
    return vehicleView(vehicleOr404(state, id));
}

// The code is kept; the active flag follows the body.
json updateVehicle(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "vehicleId");
    state.database.transaction([&] {
        const json before = vehicleOr404(state, id);
        json vehicle = before;
        vehicle["name"] = body::optionalText(body, "name").value_or("");
        vehicle["complements"] = body::optionalText(body, "complements").value_or("");
        vehicle["actif"] = body::optionalBoolean(body, "actif").value_or(true);
        vehicle["registration"] = registrationOf(body);
        if (vehicle != before) {
            state.store.put(kVehicles, vehicle);
            audit::recordChange(state, state.schema(kVehicles), before, vehicle, context.userId());
        }
    });
    return vehicleView(vehicleOr404(state, id));
}

bool namesVehicle(ServerState &state, const char *collection, long long id)
{
    if (!state.schemas.count(collection))
        return false;
    for (const auto &row : state.store.all(collection))
        if (integerValue(memberOf(row, "vehicleId")) == id)
            return true;
    return false;
}

// A vehicle that a round or a run names stays.
json deleteVehicle(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    state.database.transaction([&] {
        const json vehicle = vehicleOr404(state, id);
        if (namesVehicle(state, kRounds, id) || namesVehicle(state, kRoundRuns, id))
            throw ApiError(409,
                           "IN_USE",
                           "A delivery round uses this vehicle.",
                           "Une tournée utilise ce véhicule.",
                           textOr(memberOf(vehicle, "code")));
        state.store.remove(kVehicles, id);
        audit::recordChange(state, state.schema(kVehicles), vehicle, nullptr, context.userId());
    });
    return true;
}

} // namespace

} // namespace zavo::server::delivery

namespace zavo::server {

Domain deliveryVehiclesDomain()
{
    using namespace delivery;
    CollectionSchema vehicles;
    vehicles.name = kVehicles;
    vehicles.fields
        = {"id", "createDate", "createUser", "code", "name", "complements", "actif", "registration"};
    vehicles.textFields = {"code", "name", "registration"};
    vehicles.auditRegion = std::string(zavo::shared::audit::region::delivery);
    vehicles.auditTable = std::string(zavo::shared::audit::table::vehicle);
    const auto write = [](Verb verb, const char *path, Handler handler, const char *flag) {
        return requiringRight(customRoute(verb, path, std::move(handler)), kRightKey, flag);
    };
    return Domain{
        "deliveryVehicles",
        {vehicles},
        readsNeed(kRightKey,
                  {
                      forEverySession(
                          customRoute(Verb::Get, "/Delivery/Vehicle/GetAll", allVehicles)),
                      customRoute(Verb::Get, "/Delivery/Vehicle/GetById", vehicleById),
                      write(Verb::Post, "/Delivery/Vehicle/New", newVehicle, "canCreate"),
                      write(Verb::Put, "/Delivery/Vehicle/Update", updateVehicle, "canUpdate"),
                      write(Verb::Delete, "/Delivery/Vehicle/Delete", deleteVehicle, "canDelete"),
                  },
                  kAlsoReadWith)};
}

} // namespace zavo::server
