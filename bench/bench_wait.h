#pragma once

// Waiting in the benchmarks: the event loop turns until a condition holds or
// ten seconds pass, and a call's answer is read or the run stops.

#include "models/zavo_dto/zavo_response_dto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFuture>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace zavo::bench {

inline bool spinUntil(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    // The loop sleeps between events, as the application's does, instead of
    // taking a core from the threads it waits for; a condition that changes
    // on another thread without an event is seen within a millisecond.
    QTimer wake;
    wake.start(1);
    while (!condition()) {
        if (timer.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

template<class T>
T awaited(QFuture<ZavoResponseDTO<T>> future)
{
    spinUntil([&future] { return future.isFinished(); });
    const auto answer = future.result();
    if (!answer.response) {
        std::fprintf(stderr, "request failed: %s\n", qPrintable(answer.getErrorMessage()));
        std::abort();
    }
    return *answer.response;
}

} // namespace zavo::bench
