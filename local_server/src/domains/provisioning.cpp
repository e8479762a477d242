// The provisioning resource: the supply follow-up of the sales-order lines
// still to deliver, each with a tracking status from the users' catalogue, a
// purchasing team, a supplier, a buy price, a comment and a received
// quantity, with the history of its changes; the status catalogue; and the
// purchasing teams (items of the "PURCHASING_TEAM" value list) with their
// users and suppliers.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "paging.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace zavo::server {

namespace {

constexpr const char *kStatuses = "SupplyStatus";
constexpr const char *kTracking = "ProvisioningTracking";
constexpr const char *kHistory = "ProvisioningHistory";
constexpr const char *kUserTeams = "ProvisioningUserTeam";
constexpr const char *kSupplierTeams = "ProvisioningSupplierTeam";
constexpr const char *kTeamList = "PURCHASING_TEAM";

const std::vector<std::string> kStatusKeys{"id",
                                           "code",
                                           "name",
                                           "complements",
                                           "actif",
                                           "category",
                                           "color",
                                           "position",
                                           "quickAction",
                                           "askReceivedQuantity"};
const std::vector<std::string> kLineKeys{"detailId",
                                         "headerId",
                                         "header",
                                         "customerId",
                                         "customerCompanyName",
                                         "deliveryDate",
                                         "deliveryRoundName",
                                         "deliveryName",
                                         "deliveryCity",
                                         "position",
                                         "productId",
                                         "productCode",
                                         "label1",
                                         "label2",
                                         "box",
                                         "unit",
                                         "weight",
                                         "unitCode",
                                         "unitBase",
                                         "categoryCode",
                                         "categoryName",
                                         "brandCode",
                                         "brandName",
                                         "unitPerBox",
                                         "weightPerUnit",
                                         "weightPerBox",
                                         "teamId",
                                         "teamCode",
                                         "teamName",
                                         "status",
                                         "comment",
                                         "buyPrice",
                                         "supplierId",
                                         "supplierCode",
                                         "supplierName",
                                         "receivedQuantity"};
const std::vector<std::string> kCategories{"PENDING",
                                           "IN_PROGRESS",
                                           "TO_RECEIVE",
                                           "DONE",
                                           "CANCELLED"};

std::vector<json> all(ServerState &state, const std::string &collection)
{
    return state.schemas.count(collection) ? state.store.all(collection) : std::vector<json>{};
}

std::vector<json> statuses(ServerState &state)
{
    std::vector<json> list = all(state, kStatuses);
    std::sort(list.begin(), list.end(), [](const json &a, const json &b) {
        const long long pa = integerOr(a["position"]);
        const long long pb = integerOr(b["position"]);
        return pa != pb ? pa < pb : integerOr(a["id"]) < integerOr(b["id"]);
    });
    return list;
}

json statusReply(const json &status)
{
    json reply = withKeys(kStatusKeys, status);
    reply["id"] = integerOr(status["id"]);
    reply["code"] = textOr(status["code"]);
    reply["actif"] = status.value("actif", json(true)) != false;
    reply["category"] = textOr(status["category"], "PENDING");
    reply["position"] = integerOr(status["position"]);
    reply["quickAction"] = status.value("quickAction", json(false)) == true;
    reply["askReceivedQuantity"] = status.value("askReceivedQuantity", json(false)) == true;
    return reply;
}

// The first active status of a category, in catalogue order; 0 for none.
long long firstOf(ServerState &state, const std::string &category)
{
    for (const auto &status : statuses(state))
        if (status["category"] == category && status.value("actif", json(true)) != false)
            return integerOr(status["id"]);
    return 0;
}

json team(ServerState &state, const json &id)
{
    const json found = item(state, "ValueItem", id);
    return found.is_object() && found["listIdentifier"] == kTeamList ? found : json();
}

json requireTeam(ServerState &state, long long id)
{
    const json found = team(state, id);
    if (!found.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The purchasing team does not exist.",
                       "L'équipe d'achat n'existe pas.",
                       "team " + std::to_string(id));
    return found;
}

std::optional<long long> teamOf(ServerState &state,
                                const char *collection,
                                const char *key,
                                long long id)
{
    for (const auto &row : all(state, collection))
        if (integerValue(row[key]) == id && integerValue(row["teamId"]))
            return integerOr(row["teamId"]);
    return std::nullopt;
}

std::optional<json> trackingOf(ServerState &state, long long detailId)
{
    for (auto &row : all(state, kTracking))
        if (integerValue(row["detailId"]) == detailId)
            return row;
    return std::nullopt;
}

// The sales-order lines followed up: product lines still to deliver on open orders.
bool followed(const json &header, const json &line)
{
    const std::string status = textOr(header["status"]);
    return (status == "O" || status == "P") && header["type"] != "CREDIT_NOTE"
           && line["status"] == "N" && integerValue(line["productId"]).has_value();
}

const json &orderedValues(const json &line)
{
    return line["orderDetail"].is_object() ? line["orderDetail"] : line;
}

json lineOf(ServerState &state, const json &header, const json &line)
{
    const long long detailId = integerOr(line["id"]);
    const json tracking = trackingOf(state, detailId).value_or(json::object());
    const json &values = orderedValues(line);
    const json &extension = line["detailExtension"].is_object() ? line["detailExtension"]
                                                                : json::object();
    json out = json::object();
    out["detailId"] = detailId;
    out["headerId"] = integerOr(header["id"]);
    out["header"] = textOr(header["header"]);
    out["customerId"] = integerOr(header["customerId"]);
    out["customerCompanyName"] = header["customerCompanyName"];
    out["deliveryDate"] = header["deliveryDate"].is_string() ? header["deliveryDate"]
                                                             : header["desiredDeliveryDate"];
    out["deliveryRoundName"] = header["deliveryRoundName"];
    out["deliveryName"] = header["deliveryName"];
    out["deliveryCity"] = header["deliveryCity"];
    out["position"] = integerOr(line["position"]);
    out["productId"] = line["productId"];
    out["productCode"] = textOr(line["productCode"]);
    out["label1"] = line["label1"];
    out["label2"] = line["label2"];
    out["box"] = number(values["box"]);
    out["unit"] = number(values["unit"]);
    out["weight"] = number(values["weight"]);
    out["unitCode"] = extension.value("defaultSellUnitCode", json());
    out["unitBase"] = extension.value("defaultSellUnitBase", json());
    for (const char *key : {"categoryCode",
                            "categoryName",
                            "brandCode",
                            "brandName",
                            "unitPerBox",
                            "weightPerUnit",
                            "weightPerBox"})
        out[key] = extension.value(key, json());
    const json lineTeam = team(state, tracking.value("teamId", json()));
    out["teamId"] = lineTeam.is_object() ? lineTeam["id"] : json();
    out["teamCode"] = lineTeam.is_object() ? lineTeam["code"] : json();
    out["teamName"] = lineTeam.is_object() ? lineTeam["name"] : json();
    json status = item(state, kStatuses, tracking.value("statusId", json()));
    if (!status.is_object())
        status = item(state, kStatuses, firstOf(state, "PENDING"));
    out["status"] = status.is_object() ? statusReply(status)
                                       : statusReply(json{{"id", 0},
                                                          {"code", "PENDING"},
                                                          {"name", nullptr},
                                                          {"category", "PENDING"}});
    out["comment"] = tracking.value("comment", json());
    out["buyPrice"] = tracking.value("buyPrice", json());
    const json supplier = item(state, "Supplier", tracking.value("supplierId", json()));
    out["supplierId"] = supplier.is_object() ? supplier["id"] : json();
    out["supplierCode"] = supplier.is_object() ? supplier["code"] : json();
    out["supplierName"] = supplier.is_object() ? supplier["companyName"] : json();
    out["receivedQuantity"] = tracking.value("receivedQuantity", json());
    return out;
}

json searchLines(RequestContext &context)
{
    ServerState &state = context.state;
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const auto detailId = body::optionalInteger(body, "detailId");
    const auto headerId = body::optionalInteger(body, "headerId");
    const auto customerId = body::optionalInteger(body, "customerId");
    const auto productId = body::optionalInteger(body, "productId");
    const auto teamId = body::optionalInteger(body, "teamId");
    const bool unassigned = body::optionalBoolean(body, "onlyUnassignedTeam").value_or(false);
    const auto search = body::optionalText(body, "search");
    std::vector<long long> statusIds;
    if (!body.value("statusIds", json()).is_null()) {
        if (!body["statusIds"].is_array())
            throw invalidRequest("statusIds needs a list of identifiers");
        for (const auto &id : body["statusIds"]) {
            if (!integerValue(id))
                throw invalidRequest("statusIds needs a list of identifiers");
            statusIds.push_back(*integerValue(id));
        }
    }
    for (const char *date : {"deliveryDateFrom", "deliveryDateTo"})
        if (!body.value(date, json()).is_null())
            requireDate(body[date], date);
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
            return std::tolower(c);
        });
        return text;
    };
    std::map<long long, json> headers;
    for (auto &header : all(state, "Sale")) {
        // The key first: the assignment moves the document before its left side is read.
        const long long id = integerOr(header["id"]);
        headers[id] = std::move(header);
    }
    std::vector<json> rows;
    for (const auto &line : all(state, "SaleDetail")) {
        const auto header = headers.find(integerOr(line["headerId"]));
        if (header == headers.end() || !followed(header->second, line))
            continue;
        if (detailId && *detailId != 0 && integerOr(line["id"]) != *detailId)
            continue;
        json row = lineOf(state, header->second, line);
        if (!row["deliveryDate"].is_string())
            continue;
        if ((headerId && row["headerId"] != *headerId)
            || (customerId && row["customerId"] != *customerId)
            || (productId && row["productId"] != *productId) || (teamId && row["teamId"] != *teamId)
            || (unassigned && !row["teamId"].is_null()))
            continue;
        if (!statusIds.empty()
            && std::find(statusIds.begin(), statusIds.end(), integerOr(row["status"]["id"]))
                   == statusIds.end())
            continue;
        if (search && !search->empty()) {
            const std::string wanted = lower(*search);
            bool found = false;
            for (const char *key :
                 {"header", "productCode", "label1", "customerCompanyName", "supplierName"})
                found = found || lower(textOr(row[key])).find(wanted) != std::string::npos;
            if (!found)
                continue;
        }
        if (!body.value("deliveryDateFrom", json()).is_null()
            && compareDates(row["deliveryDate"], body["deliveryDateFrom"]).value_or(-1) < 0)
            continue;
        if (!body.value("deliveryDateTo", json()).is_null()
            && compareDates(row["deliveryDate"], body["deliveryDateTo"]).value_or(1) > 0)
            continue;
        rows.push_back(std::move(row));
    }
    const auto order = sortKeys(body, kLineKeys, {}, SortKey{"deliveryDate", false});
    return pagedList(std::move(rows), body, order, [](const json &row) { return row; });
}

