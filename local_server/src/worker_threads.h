#pragma once

// The threads that run whole requests, reusing idle ones. `kept` threads are
// started up front; at most `limit` run at once, further jobs wait for one.
// A job goes to the thread that became idle last: requests that come one
// after the other are run by one thread, whose heap keeps what their answers
// freed, instead of each thread of the pool in turn keeping a heap that size.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zavo::server {

class WorkerThreads
{
public:
    WorkerThreads(std::size_t kept, std::size_t limit);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads &) = delete;
    WorkerThreads &operator=(const WorkerThreads &) = delete;

    void run(std::function<void()> job);
    // Lets the running jobs end, drops the waiting ones, joins every thread.
    void shutdown();

private:
    struct Worker
    {
        std::condition_variable wake;
        std::function<void()> job;
    };

    void start(std::function<void()> first); // with the mutex held
    void work(Worker &worker);

    const std::size_t limit_;
    std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::vector<Worker *> idle_; // the last to become idle at the back
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

} // namespace zavo::server
