#pragma once

#include "domain.h"
#include "http_types.h"
#include "seed_snapshot.h"
#include "server_options.h"
#include "server_state.h"

#include <chrono>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace zavo::server {

// The server without its transport: routes, checks and the generic
// operations over the document store.
class Engine
{
public:
    // Opens the database, declares the built-in domains (plus `extra`, used by
    // tests) and loads the seed into a new database.
    explicit Engine(const ServerOptions &options, std::vector<Domain> extra = {});

    HttpResponse handle(const HttpRequest &request);
    // The answer that refuses a request from its head alone (the access key
    // its route needs is wrong), before its body is asked for; nothing when
    // its head is acceptable.
    std::optional<HttpResponse> refusalOfHead(const HttpRequest &head);
    // When the request may be handled: a sign-in to a login being guessed
    // waits for its turn, which the transport sits out without a thread
    // (`ticket`: that of the answer "later" it had); any other goes at once.
    SignInTurn signInTurn(const HttpRequest &request, std::uint64_t ticket = 0);
    // The request a turn "now" let through was handled.
    void endSignInTurn(const SignInTurn &turn) { state_->signInBrake.endTurn(turn); }
    ServerState &state() { return *state_; }
    // The route table, by verb and path.
    const std::map<std::pair<Verb, std::string>, Route> &routes() const { return routes_; }

private:
    void addDomain(const Domain &domain);
    SeedSnapshot::ExtraDomains seedShareOf(const std::vector<Domain> &extra) const;
    // A server whose route table holds a route of a session that names
    // nobody who may call it does not start.
    void refuseUndeclaredAccess() const;
    // Whether it seeded the demo just now.
    bool seed();
    void continueTheSeedsClock();
    json run(const Route &route, RequestContext &context);
    const Route *routeOf(const HttpRequest &request) const;
    HttpResponse respond(const Route *route, const HttpRequest &request, bool french);

    std::unique_ptr<ServerState> state_;
    std::map<std::pair<Verb, std::string>, Route> routes_;
    std::vector<std::function<void(ServerState &)>> demoSeedSteps_;
    std::vector<std::function<void(ServerState &)>> startSteps_;
};

} // namespace zavo::server