json history(RequestContext &context)
{
    const long long detailId = context.queryInteger("detail_id");
    std::vector<json> events;
    for (auto &event : all(context.state, kHistory))
        if (integerValue(event["detailId"]) == detailId)
            events.push_back(std::move(event));
    std::sort(events.begin(), events.end(), [](const json &a, const json &b) {
        return a["id"] > b["id"];
    });
    json list = json::array();
    for (const auto &event : events)
        list.push_back(withKeys({"date", "userName", "eventType", "oldValue", "newValue"}, event));
    return list;
}

json catalog(RequestContext &context)
{
    json list = json::array();
    for (const auto &status : statuses(context.state))
        list.push_back(statusReply(status));
    return json{{"statuses", list},
                {"defaultStatusId", firstOf(context.state, "PENDING")},
                {"orderedStatusId", firstOf(context.state, "TO_RECEIVE")}};
}

// A hexadecimal colour of six or eight digits, "#" allowed before it.
bool validColor(const std::string &text)
{
    std::string digits = text;
    if (!digits.empty() && digits.front() == '#')
        digits.erase(0, 1);
    return (digits.size() == 6 || digits.size() == 8)
           && std::all_of(digits.begin(), digits.end(), [](unsigned char c) {
                  return std::isxdigit(c);
              });
}

