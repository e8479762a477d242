#include "connection_hub_impl.h"

#include "connection_answers.h"
#include "memory_tuning.h"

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
// What is read and dropped of a refused request before its connection closes:
// at least a megabyte, and all of the body its head announced up to a bound,
// as a client may write all of it before it reads the refusal.
constexpr milliseconds kDrainTime{1000};
constexpr std::size_t kDrainBytes = 1024 * 1024;
constexpr std::size_t kMostDrainBytes = 64 * 1024 * 1024;
// How often idle threads and database connections are looked at.
constexpr milliseconds kHousekeepingEvery{1000};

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

} // namespace

ConnectionHub::Impl::Impl(const ConnectionLimits &limits_,
                          RequestRunner runner_,
                          HubCallbacks callbacks_,
                          ssl_ctx_st *tls_)
    : limits(limits_)
    , runner(std::move(runner_))
    , callbacks(std::move(callbacks_))
    , tls(tls_)
    , maxConnections(connectionRoom(limits_.maxConnections))
    , workers(limits_.keptThreads, limits_.maxThreads, limits_.idleThread)
{
    epoll = ::epoll_create1(EPOLL_CLOEXEC);
    wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = 0;
    ::epoll_ctl(epoll, EPOLL_CTL_ADD, wake, &event);
    thread = std::thread([this] { loop(); });
}

ConnectionHub::Impl::~Impl()
{
    stop();
    ::close(wake);
    ::close(epoll);
}

void ConnectionHub::Impl::stop()
{
    stopping = true;
    signal();
    if (thread.joinable())
        thread.join();
}

void ConnectionHub::Impl::signal()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake, &one, sizeof one);
}

void ConnectionHub::Impl::adopt(int sock)
{
    {
        std::lock_guard lock(mutex);
        adopted.push_back(sock);
    }
    signal();
}

