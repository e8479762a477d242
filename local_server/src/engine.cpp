#include "engine.h"

#include "seed_snapshot.h"

#include "access_check.h"
#include "body_measures.h"
#include "demo_calendar.h"
#include "domains/domains.h"
#include "iso_time.h"
#include "json_values.h"
#include "records.h"
#include "reply_texts.h"
#include "search_builder.h"
#include "seed_snapshot.h"
#include "user_directory.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace zavo::server {

namespace {

// The moment the demo seed was done, in the seeded database.
constexpr const char *kSeedClockKey = "seed_clock";

std::optional<Verb> verbOf(const std::string &method)
{
    if (method == "GET")
        return Verb::Get;
    if (method == "POST")
        return Verb::Post;
    if (method == "PUT")
        return Verb::Put;
    if (method == "DELETE")
        return Verb::Delete;
    return std::nullopt;
}

bool wantsFrench(const HttpRequest &request)
{
    const std::string *language = request.header("Accept-Language");
    return language && language->size() >= 2 && (*language)[0] == 'f' && (*language)[1] == 'r';
}

HttpResponse errorResponse(const ApiError &error, bool french)
{
    HttpResponse response;
    response.status = error.status();
    response.body = replyText(errorEnvelope(error.code(), error.message(french), "", error.debug()));
    return response;
}

const ApiError kTokenInvalid(401,
                             "TOKEN_INVALID",
                             "Your session has expired or is not valid.",
                             "Votre session a expiré ou n'est pas valide.");
const ApiError kMaintenance(503,
                            "SERVICE_MAINTENANCE",
                            "The server is undergoing maintenance.",
                            "Le serveur est en maintenance.");
// Refusals use a status the client reads as an envelope (it has no 403);
// only "TOKEN_INVALID" sends it back to the sign-in.
const ApiError kAdminRequired(401,
                              "ACCESS_DENIED",
                              "Only an administrator may do this.",
                              "Seul un administrateur peut faire cela.");
const ApiError kFolderNotHeld(404,
                              "FOLDER_NOT_FOUND",
                              "This server does not hold the folder you are signing in to.",
                              "Ce serveur ne contient pas le dossier auquel vous vous connectez.");
const ApiError kRouteNotFound(404,
                              "ROUTE_NOT_FOUND",
                              "This address does not exist on the server.",
                              "Cette adresse n'existe pas sur le serveur.");

// The session a request carried, or the one a right password opened, as a
// number that tells the connections of one session from another's.
std::uint64_t holderOf(const RequestContext &context, const Route &route, const json &reply)
{
    const std::string *token = context.session ? context.request.header("ZAVO-Token-Value")
                                               : nullptr;
    if (!token && route.path == "/Login" && reply.is_object()
        && memberOf(reply, "token").is_string())
        token = &memberOf(reply, "token").get_ref<const std::string &>();
    return token ? std::hash<std::string>{}(*token) | 1 : 0;
}

ApiError accessKeyRefusal(const std::string &problem)
{
    return ApiError(401,
                    "ACCESS_KEY_INVALID",
                    "The request was refused: its access key is not valid.",
                    "La requête a été refusée : sa clé d'accès n'est pas valide.",
                    problem);
}

// Every search reads its text from "search"; one holding a NUL would be cut
// short where it meets SQL and match more than was asked, and one past the
// searches' limits would reach SQLite's own.
void refuseUnsearchableSearchText(const json &body)
{
    if (!body.is_object())
        return;
    const auto search = body.find("search");
    if (search == body.end() || !search->is_string())
        return;
    refuseNul(search->get_ref<const std::string &>());
    refuseUnsearchableText("search", search->get_ref<const std::string &>());
}

} // namespace

Engine::Engine(const ServerOptions &options, std::vector<Domain> extra)
    : state_(std::make_unique<ServerState>(options))
{
    for (const auto &domain : builtInDomains(options.testAdmin))
        addDomain(domain);
    const SeedSnapshot::ExtraDomains extraDomains = seedShareOf(extra);
    for (const auto &domain : extra)
        addDomain(domain);
    refuseUndeclaredAccess();
    const SeedSnapshot snapshot(options, state_->database, extraDomains);
    const bool restored = snapshot.restoreInto(state_->database);
    for (const auto &[name, schema] : state_->schemas)
        state_->store.declare(schema);
    if (restored)
        continueTheSeedsClock();
    const bool seeded = seed();
    for (const auto &step : startSteps_)
        step(*state_);
    if (seeded)
        state_->store.setMeta(kSeedClockKey, state_->clock.isoNow());
    // Building indexes or seeding may have written much: start from the file.
    state_->database.checkpoint();
    if (!restored)
        snapshot.keep(state_->database);
}