json statusFrom(const json &body, const json &before)
{
    json status = before.is_object() ? before : json::object();
    status["code"] = body::filledText(body, "code");
    status["name"] = body::optionalText(body, "name") ? body["name"] : json();
    status["complements"] = body::optionalText(body, "complements") ? body["complements"] : json();
    status["actif"] = body::optionalBoolean(body, "actif").value_or(true);
    const std::string category = body::optionalText(body, "category").value_or("PENDING");
    if (std::find(kCategories.begin(), kCategories.end(), category) == kCategories.end())
        throw invalidRequest("category needs PENDING, IN_PROGRESS, TO_RECEIVE, DONE or CANCELLED");
    status["category"] = category;
    const auto color = body::optionalText(body, "color");
    if (color && !color->empty() && !validColor(*color))
        throw invalidRequest("color needs six or eight hexadecimal digits");
    status["color"] = color && !color->empty() ? json(*color) : json();
    status["position"] = body::optionalInteger(body, "position").value_or(0);
    status["quickAction"] = body::optionalBoolean(body, "quickAction").value_or(false);
    status["askReceivedQuantity"]
        = body::optionalBoolean(body, "askReceivedQuantity").value_or(false);
    return status;
}

void requireFreeCode(ServerState &state, const json &status)
{
    for (const auto &other : all(state, kStatuses))
        if (other["code"] == status["code"] && other["id"] != status.value("id", json()))
            throw ApiError(409,
                           "ALREADY_EXISTS",
                           "A status already has this code.",
                           "Un statut porte déjà ce code.",
                           textOr(status["code"]));
}

