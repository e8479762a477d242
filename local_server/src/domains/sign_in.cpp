#include "credential.h"
#include "domains/domains.h"
#include "json_values.h"
#include "server_state.h"
#include "setting_rows.h"
#include "user_directory.h"

#include <algorithm>
#include <chrono>
#include <ctime>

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

// The moment a lock ends, as the clock of this machine reads it.
std::string localTimeOfDay(long long seconds)
{
    const std::time_t moment = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&moment, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

// Said when too many wrong passwords from the caller's device (or from the
// devices of its address that have not signed in before) locked it out of
// the login: when it opens again, as a local time of day and as a wait.
ApiError lockedOut(ServerState &state, long long until)
{
    const long long wait = std::max(until - state.clock.nowSeconds(), 1LL);
    const std::string at = localTimeOfDay(until);
    const std::string seconds = std::to_string(wait);
    return ApiError(401,
                    "LOGIN_LOCKED",
                    "Too many failed sign-ins from this device: signing in is locked until " + at
                        + ". Try again in " + seconds + " seconds.",
                    "Trop d'échecs de connexion depuis cet appareil : la connexion est bloquée "
                    "jusqu'à "
                        + at + ". Réessayez dans " + seconds + " secondes.",
                    "retry after " + seconds + " s");
}

std::string cookieOf(const json &body)
{
    const json &cookie = body.is_object() ? memberOf(body, "deviceCookie") : json();
    return cookie.is_string() ? cookie.get<std::string>() : std::string();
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

    const SignInSource from = signInSourceOf(state, context.request, login, context.body);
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
    answer["deviceCookie"] = state.deviceCookies.confirm(login, cookieOf(context.body));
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

SignInSource signInSourceOf(ServerState &state,
                            const HttpRequest &request,
                            const std::string &login,
                            const json &body)
{
    const std::string cookie = cookieOf(body);
    const auto device = cookie.empty() ? std::nullopt : state.deviceCookies.deviceOf(login, cookie);
    return SignInSource{request.peerAddress, device.value_or(std::string())};
}

Domain signInDomain()
{
    return Domain{"sign-in",
                  {},
                  {customRoute(Verb::Post, "/Login", signIn, Access::Public),
                   customRoute(Verb::Delete, "/LogOut", logOut, Access::Public)}};
}

} // namespace zavo::server