// Called before `extra` is added, while the schemas are the built-in ones.
SeedSnapshot::ExtraDomains Engine::seedShareOf(const std::vector<Domain> &extra) const
{
    using Extra = SeedSnapshot::ExtraDomains;
    if (extra.empty())
        return Extra::None;
    const std::filesystem::path folder = std::filesystem::path(state_->options.seedDir) / "demo";
    for (const auto &domain : extra) {
        if (domain.afterDemoSeed)
            return Extra::InTheSeed;
        for (const auto &schema : domain.collections) {
            std::error_code error;
            if (state_->schemas.count(schema.name)
                || std::filesystem::exists(folder / (schema.name + ".json"), error))
                return Extra::InTheSeed;
        }
    }
    return Extra::OutsideTheSeed;
}

void Engine::addDomain(const Domain &domain)
{
    for (const auto &schema : domain.collections)
        state_->schemas[schema.name] = schema;
    if (domain.afterDemoSeed)
        demoSeedSteps_.push_back(domain.afterDemoSeed);
    if (domain.atStart)
        startSteps_.push_back(domain.atStart);
    for (const auto &route : domain.routes) {
        if (route.operation != Operation::Custom && !state_->schemas.count(route.collection))
            throw std::logic_error("route " + route.path + " names unknown collection "
                                   + route.collection);
        routes_[{route.verb, route.path}] = route;
    }
}

void Engine::refuseUndeclaredAccess() const
{
    std::string undeclared;
    for (const auto &[key, route] : routes_)
        if (accessUndeclared(route))
            undeclared += "\n  " + verbName(route.verb) + " " + route.path;
    if (!undeclared.empty())
        throw std::logic_error("these routes name nobody who may call them:" + undeclared);
}

// The seed stamps what it writes with its clock (a demo day's documents
// carry the moment they were made), and a start from the snapshot begins its
// clock anew: it goes on from the moment the seed ended instead, so that no
// document is dated ahead of it and no figure moves with the clock alone.
void Engine::continueTheSeedsClock()
{
    const auto seedEnded = parseIsoTime(state_->store.meta(kSeedClockKey).value_or(""));
    Clock &clock = state_->clock;
    if (!seedEnded || clock.now() >= *seedEnded)
        return;
    clock.setNow(*seedEnded);
    // The clock keeps whole seconds of offset.
    if (clock.now() < *seedEnded)
        clock.setOffsetSeconds(clock.offsetSeconds() + 1);
}

bool Engine::seed()
{
    ServerState &state = *state_;
    if (state.options.seed != "demo" || state.store.meta("seed"))
        return false;
    const std::filesystem::path folder = std::filesystem::path(state.options.seedDir) / "demo";
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error("no demo data in " + folder.string());
    const DemoCalendar calendar = demoCalendarOf(state);
    state.store.keepEveryWriteReadable(true);
    struct Unkeep
    {
        DocumentStore &store;
        ~Unkeep() { store.keepEveryWriteReadable(false); }
    } unkeep{state.store};
    state.database.transaction([&] {
        for (const auto &[name, schema] : state.schemas) {
            const auto file = folder / (name + ".json");
            if (!std::filesystem::exists(file))
                continue;
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            const json documents = json::parse(text.str());
            if (!documents.is_array())
                throw std::runtime_error(file.string() + " must hold a JSON array");
            std::set<std::string> ids;
            for (json document : documents) {
                calendar.moveDates(document);
                json shaped = records::shape(schema, document);
                if (shaped["id"].is_null())
                    shaped["id"] = state.store.nextId(name);
                // Two records of one id would leave only the last one, silently.
                if (!ids.insert(shaped["id"].dump()).second)
                    throw std::runtime_error(file.string() + " holds the id " + shaped["id"].dump()
                                             + " twice");
                state.store.put(name, shaped);
            }
        }
        for (const auto &step : demoSeedSteps_)
            step(state);
        // A step may write in a range of ids of its own (the demo's past does).
        state.store.continueIdsAfterStored();
        state.store.setMeta("seed", "demo");
    });
    return true;
}

json Engine::run(const Route &route, RequestContext &context)
{
    if (route.operation == Operation::Custom)
        return route.handler(context);
    ServerState &state = *state_;
    const CollectionSchema &schema = state.schema(route.collection);
    switch (route.operation) {
    case Operation::Search:
        return records::search(state, schema, context.body);
    case Operation::GetById:
        return records::getById(state, schema, context.queryInteger(route.idKey));
    case Operation::GetAll:
        return records::getAll(state, schema, route.pagedAll);
    case Operation::Create:
        return records::create(state, schema, context.body, context.userId());
    case Operation::Update:
        return records::update(state, schema, context.body, route.idKey, context.userId());
    case Operation::Delete:
        // The identifier comes from the query; a body (often the bare id) is ignored.
        return records::remove(state, schema, context.queryInteger(route.idKey), context.userId());
    case Operation::Custom:
        break;
    }
    return nullptr;
}

