#pragma once

// The hub's count of open connections by peer address, and the choice of
// the one to let go when an address, or the whole listener, is full.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zavo::server {

// Takes the process's limit of open files up to what the system allows, and
// answers how many connections (at most `wanted`) fit beside the server's files.
std::size_t connectionRoom(std::size_t wanted);

class ConnectionCensus
{
public:
    // Who holds a connection (a session, or 0 for the connections that
    // carried none), whether it may be let go, and how readily: the lowest
    // rank first, among equals the one opened first.
    struct Standing
    {
        std::uint64_t holder = 0;
        bool closable = false;
        int rank = 0;
        std::chrono::steady_clock::time_point since;
    };
    using StandingOf = std::function<std::optional<Standing>(std::uint64_t id)>;

    void add(std::uint64_t id, const std::string &address);
    void remove(std::uint64_t id, const std::string &address);
    std::size_t count(const std::string &address) const;
    std::size_t total() const { return total_; }

    // The connection of `address` to let go (of the address holding the
    // most when `address` is empty): one of whoever holds the most there,
    // past `few` connections, that may be let go; nothing when none may.
    std::optional<std::uint64_t> victim(const std::string &address,
                                        const StandingOf &standing,
                                        std::size_t few) const;

private:
    void recount(const std::string &address, std::size_t before, std::size_t after);

    std::unordered_map<std::string, std::vector<std::uint64_t>> byAddress_;
    std::set<std::pair<std::size_t, std::string>> busiest_; // (count, address)
    std::size_t total_ = 0;
};

} // namespace zavo::server
