/*
 * Forks a child that runs the work under resource limits and writes its answer into a pipe, while
 * the parent reads against a deadline. The answer counts only when the pipe reached its end in
 * time and the child's exit status says answered. The parent reads first and reaps afterwards,
 * since a child with more output than the pipe holds cannot exit until someone reads it.
 */
#include "contained_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace zavo::server {

namespace {

// An errno value that startChild reports instead of forking; 0 means it really forks. It is shared
// by all threads.
std::atomic<int> startFailure{0};

// How the child ends, as its exit status.
enum class ChildEnd : int { answered, answeredNone, answeredTooMuch, failed };

// _exit skips exit handlers, static destructors and the flushing of stdio buffers, all of which
// the child only has as copies of the server's.
[[noreturn]] void endChild(ChildEnd end)
{
    ::_exit(static_cast<int>(end));
}

// The address space mapped now, in bytes: the child's limit is counted from
// it, as the server's threads, database and libraries are mapped already.
std::size_t mappedBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void limitChild(std::size_t mappedAtStart, const ContainedLimits &limits)
{
    // With 1 GiB mapped at the start and the default 256 MiB, the child's address space may reach
    // 1.25 GiB.
    const rlim_t memory = mappedAtStart + limits.memoryBytes;
    const rlimit addressSpace{memory, memory};
    ::setrlimit(RLIMIT_AS, &addressSpace);
    const auto seconds = static_cast<rlim_t>(limits.time.count());
    // For 10 seconds the soft limit is 10, where SIGXCPU ends the child by default, and the hard
    // limit 11, where the kernel kills it.
    const rlimit processor{seconds, seconds + 1};
    ::setrlimit(RLIMIT_CPU, &processor);
    // A child that runs out of memory aborts: its core would be a copy of the
    // server's memory written to disk at every such file.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
}

bool writeAll(int descriptor, const std::string &bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A pipe may take only part of the bytes, so each round goes on from what was written.
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

[[noreturn]] void runChild(int descriptor,
                           std::size_t mappedAtStart,
                           const std::function<std::optional<std::string>()> &work,
                           const ContainedLimits &limits)
{
    // Set before the work starts, so that everything it maps or computes is counted.
    limitChild(mappedAtStart, limits);
    std::optional<std::string> answer;
    // An exception that left this function would carry the child on into the server's own code.
    try {
        answer = work();
    } catch (...) {
        endChild(ChildEnd::failed);
    }
    if (!answer)
        endChild(ChildEnd::answeredNone);
    if (answer->size() > limits.outputBytes)
        endChild(ChildEnd::answeredTooMuch);
    endChild(writeAll(descriptor, *answer) ? ChildEnd::answered : ChildEnd::failed);
}

// What the child writes until it closes the pipe; none when it writes more
// than allowed or the time runs out first.
std::optional<std::string> readAnswer(int descriptor, const ContainedLimits &limits)
{
    // One deadline covers all reads, so a child that trickles bytes gains no extra time.
    const auto deadline = std::chrono::steady_clock::now() + limits.time;
    std::string answer;
    char buffer[65536];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd readable{descriptor, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            return answer;
        // Checked before appending: an answer of exactly outputBytes passes, one byte more does
        // not.
        if (answer.size() + static_cast<std::size_t>(count) > limits.outputBytes)
            return std::nullopt;
        answer.append(buffer, static_cast<std::size_t>(count));
    }
}

[[noreturn]] void refuseStart(const char *step, int error)
{
    const std::string reason = std::string("the contained run could not start (") + step
                               + "): " + std::strerror(error);
    std::fprintf(stderr, "zavo_local_server: %s\n", reason.c_str());
    throw ContainedRunNotStarted(reason);
}

pid_t startChild()
{
    if (const int error = startFailure.load()) {
        errno = error;
        return -1;
    }
    return ::fork();
}

int waitForEnd(pid_t child)
{
    int status = 0;
    // Only an interrupted wait is repeated. The -1 given for other errors does not read as a
    // normal exit, so runContained then answers none.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

} // namespace

std::optional<std::string> runContained(const std::function<std::optional<std::string>()> &work,
                                        const ContainedLimits &limits)
{
    const std::size_t mappedAtStart = mappedBytes();
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        refuseStart("pipe", errno);
    const pid_t child = startChild();
    if (child < 0) {
        // Saved first, as the two closes may overwrite errno.
        const int error = errno;
        ::close(pipe[0]);
        ::close(pipe[1]);
        refuseStart("fork", error);
    }
    if (child == 0) {
        ::close(pipe[0]);
        // Never returns, so the child does not reach the parent's steps below.
        runChild(pipe[1], mappedAtStart, work, limits);
    }
    ::close(pipe[1]);
    // The parent's write end had to be closed before this: read reports the end only once no write
    // end is open.
    std::optional<std::string> answer = readAnswer(pipe[0], limits);
    ::close(pipe[0]);
    // None here means time ran out, too much came or reading failed; the child may still be
    // running, and the wait below would last as long as it does.
    if (!answer)
        ::kill(child, SIGKILL);
    const int status = waitForEnd(child);
    // A child whose work answered none also closes the pipe unwritten, which reads as an empty
    // string; only the exit status tells it from a real empty answer.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != static_cast<int>(ChildEnd::answered))
        return std::nullopt;
    return answer;
}

void failContainedStartsWith(int error)
{
    startFailure = error;
}

} // namespace zavo::server
