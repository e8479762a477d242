/*
 * Hands each job to an idle thread, else to a new one, else to a queue that threads look into
 * before they go idle. One mutex guards the queue, the idle list, the counts and each worker's job
 * slot, and is released while a job runs. A thread that ends only marks its entry; a later run()
 * or the shutdown joins it.
 */
#include "worker_threads.h"

#include <algorithm>

namespace zavo::server {

// The limit is raised to `kept` and to at least 1, so a queued job has a thread to take it: kept 4
// with limit 2 gives 4, and 0 with 0 gives 1.
WorkerThreads::WorkerThreads(std::size_t kept, std::size_t limit, std::chrono::milliseconds idleLimit)
    : kept_(kept)
    , limit_(std::max<std::size_t>({kept, limit, 1}))
    , idleLimit_(idleLimit)
{
    std::lock_guard lock(mutex_);
    while (running_ < kept)
        start({});
}

WorkerThreads::~WorkerThreads()
{
    shutdown();
}

void WorkerThreads::run(std::function<void()> job)
{
    std::lock_guard lock(mutex_);
    if (stopping_)
        return;
    joinEnded();
    if (!idle_.empty()) {
        // Taken off the idle list under the mutex, so that no second job is given to this thread
        // before it wakes.
        Worker *worker = idle_.back();
        idle_.pop_back();
        worker->job = std::move(job);
        worker->wake.notify_one();
    } else if (running_ < limit_) {
        start(std::move(job));
    } else {
        jobs_.push_back(std::move(job));
    }
}

void WorkerThreads::shutdown()
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && workers_.empty())
            return;
        stopping_ = true;
        // A job already handed to a thread is no longer in this queue and still runs.
        jobs_.clear();
        for (Worker *worker : idle_)
            worker->wake.notify_one();
    }
    // No thread starts once stopping: the list is read without the mutex.
    for (Worker &worker : workers_)
        if (worker.thread.joinable())
            worker.thread.join();
    std::lock_guard lock(mutex_);
    workers_.clear();
    idle_.clear();
}

std::size_t WorkerThreads::threadCount()
{
    std::lock_guard lock(mutex_);
    return running_;
}

std::size_t WorkerThreads::endedIdle()
{
    std::lock_guard lock(mutex_);
    return endedIdle_;
}

void WorkerThreads::start(std::function<void()> first)
{
    // A std::list leaves its elements in place, so the reference the thread keeps stays valid
    // while other workers are added or erased.
    Worker &worker = workers_.emplace_back();
    worker.job = std::move(first);
    ++running_;
    worker.thread = std::thread([this, &worker] { work(worker); });
}

// A thread that ended holds the mutex to the last: once the mutex is taken
// after it ended, joining it waits for nothing.
void WorkerThreads::joinEnded()
{
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (!it->ended) {
            ++it;
            continue;
        }
        it->thread.join();
        it = workers_.erase(it);
    }
}

void WorkerThreads::work(Worker &worker)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!worker.job && !jobs_.empty()) {
            worker.job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        if (!worker.job) {
            if (stopping_)
                break;
            idle_.push_back(&worker);
            const bool woken = worker.wake.wait_for(lock, idleLimit_, [&] {
                return worker.job || stopping_;
            });
            // The job is tested, not the wait's result: run() may hand one over just as the time
            // runs out, having already taken this thread off the idle list.
            if (!worker.job) {
                std::erase(idle_, &worker);
                // With 2 kept and 3 running, the first thread to time out ends; the next finds 2
                // running and waits again.
                if (!woken && running_ > kept_) {
                    ++endedIdle_;
                    break;
                }
                if (stopping_)
                    break;
                continue;
            }
        }
        std::function<void()> job = std::move(worker.job);
        // A moved-from std::function is in an unspecified state, and the loop could take it for
        // another job.
        worker.job = nullptr;
        lock.unlock();
        job();
        lock.lock();
    }
    --running_;
    worker.ended = true;
}

} // namespace zavo::server