void ConnectionHub::Impl::loop()
{
    std::array<epoll_event, 256> events{};
    auto lastSweep = SteadyTime::now();
    while (!stopping) {
        const int count = ::epoll_wait(epoll,
                                       events.data(),
                                       static_cast<int>(events.size()),
                                       static_cast<int>(kSweepEvery.count()));
        // Connections closed by their peers go before new ones are let in,
        // so that a full address does not push out a live one for them.
        bool woken = false;
        for (int i = 0; i < count; ++i) {
            const std::uint64_t id = events[static_cast<std::size_t>(i)].data.u64;
            if (id == 0) {
                woken = true;
            } else if (HeldConnection *connection = find(id)) {
                onEvents(*connection, events[static_cast<std::size_t>(i)].events);
            }
        }
        if (woken)
            takeWakeUps();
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
    // The runs that ended first: their connections, closed or waiting again,
    // are no longer counted as being run when a new one needs room.
    for (FinishedRun &item : done)
        if (HeldConnection *connection = find(item.id)) {
            const std::string address = connection->peer.ip;
            endRun(*connection);
            finish(*connection, item);
            runWaiting(address);
        }
    for (const int sock : socks)
        admit(sock);
}

HeldConnection *ConnectionHub::Impl::find(std::uint64_t id)
{
    const auto it = connections.find(id);
    return it == connections.end() ? nullptr : it->second.get();
}

// A full address (or listener) lets one connection of whoever holds the
// most there go for the new one; when none of those may go, the new one is
// refused.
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
        const auto victim = census.victim(whole ? std::string() : peer.ip,
                                          standing,
                                          limits.fewConnections);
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

// Which of a holder's connections goes first: one being closed, then one
// whose answer its peer does not take, one waiting for a sign-in's turn or
// for its address's turn with more requests sent behind it, then any other;
// the one opened first among equals, so that a process opening connection
// after connection pushes out its own, not the real client's new one. One
// whose request is being run stays.
std::optional<ConnectionCensus::Standing> ConnectionHub::Impl::standingOf(std::uint64_t id) const
{
    const auto it = connections.find(id);
    if (it == connections.end())
        return std::nullopt;
    const HeldConnection &c = *it->second;
    int rank = 3;
    switch (c.phase) {
    case ConnectionPhase::Running: // what else it holds is the worker's now
        return ConnectionCensus::Standing{c.heldBy, false, 0, c.opened};
    case ConnectionPhase::Draining:
        rank = 0;
        break;
    case ConnectionPhase::Writing:
        rank = 1;
        break;
    case ConnectionPhase::Parked:
        rank = 2;
        break;
    case ConnectionPhase::Queued:
        rank = c.in.empty() ? 3 : 2;
        break;
    default:
        break;
    }
    return ConnectionCensus::Standing{c.heldBy, true, rank, c.opened};
}

void ConnectionHub::Impl::evict(HeldConnection &connection)
{
    if (connection.phase == ConnectionPhase::Reading || connection.phase == ConnectionPhase::Queued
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
    case ConnectionPhase::Queued:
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
            if (callbacks.headCheck)
                if (const auto refusal = callbacks.headCheck(std::string_view(connection.in).substr(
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

void ConnectionHub::Impl::finish(HeldConnection &connection, const FinishedRun &done)
{
    ++backToHub;
    connection.heldBy = connection.holder;
    if (connection.ticket) {
        byTicket.erase(connection.ticket);
        connection.ticket = 0;
    }
    const auto now = SteadyTime::now();
    switch (done.end) {
    case RunEnd::Deferred:
        if (done.deferral->holder)
            connection.heldBy = done.deferral->holder;
        connection.ticket = done.deferral->ticket;
        connection.parkedUntil = done.deferral->latest;
        byTicket[connection.ticket] = connection.id;
        connection.phase = ConnectionPhase::Parked;
        connection.since = now;
        watch(connection, EPOLLRDHUP);
        return;
    case RunEnd::Drop:
    case RunEnd::Close:
        close(connection);
        return;
    case RunEnd::Writing:
        connection.phase = ConnectionPhase::Writing;
        connection.since = now;
        ++answersSentByHub;
        writeAnswer(connection);
        return;
    case RunEnd::Idle:
        nextRequest(connection);
        return;
    }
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
    const std::size_t before = connection.sent;
    const Transport::Outcome outcome = sendOut(connection);
    if (connection.sent > before)
        connection.since = SteadyTime::now();
    if (outcome == Transport::Outcome::WantWrite) {
        watch(connection, EPOLLOUT);
        return;
    }
    if (outcome == Transport::Outcome::WantRead) {
        watch(connection, EPOLLIN);
        return;
    }
    if (outcome != Transport::Outcome::Done) {
        close(connection);
        return;
    }
    answerSent(connection);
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
    connection.drainBudget = drainBudget(connection);
    watch(connection, EPOLLIN);
}

// What is still to come of the announced body, with room for a secure
// channel's record framing, which is read here as it comes.
std::size_t ConnectionHub::Impl::drainBudget(const HeldConnection &connection)
{
    const std::size_t announced = connection.framing.headSize()
                                  + connection.framing.announcedBodyLength();
    const std::size_t toCome = announced > connection.in.size() ? announced - connection.in.size() : 0;
    const std::size_t framed = toCome + toCome / 32 + 64 * 1024;
    return std::clamp(framed, kDrainBytes, kMostDrainBytes);
}

void ConnectionHub::Impl::drain(HeldConnection &connection)
{
    std::array<char, 16 * 1024> discarded{};
    for (;;) {
        const ssize_t n = ::recv(connection.sock, discarded.data(), discarded.size(), 0);
        if (n > 0) {
            connection.drained += static_cast<std::size_t>(n);
            if (connection.drained < connection.drainBudget)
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
    keepHouse(now);
    if (callbacks.turns.due)
        for (const std::uint64_t ticket : callbacks.turns.due())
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

// Now and then, on a worker: threads that ended for being idle, and the
// database connections let go, leave free memory behind, handed back.
void ConnectionHub::Impl::keepHouse(SteadyTime::time_point now)
{
    if (now - lastHousekeeping < kHousekeepingEvery || housekeeping.exchange(true))
        return;
    lastHousekeeping = now;
    workers.run([this] {
        const std::size_t ended = workers.endedIdle();
        const bool released = callbacks.release && callbacks.release();

        if (released || ended != threadsEndedBefore)
            handBackFreedMemory();

        threadsEndedBefore = ended;
        housekeeping = false;
    });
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
    if (connection.phase == ConnectionPhase::Queued)
        leaveQueue(connection);
    if (connection.ticket) {
        byTicket.erase(connection.ticket);
        if (callbacks.turns.forget)
            callbacks.turns.forget(connection.ticket);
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
                             HubCallbacks callbacks,
                             ssl_ctx_st *tls)
    : impl_(std::make_unique<Impl>(limits, std::move(runner), std::move(callbacks), tls))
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

HubTally ConnectionHub::tally() const
{
    return HubTally{impl_->toWorkers,
                    impl_->backToHub,
                    impl_->requests,
                    impl_->answersSentByHub,
                    impl_->lingered};
}

std::size_t ConnectionHub::threadCount() const
{
    return impl_->workers.threadCount();
}

} // namespace zavo::server
