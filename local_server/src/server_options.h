#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zavo::server {

inline constexpr long long kDefaultTokenTtlSeconds = 8 * 3600;

// The demo data of the source tree.
std::string defaultSeedDir();

// How hard guessing a password is made. Guesses from one source (address
// and device) lock that source out of the login they try, never the login's
// owner elsewhere; the login as a whole is only braked.
struct SignInBrakeSettings
{
    int loginFailures = 5; // wrong passwords in a row from one source that lock it out of a login
    int addressFailures = 20;   // wrong passwords from one address, over any logins, that lock it
    long long lockSeconds = 60; // the first lock; each next one lasts twice as long
    long long longestLockSeconds = 3600;
    // Past `loginFailures` wrong passwords for a login from anywhere, its
    // passwords are checked one at a time, this step apart: first this
    // long, twice as long after each further failure, up to the longest
    // step. The count is forgotten after `lockSeconds` without a failure.
    long long firstWaitMs = 250;
    long long longestWaitMs = 4000;
    // A sign-in waiting longer than this for its turn is turned away
    // unchecked ("SIGN_IN_BUSY"), before the client gives up on it.
    long long longestTurnWaitMs = 10000;
};

struct ServerOptions
{
    int port = 8080;
    std::string db = ":memory:";
    std::string seed = "demo";                  // "demo" or "empty"
    // The identifier of the one folder this server holds: sign-ins and
    // sessions name it in "ZAVO-Customer-Access-Id".
    std::string folder = "DEMO";
    std::string seedDir = defaultSeedDir(); // holds one folder per seed name
    // The folder under which the volumes of protocol "LOCAL" live; empty:
    // "zavo-volumes" in the system's temporary folder.
    std::string volumeRoot;
    std::optional<std::string> tlsCert;
    std::optional<std::string> tlsKey;
    bool testAdmin = false;
    // The moment the server's clock starts from, so that the demo and every
    // "today" fall on a chosen day; unset: the wall clock.
    std::optional<std::chrono::system_clock::time_point> startAt;
    // The local day ("YYYY-MM-DD") a new demo folder is made as, its dates
    // moved from the files' to that day; unset: the day of the clock.
    std::optional<std::string> demoDay;
    // A session's lifetime without use; when unset, a new session lasts the
    // folder's setting "user.token.timeout" (minutes), else the default.
    std::optional<long long> tokenTtlSeconds;
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    int workerThreads = 32;
    // Requests answered at once; the others wait their turn without taking
    // processor time from them. 0: one per hardware thread.
    int concurrentRequests = 0;
    // A request's head must arrive whole within this time, and its body at
    // the slowest honest rate, falling behind it by at most the window,
    // whatever size it declares; otherwise it is answered 408 and its
    // connection is closed. Its head holds at most this many header lines.
    int requestHeadDeadlineMs = 10000;
    std::size_t slowestBodyBytesPerSecond = 64 * 1024;
    int bodyRateWindowMs = 3000;
    int maxHeaderLines = 100;
    // Connections one client address may hold open; past them, a new one
    // pushes out the one of that address that gave least (never one that
    // carried a signed-in request, nor one being answered).
    std::size_t maxConnectionsPerAddress = 256;
    SignInBrakeSettings signInBrake;
};

struct ParsedOptions
{
    std::optional<ServerOptions> options;
    std::string error; // set when options is empty
};

ParsedOptions parseServerOptions(const std::vector<std::string> &args);
// The requests answered at once: the option's number, else one per hardware thread.
int requestTurnsOf(const ServerOptions &options);
std::string serverUsage();

} // namespace zavo::server
