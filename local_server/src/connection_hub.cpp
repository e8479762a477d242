#include "connection_hub.h"

#include "connection_answers.h"
#include "connection_census.h"
#include "connection_transport.h"
#include "memory_tuning.h"
#include "worker_threads.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace zavo::server {

namespace {

using std::chrono::milliseconds;

// How often deadlines and turns are looked at.
constexpr milliseconds kSweepEvery{50};
// What is read and dropped of a refused request before its connection closes.
constexpr milliseconds kDrainTime{1000};
constexpr std::size_t kDrainBytes = 1024 * 1024;
// Read from one connection at a time before the others get their turn.
constexpr std::size_t kReadPerWake = 1024 * 1024;
// An answer this large was built from many times its size of records.
constexpr std::size_t kLargeAnswerBytes = 1024 * 1024;
const std::string kContinueLine = "HTTP/1.1 100 Continue\r\n\r\n";

enum class ConnectionPhase { Opening, Idle, Reading, Running, Parked, Writing, Draining };

void socketAddress(int sock, bool local, std::string &ip, int &port)
{
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    auto *raw = reinterpret_cast<sockaddr *>(&address);
    if ((local ? ::getsockname(sock, raw, &size) : ::getpeername(sock, raw, &size)) != 0)
        return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto &v4 = reinterpret_cast<const sockaddr_in &>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto &v6 = reinterpret_cast<const sockaddr_in6 &>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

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
    bool closeAfter = false;
    bool drainAfter = false;
    bool continueSent = false;
    std::size_t served = 0;
    bool signedIn = false;
    std::uint64_t ticket = 0;
    SteadyTime::time_point parkedUntil;
    std::uint32_t interest = 0;
};

struct FinishedRun
{
    std::uint64_t id;
    RequestOutcome outcome;
    std::string request;
};

} // namespace

struct ConnectionHub::Impl
{
    Impl(const ConnectionLimits &limits_,
         RequestRunner runner_,
         TurnSource turns_,
         ssl_ctx_st *tls_,
         HeadCheck headCheck_)
        : limits(limits_)
        , runner(std::move(runner_))
        , turns(std::move(turns_))
        , headCheck(std::move(headCheck_))
        , tls(tls_)
        , maxConnections(connectionRoom(limits_.maxConnections))
        , workers(limits_.keptThreads, limits_.maxThreads)
    {
        epoll = ::epoll_create1(EPOLL_CLOEXEC);
        wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = 0;
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, wake, &event);
        thread = std::thread([this] { loop(); });
    }

    ~Impl()
    {
        stop();
        ::close(wake);
        ::close(epoll);
    }

    void stop()
    {
        stopping = true;
        signal();
        if (thread.joinable())
            thread.join();
    }

    void signal()
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake, &one, sizeof one);
    }

    void adopt(int sock)
    {
        {
            std::lock_guard lock(mutex);
            adopted.push_back(sock);
        }
        signal();
    }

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
    void finish(HeldConnection &connection, FinishedRun &done);
    void answerWith(HeldConnection &connection, const std::string &answer, bool drain);
    void writeAnswer(HeldConnection &connection);
    void nextRequest(HeldConnection &connection);
    void startDrain(HeldConnection &connection);
    void drain(HeldConnection &connection);
    void sweep(SteadyTime::time_point now);
    std::optional<milliseconds> phaseLimit(ConnectionPhase phase) const;
    bool isLate(const HeldConnection &connection, SteadyTime::time_point now) const;
    bool bodyBehind(const HeldConnection &connection, SteadyTime::time_point now) const;
    void watch(HeldConnection &connection, std::uint32_t interest);
    void close(HeldConnection &connection);
    HeldConnection *find(std::uint64_t id);

    const ConnectionLimits limits;
    const RequestRunner runner;
    const TurnSource turns;
    const HeadCheck headCheck;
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
    ConnectionCensus census;
    std::uint64_t nextId = 1;
    WorkerThreads workers;
    std::thread thread;
};

