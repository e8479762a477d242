#pragma once

// The hub's own state, shared by the hub thread (connection_hub.cpp) and the
// worker threads that run requests and send their answers
// (connection_serving.cpp). A connection being run belongs to the worker
// running it: the hub looks at nothing of it but its phase until the
// worker hands it back.

#include "connection_census.h"
#include "connection_hub.h"
#include "connection_transport.h"
#include "worker_threads.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace zavo::server {

// Read from one connection at a time before the others get their turn.
inline constexpr std::size_t kReadPerWake = 1024 * 1024;
// An answer this large was built from many times its size of records.
inline constexpr std::size_t kLargeAnswerBytes = 1024 * 1024;
inline const std::string kContinueLine = "HTTP/1.1 100 Continue\r\n\r\n";

// Queued: its whole request waits for its address's turn to run.
enum class ConnectionPhase { Opening, Idle, Reading, Queued, Running, Parked, Writing, Draining };

// The requests of one peer address being run, and the connections whose
// whole request waits for one of them to end, the first come at the front:
// those that sent that one request alone, then those that sent more behind it.
struct AddressRuns
{
    std::size_t running = 0;
    std::deque<std::uint64_t> single;
    std::deque<std::uint64_t> inARow;
    // How many wait, read by the workers: one that answered a request
    // leaves the next one of its connection to wait its turn while others wait.
    std::atomic<std::size_t> waiting{0};

    bool empty() const { return single.empty() && inARow.empty(); }
    void recount() { waiting = single.size() + inARow.size(); }
};

struct HeldConnection
{
    HeldConnection(std::uint64_t id_, int sock_, const FramingLimits &limits)
        : id(id_)
        , sock(sock_)
        , framing(limits)
    {}

    std::uint64_t id;
    int sock;
    std::unique_ptr<Transport> transport;
    PeerAddress peer;
    ConnectionPhase phase = ConnectionPhase::Opening;
    SteadyTime::time_point opened = SteadyTime::now();
    SteadyTime::time_point since = opened; // the phase began, or the answer last moved
    SteadyTime::time_point lastByte = opened;
    std::optional<SteadyTime::time_point> headDone;
    std::string in; // from the current request's first byte
    RequestFraming framing;
    std::string request; // the request being run or put off
    std::string out;
    std::size_t sent = 0;
    std::size_t drained = 0;
    std::size_t drainBudget = 0; // what is read and dropped at most
    bool closeAfter = false;
    bool drainAfter = false;
    bool continueSent = false;
    std::size_t served = 0;
    std::uint64_t holder = 0; // the session it carried last; 0: none yet
    std::uint64_t heldBy = 0; // the holder as the hub last saw it
    std::uint64_t ticket = 0;
    SteadyTime::time_point parkedUntil;
    std::uint32_t interest = 0;
    // Its address's runs, while its request is run.
    const AddressRuns *runs = nullptr;
};

// How a worker handed a connection back.
enum class RunEnd {
    Idle,     // its answers sent, it waits for its next request
    Writing,  // an answer is left to send as the peer takes it
    Close,    // its last answer sent
    Drop,     // to close at once, sending nothing
    Deferred, // its request put off until its turn
};

// What a connection holds of its next request after an answer.
enum class NextRequest { Whole, NotYet, Gone };

struct FinishedRun
{
    std::uint64_t id;
    RunEnd end = RunEnd::Idle;
    std::optional<Deferral> deferral;
};

struct ConnectionHub::Impl
{
    Impl(const ConnectionLimits &limits_,
         RequestRunner runner_,
         HubCallbacks callbacks_,
         ssl_ctx_st *tls_);
    ~Impl();

    void stop();
    void signal();
    void adopt(int sock);

    // On the hub thread.
    void loop();
    void takeWakeUps();
    void admit(int sock);
    std::optional<ConnectionCensus::Standing> standingOf(std::uint64_t id) const;
    void evict(HeldConnection &connection);
    void onEvents(HeldConnection &connection, std::uint32_t events);
    void open(HeldConnection &connection);
    void readRequest(HeldConnection &connection);
    bool examine(HeldConnection &connection);
    void sendContinue(HeldConnection &connection);
    void dispatch(HeldConnection &connection);
    void submit(HeldConnection &connection);
    void run(HeldConnection &connection);
    void endRun(const HeldConnection &connection);
    void runWaiting(const std::string &address);
    void leaveQueue(const HeldConnection &connection);
    void finish(HeldConnection &connection, const FinishedRun &done);
    void answerWith(HeldConnection &connection, const std::string &answer, bool drain);
    void writeAnswer(HeldConnection &connection);
    void answerSent(HeldConnection &connection);
    void nextRequest(HeldConnection &connection);
    void startDrain(HeldConnection &connection);
    static std::size_t drainBudget(const HeldConnection &connection);
    void drain(HeldConnection &connection);
    void sweep(SteadyTime::time_point now);
    void keepHouse(SteadyTime::time_point now);
    std::optional<std::chrono::milliseconds> phaseLimit(ConnectionPhase phase) const;
    bool isLate(const HeldConnection &connection, SteadyTime::time_point now) const;
    bool bodyBehind(const HeldConnection &connection, SteadyTime::time_point now) const;
    void watch(HeldConnection &connection, std::uint32_t interest);
    void close(HeldConnection &connection);
    HeldConnection *find(std::uint64_t id);

    // On a worker thread, while the connection is being run.
    void serve(HeldConnection &connection);
    RunEnd answer(HeldConnection &connection, RequestOutcome &outcome);
    Transport::Outcome sendOut(HeldConnection &connection);
    bool takeLingering();
    bool waitFor(HeldConnection &connection, short events, std::chrono::microseconds wait);
    NextRequest nextRequestIsIn(HeldConnection &connection);
    bool nextRequestComes(HeldConnection &connection);
    void handBack(FinishedRun done);

    const ConnectionLimits limits;
    const RequestRunner runner;
    const HubCallbacks callbacks;
    ssl_ctx_st *const tls;
    const std::size_t maxConnections;
    int epoll = -1;
    int wake = -1;
    std::atomic<bool> stopping{false};
    std::mutex mutex; // guards `adopted` and `finished`
    std::vector<int> adopted;
    std::deque<FinishedRun> finished;
    std::unordered_map<std::uint64_t, std::unique_ptr<HeldConnection>> connections;
    std::unordered_map<std::uint64_t, std::uint64_t> byTicket;
    std::unordered_map<std::string, AddressRuns> runsByAddress;
    ConnectionCensus census;
    std::uint64_t nextId = 1;
    SteadyTime::time_point lastHousekeeping = SteadyTime::now();
    std::atomic<bool> housekeeping{false};
    std::size_t threadsEndedBefore = 0;
    std::atomic<long long> toWorkers{0}, backToHub{0}, requests{0}, answersSentByHub{0},
        lingered{0};
    std::atomic<std::size_t> lingering{0};
    WorkerThreads workers;
    std::thread thread;
};

} // namespace zavo::server