json newStatus(RequestContext &context)
{
    ServerState &state = context.state;
    json status = statusFrom(body::object(context.body), json());
    state.database.transaction([&] {
        status["id"] = nullptr;
        requireFreeCode(state, status);
        status["id"] = state.store.nextId(kStatuses);
        status["createDate"] = state.clock.isoNow();
        status["createUser"] = context.userId() ? json(*context.userId()) : json();
        state.store.put(kStatuses, status);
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
        const json before = item(state, kStatuses, id);
        if (!before.is_object())
            throw ApiError(404,
                           "NOT_FOUND",
                           "The status does not exist.",
                           "Le statut n'existe pas.",
                           "status " + std::to_string(id));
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
        for (const auto &row : all(state, kTracking))
            if (integerValue(row["statusId"]) == id)
                throw ApiError(409,
                               "STATUS_IN_USE",
                               "Lines still carry this status.",
                               "Des lignes portent encore ce statut.",
                               textOr(status["code"]));
        state.store.remove(kStatuses, id);
        audit::recordChange(state, state.schema(kStatuses), status, nullptr, context.userId());
    });
    return true;
}

std::string numberText(double value)
{
    std::ostringstream out;
    out.precision(10);
    out << value;
    return out.str();
}

std::string userName(ServerState &state, std::optional<long long> userId)
{
    const json user = userId ? item(state, "User", *userId) : json();
    if (!user.is_object())
        return "";
    std::string name = textOr(user["firstname"]);
    const std::string last = textOr(user["lastname"]);
    if (!last.empty())
        name += (name.empty() ? "" : " ") + last;
    return name.empty() ? textOr(user["username"]) : name;
}

json nameOf(ServerState &state, const std::string &collection, const json &id, const char *key)
{
    const json found = item(state, collection, id);
    return found.is_object() ? found[key] : json();
}