void ConnectionHub::Impl::loop()
{
    std::array<epoll_event, 256> events{};
    auto lastSweep = SteadyTime::now();
    while (!stopping) {
        const int count = ::epoll_wait(epoll,
                                       events.data(),
                                       static_cast<int>(events.size()),
                                       static_cast<int>(kSweepEvery.count()));
        for (int i = 0; i < count; ++i) {
            const std::uint64_t id = events[static_cast<std::size_t>(i)].data.u64;
            if (id == 0) {
                takeWakeUps();
            } else if (HeldConnection *connection = find(id)) {
                onEvents(*connection, events[static_cast<std::size_t>(i)].events);
            }
        }
        const auto now = SteadyTime::now();
        if (now - lastSweep >= kSweepEvery) {
            lastSweep = now;
            sweep(now);
        }
    }
    // The requests being run end first: their answers are dropped with the rest.
    workers.shutdown();
    {
        std::lock_guard lock(mutex);
        for (const int sock : adopted)
            ::close(sock);
        adopted.clear();
        finished.clear();
    }
    std::vector<std::uint64_t> ids;
    for (const auto &[id, connection] : connections)
        ids.push_back(id);
    for (const std::uint64_t id : ids)
        close(*connections.at(id));
}

void ConnectionHub::Impl::takeWakeUps()
{
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = ::read(wake, &count, sizeof count);
    std::vector<int> socks;
    std::deque<FinishedRun> done;
    {
        std::lock_guard lock(mutex);
        socks.swap(adopted);
        done.swap(finished);
    }
    for (const int sock : socks)
        admit(sock);
    for (FinishedRun &item : done)
        if (HeldConnection *connection = find(item.id))
            finish(*connection, item);
}

HeldConnection *ConnectionHub::Impl::find(std::uint64_t id)
{
    const auto it = connections.find(id);
    return it == connections.end() ? nullptr : it->second.get();
}

// A full address (or listener) lets its least useful connection go for the
// new one; when every one is busy or signed in, the new one is refused.
void ConnectionHub::Impl::admit(int sock)
{
    PeerAddress peer;
    socketAddress(sock, false, peer.ip, peer.port);
    socketAddress(sock, true, peer.localIp, peer.localPort);
    const auto standing = [this](std::uint64_t id) { return standingOf(id); };
    for (const bool whole : {true, false}) {
        const bool full = whole ? census.total() >= maxConnections
                                : census.count(peer.ip) >= limits.maxConnectionsPerAddress;
        if (!full)
            continue;
        const auto victim = census.victim(whole ? std::string() : peer.ip, standing);
        if (!victim) {
            ::close(sock);
            return;
        }
        evict(*find(*victim));
    }
    const int flags = ::fcntl(sock, F_GETFL, 0);
    ::fcntl(sock, F_SETFL, flags | O_NONBLOCK);
    int yes = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto connection = std::make_unique<HeldConnection>(nextId++, sock, limits.framing);
    connection->peer = peer;
    connection->transport = tls ? tlsTransport(sock, tls) : plainTransport(sock);
    if (!connection->transport) {
        ::close(sock);
        return;
    }
    connection->phase = tls ? ConnectionPhase::Opening : ConnectionPhase::Idle;
    HeldConnection &added = *connection;
    connections.emplace(added.id, std::move(connection));
    census.add(added.id, peer.ip);
    watch(added, EPOLLIN);
}

// Draining ones go first, then those that never finished a request, then
// the idle or unfinished ones of signed-out clients, then sign-ins waiting
// for their turn. A signed-in client's, and one being run or answered, stay.
std::optional<ConnectionCensus::Standing> ConnectionHub::Impl::standingOf(std::uint64_t id) const
{
    const auto it = connections.find(id);
    if (it == connections.end())
        return std::nullopt;
    const HeldConnection &c = *it->second;
    if (c.phase == ConnectionPhase::Draining)
        return ConnectionCensus::Standing{0, c.since};
    if (c.signedIn || c.phase == ConnectionPhase::Running || c.phase == ConnectionPhase::Writing)
        return std::nullopt;
    if (c.phase == ConnectionPhase::Parked)
        return ConnectionCensus::Standing{3, c.since};
    return ConnectionCensus::Standing{c.served == 0 ? 1 : 2, c.served == 0 ? c.opened : c.since};
}

void ConnectionHub::Impl::evict(HeldConnection &connection)
{
    if (connection.phase == ConnectionPhase::Reading
        || connection.phase == ConnectionPhase::Parked) {
        std::size_t sent = 0;
        connection.transport->send(busyAnswer().data(), busyAnswer().size(), sent);
    }
    close(connection);
}