SignInTurn Engine::signInTurn(const HttpRequest &request, std::uint64_t ticket)
{
    if (request.method != "POST" || request.path != "/Login")
        return SignInTurn{};
    const json body = json::parse(request.body, nullptr, false);
    const auto login = body.is_object() ? body.find("login") : body.end();
    if (login == body.end() || !login->is_string())
        return SignInTurn{};
    const std::string &name = login->get_ref<const std::string &>();
    return state_->signInBrake.takeTurn(name, signInSourceOf(*state_, request, name, body), ticket);
}

const Route *Engine::routeOf(const HttpRequest &request) const
{
    const auto verb = verbOf(request.method);
    if (!verb)
        return nullptr;
    if (const auto it = routes_.find({*verb, request.path}); it != routes_.end())
        return &it->second;
    for (const auto &[key, route] : routes_)
        if (route.prefix && key.first == *verb && request.path.rfind(key.second, 0) == 0)
            return &route;
    return nullptr;
}

std::optional<HttpResponse> Engine::refusalOfHead(const HttpRequest &head)
{
    const Route *route = routeOf(head);
    if (!route)
        return errorResponse(kRouteNotFound, wantsFrench(head));
    const Access access = route->access;
    if (access != Access::Session && access != Access::AdminSession && access != Access::Public)
        return std::nullopt;
    const auto problem = accessKeyProblem(head, state_->accessKeyModulus);
    if (!problem)
        return std::nullopt;
    return errorResponse(accessKeyRefusal(*problem), wantsFrench(head));
}

HttpResponse Engine::handle(const HttpRequest &request)
{
    const bool french = wantsFrench(request);
    try {
        return respond(routeOf(request), request, french);
    } catch (const ApiError &error) {
        return errorResponse(error, french);
    } catch (const std::exception &error) {
        std::fprintf(stderr,
                     "zavo_local_server: %s %s failed: %s\n",
                     request.method.c_str(),
                     request.path.c_str(),
                     error.what());
        return errorResponse(ApiError(500,
                                      "SERVER_ERROR",
                                      "An internal error occurred on the server.",
                                      "Une erreur interne s'est produite sur le serveur.",
                                      error.what()),
                             french);
    }
}

HttpResponse Engine::respond(const Route *route, const HttpRequest &request, bool french)
{
    ServerState &state = *state_;
    const Access access = route ? route->access : Access::Session;

    if (access != Access::Admin) {
        if (auto fault = state.faults.take(request.path)) {
            if (fault->delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
            if (fault->closeConnection) {
                HttpResponse dropped;
                dropped.closeConnection = true;
                return dropped;
            }
            if (fault->status || fault->body) {
                HttpResponse injected;
                injected.status = fault->status.value_or(200);
                injected.body = fault->body
                                    ? *fault->body
                                    : replyText(errorEnvelope("INJECTED_FAULT",
                                                              "Injected failure.",
                                                              "",
                                                              "fault on " + fault->pattern));
                return injected;
            }
        }
    }

    if (!route)
        throw kRouteNotFound;
    RequestContext context{request, state, nullptr, std::nullopt, french, std::nullopt, std::nullopt};
    const bool needsSession = access == Access::Session || access == Access::AdminSession;
    if (needsSession || access == Access::Public) {
        if (auto problem = accessKeyProblem(request, state.accessKeyModulus))
            throw accessKeyRefusal(*problem);
        if (state.maintenance && !route->answersInMaintenance)
            throw kMaintenance;
    }
    // The server holds one folder: a sign-in to another is refused, and a
    // session is one of this folder, whatever folder a request names.
    const std::string *folder = request.header("ZAVO-Customer-Access-Id");
    const bool ownFolder = folder && *folder == state.options.folder;
    if (route->path == "/Login" && !ownFolder)
        throw kFolderNotHeld;
    if (needsSession && !ownFolder)
        throw kTokenInvalid;
    if (needsSession) {
        const std::string *token = request.header("ZAVO-Token-Value");
        context.session = token ? state.sessions.validate(*token) : std::nullopt;
        if (!context.session)
            throw kTokenInvalid;
        // The profile is read on every call, so a withdrawn administrator
        // loses access at once, not at the next sign-in.
        if (access == Access::AdminSession
            && !users::isAdministrator(state, context.session->userId))
            throw kAdminRequired;
        if (!route->rightKey.empty()
            && !users::grantsAny(state,
                                 context.session->userId,
                                 rightKeysOf(*route),
                                 route->rightFlag))
            throw rightRefusal(route->rightKey, route->rightFlag);
    }
    if (!request.body.empty() && request.method != "GET")
        context.body = parseRequestBody(request.body);
    refuseUnsearchableSearchText(context.body);
    refuseUnholdableNumbers(context.body, route->negativeQuantities);

    HttpResponse response;
    json reply = run(*route, context);
    response.holder = holderOf(context, *route, reply);
    if (context.rawReply) {
        context.rawReply->holder = response.holder;
        return std::move(*context.rawReply);
    }
    response.body = context.replyText ? successAnswerText(*context.replyText)
                                      : successAnswerText(replyText(reply));
    return response;
}

} // namespace zavo::server