// Applies a line update: a null leaves a value, the two flags remove the
// team or the supplier; every change is kept in the line's history.
json updateLine(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long detailId = body::integer(body, "detailId");
    const auto statusId = body::optionalInteger(body, "statusId");
    const auto teamId = body::optionalInteger(body, "teamId");
    const bool clearTeam = body::optionalBoolean(body, "clearTeam").value_or(false);
    const auto comment = body::optionalText(body, "comment");
    const auto supplierId = body::optionalInteger(body, "supplierId");
    const bool clearSupplier = body::optionalBoolean(body, "clearSupplier").value_or(false);
    for (const char *key : {"buyPrice", "receivedQuantity"})
        if (!body.value(key, json()).is_null() && !body[key].is_number())
            throw invalidRequest(std::string(key) + " needs a number");
    json reply;
    state.database.transaction([&] {
        const json line = item(state, "SaleDetail", detailId);
        const json header = line.is_object() ? item(state, "Sale", line["headerId"]) : json();
        if (!header.is_object())
            throw ApiError(404,
                           "NOT_FOUND",
                           "The sales line does not exist.",
                           "La ligne de vente n'existe pas.",
                           "line " + std::to_string(detailId));
        const auto existing = trackingOf(state, detailId);
        json before = existing.value_or(json());
        json tracking = existing.value_or(
            json{{"id", state.store.nextId(kTracking)},
                 {"createDate", state.clock.isoNow()},
                 {"createUser", context.userId() ? json(*context.userId()) : json()},
                 {"detailId", detailId},
                 {"statusId", firstOf(state, "PENDING")},
                 {"teamId", nullptr},
                 {"comment", nullptr},
                 {"buyPrice", nullptr},
                 {"supplierId", nullptr},
                 {"receivedQuantity", nullptr}});
        std::vector<std::tuple<std::string, json, json>> events;
        auto change = [&](const char *field,
                          const char *event,
                          const json &value,
                          const json &oldText,
                          const json &newText) {
            if (tracking[field] == value)
                return;
            tracking[field] = value;
            events.emplace_back(event, oldText, newText);
        };
        if (statusId) {
            if (!item(state, kStatuses, *statusId).is_object())
                throw ApiError(404,
                               "NOT_FOUND",
                               "The status does not exist.",
                               "Le statut n'existe pas.",
                               "status " + std::to_string(*statusId));
            change("statusId",
                   "STATUS",
                   *statusId,
                   nameOf(state, kStatuses, tracking["statusId"], "name"),
                   nameOf(state, kStatuses, *statusId, "name"));
        }
        if (teamId) {
            requireTeam(state, *teamId);
            change("teamId",
                   "TEAM",
                   *teamId,
                   nameOf(state, "ValueItem", tracking["teamId"], "name"),
                   nameOf(state, "ValueItem", *teamId, "name"));
        } else if (clearTeam) {
            change("teamId",
                   "TEAM",
                   nullptr,
                   nameOf(state, "ValueItem", tracking["teamId"], "name"),
                   nullptr);
        }
        if (comment)
            change("comment", "COMMENT", *comment, tracking["comment"], *comment);
        if (body.value("buyPrice", json()).is_number()) {
            const double price = body["buyPrice"].get<double>();
            change("buyPrice",
                   "PRICE",
                   price,
                   tracking["buyPrice"].is_number()
                       ? json(numberText(tracking["buyPrice"].get<double>()))
                       : json(),
                   numberText(price));
        }
        if (supplierId) {
            if (!item(state, "Supplier", *supplierId).is_object())
                throw ApiError(404,
                               "NOT_FOUND",
                               "The supplier does not exist.",
                               "Le fournisseur n'existe pas.",
                               "Supplier " + std::to_string(*supplierId));
            change("supplierId",
                   "SUPPLIER",
                   *supplierId,
                   nameOf(state, "Supplier", tracking["supplierId"], "companyName"),
                   nameOf(state, "Supplier", *supplierId, "companyName"));
        } else if (clearSupplier) {
            change("supplierId",
                   "SUPPLIER",
                   nullptr,
                   nameOf(state, "Supplier", tracking["supplierId"], "companyName"),
                   nullptr);
        }
        if (body.value("receivedQuantity", json()).is_number()) {
            const double quantity = body["receivedQuantity"].get<double>();
            change("receivedQuantity",
                   "QUANTITY",
                   quantity,
                   tracking["receivedQuantity"].is_number()
                       ? json(numberText(tracking["receivedQuantity"].get<double>()))
                       : json(),
                   numberText(quantity));
        }
        if (!events.empty()) {
            state.store.put(kTracking, tracking);
            audit::recordChange(state, state.schema(kTracking), before, tracking, context.userId());
            const std::string who = userName(state, context.userId());
            for (const auto &[event, oldValue, newValue] : events)
                state.store.put(kHistory,
                                json{{"id", state.store.nextId(kHistory)},
                                     {"createDate", state.clock.isoNow()},
                                     {"createUser",
                                      context.userId() ? json(*context.userId()) : json()},
                                     {"detailId", detailId},
                                     {"date", state.clock.isoNow()},
                                     {"userName", who},
                                     {"eventType", event},
                                     {"oldValue", oldValue},
                                     {"newValue", newValue}});
        }
        reply = lineOf(state, header, line);
    });
    return reply;
}

