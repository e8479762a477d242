// What a worker thread does with a connection the hub gave it: runs its
// request, sends the answer as far as the socket takes it at once, and runs
// the next request when it is there whole already (a client that sends its
// requests one after the other without waiting, or whose next one came
// meanwhile); the hub takes the connection back to wait for anything else.

#include "connection_hub_impl.h"
#include "memory_tuning.h"

#include <poll.h>

#include <array>

namespace zavo::server {

void ConnectionHub::Impl::serve(HeldConnection &connection)
{
    std::uint64_t ticket = connection.ticket;
    for (;;) {
        const bool last = connection.served + 1 >= limits.keepAliveRequests;
        ++requests;
        RequestOutcome outcome = runner(
            RequestJob{connection.request, connection.peer, connection.sock, last, ticket});
        ticket = 0;
        if (outcome.deferral) {
            handBack(FinishedRun{connection.id, RunEnd::Deferred, outcome.deferral});
            return;
        }
        const RunEnd end = answer(connection, outcome);
        // While other connections of its address wait, its next request
        // waits behind them.
        if (end != RunEnd::Idle || connection.runs->waiting > 0) {
            handBack(FinishedRun{connection.id, end, std::nullopt});
            return;
        }
        const NextRequest next = nextRequestIsIn(connection);
        if (next == NextRequest::Gone
            || (next == NextRequest::NotYet && !nextRequestComes(connection))) {
            handBack(FinishedRun{connection.id, end, std::nullopt});
            return;
        }
    }
}

// Sends the outcome's answer: Idle once it is sent and the connection stays.
RunEnd ConnectionHub::Impl::answer(HeldConnection &connection, RequestOutcome &outcome)
{
    ++connection.served;
    if (outcome.holder)
        connection.holder = outcome.holder;
    if (outcome.drop)
        return RunEnd::Drop;
    connection.out = std::move(outcome.answer);
    // The HTTP library writes the "100 Continue" the hub already sent again.
    if (connection.continueSent && connection.out.rfind(kContinueLine, 0) == 0)
        connection.out.erase(0, kContinueLine.size());
    connection.continueSent = false;
    connection.sent = 0;
    connection.closeAfter = outcome.close || connection.served >= limits.keepAliveRequests;
    connection.drainAfter = false;
    switch (sendOut(connection)) {
    case Transport::Outcome::Done:
        break;
    case Transport::Outcome::WantRead:
    case Transport::Outcome::WantWrite:
        return RunEnd::Writing; // the hub sends the rest as the peer takes it
    default:
        return RunEnd::Drop;
    }
    answerSent(connection);
    return connection.closeAfter ? RunEnd::Close : RunEnd::Idle;
}

// Sends what the socket takes of the answer at once: Done once all of it is
// sent, else what it waits for, or its failure.
Transport::Outcome ConnectionHub::Impl::sendOut(HeldConnection &connection)
{
    while (connection.sent < connection.out.size()) {
        std::size_t sent = 0;
        const auto outcome = connection.transport->send(connection.out.data() + connection.sent,
                                                        connection.out.size() - connection.sent,
                                                        sent);
        if (outcome != Transport::Outcome::Done)
            return outcome;
        connection.sent += sent;
    }
    return Transport::Outcome::Done;
}

void ConnectionHub::Impl::answerSent(HeldConnection &connection)
{
    const bool large = connection.out.size() >= kLargeAnswerBytes;
    std::string().swap(connection.out);
    connection.sent = 0;
    if (large)
        workers.run(handBackFreedMemory);
}

// Whether the connection's next request is there whole, from what came
// with the last one and what the socket holds now, without waiting: then
// it becomes the request to run. Anything else is left to the hub, which
// reads the same bytes again from the framing as it was.
NextRequest ConnectionHub::Impl::nextRequestIsIn(HeldConnection &connection)
{
    std::array<char, 16 * 1024> buffer{};
    for (std::size_t taken = 0; taken < kReadPerWake;) {
        if (!connection.in.empty()) {
            RequestFraming framing = connection.framing;
            if (framing.advance(connection.in) == RequestFraming::Verdict::Complete) {
                const std::size_t size = framing.size();
                connection.request = connection.in.substr(0, size);
                connection.in.erase(0, size);
                connection.framing.restart();
                connection.headDone.reset();
                return NextRequest::Whole;
            }
        }
        std::size_t received = 0;
        switch (connection.transport->receive(buffer.data(), buffer.size(), received)) {
        case Transport::Outcome::Done:
            if (received == 0)
                return NextRequest::NotYet;
            connection.in.append(buffer.data(), received);
            taken += received;
            break;
        case Transport::Outcome::WantRead:
        case Transport::Outcome::WantWrite:
            return NextRequest::NotYet;
        default:
            return NextRequest::Gone; // the hub finds it so too, and closes it
        }
    }
    return NextRequest::NotYet;
}

// Whether this thread may wait on its connection: no more than a few do.
bool ConnectionHub::Impl::takeLingering()
{
    if (limits.linger.count() <= 0 || stopping)
        return false;
    if (lingering.fetch_add(1) < limits.lingeringThreads)
        return true;
    --lingering;
    return false;
}

// Whether the socket became ready for `events` within `wait`.
bool ConnectionHub::Impl::waitFor(HeldConnection &connection,
                                  short events,
                                  std::chrono::microseconds wait)
{
    const timespec limit{static_cast<time_t>(wait.count() / 1000000),
                         static_cast<long>(wait.count() % 1000000) * 1000};
    pollfd entry{connection.sock, events, 0};
    return ::ppoll(&entry, 1, &limit, nullptr) > 0 && !(entry.revents & (POLLERR | POLLHUP));
}

// Waits a moment for the connection's next request, when few threads wait
// so: a bounded time whatever the peer sends meanwhile.
bool ConnectionHub::Impl::nextRequestComes(HeldConnection &connection)
{
    if (!takeLingering())
        return false;
    const auto deadline = SteadyTime::now() + limits.linger;
    NextRequest next = NextRequest::NotYet;
    for (auto now = SteadyTime::now(); next == NextRequest::NotYet && now < deadline;
         now = SteadyTime::now()) {
        if (!waitFor(connection,
                     POLLIN,
                     std::chrono::duration_cast<std::chrono::microseconds>(deadline - now)))
            break;
        next = nextRequestIsIn(connection);
    }
    --lingering;
    if (next == NextRequest::Whole)
        ++lingered;
    return next == NextRequest::Whole;
}

void ConnectionHub::Impl::handBack(FinishedRun done)
{
    {
        std::lock_guard lock(mutex);
        finished.push_back(std::move(done));
    }
    signal();
}

} // namespace zavo::server
