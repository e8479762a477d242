// The turns of one peer address's requests: no more than a few run at once,
// so that a process holding every connection an address may (each asking
// for work that takes a while) cannot hold every worker too. A whole request
// past them waits without a thread, in the order it came, and one sent
// alone goes before those sent in a row behind others on their connection
// (which real clients never do): a connection goes back to the end after
// each of its answers while others wait, so that a client's request is not
// run after all those a process queued at once on hundreds of connections.

#include "connection_hub_impl.h"

#include <algorithm>

namespace zavo::server {

void ConnectionHub::Impl::submit(HeldConnection &connection)
{
    AddressRuns &runs = runsByAddress[connection.peer.ip];
    if (runs.running < limits.maxRunningPerAddress && runs.empty()) {
        run(connection);
        return;
    }
    connection.phase = ConnectionPhase::Queued;
    connection.since = SteadyTime::now();
    watch(connection, 0); // what else it sends is read once its request has run
    (connection.in.empty() ? runs.single : runs.inARow).push_back(connection.id);
    runs.recount();
}

// The connection goes to a worker, which runs its request, sends the
// answer and goes on with the next request when that is there already.
void ConnectionHub::Impl::run(HeldConnection &connection)
{
    AddressRuns &runs = runsByAddress[connection.peer.ip];
    ++runs.running;
    connection.runs = &runs;
    connection.phase = ConnectionPhase::Running;
    connection.since = SteadyTime::now();
    watch(connection, 0);
    ++toWorkers;
    workers.run([this, &connection] { serve(connection); });
}

void ConnectionHub::Impl::endRun(const HeldConnection &connection)
{
    const auto it = runsByAddress.find(connection.peer.ip);
    if (it != runsByAddress.end() && it->second.running > 0)
        --it->second.running;
}

// The first connections waiting take the turns that are free.
void ConnectionHub::Impl::runWaiting(const std::string &address)
{
    const auto it = runsByAddress.find(address);
    if (it == runsByAddress.end())
        return;
    AddressRuns &runs = it->second;
    while (runs.running < limits.maxRunningPerAddress && !runs.empty()) {
        auto &queue = runs.single.empty() ? runs.inARow : runs.single;
        const std::uint64_t id = queue.front();
        queue.pop_front();
        runs.recount();
        if (HeldConnection *connection = find(id))
            run(*connection);
    }
    if (runs.running == 0 && runs.empty())
        runsByAddress.erase(it);
}

void ConnectionHub::Impl::leaveQueue(const HeldConnection &connection)
{
    const auto it = runsByAddress.find(connection.peer.ip);
    if (it == runsByAddress.end())
        return;
    AddressRuns &runs = it->second;
    for (auto *queue : {&runs.single, &runs.inARow})
        if (const auto found = std::find(queue->begin(), queue->end(), connection.id);
            found != queue->end())
            queue->erase(found);
    runs.recount();
    if (runs.running == 0 && runs.empty())
        runsByAddress.erase(it);
}

} // namespace zavo::server