json teamFields(ServerState &state, std::optional<long long> teamId)
{
    const json found = teamId ? team(state, *teamId) : json();
    return json{{"teamId", found.is_object() ? found["id"] : json()},
                {"teamCode", found.is_object() ? found["code"] : json()},
                {"teamName", found.is_object() ? found["name"] : json()}};
}

json supplierRow(ServerState &state, const json &supplier)
{
    json row{{"id", integerOr(supplier["id"])},
             {"code", textOr(supplier["code"])},
             {"companyName", supplier.value("companyName", json())},
             {"commercialName", supplier.value("commercialName", json())}};
    row.update(
        teamFields(state, teamOf(state, kSupplierTeams, "supplierId", integerOr(supplier["id"]))));
    return row;
}

json teamUsers(RequestContext &context)
{
    ServerState &state = context.state;
    json list = json::array();
    for (const auto &user : all(state, "User")) {
        json row{{"userId", integerOr(user["id"])},
                 {"username", textOr(user["username"])},
                 {"firstname", user.value("firstname", json())},
                 {"lastname", user.value("lastname", json())}};
        row.update(teamFields(state, teamOf(state, kUserTeams, "userId", integerOr(user["id"]))));
        list.push_back(row);
    }
    return list;
}

json teamSuppliers(RequestContext &context)
{
    ServerState &state = context.state;
    const long long teamId = context.queryInteger("team_id");
    requireTeam(state, teamId);
    json list = json::array();
    for (const auto &supplier : all(state, "Supplier"))
        if (teamOf(state, kSupplierTeams, "supplierId", integerOr(supplier["id"])) == teamId)
            list.push_back(supplierRow(state, supplier));
    return list;
}

// Puts a user or supplier into a team, or takes it out with a null team.
json assign(RequestContext &context,
            const char *collection,
            const char *key,
            const std::string &records)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, key);
    const auto teamId = body::optionalInteger(body, "teamId");
    state.database.transaction([&] {
        if (!item(state, records, id).is_object())
            throw ApiError(404,
                           "NOT_FOUND",
                           "The " + records + " does not exist.",
                           "L'élément n'existe pas.",
                           records + " " + std::to_string(id));
        if (teamId)
            requireTeam(state, *teamId);
        json before;
        json row;
        for (auto &candidate : all(state, collection))
            if (integerValue(candidate[key]) == id)
                row = std::move(candidate);
        before = row;
        if (!row.is_object())
            row = json{{"id", state.store.nextId(collection)},
                       {"createDate", state.clock.isoNow()},
                       {"createUser", context.userId() ? json(*context.userId()) : json()},
                       {key, id}};
        row["teamId"] = teamId ? json(*teamId) : json();
        state.store.put(collection, row);
        audit::recordChange(state, state.schema(collection), before, row, context.userId());
    });
    return true;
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
    const long long take = body::optionalInteger(body, "take").value_or(-1);
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
            return std::tolower(c);
        });
        return text;
    };
    std::vector<json> suppliers = all(state, "Supplier");
    std::sort(suppliers.begin(), suppliers.end(), [](const json &a, const json &b) {
        return a["code"] < b["code"];
    });
    json list = json::array();
    for (const auto &supplier : suppliers) {
        if (take > 0 && static_cast<long long>(list.size()) >= take)
            break;
        if (search && !search->empty()) {
            const std::string wanted = lower(*search);
            bool found = false;
            for (const char *key : {"code", "companyName", "commercialName"})
                found = found || lower(textOr(supplier[key])).find(wanted) != std::string::npos;
            if (!found)
                continue;
        }
        list.push_back(supplierRow(state, supplier));
    }
    return list;
}

