#include "credential.h"
#include "domains/domains.h"
#include "json_values.h"
#include "server_state.h"
#include "setting_rows.h"
#include "user_directory.h"

#include <algorithm>
#include <chrono>

namespace zavo::server {

namespace {

const ApiError kLoginFailed(401,
                            "LOGIN_FAILED",
                            "Incorrect login or password.",
                            "Identifiant ou mot de passe incorrect.");
const ApiError kSignInBusy(
    429,
    "SIGN_IN_BUSY",
    "Too many sign-ins to this login are waiting: try again in a moment.",
    "Trop de connexions à cet identifiant sont en attente : réessayez dans un instant.");

std::string bodyText(const json &body, const char *key)
{
    if (!body.contains(key) || !memberOf(body, key).is_string())
        throw invalidRequest(std::string("the sign-in needs the text ") + key);
    return memberOf(body, key).get<std::string>();
}

std::string headerOr(const RequestContext &context, const char *name)
{
    const std::string *value = context.request.header(name);
    return value ? *value : std::string();
}

// The folder's session length, "user.token.timeout" minutes, for a server
// started without a length of its own; nothing when the setting is missing
// or not a positive whole number.
std::optional<long long> configuredSessionLength(ServerState &state)
{
    if (state.options.tokenTtlSeconds)
        return std::nullopt;
    const std::optional<long long> minutes = settingWholeNumber(state, "user.token.timeout");
    return minutes && *minutes > 0 ? std::optional<long long>(*minutes * 60) : std::nullopt;
}

// Said when too many wrong passwords from the caller's address (and device)
// locked it out of the login: when it opens again, as a time of day (UTC) and as a wait.
ApiError lockedOut(ServerState &state, long long until)
{
    const long long wait = std::max(until - state.clock.nowSeconds(), 1LL);
    const std::string at = Clock::iso(
                               std::chrono::system_clock::time_point(std::chrono::seconds(until)))
                               .substr(11, 8);
    const std::string seconds = std::to_string(wait);
    return ApiError(401,
                    "LOGIN_LOCKED",
                    "Too many failed sign-ins from this address: signing in is locked until " + at
                        + " UTC. Try again in " + seconds + " seconds.",
                    "Trop d'échecs de connexion depuis cette adresse : la connexion est bloquée jusqu'à " + at
                        + " UTC. Réessayez dans " + seconds + " secondes.",
                    "retry after " + seconds + " s");
}

json signIn(RequestContext &context)
{
    ServerState &state = context.state;
    if (!context.body.is_object())
        throw invalidRequest("the sign-in body must be a JSON object");
    const std::string login = bodyText(context.body, "login");
    const std::string digest = bodyText(context.body, "encryptedPassword");
    const std::string application = context.body.contains("application")
                                            && context.body["application"].is_string()
                                        ? context.body["application"].get<std::string>()
                                        : headerOr(context, "ZAVO-Application-Code");

    const SignInSource from = signInSourceOf(context.request);
    if (const auto until = state.signInBrake.lockedUntil(login, from))
        throw lockedOut(state, *until);
    if (context.request.signInTurnedAway)
        throw kSignInBusy;
    const auto user = users::byLogin(state, login);
    // An unknown login costs the same derivation as a wrong password.
    static const std::string unknownUser = hashCredential("unknown-user");
    const std::string stored = user && memberOf(*user, "password").is_string()
                                   ? memberAs<std::string>(*user, "password")
                                   : unknownUser;
    if (!verifyCredential(digest, stored) || !user) {
        state.signInBrake.failed(login, from);
        if (const auto until = state.signInBrake.lockedUntil(login, from))
            throw lockedOut(state, *until);
        throw kLoginFailed;
    }
    state.signInBrake.succeeded(login, from);

    const long long userId = memberAs<long long>(*user, "id");
    json answer;
    answer["token"] = state.sessions.open(userId,
                                          application,
                                          headerOr(context, "ZAVO-Device-Identifier"),
                                          configuredSessionLength(state));
    answer["user"] = users::view(state, *user);
    return answer;
}

// The token names the session to end. A device identifier is only what the
// caller claims, so a sign-out without a token ends nothing.
json logOut(RequestContext &context)
{
    if (const std::string *token = context.request.header("ZAVO-Token-Value");
        token && !token->empty())
        context.state.sessions.closeToken(*token);
    return true;
}

} // namespace

Domain signInDomain()
{
    return Domain{"sign-in",
                  {},
                  {customRoute(Verb::Post, "/Login", signIn, Access::Public),
                   customRoute(Verb::Delete, "/LogOut", logOut, Access::Public)}};
}

} // namespace zavo::server
