// Work run in a child process under bounds: what it answers comes back, and
// work that outruns its time, its memory or the answer's room answers
// nothing while the server goes on.
#include "contained_run.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

namespace zavo::server::testing {
namespace {

using namespace std::chrono_literals;

TEST(ContainedRun, WorkPastItsBoundsAnswersNothing)
{
    const ContainedLimits tight{64u * 1024 * 1024, 1s, 1024 * 1024};
    const struct
    {
        const char *name;
        std::function<std::optional<std::string>()> work;
        std::optional<std::string> answer;
    } cases[] = {
        {"answers within its bounds",
         [] { return std::string("Facture FA-1\n"); },
         "Facture FA-1\n"},
        {"answers an empty text", [] { return std::string(); }, ""},
        {"answers none", [] { return std::optional<std::string>(); }, std::nullopt},
        {"throws",
         []() -> std::optional<std::string> { throw std::runtime_error("bad page"); },
         std::nullopt},
        {"answers more than the room",
         [] { return std::string(2 * 1024 * 1024, 'x'); },
         std::nullopt},
        {"takes more memory than allowed",
         [] {
             std::vector<std::string> pages;
             for (int i = 0; i < 64; ++i)
                 pages.emplace_back(4 * 1024 * 1024, 'x');
             return pages.back();
         },
         std::nullopt},
        {"never ends",
         []() -> std::optional<std::string> {
             while (true)
                 std::this_thread::sleep_for(10ms);
         },
         std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runContained(c.work, tight), c.answer);
    }
}

// Work that runs out of memory aborts: the child leaves no core, a copy of the
// server's memory, on the disk, whatever the server may leave.
TEST(ContainedRun, TheChildLeavesNoCore)
{
    rlimit core{};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &core), 0);
    const rlimit before = core;
    core.rlim_cur = core.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &core), 0);
    const auto childCore = runContained(
        [] {
            rlimit own{};
            getrlimit(RLIMIT_CORE, &own);
            return std::to_string(own.rlim_cur) + " " + std::to_string(own.rlim_max);
        },
        {});
    setrlimit(RLIMIT_CORE, &before);
    EXPECT_EQ(childCore, "0 0");
}

// A child the server cannot start (strict overcommit refusing the fork, no
// process left) is the server's failure: it is thrown, never answered as the
// work answering nothing.
TEST(ContainedRun, AChildThatCannotStartIsTheServersFailure)
{
    for (const int error : {ENOMEM, EAGAIN}) {
        SCOPED_TRACE(error);
        failContainedStartsWith(error);
        bool ran = false;
        ::testing::internal::CaptureStderr();
        EXPECT_THROW(runContained(
                         [&] {
                             ran = true;
                             return std::string("read");
                         },
                         {}),
                     ContainedRunNotStarted);
        const std::string logged = ::testing::internal::GetCapturedStderr();
        failContainedStartsWith(0);
        EXPECT_FALSE(ran);
        EXPECT_NE(logged.find("could not start (fork): " + std::string(std::strerror(error))),
                  std::string::npos)
            << logged;
    }
    EXPECT_EQ(runContained([] { return std::string("read"); }, {}), "read");
}

} // namespace
} // namespace zavo::server::testing