void ConnectionHub::Impl::onEvents(HeldConnection &connection, std::uint32_t events)
{
    switch (connection.phase) {
    case ConnectionPhase::Opening:
        open(connection);
        break;
    case ConnectionPhase::Idle:
    case ConnectionPhase::Reading:
        readRequest(connection);
        break;
    case ConnectionPhase::Writing:
        writeAnswer(connection);
        break;
    case ConnectionPhase::Draining:
        drain(connection);
        break;
    case ConnectionPhase::Parked:
        // The peer went while its sign-in waited: its turn goes to another.
        if (events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR))
            close(connection);
        break;
    case ConnectionPhase::Running:
        break;
    }
}

void ConnectionHub::Impl::open(HeldConnection &connection)
{
    switch (connection.transport->open()) {
    case Transport::Outcome::Done:
        connection.phase = ConnectionPhase::Idle;
        connection.since = SteadyTime::now();
        watch(connection, EPOLLIN);
        readRequest(connection); // bytes may have come with the handshake
        break;
    case Transport::Outcome::WantRead:
        watch(connection, EPOLLIN);
        break;
    case Transport::Outcome::WantWrite:
        watch(connection, EPOLLOUT);
        break;
    default:
        close(connection);
    }
}

void ConnectionHub::Impl::readRequest(HeldConnection &connection)
{
    std::array<char, 16 * 1024> buffer{};
    for (std::size_t taken = 0; taken < kReadPerWake;) {
        std::size_t received = 0;
        const auto outcome = connection.transport->receive(buffer.data(), buffer.size(), received);
        if (outcome == Transport::Outcome::WantRead) {
            watch(connection, EPOLLIN);
            return;
        }
        if (outcome == Transport::Outcome::WantWrite) {
            watch(connection, EPOLLOUT);
            return;
        }
        if (outcome != Transport::Outcome::Done) {
            close(connection);
            return;
        }
        const auto now = SteadyTime::now();
        if (connection.phase == ConnectionPhase::Idle) {
            connection.phase = ConnectionPhase::Reading;
            connection.since = now;
        }
        connection.lastByte = now;
        connection.in.append(buffer.data(), received);
        taken += received;
        if (!examine(connection))
            return;
    }
}

// Looks at what came of the request: false once it is whole (or refused),
// when nothing more is read for now.
bool ConnectionHub::Impl::examine(HeldConnection &connection)
{
    const auto verdict = connection.framing.advance(connection.in);
    if (connection.framing.headComplete() && !connection.headDone) {
        connection.headDone = SteadyTime::now();
        if (connection.framing.expectsContinue() && connection.framing.hasBody()
            && verdict == RequestFraming::Verdict::NeedMore) {
            // A request its head already refuses gets its refusal, not its body.
            if (headCheck)
                if (const auto refusal = headCheck(std::string_view(connection.in).substr(
                                                       0, connection.framing.headSize()),
                                                   connection.peer)) {
                    answerWith(connection, *refusal, true);
                    return false;
                }
            sendContinue(connection);
        }
    }
    switch (verdict) {
    case RequestFraming::Verdict::NeedMore:
        return true;
    case RequestFraming::Verdict::Complete:
        dispatch(connection);
        return false;
    case RequestFraming::Verdict::Refused:
        answerWith(connection, invalidAnswer(), true);
        return false;
    case RequestFraming::Verdict::TooLarge:
        answerWith(connection, tooLargeAnswer(), true);
        return false;
    }
    return false;
}

// A client that asked may send its body. The HTTP library writes the same
// line again into the answer; it is taken out there.
void ConnectionHub::Impl::sendContinue(HeldConnection &connection)
{
    std::size_t sent = 0;
    if (connection.transport->send(kContinueLine.data(), kContinueLine.size(), sent)
            == Transport::Outcome::Done
        && sent == kContinueLine.size())
        connection.continueSent = true;
}

void ConnectionHub::Impl::dispatch(HeldConnection &connection)
{
    const std::size_t size = connection.framing.size();
    connection.request = connection.in.substr(0, size);
    connection.in.erase(0, size);
    connection.framing.restart();
    connection.headDone.reset();
    submit(connection);
}

void ConnectionHub::Impl::submit(HeldConnection &connection)
{
    connection.phase = ConnectionPhase::Running;
    connection.since = SteadyTime::now();
    watch(connection, 0);
    const bool last = connection.served + 1 >= limits.keepAliveRequests;
    workers.run([this,
                 id = connection.id,
                 sock = connection.sock,
                 peer = connection.peer,
                 ticket = connection.ticket,
                 request = std::move(connection.request),
                 last]() mutable {
        FinishedRun done{id, runner(RequestJob{request, peer, sock, last, ticket}), {}};
        if (done.outcome.deferral)
            done.request = std::move(request);
        {
            std::lock_guard lock(mutex);
            finished.push_back(std::move(done));
        }
        signal();
    });
}

