// The test log capture keeps every line, whatever thread logs it: a network
// thread's warning may come while the main thread logs an answer.
#include "log_capture.h"

#include <QDebug>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(LogCaptureTest, KeepsEachLineLoggedBySeveralThreadsAtOnceOnce)
{
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 5000;
    zavo::test::LogCapture log;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
        threads.emplace_back([thread] {
            for (int line = 0; line < kLinesEach; ++line)
                qDebug().noquote() << QStringLiteral("thread %1 line %2").arg(thread).arg(line);
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(log.lines().size(), kThreads * kLinesEach);
    for (int thread = 0; thread < kThreads; ++thread)
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("thread %1 ").arg(thread)).size(),
                  kLinesEach);
}

} // namespace
