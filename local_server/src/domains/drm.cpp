// The monthly excise declarations: one per month, computed from the month's
// documents, corrected by regularisations while a draft, then validated,
// after which nothing changes it; and the demo declarations.
#include "domains/drm.h"

#include "audit_trail.h"
#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <zavo_shared/audit_vocabulary.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace zavo::server {

namespace drm {

namespace {

const std::vector<std::string> kDeclarationKeys{"id",
                                                "createDate",
                                                "createUser",
                                                "periodYear",
                                                "periodMonth",
                                                "status",
                                                "validatedDate",
                                                "validatedUser",
                                                "validatedUserName",
                                                "totalAmount",
                                                "notes",
                                                "lines"};
const std::vector<std::string> kLineKeys{"id",
                                         "createDate",
                                         "createUser",
                                         "taxProductApplianceId",
                                         "taxProductApplianceCode",
                                         "taxProductApplianceName",
                                         "taxEntryId",
                                         "taxEntryValue",
                                         "taxEntryUnit",
                                         "previousBalance",
                                         "regularization",
                                         "openingBalance",
                                         "entries",
                                         "exits",
                                         "closingBalance",
                                         "volumeTaxable",
                                         "amount"};

CollectionSchema declarationSchema()
{
    CollectionSchema schema;
    schema.name = kDeclarations;
    schema.fields = kDeclarationKeys;
    schema.textFields = {"notes"};
    return schema;
}

json reply(const json &stored)
{
    json out = withKeys(kDeclarationKeys, stored);
    json lines = json::array();
    for (const json &line : memberOf(stored, "lines"))
        lines.push_back(withKeys(kLineKeys, line));
    out["lines"] = lines;
    return out;
}

Period bodyPeriod(const json &body)
{
    const long long month = body::integer(body, "month");
    const long long year = body::integer(body, "year");
    if (month < 1 || month > 12 || year < 1900 || year > 9999)
        throw invalidRequest("month needs 1 to 12 and year 1900 to 9999");
    return {int(year), int(month)};
}

Period queryPeriod(const RequestContext &context)
{
    return {int(context.queryInteger("year", 1900, 9999)), int(context.queryInteger("month", 1, 12))};
}

json declarationOfPeriodOr404(ServerState &state, const Period &period)
{
    auto found = declarationOf(state, period);
    if (!found)
        throw ApiError(404,
                       "NOT_FOUND",
                       "There is no excise declaration for " + periodText(period) + ".",
                       "Il n'y a pas de DRM pour la période " + periodText(period) + ".");
    return *found;
}

// Only a draft changes, is recalculated, validated or deleted.
void requireDraft(const json &stored)
{
    if (textOr(memberOf(stored, "status")) == kDraft)
        return;
    const Period period{int(integerOr(memberOf(stored, "periodYear"))),
                        int(integerOr(memberOf(stored, "periodMonth")))};
    throw ApiError(409,
                   "DRM_VALIDATED",
                   "The excise declaration of " + periodText(period)
                       + " is validated and can no longer be changed.",
                   "La DRM de la période " + periodText(period)
                       + " est validée et ne peut plus être modifiée.");
}

long long nextLineId(ServerState &state)
{
    long long next = 1;
    for (const json &stored : state.store.all(kDeclarations))
        for (const json &line : memberOf(stored, "lines"))
            next = std::max(next, integerOr(memberOf(line, "id")) + 1);
    return next;
}

// Fresh lines of the month, numbered; the regularisations of `kept` (by
// regime) carried over.
json numberedLines(ServerState &state,
                   const Period &period,
                   const std::map<long long, double> &kept,
                   std::optional<long long> userId)
{
    long long next = nextLineId(state);
    json lines = json::array();
    for (json line : computedLines(state, period)) {
        line["id"] = next++;
        line["createDate"] = state.clock.isoNow();
        line["createUser"] = userId ? json(*userId) : json();
        const auto regularization = kept.find(integerOr(line["taxProductApplianceId"]));
        if (regularization != kept.end())
            line["regularization"] = regularization->second;
        lines.push_back(std::move(line));
    }
    return lines;
}

void store(ServerState &state, const json &before, json &after, std::optional<long long> userId)
{
    settleDeclaration(after);
    state.store.put(kDeclarations, after);
    audit::recordChange(state, declarationSchema(), before, after, userId);
}

json createDeclaration(ServerState &state,
                       const Period &period,
                       const std::string &notes,
                       std::optional<long long> userId)
{
    json stored;
    state.database.transaction([&] {
        if (declarationOf(state, period))
            throw ApiError(409,
                           "DRM_EXISTS",
                           "The excise declaration of " + periodText(period) + " exists already.",
                           "La DRM de la période " + periodText(period) + " existe déjà.");
        stored = withKeys(kDeclarationKeys, json::object());
        stored.update(json{{"id", state.store.nextId(kDeclarations)},
                           {"createDate", state.clock.isoNow()},
                           {"createUser", userId ? json(*userId) : json()},
                           {"periodYear", period.year},
                           {"periodMonth", period.month},
                           {"status", kDraft},
                           {"validatedUserName", ""},
                           {"notes", notes}});
        stored["lines"] = numberedLines(state, period, {}, userId);
        store(state, nullptr, stored, userId);
    });
    return stored;
}

json create(RequestContext &context)
{
    const json &body = body::object(context.body);
    const auto notes = body::optionalText(body, "notes");
    return reply(createDeclaration(context.state, bodyPeriod(body), notes.value_or(""),
                                   context.userId()));
}

// The regularisations of a body, by line id; a line the declaration does
// not hold is refused.
std::map<long long, double> bodyRegularizations(const json &body, const json &stored)
{
    std::map<long long, double> byLine;
    const json &lines = memberOf(body, "lines");
    if (lines.is_null())
        return byLine;
    if (!lines.is_array())
        throw invalidRequest("lines needs a list");
    for (const json &entry : lines) {
        const long long id = body::integer(body::object(entry), "id");
        const json &value = memberOf(entry, "regularization");
        if (!value.is_number())
            throw invalidRequest("regularization needs a number");
        const bool held = std::any_of(memberOf(stored, "lines").begin(),
                                      memberOf(stored, "lines").end(),
                                      [id](const json &line) {
                                          return integerOr(memberOf(line, "id")) == id;
                                      });
        if (!held)
            throw ApiError(409,
                           "DRM_LINE_UNKNOWN",
                           "The line does not belong to this excise declaration.",
                           "La ligne n'appartient pas à cette DRM.",
                           "id " + std::to_string(id));
        byLine[id] = roundTo(value.get<double>(), 5);
    }
    return byLine;
}

json update(RequestContext &context)
{
    const json &body = body::object(context.body);
    const Period period = bodyPeriod(body);
    json stored;
    context.state.database.transaction([&] {
        const json before = declarationOfPeriodOr404(context.state, period);
        requireDraft(before);
        stored = before;
        const auto notes = body::optionalText(body, "notes");
        stored["notes"] = notes.value_or("");
        const auto regularizations = bodyRegularizations(body, before);
        for (json &line : stored["lines"]) {
            const auto found = regularizations.find(integerOr(line["id"]));
            if (found != regularizations.end())
                line["regularization"] = found->second;
        }
        store(context.state, before, stored, context.userId());
    });
    return reply(stored);
}

// The lines built again from the documents; a regime still declared keeps
// its regularisation.
json recalculate(RequestContext &context)
{
    const Period period = queryPeriod(context);
    json stored;
    context.state.database.transaction([&] {
        const json before = declarationOfPeriodOr404(context.state, period);
        requireDraft(before);
        std::map<long long, double> kept;
        for (const json &line : memberOf(before, "lines"))
            kept[integerOr(memberOf(line, "taxProductApplianceId"))] = number(
                memberOf(line, "regularization"));
        stored = before;
        stored["lines"] = numberedLines(context.state, period, kept, context.userId());
        store(context.state, before, stored, context.userId());
    });
    return reply(stored);
}

std::string userName(ServerState &state, std::optional<long long> userId)
{
    const json user = userId ? item(state, "User", json(*userId)) : json();
    if (!user.is_object())
        return "";
    std::string name = textOr(memberOf(user, "firstname")) + " " + textOr(memberOf(user, "lastname"));
    const auto first = name.find_first_not_of(' ');
    return first == std::string::npos ? textOr(memberOf(user, "username"))
                                      : name.substr(first, name.find_last_not_of(' ') - first + 1);
}

void validateDeclaration(ServerState &state, long long id, std::optional<long long> userId)
{
    state.database.transaction([&] {
        const json before = declarationById(state, id);
        requireDraft(before);
        json stored = before;
        stored["status"] = kValidated;
        stored["validatedDate"] = state.clock.isoNow();
        stored["validatedUser"] = userId ? json(*userId) : json();
        stored["validatedUserName"] = userName(state, userId);
        store(state, before, stored, userId);
    });
}

json removeDeclaration(RequestContext &context)
{
    const long long id = context.queryInteger("id");
    context.state.database.transaction([&] {
        const json stored = declarationById(context.state, id);
        requireDraft(stored);
        context.state.store.remove(kDeclarations, id);
        audit::recordChange(context.state, declarationSchema(), stored, nullptr, context.userId());
    });
    return true;
}

json search(RequestContext &context)
{
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const json &from = memberOf(body, "_create_date_from");
    const json &to = memberOf(body, "_create_date_to");
    for (const json *date : {&from, &to})
        if (!date->is_null())
            requireDate(*date, "_create_date_from/_create_date_to");
    std::vector<json> rows;
    for (const json &stored : context.state.store.all(kDeclarations)) {
        if (createdWithin(stored, body))
            rows.push_back(stored);
    }
    // Newest month first.
    std::sort(rows.begin(), rows.end(), [](const json &a, const json &b) {
        return std::pair(integerOr(memberOf(a, "periodYear")), integerOr(memberOf(a, "periodMonth")))
               > std::pair(integerOr(memberOf(b, "periodYear")),
                           integerOr(memberOf(b, "periodMonth")));
    });
    return pagedList(std::move(rows), body, {}, reply);
}

std::string firstDayText(const Period &period)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-01T00:00:00.000", period.year, period.month);
    return text;
}

std::optional<Period> periodOfDate(const json &date)
{
    // The local month: a first day stored as the UTC moment of its local
    // midnight is written on the last evening of the month before.
    const std::string text = localMonthOf(textOr(date));
    int year = 0;
    int month = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d", &year, &month) != 2 || month < 1 || month > 12)
        return std::nullopt;
    return Period{year, month};
}

// The month of the server's local today.
Period currentPeriod(ServerState &state)
{
    const std::string today = localDay(state.clock.now());
    return Period{std::stoi(today.substr(0, 4)), std::stoi(today.substr(5, 2))};
}

// The month after the latest declaration; else the alcohol module's first
// period; else last month.
json nextPeriod(RequestContext &context)
{
    ServerState &state = context.state;
    std::optional<Period> latest;
    for (const json &stored : state.store.all(kDeclarations)) {
        const Period period{int(integerOr(memberOf(stored, "periodYear"))),
                            int(integerOr(memberOf(stored, "periodMonth")))};
        if (!latest || std::pair(period.year, period.month) > std::pair(latest->year, latest->month))
            latest = period;
    }
    if (latest)
        return firstDayText(latest->next());
    for (const json &parameters : state.store.all("AlcoholParameter"))
        if (const auto start = periodOfDate(memberOf(parameters, "drmStartDate")))
            return firstDayText(*start);
    return firstDayText(currentPeriod(state).previous());
}

Route settingsRoute(Verb verb, std::string path, Handler handler, const char *flag)
{
    return requiringRight(customRoute(verb, std::move(path), std::move(handler)), "settings", flag);
}

std::vector<Route> routes()
{
    return {
        customRoute(Verb::Get, "/DRM/GetByPeriod",
                    [](RequestContext &context) -> json {
                        const auto found = declarationOf(context.state, queryPeriod(context));
                        return found ? reply(*found) : json();
                    }),
        customRoute(Verb::Get, "/DRM/GetNextPeriod", nextPeriod),
        readOnly(customRoute(Verb::Post, "/DRM/Search", search)),
        settingsRoute(Verb::Post, "/DRM/New", create, "canCreate"),
        settingsRoute(Verb::Put, "/DRM/Update", update, "canUpdate"),
        settingsRoute(Verb::Delete, "/DRM/Delete", removeDeclaration, "canDelete"),
        settingsRoute(Verb::Put, "/DRM/Validate",
                      [](RequestContext &context) -> json {
                          validateDeclaration(context.state, context.queryInteger("id"),
                                              context.userId());
                          return true;
                      },
                      "canExecute"),
        settingsRoute(Verb::Put, "/DRM/Recalculate", recalculate, "canUpdate"),
    };
}

// The month before the one the folder is made in declared and validated, so
// that the current month is the one to declare.
void seedDemo(ServerState &state)
{
    if (!state.store.all(kDeclarations).empty() || state.store.all("AlcoholParameter").empty())
        return;
    const json last = createDeclaration(state,
                                        currentPeriod(state).previous(),
                                        "Déclaration mensuelle – entrepôt principal",
                                        1);
    validateDeclaration(state, integerOr(memberOf(last, "id")), 1);
}

} // namespace

std::optional<json> declarationOf(ServerState &state, const Period &period)
{
    for (json &stored : state.store.all(kDeclarations))
        if (integerOr(stored["periodYear"]) == period.year
            && integerOr(stored["periodMonth"]) == period.month)
            return std::move(stored);
    return std::nullopt;
}

json declarationById(ServerState &state, long long id)
{
    const json stored = item(state, kDeclarations, json(id));
    if (!stored.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The excise declaration does not exist.",
                       "La DRM n'existe pas.",
                       std::string(kDeclarations) + " " + std::to_string(id));
    return stored;
}

} // namespace drm

Domain drmDomain()
{
    Domain domain{"drm", {drm::declarationSchema()}, readsNeed("settings", drm::routes())};
    domain.afterDemoSeed = drm::seedDemo;
    return domain;
}

} // namespace zavo::server
