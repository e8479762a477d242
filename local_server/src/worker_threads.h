#pragma once

// The threads that run whole requests, reusing idle ones. `kept` threads are
// started up front and stay; at most `limit` run at once, further jobs wait
// for one; a thread beyond the kept ones that has been idle for `idleLimit`
// ends, so that a burst leaves no crowd of threads (and their heaps) behind.
// A job goes to the thread that became idle last: requests that come one
// after the other are run by one thread, whose heap keeps what their answers
// freed, instead of each thread of the pool in turn keeping a heap that size,
// and the threads idle longest are the first to end.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zavo::server {

class WorkerThreads
{
public:
    WorkerThreads(std::size_t kept,
                  std::size_t limit,
                  std::chrono::milliseconds idleLimit = std::chrono::seconds(5));
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads &) = delete;
    WorkerThreads &operator=(const WorkerThreads &) = delete;

    void run(std::function<void()> job);
    // Lets the running jobs end, drops the waiting ones, joins every thread.
    void shutdown();

    // The threads there are now, and how many have ended for being idle.
    std::size_t threadCount();
    std::size_t endedIdle();

private:
    struct Worker
    {
        std::condition_variable wake;
        std::function<void()> job;
        bool ended = false;
        std::thread thread;
    };

    void start(std::function<void()> first); // with the mutex held
    void work(Worker &worker);
    void joinEnded(); // with the mutex held

    const std::size_t kept_;
    const std::size_t limit_;
    const std::chrono::milliseconds idleLimit_;
    std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
    std::list<Worker> workers_;
    std::vector<Worker *> idle_; // the last to become idle at the back
    std::size_t running_ = 0;    // threads not ended
    std::size_t endedIdle_ = 0;
    bool stopping_ = false;
};

} // namespace zavo::server