void ConnectionHub::Impl::finish(HeldConnection &connection, FinishedRun &done)
{
    if (connection.ticket) {
        byTicket.erase(connection.ticket);
        connection.ticket = 0;
    }
    RequestOutcome &outcome = done.outcome;
    if (outcome.deferral) {
        connection.request = std::move(done.request);
        connection.ticket = outcome.deferral->ticket;
        connection.parkedUntil = outcome.deferral->latest;
        byTicket[connection.ticket] = connection.id;
        connection.phase = ConnectionPhase::Parked;
        connection.since = SteadyTime::now();
        watch(connection, EPOLLRDHUP);
        return;
    }
    ++connection.served;
    connection.signedIn = connection.signedIn || outcome.signedIn;
    if (outcome.drop) {
        close(connection);
        return;
    }
    std::string answer = std::move(outcome.answer);
    if (connection.continueSent && answer.rfind(kContinueLine, 0) == 0)
        answer.erase(0, kContinueLine.size());
    connection.continueSent = false;
    connection.closeAfter = outcome.close || connection.served >= limits.keepAliveRequests;
    connection.drainAfter = false;
    connection.out = std::move(answer);
    connection.sent = 0;
    connection.phase = ConnectionPhase::Writing;
    connection.since = SteadyTime::now();
    writeAnswer(connection);
}

void ConnectionHub::Impl::answerWith(HeldConnection &connection,
                                     const std::string &answer,
                                     bool drain)
{
    connection.out = answer;
    connection.sent = 0;
    connection.closeAfter = true;
    connection.drainAfter = drain;
    connection.phase = ConnectionPhase::Writing;
    connection.since = SteadyTime::now();
    writeAnswer(connection);
}

void ConnectionHub::Impl::writeAnswer(HeldConnection &connection)
{
    while (connection.sent < connection.out.size()) {
        std::size_t sent = 0;
        const auto outcome = connection.transport->send(connection.out.data() + connection.sent,
                                                        connection.out.size() - connection.sent,
                                                        sent);
        if (outcome == Transport::Outcome::Done) {
            connection.sent += sent;
            connection.since = SteadyTime::now();
        } else if (outcome == Transport::Outcome::WantWrite) {
            watch(connection, EPOLLOUT);
            return;
        } else if (outcome == Transport::Outcome::WantRead) {
            watch(connection, EPOLLIN);
            return;
        } else {
            close(connection);
            return;
        }
    }
    const bool large = connection.out.size() >= kLargeAnswerBytes;
    std::string().swap(connection.out);
    if (large)
        workers.run(handBackFreedMemory);
    if (!connection.closeAfter) {
        nextRequest(connection);
    } else if (connection.drainAfter) {
        startDrain(connection);
    } else {
        close(connection);
    }
}

// A kept-alive connection waits for its next request, which may have come already.
void ConnectionHub::Impl::nextRequest(HeldConnection &connection)
{
    connection.phase = ConnectionPhase::Idle;
    connection.since = SteadyTime::now();
    watch(connection, EPOLLIN);
    if (connection.in.empty() && !connection.transport->holdsBytes())
        return;
    if (!connection.in.empty()) {
        connection.phase = ConnectionPhase::Reading;
        connection.lastByte = connection.since;
        if (!examine(connection))
            return;
    }
    readRequest(connection);
}

// Closing a socket that still holds unread bytes resets the connection, and
// the peer may lose the refusal it was sent: end the sending side, then
// read what the peer still sends, for a short while.
void ConnectionHub::Impl::startDrain(HeldConnection &connection)
{
    connection.transport->close();
    ::shutdown(connection.sock, SHUT_WR);
    connection.phase = ConnectionPhase::Draining;
    connection.since = SteadyTime::now();
    connection.drained = 0;
    watch(connection, EPOLLIN);
}

void ConnectionHub::Impl::drain(HeldConnection &connection)
{
    std::array<char, 16 * 1024> discarded{};
    for (;;) {
        const ssize_t n = ::recv(connection.sock, discarded.data(), discarded.size(), 0);
        if (n > 0) {
            connection.drained += static_cast<std::size_t>(n);
            if (connection.drained < kDrainBytes)
                continue;
        } else if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        close(connection);
        return;
    }
}

