#pragma once

// One thread holds every open connection of the listener and waits on all
// of them at once: a connection takes a thread only while one of its whole
// requests is run, never while the hub waits for its bytes, for its next
// request or for its turn. The hub reads each request whole before it is
// run (its head within a deadline, its body at a rate it may not fall far
// behind, whatever size it declares), writes each answer as the peer takes
// it, and bounds what one peer address can hold: past its share of
// connections, a new one from that address pushes out the one that has
// given least (an idle or unfinished one that never carried a signed-in
// request), so that a client of a crowded address always gets in.

#include "request_framing.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ssl_ctx_st;

namespace zavo::server {

using SteadyTime = std::chrono::steady_clock;

struct ConnectionLimits
{
    FramingLimits framing;
    // A request's head must arrive whole within this time of its first byte.
    std::chrono::milliseconds headDeadline{10000};
    // Its body must keep up with this rate, and may fall behind it by at
    // most the window (a short body has the window and its size's time).
    std::size_t slowestBodyBytesPerSecond = 64 * 1024;
    std::chrono::milliseconds bodyRateWindow{3000};
    // A pause this long while a request is read makes it late too.
    std::chrono::milliseconds readPause{3000};
    // A connection waiting for its next (or first) request is closed after this.
    std::chrono::milliseconds idle{5000};
    // An answer the peer takes nothing of for this long is given up.
    std::chrono::milliseconds writeStall{5000};
    std::size_t keepAliveRequests = 100000;
    std::size_t maxConnectionsPerAddress = 256;
    // Also bounded by the process's limit of open files.
    std::size_t maxConnections = 16384;
    std::size_t keptThreads = 32;
    std::size_t maxThreads = 1024;
};

struct PeerAddress
{
    std::string ip;
    int port = -1;
    std::string localIp;
    int localPort = -1;
};

// A request its handler put off: kept, without a thread, until the turns
// name its ticket or `latest` comes, then run again with that ticket.
struct Deferral
{
    std::uint64_t ticket = 0;
    SteadyTime::time_point latest;
};

// What running one whole request gave.
struct RequestOutcome
{
    std::string answer;
    bool close = false;    // close once the answer is sent
    bool drop = false;     // close at once, sending nothing
    bool signedIn = false; // the request carried a live session
    std::optional<Deferral> deferral;
};

struct RequestJob
{
    std::string_view bytes; // the whole request, head and body
    const PeerAddress &peer;
    int socket;
    bool lastOnConnection;
    std::uint64_t ticket; // a deferred request's, run again; 0 on a first run
};

using RequestRunner = std::function<RequestOutcome(const RequestJob &)>;
// Looks at a whole head before its body is asked for ("Expect: 100-continue"):
// the answer that refuses the request at once, or nothing to let its body come.
using HeadCheck = std::function<std::optional<std::string>(std::string_view head,
                                                           const PeerAddress &peer)>;

// The turns deferred requests wait for: `due` gives the tickets whose turn
// came (asked often), `forget` drops one whose connection went.
struct TurnSource
{
    std::function<std::vector<std::uint64_t>()> due;
    std::function<void(std::uint64_t)> forget;
};

class ConnectionHub
{
public:
    // `tls` null: plain HTTP.
    ConnectionHub(const ConnectionLimits &limits,
                  RequestRunner runner,
                  TurnSource turns,
                  ssl_ctx_st *tls,
                  HeadCheck headCheck = {});
    ~ConnectionHub();
    ConnectionHub(const ConnectionHub &) = delete;
    ConnectionHub &operator=(const ConnectionHub &) = delete;

    // Takes over a connection the listener accepted; from any thread.
    void adopt(int sock);
    // Closes every connection once the requests being run have ended.
    void stop();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace zavo::server
