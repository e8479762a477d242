#pragma once

// Work on outside input whose cost the input itself decides (a PDF whose
// pages all unpack one compressed stream, a stream of gigabytes) is run in a
// child process that cannot take the server down with it: its memory, its
// processor time and what it hands back are bounded, and it is ended when it
// runs past its time.
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace zavo::server {

struct ContainedLimits
{
    // Address space the child may map beyond what the server maps already.
    std::size_t memoryBytes = 256u * 1024 * 1024;
    std::chrono::seconds time{10};
    std::size_t outputBytes = 8u * 1024 * 1024;
};

// No child could be started (no memory or process left to the server): the
// server's failure, which says nothing of the work or of its input.
class ContainedRunNotStarted : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What `work` answers, run in a child process under `limits`; none when the
// work answers none, fails, runs out of memory or time, or answers more than
// `limits.outputBytes`. Throws ContainedRunNotStarted, after logging it, when
// the child cannot be started.
std::optional<std::string> runContained(const std::function<std::optional<std::string>()> &work,
                                        const ContainedLimits &limits);

// Tests: the children that follow fail to start with `error` (ENOMEM, EAGAIN),
// as under strict memory overcommit; 0 lets them start again.
void failContainedStartsWith(int error);

} // namespace zavo::server