// How long a connection may stay in a phase that waits on its peer alone.
std::optional<milliseconds> ConnectionHub::Impl::phaseLimit(ConnectionPhase phase) const
{
    switch (phase) {
    case ConnectionPhase::Opening: // its handshake
        return limits.headDeadline;
    case ConnectionPhase::Idle:
        return limits.idle;
    case ConnectionPhase::Writing: // the peer takes nothing of its answer
        return limits.writeStall;
    case ConnectionPhase::Draining:
        return kDrainTime;
    default:
        return std::nullopt;
    }
}

// A request being read came too slowly: its head past the deadline, a pause
// too long, or a body fallen behind the slowest honest rate.
bool ConnectionHub::Impl::isLate(const HeldConnection &connection, SteadyTime::time_point now) const
{
    return (!connection.headDone && now - connection.since > limits.headDeadline)
           || now - connection.lastByte > limits.readPause || bodyBehind(connection, now);
}

bool ConnectionHub::Impl::bodyBehind(const HeldConnection &connection,
                                     SteadyTime::time_point now) const
{
    if (!connection.headDone)
        return false;
    const auto late = std::chrono::duration_cast<milliseconds>(now - *connection.headDone)
                      - limits.bodyRateWindow;
    if (late.count() <= 0)
        return false;
    const std::size_t received = connection.in.size() - connection.framing.headSize();
    const double due = static_cast<double>(limits.slowestBodyBytesPerSecond)
                       * static_cast<double>(late.count()) / 1000.0;
    return static_cast<double>(received) < due;
}

void ConnectionHub::Impl::sweep(SteadyTime::time_point now)
{
    if (turns.due)
        for (const std::uint64_t ticket : turns.due())
            if (const auto it = byTicket.find(ticket); it != byTicket.end())
                if (HeldConnection *connection = find(it->second);
                    connection && connection->phase == ConnectionPhase::Parked)
                    submit(*connection);
    std::vector<HeldConnection *> due;
    for (const auto &[id, connection] : connections)
        due.push_back(connection.get());
    for (HeldConnection *c : due) {
        const auto inPhase = now - c->since;
        if (const auto limit = phaseLimit(c->phase); limit && inPhase > *limit)
            close(*c);
        else if (c->phase == ConnectionPhase::Reading && isLate(*c, now))
            answerWith(*c, lateAnswer(), true);
        else if (c->phase == ConnectionPhase::Parked && now >= c->parkedUntil)
            submit(*c);
    }
}

// A connection being run is not watched at all: a hang-up, which the
// system reports whatever is asked, would wake the hub again and again.
void ConnectionHub::Impl::watch(HeldConnection &connection, std::uint32_t interest)
{
    if (connection.interest == interest)
        return;
    if (interest == 0) {
        ::epoll_ctl(epoll, EPOLL_CTL_DEL, connection.sock, nullptr);
    } else {
        epoll_event event{};
        event.events = interest;
        event.data.u64 = connection.id;
        ::epoll_ctl(epoll,
                    connection.interest == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD,
                    connection.sock,
                    &event);
    }
    connection.interest = interest;
}

void ConnectionHub::Impl::close(HeldConnection &connection)
{
    if (connection.ticket) {
        byTicket.erase(connection.ticket);
        if (turns.forget)
            turns.forget(connection.ticket);
    }
    if (connection.phase != ConnectionPhase::Draining)
        connection.transport->close();
    watch(connection, 0);
    ::shutdown(connection.sock, SHUT_RDWR);
    ::close(connection.sock);
    census.remove(connection.id, connection.peer.ip);
    connections.erase(connection.id); // `connection` is gone from here on
}

ConnectionHub::ConnectionHub(const ConnectionLimits &limits,
                             RequestRunner runner,
                             TurnSource turns,
                             ssl_ctx_st *tls,
                             HeadCheck headCheck)
    : impl_(std::make_unique<Impl>(
        limits, std::move(runner), std::move(turns), tls, std::move(headCheck)))
{}

ConnectionHub::~ConnectionHub() = default;

void ConnectionHub::adopt(int sock)
{
    impl_->adopt(sock);
}

void ConnectionHub::stop()
{
    impl_->stop();
}

} // namespace zavo::server
