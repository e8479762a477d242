#pragma once

// One thread holds every open connection of the listener and waits on all
// of them at once: a connection takes a thread only while one of its whole
// requests is run, never while the hub waits for its bytes, for its next
// request or for its turn. The hub reads each request whole before it is
// run (its head within a deadline, its body at a rate it may not fall far
// behind, whatever size it declares). The thread that ran a request sends
// its answer, and runs the connection's next request when that is already
// there whole; the hub takes the connection back only to wait (for bytes,
// or for an answer the peer is slow to take). It bounds what one peer
// address can hold: past its share of connections, a new one from that
// address pushes out the oldest one of whoever holds the most there (one
// session, or the connections that carried none), so that a client of a
// crowded address always gets in beside a process holding hundreds. It
// bounds the requests of one address run at once too: the others wait
// their turn without a thread, and may be pushed out for a new connection,
// so that no address holds every worker.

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
    // Requests of one address run at once; a further whole request waits
    // for one of them to end.
    std::size_t maxRunningPerAddress = 32;
    // Whoever holds no more than this many connections at an address is
    // never pushed out for a new one: the real client keeps a few.
    std::size_t fewConnections = 8;
    // Also bounded by the process's limit of open files.
    std::size_t maxConnections = 16384;
    std::size_t keptThreads = 32;
    std::size_t maxThreads = 1024;
    // A thread beyond the kept ones ends after this long without a request.
    std::chrono::milliseconds idleThread{5000};
    // The thread that answered a kept-alive connection waits this long for
    // its next request before it hands the connection back to the hub (a
    // client that sends one request after the other gets each answered
    // without going through the hub), as long as no more than
    // `lingeringThreads` threads wait so.
    std::chrono::microseconds linger{10000};
    std::size_t lingeringThreads = 32;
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
// Meanwhile its connection is held by `holder` when it names one (a sign-in
// from a device that signed in before stands as that device, not among the
// connections that carried no session).
struct Deferral
{
    std::uint64_t ticket = 0;
    SteadyTime::time_point latest;
    std::uint64_t holder = 0;
};

// What running one whole request gave.
struct RequestOutcome
{
    std::string answer;
    bool close = false;    // close once the answer is sent
    bool drop = false;     // close at once, sending nothing
    // The session the request carried (or opened), as a number; 0: none.
    std::uint64_t holder = 0;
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

// What the server lends the hub besides running requests.
struct HubCallbacks
{
    TurnSource turns;
    HeadCheck headCheck;
    // Asked now and then, on a worker thread, to let go of what idle time
    // left needless (database connections); true when it freed anything.
    std::function<bool()> release;
};

// What the hub did so far: how often a connection went from the hub to a
// worker thread and back, the requests run, and the answers the hub itself
// had to finish sending.
struct HubTally
{
    long long toWorkers = 0;
    long long backToHub = 0;
    long long requests = 0;
    long long answersSentByHub = 0;
    long long lingered = 0;       // next requests a lingering thread took
};

class ConnectionHub
{
public:
    // `tls` null: plain HTTP.
    ConnectionHub(const ConnectionLimits &limits,
                  RequestRunner runner,
                  HubCallbacks callbacks,
                  ssl_ctx_st *tls);
    ~ConnectionHub();
    ConnectionHub(const ConnectionHub &) = delete;
    ConnectionHub &operator=(const ConnectionHub &) = delete;

    // Takes over a connection the listener accepted; from any thread.
    void adopt(int sock);
    // Closes every connection once the requests being run have ended.
    void stop();
    HubTally tally() const;
    // The worker threads there are now.
    std::size_t threadCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace zavo::server
