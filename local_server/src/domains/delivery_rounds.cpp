// Delivery rounds: their weekdays, default driver and vehicle, and the order
// in which their stops (the customer addresses naming them) are visited.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/delivery_records.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "iso_time.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <zavo_shared/audit_vocabulary.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <map>

namespace zavo::server::delivery {

namespace {

constexpr const char *kWeekdays[] = {"monday",
                                     "tuesday",
                                     "wednesday",
                                     "thursday",
                                     "friday",
                                     "saturday",
                                     "sunday"};

bool isDeliverer(ServerState &state, long long userId)
{
    const auto user = state.store.find("User", userId);
    return user && memberOf(*user, "isDeliverer") == true;
}

json roundOr404(ServerState &state, long long id)
{
    return records::stored(state, kRounds, id, "DeliveryRound");
}

// The round as clients read it, names filled from the user and vehicle.
json roundView(ServerState &state, const json &round)
{
    json view{{"id", memberOf(round, "id")},
              {"code", textOr(memberOf(round, "code"))},
              {"name", textOr(memberOf(round, "name"))},
              {"complements", textOr(memberOf(round, "complements"))},
              {"actif", memberOf(round, "actif") != false}};
    const json delivererId = memberOf(round, "delivererId");
    view["delivererId"] = delivererId;
    view["delivererName"] = delivererId.is_null() ? json() : json(userName(state, delivererId));
    const json vehicleId = memberOf(round, "vehicleId");
    const json vehicle = item(state, kVehicles, vehicleId);
    view["vehicleId"] = vehicleId;
    view["vehicleName"] = vehicle.is_object() ? memberOf(vehicle, "name") : json();
    for (const char *day : kWeekdays)
        view[day] = memberOf(round, day) == true;
    return view;
}

json roundsPage(const std::vector<json> &rows)
{
    return json{{"totalListCount", rows.size()}, {"dataList", rows}};
}

// Driver, vehicle, name, notes and weekdays as a body gives them; a driver
// must be a user who delivers, a vehicle one of the vehicles.
void applyAssignment(ServerState &state, const json &body, json &round)
{
    const auto delivererId = body::optionalInteger(body, "delivererId");
    if (delivererId && !isDeliverer(state, *delivererId))
        throw invalidRequest("delivererId names no user who delivers");
    const auto vehicleId = body::optionalInteger(body, "vehicleId");
    if (vehicleId && !state.store.find(kVehicles, *vehicleId))
        throw invalidRequest("vehicleId names no vehicle");
    round["delivererId"] = delivererId ? json(*delivererId) : json();
    round["vehicleId"] = vehicleId ? json(*vehicleId) : json();
    round["name"] = body::optionalText(body, "name").value_or("");
    round["complements"] = body::optionalText(body, "complements").value_or("");
    for (const char *day : kWeekdays)
        round[day] = body::optionalBoolean(body, day).value_or(false);
}

json allRounds(RequestContext &context)
{
    std::vector<json> rows;
    for (const auto &round : context.state.store.all(kRounds))
        rows.push_back(roundView(context.state, round));
    return roundsPage(rows);
}

json roundById(RequestContext &context)
{
    return roundView(context.state, roundOr404(context.state, context.queryInteger("roundId")));
}

json newRound(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const std::string code = trimmedText(body::filledText(body, "code"));
    if (!body::isPlainCode(code))
        throw invalidRequest("code needs letters, digits, \"-\", \"_\" or \"/\"");
    long long id = 0;
    state.database.transaction([&] {
        for (const auto &other : state.store.all(kRounds))
            if (lowerText(textOr(memberOf(other, "code"))) == lowerText(code))
                throw ApiError(409,
                               "CODE_EXISTS",
                               "A round already has this code.",
                               "Une tournée porte déjà ce code.",
                               code);
        json round = withKeys(state.schema(kRounds).fields, json::object());
        id = state.store.nextId(kRounds);
        round["id"] = id;
        round["createDate"] = state.clock.isoNow();
        round["createUser"] = context.userId() ? json(*context.userId()) : json();
        round["code"] = code;
        round["actif"] = true;
        round["stopOrder"] = json::array();
        applyAssignment(state, body, round);
        state.store.put(kRounds, round);
        audit::recordChange(state, state.schema(kRounds), nullptr, round, context.userId());
    });
    return roundView(state, roundOr404(state, id));
}

// The code and the active flag are kept.
json updateRound(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "roundId");
    state.database.transaction([&] {
        const json before = roundOr404(state, id);
        json round = before;
        applyAssignment(state, body, round);
        if (round != before) {
            state.store.put(kRounds, round);
            audit::recordChange(state, state.schema(kRounds), before, round, context.userId());
        }
    });
    return roundView(state, roundOr404(state, id));
}

// The addresses naming the round, in its stored order; addresses not yet
// placed follow, by customer code.
std::vector<json> stopsOf(ServerState &state, const json &round)
{
    const json id = memberOf(round, "id");
    std::map<long long, long long> place;
    const json &order = memberOf(round, "stopOrder");
    if (order.is_array())
        for (std::size_t i = 0; i < order.size(); ++i)
            if (const auto addressId = integerValue(order[i]))
                place.emplace(*addressId, static_cast<long long>(i));
    struct Stop
    {
        long long rank;
        std::string customerCode;
        json view;
    };
    std::vector<Stop> stops;
    for (const auto &customer : state.store.all("Customer")) {
        const json &addresses = memberOf(customer, "addresses");
        if (!addresses.is_array())
            continue;
        for (const auto &address : addresses) {
            if (!address.is_object() || integerValue(memberOf(address, "deliveryRoundId")) != integerValue(id))
                continue;
            const long long addressId = integerOr(memberOf(address, "id"));
            const auto placed = place.find(addressId);
            const std::string companyName = textOr(memberOf(customer, "companyName"));
            json view{{"addressId", addressId},
                      {"customerId", memberOf(customer, "id")},
                      {"customerCode", memberOf(customer, "code")},
                      {"customerName",
                       companyName.empty() ? memberOf(customer, "commercialName") : json(companyName)},
                      {"addressName", memberOf(address, "name")},
                      {"address1", memberOf(address, "address1")},
                      {"zipcode", memberOf(address, "zipcode")},
                      {"city", memberOf(address, "city")},
                      {"deliveryInstructions", memberOf(address, "deliveryInstructions")},
                      {"position", nullptr}};
            stops.push_back({placed == place.end() ? LLONG_MAX : placed->second,
                             textOr(memberOf(customer, "code")),
                             std::move(view)});
        }
    }
    std::stable_sort(stops.begin(), stops.end(), [](const Stop &a, const Stop &b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.customerCode != b.customerCode)
            return a.customerCode < b.customerCode;
        return integerOr(memberOf(a.view, "addressId")) < integerOr(memberOf(b.view, "addressId"));
    });
    std::vector<json> rows;
    for (auto &stop : stops) {
        stop.view["position"] = rows.size() + 1;
        rows.push_back(std::move(stop.view));
    }
    return rows;
}

