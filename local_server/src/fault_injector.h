#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zavo::server {

// A failure the test-only admin routes ask for on matching paths.
struct Fault
{
    std::string pattern;             // path pattern, "*" matches any run of characters
    int delayMs = 0;                 // wait before answering (or before the other effects)
    std::optional<int> status;       // answer this status
    std::optional<std::string> body; // answer this raw body
    bool closeConnection = false;    // drop the connection without answering
    int remaining = -1;              // requests left; -1 until cleared
    int skip = 0;                    // matching requests let through before it applies
};

bool pathMatches(const std::string &pattern, const std::string &path);

class FaultInjector
{
public:
    void add(Fault fault);
    void clear();
    // The first fault matching the path, counted as used.
    std::optional<Fault> take(const std::string &path);

private:
    std::mutex mutex_;
    std::vector<Fault> faults_;
};

} // namespace zavo::server
