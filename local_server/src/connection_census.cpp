/*
 * Keeps the ids of open connections by peer address, and beside them a set ordered by count, so
 * that the fullest address is found at its end without a scan. Adding and removing change the id
 * list first, then pass the old and new sizes on to keep both views in step. Choosing a victim
 * changes nothing: the caller closes the connection it is given, and the removal comes with that.
 * There is no lock here, so changes must not overlap with other calls.
 */
#include "connection_census.h"

#include <sys/resource.h>

#include <algorithm>

namespace zavo::server {

namespace {

// Files the process keeps for itself (the database, its logs, the listener).
constexpr std::size_t kDescriptorsKept = 128;

} // namespace

std::size_t connectionRoom(std::size_t wanted)
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return wanted;
    // The soft limit may be raised up to the hard one without privileges; it is read again because
    // the raise can fail.
    if (files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
        ::getrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur == RLIM_INFINITY)
        return wanted;
    const auto usable = static_cast<std::size_t>(files.rlim_cur);
    // With 1024 files, 896 are left for connections; at 256 or below it is half, so 200 gives 100
    // and the subtraction cannot wrap.
    return std::min(wanted, usable > 2 * kDescriptorsKept ? usable - kDescriptorsKept : usable / 2);
}

void ConnectionCensus::add(std::uint64_t id, const std::string &address)
{
    auto &ids = byAddress_[address];
    ids.push_back(id);
    recount(address, ids.size() - 1, ids.size());
    ++total_;
}

void ConnectionCensus::remove(std::uint64_t id, const std::string &address)
{
    const auto it = byAddress_.find(address);
    if (it == byAddress_.end())
        return;
    auto &ids = it->second;
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end())
        return;
    *found = ids.back();
    ids.pop_back();
    recount(address, ids.size() + 1, ids.size());
    --total_;
    if (ids.empty())
        byAddress_.erase(it);
}

std::size_t ConnectionCensus::count(const std::string &address) const
{
    const auto it = byAddress_.find(address);
    return it == byAddress_.end() ? 0 : it->second.size();
}

void ConnectionCensus::recount(const std::string &address, std::size_t before, std::size_t after)
{
    // The count is part of the set's key, so going from 3 to 4 must erase (3, address) before (4,
    // address) goes in.
    if (before > 0)
        busiest_.erase({before, address});
    if (after > 0)
        busiest_.insert({after, address});
}

std::optional<std::uint64_t> ConnectionCensus::victim(const std::string &address,
                                                      const StandingOf &standing,
                                                      std::size_t few) const
{
    const std::string &from = address.empty() && !busiest_.empty() ? busiest_.rbegin()->second
                                                                   : address;
    const auto it = byAddress_.find(from);
    if (it == byAddress_.end())
        return std::nullopt;
    struct Held
    {
        std::size_t count = 0;
        std::optional<std::uint64_t> chosen;
        Standing best;
    };
    std::unordered_map<std::uint64_t, Held> byHolder;
    for (const std::uint64_t id : it->second) {
        const std::optional<Standing> candidate = standing(id);
        if (!candidate)
            continue;
        Held &held = byHolder[candidate->holder];
        // Connections that may not be closed still count towards their holder's share.
        ++held.count;
        if (candidate->closable
            && (!held.chosen || candidate->rank < held.best.rank
                || (candidate->rank == held.best.rank && candidate->since < held.best.since))) {
            held.chosen = id;
            held.best = *candidate;
        }
    }
    std::vector<const Held *> holders;
    for (const auto &[holder, held] : byHolder)
        if (held.count > few)
            holders.push_back(&held);
    std::sort(holders.begin(), holders.end(), [](const Held *a, const Held *b) {
        return a->count > b->count;
    });
    // A holder with nothing closable is passed over for the one with the next highest count.
    for (const Held *held : holders)
        if (held->chosen)
            return held->chosen;
    return std::nullopt;
}

} // namespace zavo::server