json roundAddresses(RequestContext &context)
{
    ServerState &state = context.state;
    return roundsPage(stopsOf(state, roundOr404(state, context.queryInteger("roundId"))));
}

// Stores the passing order; the list must name every stop of the round once.
json updateAddressesOrder(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "roundId");
    const std::vector<long long> sent = idList(memberOf(body, "addressIds"), "addressIds");
    state.database.transaction([&] {
        const json before = roundOr404(state, id);
        std::vector<long long> stops;
        for (const auto &stop : stopsOf(state, before))
            stops.push_back(integerOr(memberOf(stop, "addressId")));
        std::vector<long long> given = sent;
        std::sort(stops.begin(), stops.end());
        std::sort(given.begin(), given.end());
        if (given != stops)
            throw ApiError(409,
                           "NOT_THE_ROUND_STOPS",
                           "The list must name every stop of the round exactly once.",
                           "La liste doit reprendre chaque adresse de la tournée une seule fois.",
                           std::to_string(id));
        json round = before;
        round["stopOrder"] = sent;
        if (round != before) {
            state.store.put(kRounds, round);
            audit::recordChange(state, state.schema(kRounds), before, round, context.userId());
        }
    });
    return roundsPage(stopsOf(state, roundOr404(state, id)));
}

} // namespace