// Demo: two purchasing teams, a catalogue of statuses over the five
// categories, teams for some users and suppliers, and the follow-up of a few
// open sales lines.
void seedDemo(ServerState &state)
{
    if (!state.schemas.count("ValueItem") || !all(state, kStatuses).empty())
        return;
    std::vector<long long> teams;
    long long trad = 0;
    for (const auto &entry : all(state, "ValueItem"))
        for (const auto &translation : entry.value("valueItemTrads", json::array()))
            trad = std::max(trad, integerOr(translation["id"]));
    for (const auto &[code, french, english] :
         {std::tuple{"MAREE", "Marée", "Seafood"},
          std::tuple{"FRAIS", "Frais et épicerie", "Fresh and grocery"}}) {
        const long long id = state.store.nextId("ValueItem");
        json translations = json::array();
        for (const auto &[language, languageName, name] :
             {std::tuple{1, "Français", french}, std::tuple{2, "English", english}})
            translations.push_back(json{{"id", ++trad},
                                        {"createDate", state.clock.isoNow()},
                                        {"createUser", 1},
                                        {"itemId", id},
                                        {"langIdentifier", language},
                                        {"langName", languageName},
                                        {"name", name},
                                        {"complements", ""}});
        state.store.put("ValueItem",
                        json{{"id", id},
                             {"createDate", state.clock.isoNow()},
                             {"createUser", 1},
                             {"listIdentifier", kTeamList},
                             {"code", code},
                             {"name", french},
                             {"complements", ""},
                             {"actif", true},
                             {"valueItemTrads", translations},
                             {"dependanceId", nullptr}});
        teams.push_back(id);
    }
    const std::vector<std::tuple<const char *, const char *, const char *, const char *, bool, bool>>
        catalogue{
            {"A_TRAITER", "À traiter", "PENDING", "E40F0F", false, false},
            {"EN_COURS", "En négociation", "IN_PROGRESS", "FD7F0B", false, false},
            {"COMMANDE", "Commandé", "TO_RECEIVE", "#1D4ED8", true, false},
            {"RECU", "Reçu", "DONE", "00B243", true, true},
            {"ANNULE", "Annulé", "CANCELLED", "737373", true, false},
        };
    long long position = 1;
    std::vector<long long> ids;
    for (const auto &[code, name, category, color, quick, ask] : catalogue) {
        const long long id = state.store.nextId(kStatuses);
        state.store.put(kStatuses,
                        json{{"id", id},
                             {"createDate", state.clock.isoNow()},
                             {"createUser", 1},
                             {"code", code},
                             {"name", name},
                             {"complements", nullptr},
                             {"actif", true},
                             {"category", category},
                             {"color", color},
                             {"position", position++},
                             {"quickAction", quick},
                             {"askReceivedQuantity", ask}});
        ids.push_back(id);
    }
    for (const auto &[user, teamIndex] : {std::pair{2LL, 0}, std::pair{3LL, 1}})
        if (state.store.find("User", user))
            state.store.put(kUserTeams,
                            json{{"id", state.store.nextId(kUserTeams)},
                                 {"userId", user},
                                 {"teamId", teams[teamIndex]}});
    for (long long supplier = 1; supplier <= 10; ++supplier)
        if (state.store.find("Supplier", supplier))
            state.store.put(kSupplierTeams,
                            json{{"id", state.store.nextId(kSupplierTeams)},
                                 {"supplierId", supplier},
                                 {"teamId", teams[supplier <= 4 ? 0 : 1]}});
    // The first open sales lines: one ordered from its supplier, one in negotiation.
    int made = 0;
    std::map<long long, json> headers;
    for (auto &header : all(state, "Sale")) {
        // The key first: the assignment moves the document before its left side is read.
        const long long id = integerOr(header["id"]);
        headers[id] = std::move(header);
    }
    for (const auto &line : all(state, "SaleDetail")) {
        const auto header = headers.find(integerOr(line["headerId"]));
        if (header == headers.end() || !followed(header->second, line) || made >= 2)
            continue;
        const json product = item(state, "Product", line["productId"]);
        const long long detailId = integerOr(line["id"]);
        const bool ordered = made == 0;
        state.store
            .put(kTracking,
                 json{{"id", state.store.nextId(kTracking)},
                      {"createDate", state.clock.isoNow()},
                      {"createUser", 1},
                      {"detailId", detailId},
                      {"statusId", ids[ordered ? 2 : 1]},
                      {"teamId", teams[ordered ? 0 : 1]},
                      {"comment", ordered ? "Commandé à la criée" : "Attente prix"},
                      {"buyPrice",
                       product.is_object() ? product["weightedAveragePurchasePrice"] : json()},
                      {"supplierId", product.is_object() ? product["defaultSupplierId"] : json()},
                      {"receivedQuantity", nullptr}});
        state.store.put(kHistory,
                        json{{"id", state.store.nextId(kHistory)},
                             {"createDate", state.clock.isoNow()},
                             {"createUser", 1},
                             {"detailId", detailId},
                             {"date", state.clock.isoNow()},
                             {"userName", "Alice Martin"},
                             {"eventType", "STATUS"},
                             {"oldValue", "À traiter"},
                             {"newValue", ordered ? "Commandé" : "En négociation"}});
        ++made;
    }
}

