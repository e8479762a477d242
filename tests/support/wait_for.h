#pragma once

// Test-only waiting: runs a nested event loop until a future finishes, a
// condition holds, or the deadline passes. Production code never does this.
#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QTimer>

#include <chrono>
#include <functional>

namespace zavo::test {

using namespace std::chrono_literals;

template<class T>
bool waitFor(const QFuture<T> &future, std::chrono::milliseconds deadline = 5s)
{
    if (future.isFinished())
        return true;
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(deadline, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
    return future.isFinished();
}

// Runs the event loop until condition() holds (checked every few ms) or the deadline passes.
bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds deadline = 5s);

// Runs the event loop for the given time.
void processEventsFor(std::chrono::milliseconds duration);

} // namespace zavo::test