std::string lowerText(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
    });
    return text;
}

std::set<long long> roundsNamed(ServerState &state, const std::string &text)
{
    std::set<long long> ids;
    const std::string needle = lowerText(text);
    for (const auto &round : state.store.all(kRounds))
        if (lowerText(textOr(memberOf(round, "code"))) == needle
            || lowerText(textOr(memberOf(round, "name"))).find(needle) != std::string::npos)
            ids.insert(integerOr(memberOf(round, "id")));
    return ids;
}

json roundOfAddressOn(const json &address, const json &date)
{
    if (!address.is_object())
        return nullptr;
    const json &own = memberOf(address, "deliveryRoundId");
    const auto instant = date.is_string() ? parseIsoTime(date.get<std::string>()) : std::nullopt;
    if (!instant)
        return own;
    // 0 for Sunday, as the rules number the days.
    const std::time_t time = std::chrono::system_clock::to_time_t(*instant);
    std::tm parts{};
    localtime_r(&time, &parts);
    const json &rules = memberOf(address, "deliveryDays");
    if (rules.is_array())
        for (const json &rule : rules)
            if (integerValue(memberOf(rule, "day")) == parts.tm_wday) {
                const json &round = memberOf(rule, "deliveryRoundId");
                return memberOf(rule, "value") == "DELIVER" && integerValue(round) ? round : own;
            }
    return own;
}

std::optional<long long> roundOfDocument(ServerState &state, const json &header)
{
    if (const auto own = integerValue(memberOf(header, "deliveryRoundId")))
        return own;
    const json customer = item(state, "Customer", memberOf(header, "customerId"));
    const json &addresses = memberOf(customer, "addresses");
    if (addresses.is_array())
        for (const auto &address : addresses)
            if (memberOf(address, "id") == memberOf(header, "deliveryId"))
                return integerValue(memberOf(address, "deliveryRoundId"));
    return std::nullopt;
}

std::string userName(ServerState &state, const json &userId)
{
    const json user = item(state, "User", userId);
    if (!user.is_object())
        return "";
    return trimmedText(textOr(memberOf(user, "firstname")) + " " + textOr(memberOf(user, "lastname")));
}

} // namespace zavo::server::delivery

namespace zavo::server {

Domain deliveryRoundsDomain()
{
    using namespace delivery;
    CollectionSchema rounds;
    rounds.name = kRounds;
    rounds.fields = {"id",          "createDate",  "createUser", "code",      "name",
                     "complements", "actif",       "delivererId", "vehicleId", "monday",
                     "tuesday",     "wednesday",   "thursday",   "friday",    "saturday",
                     "sunday",      "stopOrder",   "valueItemTrads"};
    rounds.textFields = {"code", "name"};
    rounds.hiddenFields = {"stopOrder"};
    rounds.auditRegion = std::string(zavo::shared::audit::region::delivery);
    rounds.auditTable = std::string(zavo::shared::audit::table::deliveryRound);
    const auto write = [](Verb verb, const char *path, Handler handler, const char *flag) {
        return requiringRight(customRoute(verb, path, std::move(handler)), kRightKey, flag);
    };
    return Domain{
        "deliveryRounds",
        {rounds},
        readsNeed(kRightKey,
                  {
                      // A value list: customers' addresses and sale headers name rounds.
                      forEverySession(customRoute(Verb::Get, "/Delivery/Round/GetAll", allRounds)),
                      customRoute(Verb::Get, "/Delivery/Round/GetById", roundById),
                      customRoute(Verb::Get, "/Delivery/Round/GetAddresses", roundAddresses),
                      write(Verb::Post, "/Delivery/Round/New", newRound, "canCreate"),
                      write(Verb::Put, "/Delivery/Round/Update", updateRound, "canUpdate"),
                      write(Verb::Put,
                            "/Delivery/Round/UpdateAddressesOrder",
                            updateAddressesOrder,
                            "canUpdate"),
                  },
                  kAlsoReadWith)};
}

} // namespace zavo::server