CollectionSchema schemaOf(const char *name, std::vector<std::string> fields)
{
    CollectionSchema schema;
    schema.name = name;
    schema.fields = std::move(fields);
    return schema;
}

} // namespace

Domain provisioningDomain()
{
    std::vector<std::string> statusFields{"id", "createDate", "createUser"};
    statusFields.insert(statusFields.end(), kStatusKeys.begin() + 1, kStatusKeys.end());
    std::vector<CollectionSchema> collections{
        schemaOf(kStatuses, statusFields),
        schemaOf(kTracking,
                 {"id",
                  "createDate",
                  "createUser",
                  "detailId",
                  "statusId",
                  "teamId",
                  "comment",
                  "buyPrice",
                  "supplierId",
                  "receivedQuantity"}),
        schemaOf(kHistory,
                 {"id",
                  "createDate",
                  "createUser",
                  "detailId",
                  "date",
                  "userName",
                  "eventType",
                  "oldValue",
                  "newValue"}),
        schemaOf(kUserTeams, {"id", "createDate", "createUser", "userId", "teamId"}),
        schemaOf(kSupplierTeams, {"id", "createDate", "createUser", "supplierId", "teamId"}),
    };
    std::vector<Route> routes{
        customRoute(Verb::Post, "/Provisioning/Line/Search", searchLines),
        customRoute(Verb::Get, "/Provisioning/Line/History", history),
        customRoute(Verb::Put, "/Provisioning/Line/Update", updateLine),
        customRoute(Verb::Get, "/Provisioning/Status/GetAll", catalog),
        adminOnly(customRoute(Verb::Post, "/Provisioning/Status/New", newStatus)),
        adminOnly(customRoute(Verb::Put, "/Provisioning/Status/Update", updateStatus)),
        adminOnly(customRoute(Verb::Delete, "/Provisioning/Status/Delete", deleteStatus)),
        customRoute(Verb::Get, "/Provisioning/Team/Users", teamUsers),
        customRoute(Verb::Get, "/Provisioning/Team/Suppliers", teamSuppliers),
        adminOnly(customRoute(Verb::Put, "/Provisioning/Team/AssignUser", assignUser)),
        adminOnly(customRoute(Verb::Put, "/Provisioning/Team/AssignSupplier", assignSupplier)),
        customRoute(Verb::Post, "/Provisioning/Supplier/Search", searchSuppliers),
    };
    Domain domain{"provisioning", collections, routes};
    domain.afterDemoSeed = seedDemo;
    return domain;
}

} // namespace zavo::server
