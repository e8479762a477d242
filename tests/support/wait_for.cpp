#include "wait_for.h"

#include "sanitizer_build.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace zavo::test {

bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds deadline)
{
    // A deadline is the one a normal build needs: a sanitizer build runs the
    // code several times slower, and its waits stretch by the same factor.
    const qint64 limitMs = deadline.count() * kSlowdown;
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() >= limitMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void processEventsFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace zavo::test
