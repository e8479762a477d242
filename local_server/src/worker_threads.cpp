#include "worker_threads.h"

#include <algorithm>

namespace zavo::server {

WorkerThreads::WorkerThreads(std::size_t kept, std::size_t limit)
    : limit_(std::max<std::size_t>({kept, limit, 1}))
{
    std::lock_guard lock(mutex_);
    while (threads_.size() < kept)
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
    if (!idle_.empty()) {
        Worker *worker = idle_.back();
        idle_.pop_back();
        worker->job = std::move(job);
        worker->wake.notify_one();
    } else if (threads_.size() < limit_) {
        start(std::move(job));
    } else {
        jobs_.push_back(std::move(job));
    }
}

void WorkerThreads::shutdown()
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && threads_.empty())
            return;
        stopping_ = true;
        jobs_.clear();
        for (Worker *worker : idle_)
            worker->wake.notify_one();
    }
    for (auto &thread : threads_)
        if (thread.joinable())
            thread.join();
    std::lock_guard lock(mutex_);
    threads_.clear();
}

void WorkerThreads::start(std::function<void()> first)
{
    workers_.push_back(std::make_unique<Worker>());
    Worker *worker = workers_.back().get();
    worker->job = std::move(first);
    threads_.emplace_back([this, worker] { work(*worker); });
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
                return;
            idle_.push_back(&worker);
            worker.wake.wait(lock, [&] { return worker.job || stopping_; });
            if (!worker.job) {
                std::erase(idle_, &worker);
                return;
            }
        }
        std::function<void()> job = std::move(worker.job);
        worker.job = nullptr;
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace zavo::server
